// CByteFinder's AVX2 path: 32 offsets at once. The build compiles this one
// file for AVX2 (and defines CORVANE_FINDER_AVX2); CByteFinder takes it only
// on a processor that has AVX2. Nothing here may have external linkage but
// the two kernels (see byte_finder_vector.h).

#include "core/byte_finder_kernels.h"

#if defined(CORVANE_FINDER_AVX2) && defined(__AVX2__)

#include <immintrin.h>

#include "core/byte_finder_vector.h"

namespace corvane::finder {
namespace {

struct Avx2 {
    using Vec = __m256i;
    static constexpr int kWidth = 32;
    static Vec Splat(std::uint8_t b) { return _mm256_set1_epi8(static_cast<char>(b)); }
    static Vec Load(const std::uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
    }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec Eq(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
    static std::uint32_t Mask(Vec v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
    static bool Any(Vec v) { return _mm256_testz_si256(v, v) == 0; }
};

}  // namespace

std::int64_t FindFirstAvx2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                           std::int64_t hi) {
    return VectorFindFirst<Avx2>(n, data, lo, hi);
}

std::int64_t FindLastAvx2(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                          std::int64_t hi) {
    return VectorFindLast<Avx2>(n, data, lo, hi);
}

}  // namespace corvane::finder

#endif
