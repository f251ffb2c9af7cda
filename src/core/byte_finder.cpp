#include "core/byte_finder.h"

#include <algorithm>
#include <cstring>

#include "core/span_reads.h"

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
    hi = std::min(hi, data.Size() - Length());
    if (Length() == 0 || lo > hi) return -1;
    const std::int64_t end = hi + Length();  // no byte from here on is needed
    std::vector<std::uint8_t> seam;
    std::int64_t hit = -1;
    data.ForEachSpan(lo, end - lo, [&](std::int64_t at, const Span& span) {
        hit = ScanSpan(m_first, span, at, lo, hi);
        if (hit == -1 && at + span.length < end)
            hit = ScanSeam(m_first, data, at, at + span.length, lo, hi, seam);
        return hit == -1;
    });
    return hit;
}

std::int64_t CByteFinder::FindLast(const ByteSpans& data, std::int64_t lo, std::int64_t hi) const {
    if (!ClipToDocument(lo, hi, data.Size())) return -1;
    hi = std::min(hi, data.Size() - Length());
    if (Length() == 0 || lo > hi) return -1;
    const std::int64_t end = hi + Length();
    std::vector<std::uint8_t> seam;
    // Span by span from the end: the hits across a span's end lie above
    // those wholly inside it.
    for (std::int64_t spanEnd = end; spanEnd > lo;) {
        auto [at, span] = data.SpanAt(spanEnd - 1);
        if (span.length <= 0) return -1;
        // Cut to lo..spanEnd.
        const std::int64_t from = std::max(at, lo);
        if (span.kind != SpanKind::Fill) span.data += from - at;
        span.length = spanEnd - from;
        std::int64_t hit = -1;
        if (spanEnd < end) hit = ScanSeam(m_last, data, from, spanEnd, lo, hi, seam);
        if (hit == -1) hit = ScanSpan(m_last, span, from, lo, hi);
        if (hit != -1) return hit;
        spanEnd = from;
    }
    return -1;
}

std::int64_t CByteFinder::ScanSpan(finder::Kernel kernel, const Span& span, std::int64_t at,
                                   std::int64_t lo, std::int64_t hi) const {
    // The hits wholly inside, in span offsets.
    const std::int64_t from = std::max<std::int64_t>(lo - at, 0);
    const std::int64_t to = std::min(hi - at, span.length - Length());
    if (from > to) return -1;
    if (span.IsFill()) {
        // Every offset or none: a long fill costs nothing to pass.
        if (!MatchesFill(span.value)) return -1;
        return at + (kernel == m_first ? from : to);
    }
    std::int64_t hit = -1;
    if (span.kind == SpanKind::Mapped) {
        if (!FindInSpan(*this, span, from, to, kernel == m_last, &hit)) return kReadError;
    } else {
        hit = kernel(MakeNeedle(), span.data, from, to);
    }
    return hit >= 0 ? hit + at : -1;
}

std::int64_t CByteFinder::ScanSeam(finder::Kernel kernel, const ByteSpans& data, std::int64_t at,
                                   std::int64_t spanEnd, std::int64_t lo, std::int64_t hi,
                                   std::vector<std::uint8_t>& seam) const {
    // The hits that begin in the span (from at on) and end after it.
    const std::int64_t from = std::max({lo, at, spanEnd - Length() + 1});
    const std::int64_t to = std::min(hi, spanEnd - 1);
    if (Length() < 2 || from > to) return -1;
    const std::int64_t n = to - from + Length();
    seam.resize(static_cast<std::size_t>(n));
    if (!data.Read(from, seam.data(), n)) return kReadError;
    const std::int64_t hit = kernel(MakeNeedle(), seam.data(), 0, to - from);
    return hit >= 0 ? hit + from : -1;
}

bool CByteFinder::MatchesFill(std::uint8_t value) const {
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if ((value | m_caseBits[i]) != m_bytes[i]) return false;
    }
    return true;
}

std::int64_t CByteFinder::Scan(finder::Kernel kernel, std::span<const std::uint8_t> data,
                               std::int64_t lo, std::int64_t hi) const {
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, static_cast<std::int64_t>(data.size()) - Length());
    if (Length() == 0 || lo > hi) return -1;
    return kernel(MakeNeedle(), data.data(), lo, hi);
}

}  // namespace corvane
