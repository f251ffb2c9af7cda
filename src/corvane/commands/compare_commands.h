#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "corvane/commands/compare_pair.h"

namespace corvane {

class CBytaraDoc;
class CCommandBoard;

// Compare... and Compare Again over the open documents, with the pair that
// they compare and go on with (CComparePair).
class CCompareCommands : public QObject {
    Q_OBJECT
  public:
    // The open documents, in the order they were opened.
    using Documents = std::function<QList<CBytaraDoc*>()>;

    CCompareCommands(CCommandBoard& board, Documents documents,
                     CComparePair::ShowDifference showDifference);

    void OnCompare();
    void OnCompareAgain();

    const CComparePair& Pair() const { return m_pair; }

  private:
    void UpdateStates();

    CCommandBoard& m_board;
    Documents m_documents;
    CComparePair m_pair;
};

}  // namespace corvane
