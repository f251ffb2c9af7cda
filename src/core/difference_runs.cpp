#include "core/difference_runs.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <thread>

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
        m_last = m_open;
        m_open = {};
    }
    // The last run flushed, kept or not.
    const DifferenceRun& Last() const { return m_last; }

  private:
    DifferenceReport& m_report;
    std::size_t m_cap;
    DifferenceRun m_open;
    DifferenceRun m_last;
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
    const DifferenceRun& Last() const { return m_sink.Last(); }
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

// One stretch of the pairs, compared on its own: its report (no tail) and
// its last run, kept or not.
struct Part {
    DifferenceReport report;
    DifferenceRun last;
};

Part ComparePart(const ByteSpans& first, std::int64_t offset1, const ByteSpans& second,
                 std::int64_t offset2, std::int64_t pairs, const DifferenceProgress& progress,
                 std::size_t cap) {
    Part part;
    RunFinder finder(part.report, cap, progress, pairs);
    first.ForEachSpan(offset1, pairs, [&](std::int64_t at1, const Span& a) {
        const std::int64_t from2 = offset2 + (at1 - offset1);
        return second.ForEachSpan(from2, a.length, [&](std::int64_t at2, const Span& b) {
            const std::int64_t skip = at2 - from2;
            return finder.Compare(PartOf(a, skip, b.length), b, at1 + skip, at2);
        });
    });
    finder.Finish();
    part.last = finder.Last();
    return part;
}

// The parts' reports as one, in order: a run that goes on across the end of
// a part is one run, and the runs kept are the first ones of all, up to cap.
void Append(DifferenceReport& whole, DifferenceRun& last, Part&& part, std::size_t cap) {
    const DifferenceReport& r = part.report;
    if (whole.status == DifferenceStatus::Done) whole.status = r.status;
    whole.differingBytes += r.differingBytes;
    if (r.runCount == 0) return;
    // Every run so far is kept: later ones may be kept too.
    const bool keepsAll = whole.runCount == static_cast<std::int64_t>(whole.runs.size());
    std::size_t from = 0;
    whole.runCount += r.runCount;
    if (last.length > 0 && last.offset1 + last.length == r.runs.front().offset1) {
        --whole.runCount;
        if (keepsAll) whole.runs.back().length += r.runs.front().length;
        last.length += r.runs.front().length;
        from = 1;
    }
    if (r.runCount > 1 || from == 0) last = part.last;
    if (!keepsAll) return;
    for (std::size_t i = from; i < r.runs.size() && whole.runs.size() < cap; ++i)
        whole.runs.push_back(r.runs[i]);
}

// How many threads share a comparison of pairs byte pairs: as asked, or
// one for every kPartBytes, at most as many as the processor runs at once
// and kMaxThreads; never more than there are blocks.
constexpr std::int64_t kPartBytes = std::int64_t{32} << 20;
constexpr unsigned kMaxThreads = 4;

unsigned ThreadsFor(std::int64_t pairs, unsigned threads) {
    std::int64_t n = threads;
    if (threads == 0) {
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
        n = std::min<std::int64_t>(cores, pairs / kPartBytes);
    }
    return static_cast<unsigned>(
        std::clamp<std::int64_t>(n, 1, std::max<std::int64_t>(1, pairs / kBlock)));
}

// The comparison shared among threads: each takes a stretch of the pairs
// (a whole number of blocks) and tells how far it is; this thread tells
// progress of them all and passes a stop on.
std::vector<Part> CompareInParts(const ByteSpans& first, std::int64_t offset1,
                                 const ByteSpans& second, std::int64_t offset2, std::int64_t pairs,
                                 const DifferenceProgress& progress, std::size_t cap,
                                 unsigned threads) {
    std::vector<Part> parts(threads);
    std::vector<std::atomic<std::int64_t>> done(threads);
    std::atomic<bool> stop{false};
    std::atomic<unsigned> running{threads};
    const std::int64_t step = (pairs / threads + kBlock - 1) / kBlock * kBlock;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        const std::int64_t lo = std::min(pairs, t * step);
        const std::int64_t n = t + 1 == threads ? pairs - lo : std::min(step, pairs - lo);
        workers.emplace_back([&, t, lo, n] {
            const DifferenceProgress told = [&](std::int64_t partDone, std::int64_t) {
                done[t].store(partDone, std::memory_order_relaxed);
                return !stop.load(std::memory_order_relaxed);
            };
            parts[t] = ComparePart(first, offset1 + lo, second, offset2 + lo, n, told, cap);
            running.fetch_sub(1);
        });
    }
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::int64_t sum = 0;
        for (const auto& d : done) sum += d.load(std::memory_order_relaxed);
        if (progress && !stop.load() && !progress(sum, pairs)) stop = true;
    }
    for (std::thread& worker : workers) worker.join();
    return parts;
}

}  // namespace

DifferenceReport FindDifferenceRuns(const ByteSpans& first, std::int64_t offset1,
                                    const ByteSpans& second, std::int64_t offset2,
                                    const DifferenceProgress& progress, std::size_t cap,
                                    unsigned threads) {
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
    const unsigned shared = ThreadsFor(pairs, threads);
    if (shared == 1) {
        Part part = ComparePart(first, offset1, second, offset2, pairs, progress, cap);
        report = std::move(part.report);
    } else {
        DifferenceRun last;
        for (Part& part :
             CompareInParts(first, offset1, second, offset2, pairs, progress, cap, shared))
            Append(report, last, std::move(part), cap);
    }
    if (report.status != DifferenceStatus::Done) return report;
    report.sizesDiffer = left1 != left2;
    if (report.sizesDiffer) {
        const std::int64_t tail = std::max(left1, left2) - pairs;
        if (!report.Capped() && report.runs.size() < cap)
            report.runs.push_back({offset1 + pairs, offset2 + pairs, tail});
        ++report.runCount;
        report.differingBytes += tail;
    }
    if (progress) progress(pairs, pairs);  // the end, which nothing is left to stop
    return report;
}

}  // namespace corvane
