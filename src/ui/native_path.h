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

// The name for showing: each byte kept that way as "\xFF".
QString PathForDisplay(const QString& path);

// A text of the file layer (which quotes names as bytes) for showing.
QString NativeForDisplay(std::string_view text);

}  // namespace corvane
