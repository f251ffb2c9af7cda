#pragma once

// The vector scan behind CByteFinder's SSE2 and AVX2 paths, written once over
// a small traits type V that supplies the vector operations:
//
//   using Vec; kWidth (bytes a vector); Splat(byte); Load(pointer);
//   Or, And, Eq (byte-wise equal: 0xFF or 0); Mask (one bit a byte, byte 0 in
//   bit 0); Any (some byte set).
//
// Each pass takes two vectors of candidate offsets: it loads the data at
// the offsets plus the positions of the needle's rare pair, compares them
// with those two pattern bytes (after OR-ing in the case bits, so that a
// letter matches either case) and only where both agree checks the whole
// pattern. A scan that meets more candidates that fail than one in
// kFalseEvery bytes (past a first kFalseGrace) hands the rest of its range to
// the linear kernels, so that no data makes it slower than they are.
//
// Everything here has internal linkage on purpose: the AVX2 file is compiled
// for AVX2, and no code of it may be shared with the other files, or the
// linker could hand an AVX2 copy to a processor without AVX2.

#include <cstdint>

#include "core/byte_finder_kernels.h"

namespace corvane::finder {
namespace {

inline constexpr std::int64_t kFalseEvery = 8;
inline constexpr std::int64_t kFalseGrace = 4096;

template <class V, bool kFold>
class VectorScan {
  public:
    using Vec = typename V::Vec;
    static constexpr std::int64_t kWidth = V::kWidth;

    VectorScan(const Needle& n, const std::uint8_t* data)
        : m_n(n),
          m_data(data),
          m_low(n.rareLow),
          m_high(n.rareHigh),
          m_edges(n.rareLow == 0 && n.rareHigh == n.length - 1),
          m_first(V::Splat(n.bytes[n.rareLow])),
          m_last(V::Splat(n.bytes[n.rareHigh])),
          m_firstBits(V::Splat(n.caseBits[n.rareLow])),
          m_lastBits(V::Splat(n.caseBits[n.rareHigh])) {}

    // Whether the scan met too many candidates that failed, lo..p being
    // scanned so far.
    bool TooManyFalse(std::int64_t lo, std::int64_t p) const {
        return m_false > kFalseGrace / kFalseEvery + (p - lo) / kFalseEvery;
    }

    std::int64_t First(std::int64_t lo, std::int64_t hi) const {
        std::int64_t p = lo;
        for (; p + 2 * kWidth - 1 <= hi; p += 2 * kWidth) {
            const Vec low = Candidates(p);
            const Vec high = Candidates(p + kWidth);
            if (!V::Any(V::Or(low, high))) continue;
            if (const std::int64_t at = Lowest(p, V::Mask(low)); at >= 0) return at;
            if (const std::int64_t at = Lowest(p + kWidth, V::Mask(high)); at >= 0) return at;
            if (TooManyFalse(lo, p)) return FindFirstLinear(m_n, m_data, p + 2 * kWidth, hi);
        }
        for (; p + kWidth - 1 <= hi; p += kWidth) {
            if (const std::int64_t at = Lowest(p, V::Mask(Candidates(p))); at >= 0) return at;
        }
        return p <= hi ? FindFirstScalar(m_n, m_data, p, hi) : -1;
    }

    std::int64_t Last(std::int64_t lo, std::int64_t hi) const {
        // top: the highest offset not yet looked at.
        std::int64_t top = hi;
        for (; top - 2 * kWidth + 1 >= lo; top -= 2 * kWidth) {
            const std::int64_t base = top - 2 * kWidth + 1;
            const Vec low = Candidates(base);
            const Vec high = Candidates(base + kWidth);
            if (!V::Any(V::Or(low, high))) continue;
            if (const std::int64_t at = Highest(base + kWidth, V::Mask(high)); at >= 0) return at;
            if (const std::int64_t at = Highest(base, V::Mask(low)); at >= 0) return at;
            if (TooManyFalse(base, hi)) return FindLastLinear(m_n, m_data, lo, base - 1);
        }
        for (; top - kWidth + 1 >= lo; top -= kWidth) {
            const std::int64_t base = top - kWidth + 1;
            if (const std::int64_t at = Highest(base, V::Mask(Candidates(base))); at >= 0)
                return at;
        }
        return top >= lo ? FindLastScalar(m_n, m_data, lo, top) : -1;
    }

  private:
    // 0xFF at each of the kWidth offsets from p where the first and the
    // last byte agree with the pattern.
    Vec Candidates(std::int64_t p) const {
        Vec head = V::Load(m_data + p + m_low);
        Vec tail = V::Load(m_data + p + m_high);
        if constexpr (kFold) {
            head = V::Or(head, m_firstBits);
            tail = V::Or(tail, m_lastBits);
        }
        return V::And(V::Eq(head, m_first), V::Eq(tail, m_last));
    }

    // Whether the pattern lies at a candidate; counts the ones that fail.
    bool Inner(std::int64_t p) const {
        const bool match = m_edges ? m_n.length <= 2 || InnerMatches(m_n, m_data + p)
                                   : WholeMatches(m_n, m_data + p);
        if (!match) ++m_false;
        return match;
    }

    // The lowest candidate in mask (bit i: offset base + i) that matches.
    std::int64_t Lowest(std::int64_t base, std::uint32_t mask) const {
        for (; mask != 0; mask &= mask - 1) {
            const std::int64_t p = base + __builtin_ctz(mask);
            if (Inner(p)) return p;
        }
        return -1;
    }

    std::int64_t Highest(std::int64_t base, std::uint32_t mask) const {
        while (mask != 0) {
            const int bit = 31 - __builtin_clz(mask);
            if (Inner(base + bit)) return base + bit;
            mask &= ~(std::uint32_t{1} << bit);
        }
        return -1;
    }

    const Needle& m_n;
    const std::uint8_t* m_data;
    std::int64_t m_low;
    std::int64_t m_high;
    bool m_edges;  // the pair is the first and the last byte
    mutable std::int64_t m_false = 0;
    Vec m_first, m_last, m_firstBits, m_lastBits;
};

template <class V>
std::int64_t VectorFindFirst(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                             std::int64_t hi) {
    if (n.ignoreCase) return VectorScan<V, true>(n, data).First(lo, hi);
    return VectorScan<V, false>(n, data).First(lo, hi);
}

template <class V>
std::int64_t VectorFindLast(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                            std::int64_t hi) {
    if (n.ignoreCase) return VectorScan<V, true>(n, data).Last(lo, hi);
    return VectorScan<V, false>(n, data).Last(lo, hi);
}

}  // namespace
}  // namespace corvane::finder
