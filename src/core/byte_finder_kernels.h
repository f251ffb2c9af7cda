#pragma once

// The scanning code behind CByteFinder, one set per FinderPath. Not for use
// outside the finder.

#include <cstdint>

namespace corvane::finder {

// A pattern as the kernels see it. A byte b of the data matches pattern byte
// i when (b | caseBits[i]) == bytes[i]: caseBits holds 0x20 at a letter whose
// case is ignored (bytes then holds its lower-case form) and 0 elsewhere.
//
// The vector kernels compare two of its bytes at many offsets at once, the
// pair that is rarest in binary files (RarestPair), and check the whole
// pattern only where both agree.
struct Needle {
    const std::uint8_t* bytes;
    const std::uint8_t* caseBits;
    std::int64_t length;  // at least 1
    bool ignoreCase;      // some caseBits are set
    // The positions of the two bytes compared first, rareLow <= rareHigh
    // (the same for a pattern of one byte).
    std::int64_t rareLow = 0;
    std::int64_t rareHigh = 0;
};

// The two positions of a pattern whose bytes (folded where the case is
// ignored) are least common in binary files, by a fixed table of how often
// each byte value occurs in them; the lower position first. (0, 0) for a
// pattern of one byte.
struct RarePair {
    std::int64_t low = 0;
    std::int64_t high = 0;
};
RarePair RarestPair(const std::uint8_t* bytes, const std::uint8_t* caseBits, std::int64_t length);

// Every kernel takes offsets lo <= hi with hi + length no more than the
// data's size, and returns the lowest (FindFirst...) or highest (FindLast...)
// offset from lo to hi where the pattern lies, or -1.
using Kernel = std::int64_t (*)(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                                std::int64_t hi);

// Whether bytes 1 to length - 2 of the pattern lie at at + 1 onwards; the
// vector kernels have checked the first and the last byte.
bool InnerMatches(const Needle& n, const std::uint8_t* at);
// Whether the whole pattern lies at at.
bool WholeMatches(const Needle& n, const std::uint8_t* at);

// When the rare pair still agrees with the data at too many offsets where the
// pattern is not (data made of the pattern's own bytes), the vector kernels
// hand the rest of the scan to these, which take time linear in the bytes
// scanned whatever the data (the C library's two-way memmem; where the case
// is ignored, the data folded a stretch at a time and searched by it; for
// FindLast, the data reversed a stretch at a time from the top and searched
// for the reversed pattern, or in windows from the top where the pattern is
// longer than FindLastReversed takes).
std::int64_t FindFirstLinear(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                             std::int64_t hi);
std::int64_t FindLastLinear(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                            std::int64_t hi);

std::int64_t FindFirstScalar(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                             std::int64_t hi);
std::int64_t FindLastScalar(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                            std::int64_t hi);

#if defined(__x86_64__)
#define CORVANE_FINDER_SSE2 1
std::int64_t FindFirstSse2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                           std::int64_t hi);
std::int64_t FindLastSse2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                          std::int64_t hi);
#endif

// The build defines CORVANE_FINDER_AVX2 when it can compile the AVX2 kernels.
#if defined(CORVANE_FINDER_AVX2)
std::int64_t FindFirstAvx2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                           std::int64_t hi);
std::int64_t FindLastAvx2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                          std::int64_t hi);
#endif

}  // namespace corvane::finder
