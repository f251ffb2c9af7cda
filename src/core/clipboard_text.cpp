#include "core/clipboard_text.h"

#include <string>

#include "core/byte_text.h"
#include "core/conversion.h"

namespace corvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::vector<std::uint8_t>> HexPairsToBytes(std::string_view text) {
    // The pairs' digits one after another; each pair adds two, so they stay
    // paired, and HexToBytes checks that every one is a hex digit.
    std::string digits;
    digits.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))
            i += 2;
        if (text.size() - i < 2) return std::nullopt;
        digits.append(text.substr(i, 2));
        i += 2;
    }
    if (digits.empty()) return std::nullopt;
    return HexToBytes(digits);
}

std::optional<std::vector<std::uint8_t>> ClipboardTextToBytes(std::string_view text) {
    if (auto bytes = HexPairsToBytes(text)) return bytes;
    const std::optional<std::string> chars = TextToBytes(text);
    if (!chars) return std::nullopt;
    return std::vector<std::uint8_t>(chars->begin(), chars->end());
}

}  // namespace corvane
