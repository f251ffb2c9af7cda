#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace corvane {

// File names are bytes to the system and need not be UTF-8; a QString holds
// text. A name travels in a QString with each byte that is not part of a
// UTF-8 character kept as one of the code points U+DC80 to U+DCFF (halves
// of a character that no real text holds alone), so that it comes back to
// the system unchanged.
QString PathFromNative(std::string_view bytes);
std::string NativeFromPath(const QString& path);

// The name for showing, on one line and without characters that act rather
// than show: each byte kept that way as "\xFF", a control character of one
// byte (U+0000 to U+001F, U+007F) as "\x0A", one of two (U+0080 to U+009F)
// as "\u0085".
QString PathForDisplay(const QString& path);

// A text of the file layer (which quotes names as bytes) for showing: its
// bytes kept that way as "\xFF", its line breaks as they are.
QString NativeForDisplay(std::string_view text);

}  // namespace corvane
