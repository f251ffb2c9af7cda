#include "core/reversed_search.h"

#include <string.h>

#include <algorithm>
#include <cstring>

#include "core/folded_search.h"

namespace corvane {
namespace {

// The buffer that the data is reversed into, and the offsets looked at in
// the first stretch; each next one is twice as long.
constexpr std::int64_t kReverseBuffer = 64 << 10;
constexpr std::int64_t kFirstStretch = 256;

// to[i] = from[n - 1 - i], eight bytes a step.
void Reverse(const std::uint8_t* from, std::int64_t n, std::uint8_t* to) {
    std::int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + n - 8 - i, sizeof word);
        word = __builtin_bswap64(word);
        std::memcpy(to + i, &word, sizeof word);
    }
    for (; i < n; ++i) to[i] = from[n - 1 - i];
}

}  // namespace

std::int64_t FindLastReversed(const std::uint8_t* pattern, std::int64_t length,
                              const std::uint8_t* data, std::int64_t size, bool foldCase) {
    if (length <= 0 || length > size || length > kReversedPatternMax) return -1;
    std::uint8_t reversedPattern[kReversedPatternMax];
    Reverse(pattern, length, reversedPattern);
    std::uint8_t buffer[kReverseBuffer];
    std::int64_t stretch = std::max(kFirstStretch, length);
    // top: the highest offset not yet looked at. buffer[i] holds
    // data[top + length - 1 - i], so a hit at buffer offset h is one at top - h.
    for (std::int64_t top = size - length; top >= 0;) {
        const std::int64_t offsets = std::min(stretch, top + 1);
        const std::int64_t from = top - offsets + 1;
        const std::int64_t n = offsets + length - 1;
        Reverse(data + from, n, buffer);
        if (foldCase) FoldAsciiCase(buffer, n, buffer);
        const void* hit = memmem(buffer, static_cast<std::size_t>(n), reversedPattern,
                                 static_cast<std::size_t>(length));
        if (hit != nullptr) return top - (static_cast<const std::uint8_t*>(hit) - buffer);
        top = from - 1;
        stretch = std::min(2 * stretch, kReverseBuffer - length + 1);
    }
    return -1;
}

}  // namespace corvane
