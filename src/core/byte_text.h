#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Text that a person types for bytes (a character typed into the character
// column, an ASCII search pattern or its replacement) stands for one byte a
// character: U+0000 to U+00FF give their own code. Texts are UTF-8.

// The byte a typed character stands for; nothing for a character beyond
// U+00FF, which has no byte and is refused.
std::optional<std::uint8_t> CharToByte(char32_t code);

// The bytes of a text, one to a character by CharToByte; nothing when one of
// its characters has no byte or the text is not UTF-8.
std::optional<std::string> TextToBytes(std::string_view text);

// The text whose characters are the bytes' codes: TextToBytes undone.
std::string BytesToText(std::string_view bytes);

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing beyond U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The first maxChars characters of a UTF-8 text.
std::string CutChars(std::string_view text, std::size_t maxChars);

}  // namespace corvane
