/*
 * Reads single bytes and ranges across the seam between the two pieces, mapping each offset to the
 * piece that holds it.
 */
#include "core/byte_spans.h"

#include <algorithm>
#include <cstring>

namespace corvane {

std::uint8_t ByteSpans::At(std::int64_t offset) const {
    const auto inFirst = static_cast<std::int64_t>(first.size());
    return offset < inFirst ? first[static_cast<std::size_t>(offset)]
                            : second[static_cast<std::size_t>(offset - inFirst)];
}

bool ByteSpans::Read(std::int64_t offset, void* destination, std::int64_t n) const {
    // Subtracting avoids the overflow that offset + n could cause; an n above Size() makes the
    // right side negative, so the range is refused.
    if (offset < 0 || n < 0 || offset > Size() - n) return false;
    auto* out = static_cast<std::uint8_t*>(destination);
    const auto inFirst = static_cast<std::int64_t>(first.size());
    // With 10 bytes in first, offset 8 and n 5 take 2 bytes here and 3 from second.
    const std::int64_t fromFirst = std::clamp<std::int64_t>(inFirst - offset, 0, n);
    if (fromFirst > 0) std::memcpy(out, first.data() + offset, static_cast<std::size_t>(fromFirst));
    if (n > fromFirst)
        std::memcpy(out + fromFirst, second.data() + (offset + fromFirst - inFirst),
                    static_cast<std::size_t>(n - fromFirst));
    return true;
}

}  // namespace corvane
