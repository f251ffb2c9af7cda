#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// The value that radixer and flipwise take on their command line (and that
// a later start hands to the running one): 1 to 16 hexadecimal digits, a
// "0x" before them allowed. The digits alone, or an empty text when the text
// is no such value.
QString HexValueText(const QString& text);

// The first argument that is no option (after "--", every one is an
// argument); arguments after it are passed over. Empty when there is none.
QString FirstArgument(const QStringList& arguments);

}  // namespace corvane
