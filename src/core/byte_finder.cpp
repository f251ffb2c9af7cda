#include "core/byte_finder.h"

#include <algorithm>
#include <cstring>

namespace corvane {
namespace finder {
namespace {

bool ByteMatches(const Needle& n, std::int64_t i, std::uint8_t b) {
    return (b | n.caseBits[i]) == n.bytes[i];
}

// The first byte, then the last, then the rest.
bool WholeMatches(const Needle& n, const std::uint8_t* at) {
    return ByteMatches(n, 0, at[0]) && ByteMatches(n, n.length - 1, at[n.length - 1]) &&
           (n.length <= 2 || InnerMatches(n, at));
}

}  // namespace

bool InnerMatches(const Needle& n, const std::uint8_t* at) {
    if (!n.ignoreCase)
        return std::memcmp(at + 1, n.bytes + 1, static_cast<std::size_t>(n.length - 2)) == 0;
    for (std::int64_t i = 1; i < n.length - 1; ++i) {
        if (!ByteMatches(n, i, at[i])) return false;
    }
    return true;
}

std::int64_t FindFirstScalar(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                             std::int64_t hi) {
    for (std::int64_t p = lo; p <= hi; ++p) {
        if (WholeMatches(n, data + p)) return p;
    }
    return -1;
}

std::int64_t FindLastScalar(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                            std::int64_t hi) {
    for (std::int64_t p = hi; p >= lo; --p) {
        if (WholeMatches(n, data + p)) return p;
    }
    return -1;
}

}  // namespace finder

namespace {

// The bytes around the seam of a document in two pieces, copied into one:
// the last length - 1 bytes of the first piece and the first length - 1 of
// the second (fewer where a piece is shorter), so that every hit that
// crosses the seam lies wholly inside.
class Seam {
  public:
    Seam(const ByteSpans& data, std::int64_t length) {
        const auto inFirst = static_cast<std::int64_t>(data.first.size());
        const std::int64_t before = std::min(length - 1, inFirst);
        const std::int64_t after =
            std::min(length - 1, static_cast<std::int64_t>(data.second.size()));
        m_base = inFirst - before;
        m_bytes.resize(static_cast<std::size_t>(before + after));
        data.Read(m_base, m_bytes.data(), before + after);
    }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }
    // The document offset of its first byte.
    std::int64_t Base() const { return m_base; }

  private:
    std::vector<std::uint8_t> m_bytes;
    std::int64_t m_base = 0;
};

// Cuts lo..hi to the offsets of a document of size bytes, so that offsets
// counted from a piece inside it cannot overflow; false when none is left.
bool ClipToDocument(std::int64_t& lo, std::int64_t& hi, std::int64_t size) {
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, size);
    return lo <= hi;
}

