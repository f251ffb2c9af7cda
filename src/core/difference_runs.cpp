#include "core/difference_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/read_guard.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace corvane {
namespace {

// Equal stretches are passed by memcmp a chunk at a time; the chunk that
// differs is then searched for its first differing byte, which keeps that
// search short.
constexpr std::int64_t kChunk = 4096;
// The stretch compared between two looks at the progress callback, and the
// size of the buffers a fill is compared from.
constexpr std::int64_t kBlock = 64 * 1024;
constexpr std::int64_t kReportEvery = std::int64_t{16} << 20;

// The first i below n at which (a[i] == b[i]) == equal; n when there is none.
std::int64_t FirstWhere(const std::uint8_t* a, const std::uint8_t* b, std::int64_t n, bool equal) {
    std::int64_t i = 0;
#if defined(__SSE2__)
    const unsigned wanted = equal ? 0u : 0xFFFFu;
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
        if (same != wanted) return i + std::countr_zero(equal ? same : ~same & 0xFFFFu);
    }
#endif
    while (i < n && (a[i] == b[i]) != equal) ++i;
    return i;
}

std::int64_t FirstUnequal(const std::uint8_t* a, const std::uint8_t* b, std::int64_t n) {
    for (std::int64_t at = 0; at < n; at += kChunk) {
        const std::int64_t length = std::min(kChunk, n - at);
        if (std::memcmp(a + at, b + at, static_cast<std::size_t>(length)) != 0)
            return at + FirstWhere(a + at, b + at, length, false);
    }
    return n;
}

// Runs found one after another; a run that goes on where the last one
// ended (across a span's or a block's end) lengthens it.
class RunSink {
  public:
    RunSink(DifferenceReport& report, std::size_t cap) : m_report(report), m_cap(cap) {}

    void Add(std::int64_t offset1, std::int64_t offset2, std::int64_t length) {
        m_report.differingBytes += length;
        if (m_open.length > 0 && m_open.offset1 + m_open.length == offset1) {
            m_open.length += length;
            return;
        }
        Flush();
        m_open = {offset1, offset2, length};
    }
    void Flush() {
        if (m_open.length == 0) return;
        ++m_report.runCount;
        if (m_report.runs.size() < m_cap) m_report.runs.push_back(m_open);
        m_open = {};
    }

  private:
    DifferenceReport& m_report;
    std::size_t m_cap;
    DifferenceRun m_open;
};

// A fill seen as memory, one block at a time.
class FillBuffer {
  public:
    const std::uint8_t* Of(std::uint8_t value) {
        if (m_bytes.empty() || value != m_value) {
            m_bytes.assign(static_cast<std::size_t>(kBlock), value);
            m_value = value;
        }
        return m_bytes.data();
    }

  private:
    std::vector<std::uint8_t> m_bytes;
    std::uint8_t m_value = 0;
};

class RunFinder {
  public:
    RunFinder(DifferenceReport& report, std::size_t cap, const DifferenceProgress& progress,
              std::int64_t total)
        : m_report(report), m_sink(report, cap), m_progress(progress), m_total(total) {}

    // The pairs of two spans of equal length, at offset1 and offset2.
    bool Compare(const Span& a, const Span& b, std::int64_t offset1, std::int64_t offset2) {
        const std::int64_t n = a.length;
        if (a.IsFill() && b.IsFill()) {
            if (a.value != b.value) m_sink.Add(offset1, offset2, n);
            return Done(n);
        }
        const bool mapped = a.kind == SpanKind::Mapped || b.kind == SpanKind::Mapped;
        for (std::int64_t at = 0; at < n; at += kBlock) {
            const std::int64_t length = std::min(kBlock, n - at);
            const std::uint8_t* pa = a.IsFill() ? m_fillA.Of(a.value) : a.data + at;
            const std::uint8_t* pb = b.IsFill() ? m_fillB.Of(b.value) : b.data + at;
            if (!CompareBlock(pa, pb, length, offset1 + at, offset2 + at, mapped)) return false;
            if (!Done(length)) return false;
        }
        return true;
    }

