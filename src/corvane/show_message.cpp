#include "corvane/show_message.h"

#include <QString>

#include "core/string_table.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

QString Text(unsigned id, const char* fallback) {
    const std::string_view s = LoadStringOr(id, fallback);
    return QString::fromLatin1(s);
}

}  // namespace

int ShowMessageById(QWidget* owner, unsigned captionId, unsigned textId) {
    desktop().Message(owner, Text(captionId, kUnknownErrorCaption), Text(textId, kUnknownErrorText),
                      MsgButtons::Ok, MsgIcon::None);
    return 1;
}

}  // namespace corvane
