#include "core/filter_rules.h"

#include <algorithm>

#include "core/clipboard_text.h"
#include "core/conversion.h"

namespace corvane {
namespace {

constexpr char kBackspace = 8;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsHexText(std::string_view text) {
    return text.size() <= kFilterHexLimit && std::all_of(text.begin(), text.end(), IsHexDigit);
}

// What a text of hex pairs may hold while it is typed: the digits, the blanks
// between pairs and the x of an "0x" before a pair. Which of them stand in
// the right places is judged when the text is read (HexPairDigits).
bool IsHexPairsChar(char c) {
    return IsHexDigit(c) || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 'x' || c == 'X';
}

// The digits a text of hex pairs is read as, counted as the hex mode counts
// its characters.
bool HasRoomForItsDigits(std::string_view text) {
    const std::string digits = HexPairDigits(text);
    return static_cast<std::size_t>(std::count_if(digits.begin(), digits.end(), IsHexDigit)) <=
           kFilterHexLimit;
}

bool IsHexPairsText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsHexPairsChar) && HasRoomForItsDigits(text);
}

}  // namespace

std::string TextAfterKeystroke(std::string_view text, int selStart, int selEnd, char ch) {
    return TextAfterKeystroke(text, selStart, selEnd, std::string_view(&ch, 1));
}

std::string TextAfterKeystroke(std::string_view text, int selStart, int selEnd,
                               std::string_view typed) {
    // The cut comes before the insertion, so the result can exceed the limit by the typed length.
    std::string result(text.substr(0, kFilterTextLimit));
    const int size = static_cast<int>(result.size());
    // Selection 4 to 1 in "12345" becomes 1 to 4, and typing 9 gives "195".
    const auto from = static_cast<std::size_t>(std::clamp(std::min(selStart, selEnd), 0, size));
    const auto to = static_cast<std::size_t>(std::clamp(std::max(selStart, selEnd), 0, size));
    result.replace(from, to - from, typed);
    return result;
}

bool FilterAcceptsChar(const FilterSettings& settings, char ch, std::string_view textAfter) {
    if (ch == kBackspace) return true;
    switch (settings.mode) {
        case FILTER_HEX:
            return IsHexDigit(ch) && textAfter.size() <= kFilterHexLimit;
        case FILTER_HEX_PAIRS:
            return IsHexPairsChar(ch) && HasRoomForItsDigits(textAfter);
        case FILTER_DECIMAL:
            return IsValidDecimal(textAfter, settings.valueType, settings.isSigned);
        default:
            return true;
    }
}

bool FilterAcceptsChars(const FilterSettings& settings, std::string_view typed,
                        std::string_view textAfter) {
    // Each character is judged against the same final text, and an empty typed string passes.
    return std::all_of(typed.begin(), typed.end(),
                       [&](char ch) { return FilterAcceptsChar(settings, ch, textAfter); });
}

bool FilterAcceptsText(const FilterSettings& settings, std::string_view text) {
    switch (settings.mode) {
        case FILTER_HEX:
            return IsHexText(text);
        case FILTER_HEX_PAIRS:
            return IsHexPairsText(text);
        case FILTER_DECIMAL:
            return IsValidDecimal(text, settings.valueType, settings.isSigned);
        default:
            return true;
    }
}

}  // namespace corvane
