/*
 * Moves the active window's caret to an offset, either accepted in the dialog or reached by
 * repeating the last jump. Both commands take the window's own GotoParams, hand PrepareGoto the
 * present caret and document size, and end by going to params.position.
 */
#include "corvane/commands/goto_commands.h"

#include <QDialog>
#include <QWidget>

#include "core/string_table.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/dialogs/goto_dlg.h"
#include "corvane/dialogs/notify_ask.h"
#include "corvane/frame/settings_store.h"
#include "ui/desktop.h"

namespace corvane {

CGotoCommands::CGotoCommands(CCommandBoard& board, CSettingsStore& settings)
    : QObject(&board), m_board(board), m_settings(settings) {
    board.Take(ID_EDIT_GOTO, [this] { OnEditGoto(); });
    board.Take(ID_EDIT_GOTO_AGAIN, [this] { OnEditGotoAgain(); });
    connect(&board, &CCommandBoard::contextChanged, this, &CGotoCommands::UpdateStates);
    UpdateStates();
}

void CGotoCommands::UpdateStates() {
    const bool view = m_board.ActiveView() != nullptr;
    m_board.SetEnabled(ID_EDIT_GOTO, view);
    // Enabled even when there is no jump to repeat, since the command then opens the dialog.
    m_board.SetEnabled(ID_EDIT_GOTO_AGAIN, view);
}

GotoParams& CGotoCommands::ParamsOf(CCommandView& view) {
    QWidget* widget = view.Widget();
    // Connected once per widget, before the entry is made below. Removing the entry with its
    // widget keeps a later widget at the same address from inheriting old settings.
    if (!m_params.contains(widget))
        connect(widget, &QObject::destroyed, this, [this, widget] { m_params.remove(widget); });
    return m_params[widget];
}

bool CGotoCommands::AskWrap(CCommandView& view) {
    return NotifyAsk(view.Widget(), IDS_WRAP_CAPTION, IDS_WRAP_TO_BEGINNING, m_settings,
                     &GeneralSettings::noteWrap);
}

void CGotoCommands::OnEditGoto() {
    CCommandView* view = m_board.ActiveView();
    if (!view) return;
    view->EndTypedByte();
    GotoParams& params = ParamsOf(*view);
    PrepareGoto(params, view->GetSelection().caretPos, view->DocSize());
    CGotoDlg dlg(
        params, [this, view] { return AskWrap(*view); }, view->Widget());
    if (desktop().RunModal(dlg) != QDialog::Accepted) return;
    view->GoToOffset(params.position);
}

void CGotoCommands::OnEditGotoAgain() {
    CCommandView* view = m_board.ActiveView();
    if (!view) return;
    GotoParams& params = ParamsOf(*view);
    // OnEditGoto ends the typed byte and prepares the parameters itself, so nothing may be left to
    // do here after it.
    if (!params.repeatable) {
        OnEditGoto();
        return;
    }
    view->EndTypedByte();
    PrepareGoto(params, view->GetSelection().caretPos, view->DocSize());
    // Refused, the position is still the caret's.
    if (!RepeatGoto(params, [this, view] { return AskWrap(*view); })) desktop().Beep();
    view->GoToOffset(params.position);
}

}  // namespace corvane
