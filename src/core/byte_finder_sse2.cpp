// CByteFinder's SSE2 path: 16 offsets at once. SSE2 is part of every x86-64
// processor, so this file needs no special compiler flags.

#include "core/byte_finder_kernels.h"

#if defined(CORVANE_FINDER_SSE2)

#include <emmintrin.h>

#include "core/byte_finder_vector.h"

namespace corvane::finder {
namespace {

struct Sse2 {
    using Vec = __m128i;
    static constexpr int kWidth = 16;
    static Vec Splat(std::uint8_t b) { return _mm_set1_epi8(static_cast<char>(b)); }
    static Vec Load(const std::uint8_t* p) {
        // The unaligned load is required: scans start at any offset, and the second load lies
        // length - 1 bytes further on.
        return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
    }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec Eq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
    // Only the low 16 bits can be set, so Highest never yields a bit beyond the vector.
    static std::uint32_t Mask(Vec v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
    // The sign bits suffice because the compared bytes are 0xFF or 0.
    static bool Any(Vec v) { return _mm_movemask_epi8(v) != 0; }
};

}  // namespace

std::int64_t FindFirstSse2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                           std::int64_t hi) {
    // For lo = 0 and hi = 39, one pass covers offsets 0 to 31 and FindFirstScalar the remaining 8.
    return VectorFindFirst<Sse2>(n, data, lo, hi);
}

std::int64_t FindLastSse2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                          std::int64_t hi) {
    return VectorFindLast<Sse2>(n, data, lo, hi);
}

}  // namespace corvane::finder

#endif
