#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value_kinds.h"

namespace corvane {

// How an entry field filters what is typed into it.
enum : std::uint8_t {
    FILTER_DECIMAL = 10,   // text must read as a number of the field's data type
    FILTER_HEX = 16,       // hexadecimal digits only, at most 16 of them
    FILTER_HEX_PAIRS = 2,  // a search text of hex pairs: the digits, blanks and
                           // an x for "0x" before a pair, at most 16 digits
    FILTER_FREE = 255,     // every character passes (any other value too)
};

// The longest text a field in hexadecimal mode holds.
inline constexpr std::size_t kFilterHexLimit = 16;
// How much of a field's text a keystroke is judged on.
inline constexpr std::size_t kFilterTextLimit = 127;

struct FilterSettings {
    std::uint8_t mode = FILTER_HEX;
    ValueType valueType = ValueType::Long;
    std::uint8_t isSigned = 0;             // 1 = signed
    ByteOrder byteOrder = ByteOrder::Raw;  // kept for the converter; no check uses it
};

// The text a keystroke would produce: at most the first 127 characters of
// text, with [selStart, selEnd) removed and ch inserted at selStart. The
// range may be given either way round; it is clipped to the text.
std::string TextAfterKeystroke(std::string_view text, int selStart, int selEnd, char ch);
// The same for a keystroke that types several characters at once (an input
// method's commit string).
std::string TextAfterKeystroke(std::string_view text, int selStart, int selEnd,
                               std::string_view typed);

// Whether the typed character ch, which would turn the field's text into
// textAfter, is let through. Backspace (8) always passes.
bool FilterAcceptsChar(const FilterSettings& settings, char ch, std::string_view textAfter);
// The same for several characters typed at once: each must pass.
bool FilterAcceptsChars(const FilterSettings& settings, std::string_view typed,
                        std::string_view textAfter);

// Whether the whole text is valid for the field (checked after the mode,
// width or signed setting changed, and after a paste into the converter).
bool FilterAcceptsText(const FilterSettings& settings, std::string_view text);

}  // namespace corvane