bool IsLetter(std::uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

bool ProcessorHasAvx2() {
#if defined(CORVANE_FINDER_AVX2)
    // Also asks whether the system saves the AVX registers.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

}  // namespace

std::vector<FinderPath> AvailableFinderPaths() {
    std::vector<FinderPath> paths{FinderPath::kScalar};
#if defined(CORVANE_FINDER_SSE2)
    paths.push_back(FinderPath::kSse2);
#endif
    if (ProcessorHasAvx2()) paths.push_back(FinderPath::kAvx2);
    return paths;
}

FinderPath BestFinderPath() {
    static const FinderPath best = AvailableFinderPaths().back();
    return best;
}

CByteFinder::CByteFinder(std::span<const std::uint8_t> pattern, bool ignoreCase, FinderPath path)
    : m_bytes(pattern.begin(), pattern.end()), m_caseBits(pattern.size(), 0) {
    if (ignoreCase) {
        for (std::size_t i = 0; i < m_bytes.size(); ++i) {
            if (!IsLetter(m_bytes[i])) continue;
            m_bytes[i] |= 0x20;
            m_caseBits[i] = 0x20;
            m_ignoreCase = true;
        }
    }
    const std::vector<FinderPath> paths = AvailableFinderPaths();
    m_path = std::find(paths.begin(), paths.end(), path) != paths.end() ? path : BestFinderPath();
    switch (m_path) {
        case FinderPath::kScalar:
            m_first = finder::FindFirstScalar;
            m_last = finder::FindLastScalar;
            break;
        case FinderPath::kSse2:
#if defined(CORVANE_FINDER_SSE2)
            m_first = finder::FindFirstSse2;
            m_last = finder::FindLastSse2;
#endif
            break;
        case FinderPath::kAvx2:
#if defined(CORVANE_FINDER_AVX2)
            m_first = finder::FindFirstAvx2;
            m_last = finder::FindLastAvx2;
#endif
            break;
    }
}

finder::Needle CByteFinder::MakeNeedle() const {
    return {m_bytes.data(), m_caseBits.data(), Length(), m_ignoreCase};
}

bool CByteFinder::MatchesAt(std::span<const std::uint8_t> data, std::int64_t pos) const {
    const std::int64_t size = static_cast<std::int64_t>(data.size());
    if (Length() == 0 || pos < 0 || pos > size - Length()) return false;
    return finder::FindFirstScalar(MakeNeedle(), data.data(), pos, pos) == pos;
}

std::int64_t CByteFinder::FindFirst(std::span<const std::uint8_t> data, std::int64_t lo,
                                    std::int64_t hi) const {
    return Scan(m_first, data, lo, hi);
}

std::int64_t CByteFinder::FindLast(std::span<const std::uint8_t> data, std::int64_t lo,
                                   std::int64_t hi) const {
    return Scan(m_last, data, lo, hi);
}

std::int64_t CByteFinder::FindFirst(const ByteSpans& data, std::int64_t lo, std::int64_t hi) const {
    if (!ClipToDocument(lo, hi, data.Size())) return -1;
    const auto inFirst = static_cast<std::int64_t>(data.first.size());
    std::int64_t hit = FindFirst(data.first, lo, hi);
    if (hit < 0) hit = ScanSeam(m_first, data, lo, hi);
    if (hit < 0) {
        hit = FindFirst(data.second, lo - inFirst, hi - inFirst);
        if (hit >= 0) hit += inFirst;
    }
    return hit;
}

std::int64_t CByteFinder::FindLast(const ByteSpans& data, std::int64_t lo, std::int64_t hi) const {
    if (!ClipToDocument(lo, hi, data.Size())) return -1;
    const auto inFirst = static_cast<std::int64_t>(data.first.size());
    std::int64_t hit = FindLast(data.second, lo - inFirst, hi - inFirst);
    if (hit >= 0) return hit + inFirst;
    hit = ScanSeam(m_last, data, lo, hi);
    return hit >= 0 ? hit : FindLast(data.first, lo, hi);
}

std::int64_t CByteFinder::ScanSeam(finder::Kernel kernel, const ByteSpans& data, std::int64_t lo,
                                   std::int64_t hi) const {
    const auto inFirst = static_cast<std::int64_t>(data.first.size());
    if (Length() < 2 || inFirst == 0 || data.second.empty()) return -1;
    // The hits that begin in the first piece and end in the second.
    lo = std::max(lo, inFirst - Length() + 1);
    hi = std::min(hi, inFirst - 1);
    if (lo > hi) return -1;
    const Seam seam(data, Length());
    const std::int64_t hit = Scan(kernel, seam.Bytes(), lo - seam.Base(), hi - seam.Base());
    return hit >= 0 ? hit + seam.Base() : -1;
}

std::int64_t CByteFinder::Scan(finder::Kernel kernel, std::span<const std::uint8_t> data,
                               std::int64_t lo, std::int64_t hi) const {
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, static_cast<std::int64_t>(data.size()) - Length());
    if (Length() == 0 || lo > hi) return -1;
    return kernel(MakeNeedle(), data.data(), lo, hi);
}

}  // namespace corvane
