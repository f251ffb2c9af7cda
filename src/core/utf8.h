#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The length (1 to 4) of the well-formed UTF-8 character that starts at
// text[at], or 0 when the bytes there are not one: a stray continuation
// byte, an overlong form, a surrogate, a code point past U+10FFFF, or a
// character cut off by the end of the text.
std::size_t Utf8CharLength(std::string_view text, std::size_t at);

// The code point of the well-formed character of `length` bytes at text[at]
// (a length Utf8CharLength gave), and a code point's UTF-8 bytes.
std::uint32_t Utf8Decode(std::string_view text, std::size_t at, std::size_t length);
std::string Utf8Encode(std::uint32_t code);

}  // namespace corvane
