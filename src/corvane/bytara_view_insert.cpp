// Insert Bytes of a hex view: a count of one fill byte before the caret.

#include "core/insert_params.h"
#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"
#include "corvane/insert_dlg.h"
#include "ui/desktop.h"

namespace corvane {

bool CBytaraView::OnInsertCommand(int id) {
    if (id != ID_EDIT_INSERT_BYTES) return false;
    OnEditInsertBytes();
    return true;
}

bool CBytaraView::OnUpdateInsertCommand(int id, CCmdUI& ui) {
    if (id != ID_EDIT_INSERT_BYTES) return false;
    const CBytaraDoc* doc = GetDocument();
    ui.enabled = doc && !doc->IsReadOnly();
    return true;
}

void CBytaraView::OnEditInsertBytes() {
    CBytaraDoc* doc = GetDocument();
    if (!doc || doc->IsReadOnly()) return;
    EndTypedByte();
    InsertParams& params = m_run.insertParams;
    // The count is typed in the base the offsets are shown in.
    params.insertHex = m_modes.offsetBase == OffsetBase::Decimal ? 0 : 1;
    ClearSelection();
    CInsertDlg dlg(params, this);
    if (desktop().RunModal(dlg) != QDialog::Accepted || dlg.Count() <= 0) return;
    const WaitCursor wait;
    // A count that cannot be had leaves the document as it was and says
    // so; the undo record, or the loss of the older ones when it cannot be
    // kept, comes with the insertion.
    if (!EditDone(doc->InsertFill(m_sel.caretPos, params.insertFill, dlg.Count()))) return;
    // The new bytes come before the byte that was at the caret.
    ShowEditedDocument();
}

}  // namespace corvane
