#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The kinds of text that Find All reads as a pattern.
enum class PatternKind : int {
    Hex = 0,      // hex pairs, blanks between pairs, "??" for any byte
    Latin1 = 1,   // one byte a character, U+0000 to U+00FF
    Utf8 = 2,     // the text's own UTF-8 bytes
    Utf16Le = 3,  // two or four bytes a character, low byte first
    Utf16Be = 4,  // high byte first
    Integer = 5,  // a whole number of 8, 16, 32 or 64 bits
    Float = 6,    // a number as a 32 or 64-bit IEEE float
    Regex = 7,    // a regular expression over bytes, one character a byte
};

// Which byte orders a number's bytes are looked for in.
enum class NumberOrder : int { Little = 0, Big = 1, Both = 2 };

// How a text of a kind is read.
struct PatternOptions {
    PatternKind kind = PatternKind::Hex;
    // Latin1, Utf8 and Regex: a-z and A-Z match each other.
    bool ignoreCase = false;
    // Integer: 8, 16, 32 or 64; Float: 32 or 64.
    int bits = 32;
    bool isSigned = true;  // Integer only
    NumberOrder order = NumberOrder::Little;
};

// A run of bytes to look for, each of them either fixed or any byte.
struct MaskedBytes {
    std::vector<std::uint8_t> bytes;
    // One flag a byte: false where any byte matches (its value is 0 then).
    std::vector<bool> fixed;

    std::size_t size() const { return bytes.size(); }
    bool AllFixed() const;
    friend bool operator==(const MaskedBytes&, const MaskedBytes&) = default;
};

// What a Find All looks for: one or more byte runs (a number in both byte
// orders has two, a palindrome of bytes one), or a regular expression.
struct FindPattern {
    std::vector<MaskedBytes> alternatives;
    bool ignoreCase = false;
    // The expression's bytes for a Regex; alternatives is empty then.
    std::optional<std::string> regex;
    friend bool operator==(const FindPattern&, const FindPattern&) = default;
};

// A pattern, or the reason the text is none (a message for the person).
struct PatternRead {
    std::optional<FindPattern> pattern;
    std::string error;
};

// Reads a UTF-8 text as options say. A Hex text takes pairs of digits or
// "??", with blanks between pairs and "0x" before one; a number is decimal
// ("-12") or, after "0x", hexadecimal, and must fit its type (a negative one
// only a signed one); a float is a decimal number as C reads it ("1.5e3",
// "-0", "inf", "nan"). An empty text, a half pair, a character that no
// encoding of the kind has, or a text that is not UTF-8 is refused. A Regex is
// taken as it stands, its characters as bytes (U+0000 to U+00FF); the
// expression library is the judge of the rest.
PatternRead ReadPattern(std::string_view text, const PatternOptions& options);

}  // namespace corvane
