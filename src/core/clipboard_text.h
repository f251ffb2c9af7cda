#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Text that another program put on the desktop's clipboard, read as the
// bytes a paste puts into a document. Texts are UTF-8.

// The digits of a text written as hex pairs ("48 65 6C", "0x48 0x65"): the
// blanks, tabs and line breaks between pairs and an "0x" or "0X" right before
// a pair dropped. Everything else stays where it is (a blank inside a pair,
// a character that is no digit), for the reader to refuse.
std::string HexPairDigits(std::string_view text);

// The bytes of a text that is wholly pairs of hex digits of either case
// ("41 42 0a", "0x41 0x42", "4142"): each pair's two digits side by side,
// perhaps after "0x" or "0X", and blanks, tabs and line breaks allowed
// between pairs. Nothing for any other text, and for a text without a pair.
std::optional<std::vector<std::uint8_t>> HexPairsToBytes(std::string_view text);

// What a pasted text stands for: its hex pairs when it reads wholly as such,
// else one byte a character where every character is U+0000 to U+00FF
// (TextToBytes); nothing when it is neither.
std::optional<std::vector<std::uint8_t>> ClipboardTextToBytes(std::string_view text);

}  // namespace corvane
