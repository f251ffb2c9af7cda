/*
 * Holds the question asked before an edit and the messages shown when an edit or a read of the
 * document fails, so that commands need only act on a bool.
 */
#include "corvane/dialogs/edit_answers.h"

#include <QString>

#include "core/string_table.h"
#include "corvane/dialogs/notify_ask.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/frame/settings_store.h"
#include "ui/desktop.h"

namespace corvane {

bool ConfirmEdit(QWidget* owner, CSettingsStore& settings, unsigned questionId) {
    // The member pointer tells NotifyAsk which setting belongs to this question, not just its
    // present value.
    return NotifyAsk(owner, IDS_WARNING, questionId, settings, &GeneralSettings::warnInsDel);
}

bool EditDone(QWidget* owner, EditResult result) {
    // Only NoMemory shows a message here; every other result but Done returns false silently.
    if (result == EditResult::NoMemory) ShowNoMemory(owner);
    return result == EditResult::Done;
}

void ShowNoMemory(QWidget* owner) { ShowMessageById(owner, IDS_PROGRAM_CAPTION, IDS_NO_MEMORY); }

void ShowUnreadable(QWidget* owner, const QString& caption) {
    desktop().Message(owner, caption, QStringLiteral("The document's bytes could not be read."),
                      MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace corvane
