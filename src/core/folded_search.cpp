#include "core/folded_search.h"

#include <string.h>

#include <algorithm>

namespace corvane {
namespace {

// The buffer that data is folded into, and the longest pattern searched
// through it.
constexpr std::int64_t kFoldBuffer = 64 << 10;
constexpr std::int64_t kFoldedPatternMax = kFoldBuffer / 8;
// Offsets looked at in the first stretch; each next one is twice as long, so
// that a hit near the start costs little and a long scan few calls.
constexpr std::int64_t kFirstStretch = 256;

// The pattern cut as u v at its critical position: the start of v, and the
// period of v (of the whole pattern, when the pattern is periodic).
struct Factorization {
    std::int64_t cut = 0;
    std::int64_t period = 1;
};

// The start of the pattern's maximal suffix, by the byte order (reversed
// when greater is false), and its period.
Factorization MaximalSuffix(const std::uint8_t* p, std::int64_t length, bool greater) {
    std::int64_t start = -1;  // the suffix begins after this position
    std::int64_t j = 0;
    std::int64_t k = 1;
    std::int64_t period = 1;
    while (j + k < length) {
        const std::uint8_t a = p[j + k];
        const std::uint8_t b = p[start + k];
        if (greater ? a < b : a > b) {
            j += k;
            k = 1;
            period = j - start;
        } else if (a == b) {
            if (k != period) {
                ++k;
            } else {
                j += period;
                k = 1;
            }
        } else {
            start = j;
            j = start + 1;
            k = period = 1;
        }
    }
    return {start + 1, period};
}

}  // namespace

void FoldAsciiCase(const std::uint8_t* from, std::int64_t n, std::uint8_t* to) {
    // Written without a branch so that the compiler can fold many bytes at once.
    for (std::int64_t i = 0; i < n; ++i) {
        const std::uint8_t b = from[i];
        to[i] = static_cast<std::uint8_t>(b | (static_cast<std::uint8_t>(b - 'A') < 26 ? 0x20 : 0));
    }
}

std::int64_t TwoWayFindFolded(const std::uint8_t* pattern, std::int64_t length,
                              const std::uint8_t* data, std::int64_t size) {
    if (length <= 0 || length > size) return -1;
    const Factorization byGreater = MaximalSuffix(pattern, length, true);
    const Factorization byLess = MaximalSuffix(pattern, length, false);
    const Factorization f = byGreater.cut > byLess.cut ? byGreater : byLess;
    const std::int64_t cut = f.cut;  // pattern[cut..] is scanned first, left to right
    const auto at = [&](std::int64_t i) { return FoldAsciiCase(data[i]); };

    bool periodic = true;
    for (std::int64_t i = 0; i < cut && periodic; ++i)
        periodic = pattern[i] == pattern[i + f.period];

    if (periodic) {
        // Bytes of the left part known to match after a shift by the period.
        std::int64_t memory = 0;
        for (std::int64_t pos = 0; pos <= size - length;) {
            std::int64_t i = std::max(cut, memory);
            while (i < length && pattern[i] == at(pos + i)) ++i;
            if (i < length) {
                pos += i - cut + 1;
                memory = 0;
                continue;
            }
            std::int64_t left = cut;
            while (left > memory && pattern[left - 1] == at(pos + left - 1)) --left;
            if (left <= memory) return pos;
            pos += f.period;
            memory = length - f.period;
        }
        return -1;
    }
    // Not periodic: a mismatch in the left part allows a shift past it.
    const std::int64_t shift = std::max(cut, length - cut) + 1;
    for (std::int64_t pos = 0; pos <= size - length;) {
        std::int64_t i = cut;
        while (i < length && pattern[i] == at(pos + i)) ++i;
        if (i < length) {
            pos += i - cut + 1;
            continue;
        }
        std::int64_t left = cut;
        while (left > 0 && pattern[left - 1] == at(pos + left - 1)) --left;
        if (left == 0) return pos;
        pos += shift;
    }
    return -1;
}

std::int64_t FindFolded(const std::uint8_t* pattern, std::int64_t length, const std::uint8_t* data,
                        std::int64_t size) {
    if (length <= 0 || length > size) return -1;
    if (length > kFoldedPatternMax) return TwoWayFindFolded(pattern, length, data, size);
    std::uint8_t folded[kFoldBuffer];
    const std::int64_t last = size - length;  // the highest offset a hit may have
    std::int64_t stretch = std::max(kFirstStretch, length);
    for (std::int64_t from = 0; from <= last;) {
        const std::int64_t offsets = std::min(stretch, last - from + 1);
        const std::int64_t n = offsets + length - 1;
        FoldAsciiCase(data + from, n, folded);
        const void* hit =
            memmem(folded, static_cast<std::size_t>(n), pattern, static_cast<std::size_t>(length));
        if (hit != nullptr) return from + (static_cast<const std::uint8_t*>(hit) - folded);
        from += offsets;
        stretch = std::min(2 * stretch, kFoldBuffer - length + 1);
    }
    return -1;
}

}  // namespace corvane
