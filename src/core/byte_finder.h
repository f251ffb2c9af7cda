#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/byte_finder_kernels.h"
#include "core/byte_spans.h"

namespace corvane {

// The code that scans for a pattern. Every path gives the same results; the
// vector ones compare the pattern's first and last bytes at 16 or 32 offsets
// at once (the pattern's two bytes least common in binary files) and look at
// the rest only where both agree; where that pair agrees too often with
// bytes that are not the pattern, the scan goes on in linear time.
enum class FinderPath {
    kScalar,  // one offset at a time, for any processor
    kSse2,    // 16 offsets at once (every x86-64 processor)
    kAvx2,    // 32 offsets at once, where the processor has AVX2
};

// The paths that this build can take on this processor, kScalar first.
std::vector<FinderPath> AvailableFinderPaths();
// The fastest of them.
FinderPath BestFinderPath();

// A byte pattern made ready for scanning, forwards or backwards, over any
// span of bytes. The pattern bytes are copied; the finder keeps nothing of
// the spans it scans.
//
// With ignoreCase the letters a-z and A-Z match each other and every other
// byte (0x80 to 0xFF included) only itself.
//
// Offsets are 64-bit. A scan looks only at offsets where the whole pattern
// fits inside the span, so a pattern longer than the span is never found; nor
// is an empty pattern. A document held in spans is scanned span by span,
// plus the 2 x (length - 1) bytes around each span's end copied into one
// small buffer for the hits that cross it; a fill is passed in one step
// unless the pattern is all that byte.
class CByteFinder {
  public:
    // path must be one of AvailableFinderPaths(); another one is taken as
    // BestFinderPath().
    CByteFinder(std::span<const std::uint8_t> pattern, bool ignoreCase,
                FinderPath path = BestFinderPath());

    std::int64_t Length() const { return static_cast<std::int64_t>(m_bytes.size()); }
    FinderPath Path() const { return m_path; }

    // Whether the pattern lies at offset pos of data, wholly inside it.
    bool MatchesAt(std::span<const std::uint8_t> data, std::int64_t pos) const;

    // The lowest offset from lo to hi (both included) where the pattern lies
    // in data, or -1 when there is none. Offsets outside 0..size - length
    // are passed over.
    std::int64_t FindFirst(std::span<const std::uint8_t> data, std::int64_t lo,
                           std::int64_t hi) const;
    // The highest such offset, or -1.
    std::int64_t FindLast(std::span<const std::uint8_t> data, std::int64_t lo,
                          std::int64_t hi) const;
    // The same over a document in spans, offsets counted from the start of
    // the document, a hit across span boundaries included; kReadError when
    // a span that had to be read could not be.
    std::int64_t FindFirst(const ByteSpans& data, std::int64_t lo, std::int64_t hi) const;
    std::int64_t FindLast(const ByteSpans& data, std::int64_t lo, std::int64_t hi) const;
    static constexpr std::int64_t kReadError = -2;

  private:
    finder::Needle MakeNeedle() const;
    // kernel over lo..hi, limited to where the pattern fits in data.
    std::int64_t Scan(finder::Kernel kernel, std::span<const std::uint8_t> data, std::int64_t lo,
                      std::int64_t hi) const;
    // kernel over the offsets from lo to hi whose hits lie wholly inside a
    // span that starts at document offset at.
    std::int64_t ScanSpan(finder::Kernel kernel, const Span& span, std::int64_t at, std::int64_t lo,
                          std::int64_t hi) const;
    // kernel over the offsets from lo to hi whose hits begin in the span
    // from at to spanEnd and end after it, in the bytes around its end
    // copied into seam.
    std::int64_t ScanSeam(finder::Kernel kernel, const ByteSpans& data, std::int64_t at,
                          std::int64_t spanEnd, std::int64_t lo, std::int64_t hi,
                          std::vector<std::uint8_t>& seam) const;
    // Whether the pattern lies in a run of this byte.
    bool MatchesFill(std::uint8_t value) const;

    // The pattern; with the case ignored, its letters in lower case and a
    // 0x20 in m_caseBits at each letter (0 everywhere else).
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint8_t> m_caseBits;
    bool m_ignoreCase = false;  // only when the pattern holds a letter
    finder::RarePair m_rare;    // the bytes the vector kernels compare first
    FinderPath m_path = FinderPath::kScalar;
    finder::Kernel m_first = nullptr;
    finder::Kernel m_last = nullptr;
};

}  // namespace corvane
