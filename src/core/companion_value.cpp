#include "core/companion_value.h"

#include <algorithm>

#include "core/hex_format.h"

namespace corvane {

CompanionBytes CompanionBytesOf(const Selection& selection, std::int32_t docSize, int caretWidth) {
    const Selection inside = selection.FittedTo(docSize);
    const std::int32_t offset = inside.Low();
    const std::int32_t wanted =
        inside.IsEmpty() ? std::clamp(caretWidth, 1, kCompanionMaxBytes) : inside.Length();
    const std::int32_t left = std::max<std::int32_t>(0, docSize - offset);
    return {offset, std::min({wanted, left, std::int32_t{kCompanionMaxBytes}})};
}

std::string CompanionHexText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) text += ByteToHex(b);
    return text;
}

}  // namespace corvane
