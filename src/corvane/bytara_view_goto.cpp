// Goto and Goto Again of a hex view, and the jump that they and Compare
// Files make.

#include "core/goto_target.h"
#include "core/string_table.h"
#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"
#include "corvane/goto_dlg.h"
#include "corvane/notify_ask.h"
#include "ui/desktop.h"

namespace corvane {

bool CBytaraView::OnGotoCommand(int id) {
    switch (id) {
        case ID_EDIT_GOTO:
            OnEditGoto();
            return true;
        case ID_EDIT_GOTO_AGAIN:
            OnEditGotoAgain();
            return true;
        default:
            return false;
    }
}

bool CBytaraView::OnUpdateGotoCommand(int id, CCmdUI& ui) {
    switch (id) {
        case ID_EDIT_GOTO:
        case ID_EDIT_GOTO_AGAIN:
            ui.enabled = true;
            return true;
        default:
            return false;
    }
}

bool CBytaraView::AskGotoWrap() {
    return NotifyAsk(this, IDS_WRAP_CAPTION, IDS_WRAP_TO_BEGINNING, m_settings,
                     &GeneralSettings::noteWrap);
}

void CBytaraView::OnEditGoto() {
    EndTypedByte();
    PrepareGoto(gotoParams, m_sel.caretPos, DocSize());
    CGotoDlg dlg(
        gotoParams, [this] { return AskGotoWrap(); }, this);
    if (desktop().RunModal(dlg) != QDialog::Accepted) return;
    GoToOffset(gotoParams.position);
}

void CBytaraView::OnEditGotoAgain() {
    if (!gotoParams.repeatable) {
        OnEditGoto();
        return;
    }
    EndTypedByte();
    PrepareGoto(gotoParams, m_sel.caretPos, DocSize());
    // Refused, the position is still the caret's.
    if (!RepeatGoto(gotoParams, [this] { return AskGotoWrap(); })) desktop().Beep();
    GoToOffset(gotoParams.position);
}

void CBytaraView::GoToOffset(std::int32_t offset) {
    EndTypedByte();
    // A selection carried along must not reach past the end, where Copy,
    // Delete or Replace would take bytes that are not there.
    SetSelection({offset, m_sel.selLength});
    // Also when the caret was there already, but out of view.
    MoveCaretTo(m_sel.caretPos, pane);
}

}  // namespace corvane
