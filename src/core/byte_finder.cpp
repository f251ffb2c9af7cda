#include "core/byte_finder.h"

#include <string.h>
#include <algorithm>
#include <array>
#include <cstring>

#include "core/folded_search.h"
#include "core/reversed_search.h"
#include "core/span_reads.h"

namespace corvane {
namespace finder {
namespace {

// With case ignored, pattern 'K' is held as 0x6B with case bit 0x20: data 0x4B | 0x20 and 0x6B |
// 0x20 both give 0x6B. With a case bit of 0 this is plain equality.
bool ByteMatches(const Needle& n, std::int64_t i, std::uint8_t b) {
    return (b | n.caseBits[i]) == n.bytes[i];
}

// How common each byte value is in binary files (executables, archives,
// images, databases), on a scale of 0 (rare) to 255: zero far ahead, then
// 0xFF, the blank, lower-case letters, digits and the bytes most common in
// machine code and little-endian numbers; high bytes least of all.
constexpr std::array<std::uint8_t, 256> kByteCommonness = [] {
    std::array<std::uint8_t, 256> f{};
    for (int b = 0; b < 256; ++b) {
        int v = 20;                         // 0x80..0xFE
        if (b < 0x20) v = 60;               // control bytes
        if (b >= 0x20 && b < 0x7F) v = 70;  // punctuation and the like
        if (b >= 'A' && b <= 'Z') v = 85;
        if (b >= '0' && b <= '9') v = 95;
        if (b >= 'a' && b <= 'z') v = 110;
        f[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v);
    }
    for (const char c : {'e', 't', 'a', 'o', 'i', 'n', 's', 'r'})
        f[static_cast<std::uint8_t>(c)] = 140;
    for (const int b : {0x01, 0x02, 0x03, 0x04, 0x08, 0x10, 0x0A, 0x0D, 0x40, 0x80})
        f[static_cast<std::size_t>(b)] = 150;
    // Frequent in x86 code: REX.W, MOV, LEA, CALL, two-byte opcodes, RET, INT3.
    for (const int b : {0x48, 0x89, 0x8B, 0x8D, 0xE8, 0x0F, 0xC3, 0xCC, 0x24, 0x45})
        f[static_cast<std::size_t>(b)] = 160;
    f[0x20] = 180;
    f[0xFF] = 220;
    f[0x00] = 255;
    return f;
}();

}  // namespace

// The first byte, then the last, then the rest.
bool WholeMatches(const Needle& n, const std::uint8_t* at) {
    // The length test also guards InnerMatches: for a one-byte pattern its length - 2 would be -1,
    // a huge size_t for memcmp.
    return ByteMatches(n, 0, at[0]) && ByteMatches(n, n.length - 1, at[n.length - 1]) &&
           (n.length <= 2 || InnerMatches(n, at));
}

RarePair RarestPair(const std::uint8_t* bytes, const std::uint8_t* caseBits, std::int64_t length) {
    // A letter whose case is ignored is as common as both its forms.
    const auto commonness = [&](std::int64_t i) {
        int c = kByteCommonness[bytes[i]];
        if (caseBits[i] != 0) c += kByteCommonness[bytes[i] & ~0x20];
        return c;
    };
    std::int64_t first = 0;
    for (std::int64_t i = 1; i < length; ++i)
        if (commonness(i) < commonness(first)) first = i;
    std::int64_t second = first == 0 && length > 1 ? 1 : 0;
    for (std::int64_t i = 0; i < length; ++i)
        if (i != first && commonness(i) < commonness(second)) second = i;
    if (length == 1) return {};
    return {std::min(first, second), std::max(first, second)};
}

std::int64_t FindFirstLinear(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                             std::int64_t hi) {
    if (lo > hi) return -1;
    if (n.ignoreCase) {
        const std::int64_t hit = FindFolded(n.bytes, n.length, data + lo, hi - lo + n.length);
        return hit >= 0 ? hit + lo : -1;
    }
    const void* hit = memmem(data + lo, static_cast<std::size_t>(hi - lo + n.length), n.bytes,
                             static_cast<std::size_t>(n.length));
    return hit ? static_cast<const std::uint8_t*>(hit) - data : -1;
}

std::int64_t FindLastLinear(const Needle& n, const std::uint8_t* data, std::int64_t lo,
                            std::int64_t hi) {
    if (lo > hi) return -1;
    if (n.length <= kReversedPatternMax) {
        const std::int64_t hit =
            FindLastReversed(n.bytes, n.length, data + lo, hi - lo + n.length, n.ignoreCase);
        return hit >= 0 ? hit + lo : -1;
    }
    // A longer pattern: windows from the top, each searched forwards to its last hit; a window
    // at least as wide as the pattern is long keeps the work linear even
    // where hits stand at every offset.
    const std::int64_t window = std::max<std::int64_t>(std::int64_t{64} << 10, 8 * n.length);
    for (std::int64_t top = hi; top >= lo;) {
        const std::int64_t bottom = std::max(lo, top - window + 1);
        std::int64_t last = -1;
        for (std::int64_t from = bottom; from <= top;) {
            const std::int64_t hit = FindFirstLinear(n, data, from, top);
            if (hit < 0) break;
            last = hit;
            from = hit + 1;
        }
        if (last >= 0) return last;
        top = bottom - 1;
    }
    return -1;
}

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

// The order matters: BestFinderPath takes the last entry, so a faster path must be added after the
// slower ones.
std::vector<FinderPath> AvailableFinderPaths() {
    std::vector<FinderPath> paths{FinderPath::kScalar};
#if defined(CORVANE_FINDER_SSE2)
    paths.push_back(FinderPath::kSse2);
#endif
    // False also when the AVX2 kernels aren't built, so a listed path has its kernels to assign in
    // the constructor.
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
    if (!m_bytes.empty()) m_rare = finder::RarestPair(m_bytes.data(), m_caseBits.data(), Length());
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
    return {m_bytes.data(), m_caseBits.data(), Length(), m_ignoreCase, m_rare.low, m_rare.high};
}

bool CByteFinder::MatchesAt(std::span<const std::uint8_t> data, std::int64_t pos) const {
    const std::int64_t size = static_cast<std::int64_t>(data.size());
    if (Length() == 0 || pos < 0 || pos > size - Length()) return false;
    // A range of the single offset pos makes the scan a plain test at that place.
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
    // Sets up what the kernels rely on: lo <= hi, and the whole pattern inside the data at both. A
    // pattern of 5 in 3 bytes gives hi = -2, below lo, and so -1.
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, static_cast<std::int64_t>(data.size()) - Length());
    if (Length() == 0 || lo > hi) return -1;
    return kernel(MakeNeedle(), data.data(), lo, hi);
}

}  // namespace corvane
