/*
 * Finds the command line's first plain argument, and separately checks a text as a hexadecimal
 * value.
 */
#include "ui/value_argument.h"

namespace corvane {
namespace {

// Sixteen hexadecimal digits fill 64 bits.
constexpr qsizetype kMaxDigits = 16;

bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

}  // namespace

QString HexValueText(const QString& text) {
    QString digits = text;
    // Only one prefix goes: "0X1F" gives "1F", while "0x" alone leaves nothing and is refused.
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) digits.remove(0, 2);
    if (digits.isEmpty() || digits.size() > kMaxDigits) return {};
    for (QChar c : digits) {
        if (!IsHexDigit(c)) return {};
    }
    return digits;
}

QString FirstArgument(const QStringList& arguments) {
    bool optionsEnded = false;
    for (const QString& arg : arguments) {
        // Only the first "--" is swallowed; a second one is returned as an argument.
        if (!optionsEnded && arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (optionsEnded || !arg.startsWith('-')) {
            return arg;
        }
    }
    return {};
}

}  // namespace corvane
