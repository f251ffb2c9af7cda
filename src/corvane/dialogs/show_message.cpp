/*
 * Looks up message strings by number and shows them in a box through desktop().
 */
#include "corvane/dialogs/show_message.h"

#include <QString>

#include "core/string_table.h"
#include "ui/desktop.h"

namespace corvane {
QString LoadText(unsigned id, const char* fallback) {
    // Each byte becomes one character, so non-ASCII UTF-8 text would come out garbled.
    return QString::fromLatin1(LoadStringOr(id, fallback));
}

int ShowMessageById(QWidget* owner, unsigned captionId, unsigned textId) {
    desktop().Message(owner, LoadText(captionId, kUnknownErrorCaption),
                      LoadText(textId, kUnknownErrorText), MsgButtons::Ok, MsgIcon::None);
    return 1;
}

}  // namespace corvane
