/*
 * Wires the two compare commands to a CComparePair, which keeps what a comparison needs from one
 * run to the next. The list of open documents is fetched again on every use, so no stale copy is
 * kept.
 */
#include "corvane/commands/compare_commands.h"

#include <utility>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"

namespace corvane {

CCompareCommands::CCompareCommands(CCommandBoard& board, Documents documents,
                                   CComparePair::ShowDifference showDifference)
    : QObject(&board),
      m_board(board),
      m_documents(std::move(documents)),
      m_pair(std::move(showDifference), board.Owner()) {
    board.Take(ID_TOOLS_COMPARE, [this] { OnCompare(); });
    board.Take(ID_TOOLS_COMPARE_AGAIN, [this] { OnCompareAgain(); });
    connect(&board, &CCommandBoard::contextChanged, this, &CCompareCommands::UpdateStates);
    UpdateStates();
}

void CCompareCommands::UpdateStates() {
    // One open document is enough, because the same document may stand on both sides of a
    // comparison.
    const bool any = !m_documents().isEmpty();
    m_board.SetEnabled(ID_TOOLS_COMPARE, any);
    m_board.SetEnabled(ID_TOOLS_COMPARE_AGAIN, any);
}

void CCompareCommands::OnCompare() { m_pair.OnCompare(m_board.Owner(), m_documents()); }

void CCompareCommands::OnCompareAgain() { m_pair.OnCompareAgain(m_board.Owner(), m_documents()); }

}  // namespace corvane
