#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// One word of the calculator written in every base at once, for the lines
// under its display. Hexadecimal and binary show every digit of the word
// (leading zeros too), decimal and octal none: each text is a number as a
// person copies it, with no prefix and no separators.
struct WordBases {
    std::string hex;  // capital letters
    std::string unsignedDecimal;
    std::string signedDecimal;  // the top bit of the word as the sign
    std::string octal;
    std::string binary;
};

// bits is the word's width, 8, 16, 32 or 64; bits of value past it are dropped.
WordBases WordInBases(std::uint64_t value, int bits);

// A text as a number of base 16 or 10 (the calculator's display base): blanks
// around it, a "0x" before hexadecimal digits and the blanks, "_" and "'"
// between digits that programs write to group them are passed over. Nothing
// when anything else is in it, when it has no digit, or when the number does
// not fit in a word of bits.
std::optional<std::uint64_t> ReadWordText(std::string_view text, int base, int bits);

}  // namespace corvane
