/*
 * Runs the two option dialogs on the values in the settings store and writes a dialog's values
 * back only when it was accepted. The constructor hands both handlers to the command board, which
 * runs them from then on.
 */
#include "corvane/commands/options_commands.h"

#include <QDialog>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/dialogs/display_options_dlg.h"
#include "corvane/dialogs/general_options_dlg.h"
#include "corvane/frame/settings_store.h"
#include "ui/desktop.h"

namespace corvane {

// The board is the QObject parent and deletes this object.
COptionsCommands::COptionsCommands(CCommandBoard& board, CSettingsStore& settings)
    : QObject(&board), m_board(board), m_settings(settings) {
    board.Take(ID_OPTIONS_DISPLAY, [this] { OnOptionsDisplay(); });
    board.Take(ID_OPTIONS_GENERAL, [this] { OnOptionsGeneral(); });
    // They need no document.
    board.SetEnabled(ID_OPTIONS_DISPLAY, true);
    board.SetEnabled(ID_OPTIONS_GENERAL, true);
}

void COptionsCommands::OnOptionsDisplay() {
    // The dialog outlives its modal run, so its values can still be read after it has closed.
    CDisplayOptionsDlg dlg(m_board.Owner(), m_settings.Display());
    // After Cancel nothing is repainted.
    if (desktop().RunModal(dlg) == QDialog::Accepted) m_settings.SetDisplay(dlg.Display());
}

void COptionsCommands::OnOptionsGeneral() {
    CGeneralOptionsDlg dlg(m_board.Owner(), m_settings.General());
    // The other general options take effect where they are next read.
    if (desktop().RunModal(dlg) == QDialog::Accepted) m_settings.SetGeneral(dlg.General());
}

}  // namespace corvane
