#include "core/clipboard_text.h"

#include <string>

#include "core/byte_text.h"
#include "core/conversion.h"

namespace corvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string HexPairDigits(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Between pairs: an even number of characters kept so far.
        if (digits.size() % 2 == 0) {
            if (IsBlank(text[i])) continue;
            const bool prefix = text[i] == '0' && i + 2 < text.size() &&
                                (text[i + 1] == 'x' || text[i + 1] == 'X') && !IsBlank(text[i + 2]);
            if (prefix) i += 2;
        }
        digits += text[i];
    }
    return digits;
}

std::optional<std::vector<std::uint8_t>> HexPairsToBytes(std::string_view text) {
    // HexToBytes checks that every character kept is a hex digit.
    const std::string digits = HexPairDigits(text);
    if (digits.empty() || digits.size() % 2 != 0) return std::nullopt;
    return HexToBytes(digits);
}

std::optional<std::vector<std::uint8_t>> ClipboardTextToBytes(std::string_view text) {
    if (auto bytes = HexPairsToBytes(text)) return bytes;
    const std::optional<std::string> chars = TextToBytes(text);
    if (!chars) return std::nullopt;
    return std::vector<std::uint8_t>(chars->begin(), chars->end());
}

}  // namespace corvane
