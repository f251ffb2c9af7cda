/*
 * Asks a question that the person can switch off for later. The first form loads the wording,
 * shows the box and turns the answer into a flag; the second wraps it for a flag kept in the
 * general settings and skips the question while that flag is 0.
 */
#include "corvane/dialogs/notify_ask.h"

#include <QString>

#include "core/string_table.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/frame/settings_store.h"
#include "ui/desktop.h"

namespace corvane {

bool NotifyAsk(QWidget* owner, unsigned captionId, unsigned textId, std::int16_t* option) {
    const auto caption = LoadString(captionId);
    const auto text = LoadString(textId);
    QString shownCaption;
    QString shownText;
    if (caption && text) {
        shownCaption = QString::fromLatin1(*caption);
        shownText = QString::fromLatin1(*text);
    } else {
        // A question that cannot be worded switches its warning off; the
        // answer to the box shown instead still sets it below, as for any
        // other question.
        shownCaption = QString::fromLatin1(kUnknownErrorCaption);
        shownText = QString::fromLatin1(kUnknownErrorText);
        if (option) *option = 0;
    }
    bool optOut = false;
    const bool ok =
        desktop().NotifyQuestion(owner, shownCaption, shownText, option != nullptr, &optOut);
    if (ok && option) *option = optOut ? 0 : 1;
    return ok;
}

bool NotifyAsk(QWidget* owner, unsigned captionId, unsigned textId, CSettingsStore& settings,
               std::int16_t GeneralSettings::*flag) {
    // A local copy, so that the answer can be compared with the stored flag. With a flag of 1, OK
    // with the box ticked gives 0 and is stored; OK without the tick gives 1 again and changes
    // nothing.
    std::int16_t option = settings.General().*flag;
    if (!option) return true;
    const bool ok = NotifyAsk(owner, captionId, textId, &option);
    if (option != settings.General().*flag)
        settings.ChangeGeneral([&](GeneralSettings& general) { general.*flag = option; });
    return ok;
}

}  // namespace corvane