    void Finish() { m_sink.Flush(); }
    void AddTail(std::int64_t offset1, std::int64_t offset2, std::int64_t length) {
        m_sink.Flush();
        m_sink.Add(offset1, offset2, length);
        m_sink.Flush();
    }
    bool Report() { return !m_progress || m_progress(m_done, m_total); }

  private:
    bool CompareBlock(const std::uint8_t* a, const std::uint8_t* b, std::int64_t n,
                      std::int64_t offset1, std::int64_t offset2, bool mapped) {
        for (std::int64_t i = 0; i < n;) {
            std::int64_t step = 0;
            if (!Scan(a + i, b + i, n - i, false, mapped, &step)) return false;
            i += step;
            if (i == n) break;
            if (!Scan(a + i, b + i, n - i, true, mapped, &step)) return false;
            m_sink.Add(offset1 + i, offset2 + i, step);
            i += step;
        }
        return true;
    }

    // How many pairs from the start are equal (untilEqual false) or differ
    // (untilEqual true), read under the guard where a span is mapped.
    bool Scan(const std::uint8_t* a, const std::uint8_t* b, std::int64_t n, bool untilEqual,
              bool mapped, std::int64_t* step) {
        auto scan = [&] { *step = untilEqual ? FirstWhere(a, b, n, true) : FirstUnequal(a, b, n); };
        if (!mapped) {
            scan();
            return true;
        }
        if (RunGuarded(scan)) return true;
        m_report.status = DifferenceStatus::ReadFailed;
        return false;
    }

    bool Done(std::int64_t n) {
        m_done += n;
        if (m_done < m_nextReport) return true;
        m_nextReport = m_done + kReportEvery;
        if (Report()) return true;
        m_report.status = DifferenceStatus::Stopped;
        return false;
    }

    DifferenceReport& m_report;
    RunSink m_sink;
    const DifferenceProgress& m_progress;
    std::int64_t m_total;
    std::int64_t m_done = 0;
    std::int64_t m_nextReport = kReportEvery;
    FillBuffer m_fillA, m_fillB;
};

// The part of span that starts skip bytes in, n bytes long.
Span PartOf(const Span& span, std::int64_t skip, std::int64_t n) {
    Span part = span;
    if (!span.IsFill()) part.data += skip;
    part.length = n;
    return part;
}

}  // namespace

DifferenceReport FindDifferenceRuns(const ByteSpans& first, std::int64_t offset1,
                                    const ByteSpans& second, std::int64_t offset2,
                                    const DifferenceProgress& progress, std::size_t cap) {
    DifferenceReport report;
    if (offset1 < 0 || offset1 > first.Size()) {
        report.status = DifferenceStatus::BadOffset1;
        return report;
    }
    if (offset2 < 0 || offset2 > second.Size()) {
        report.status = DifferenceStatus::BadOffset2;
        return report;
    }
    const std::int64_t left1 = first.Size() - offset1;
    const std::int64_t left2 = second.Size() - offset2;
    const std::int64_t pairs = std::min(left1, left2);
    RunFinder finder(report, cap, progress, pairs);
    const bool whole = first.ForEachSpan(offset1, pairs, [&](std::int64_t at1, const Span& a) {
        const std::int64_t from2 = offset2 + (at1 - offset1);
        return second.ForEachSpan(from2, a.length, [&](std::int64_t at2, const Span& b) {
            const std::int64_t skip = at2 - from2;
            return finder.Compare(PartOf(a, skip, b.length), b, at1 + skip, at2);
        });
    });
    finder.Finish();
    if (!whole) return report;
    report.sizesDiffer = left1 != left2;
    if (report.sizesDiffer)
        finder.AddTail(offset1 + pairs, offset2 + pairs, std::max(left1, left2) - pairs);
    finder.Report();  // the end, which nothing is left to stop
    return report;
}

}  // namespace corvane
