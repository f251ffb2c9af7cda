#include "corvane/commands/insert_commands.h"

#include <QDialog>

#include "core/hex_format.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/dialogs/edit_answers.h"
#include "corvane/dialogs/insert_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "ui/desktop.h"

namespace corvane {

CInsertCommands::CInsertCommands(CCommandBoard& board) : QObject(&board), m_board(board) {
    board.Take(ID_EDIT_INSERT_BYTES, [this] { OnEditInsertBytes(); });
    connect(&board, &CCommandBoard::contextChanged, this, &CInsertCommands::UpdateStates);
    UpdateStates();
}

void CInsertCommands::UpdateStates() {
    const CCommandView* view = m_board.ActiveView();
    const CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    m_board.SetEnabled(ID_EDIT_INSERT_BYTES, doc && !doc->IsReadOnly());
}

void CInsertCommands::OnEditInsertBytes() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->IsReadOnly()) return;
    view->EndTypedByte();
    // The count is typed in the base the offsets are shown in.
    m_params.insertHex = view->Modes().offsetBase == OffsetBase::Decimal ? 0 : 1;
    view->ClearSelection();
    CInsertDlg dlg(m_params, view->Widget(), OffsetsNeed64Bits(doc->GetSize()));
    if (desktop().RunModal(dlg) != QDialog::Accepted || dlg.Count() <= 0) return;
    const WaitCursor wait;
    // A count that cannot be had leaves the document as it was and says
    // so; the undo record, or the loss of the older ones when it cannot be
    // kept, comes with the insertion.
    const EditResult result =
        doc->InsertFill(view->GetSelection().caretPos, m_params.insertFill, dlg.Count());
    if (!EditDone(view->Widget(), result)) return;
    // The new bytes come before the byte that was at the caret.
    view->ShowCaret();
}

}  // namespace corvane
