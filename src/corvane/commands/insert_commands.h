#pragma once

#include <QObject>

#include "core/insert_params.h"

namespace corvane {

class CCommandBoard;

// Insert Bytes, for the active document window: the Insert Bytes dialog in
// the window's offset base, then its count of the fill byte before the
// caret. The dialog's values of one run stay for the next time.
class CInsertCommands : public QObject {
    Q_OBJECT
  public:
    explicit CInsertCommands(CCommandBoard& board);

    void OnEditInsertBytes();

    const InsertParams& Params() const { return m_params; }

  private:
    void UpdateStates();

    CCommandBoard& m_board;
    InsertParams m_params;
};

}  // namespace corvane
