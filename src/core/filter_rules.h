#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// How an entry field filters what is typed into it.
enum : std::uint8_t {
    FILTER_DECIMAL = 10,  // text must read as a number of the field's data type
    FILTER_HEX = 16,      // hexadecimal digits only, at most 16 of them
    FILTER_FREE = 255,    // every character passes (any other value too)
};

struct FilterSettings {
    std::uint8_t mode = FILTER_HEX;
    std::uint8_t width = 4;      // width code of the data type (see conversion.h)
    std::uint8_t isSigned = 0;   // 1 = signed
    std::uint8_t byteOrder = 0;  // kept for the converter; no check uses it
};

// The text a keystroke would produce: at most the first 127 characters of
// text, with [selStart, selEnd) removed and ch inserted at selStart.
std::string TextAfterKeystroke(std::string_view text, int selStart, int selEnd, char ch);

// Whether the typed character ch, which would turn the field's text into
// textAfter, is let through. Backspace (8) always passes.
bool FilterAcceptsChar(const FilterSettings& settings, char ch, std::string_view textAfter);

// Whether the whole text is valid for the field (checked after the mode,
// width or signed setting changed).
bool FilterAcceptsText(const FilterSettings& settings, std::string_view text);

}  // namespace corvane
