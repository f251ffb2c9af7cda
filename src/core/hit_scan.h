#pragma once

#include <cstdint>
#include <vector>

#include "core/byte_finder.h"
#include "core/byte_spans.h"

namespace corvane {

// A Replace All's counting pass keeps the offsets of this many hits; beyond
// them the hits are found again, run by run, instead of holding one offset
// for every hit of the document.
inline constexpr std::int64_t kHitRun = std::int64_t{1} << 20;

// The hits of the counting pass, in runs of kHitRun: the first hit of
// every run, and every hit of the last one. From the first hit of a run the
// run's other hits are found again just as the counting pass found them.
struct CountedHits {
    std::int64_t count = 0;
    std::int64_t lastHitEnd = 0;
    std::vector<std::int64_t> runStarts;
    std::vector<std::int64_t> lastRun;

    bool AllKept() const { return runStarts.size() == 1; }

    // Counts the next hit, at offset at, length bytes long.
    void Add(std::int64_t at, std::int64_t length) {
        if (count % kHitRun == 0) {
            runStarts.push_back(at);
            lastRun.clear();
        }
        lastRun.push_back(at);
        ++count;
        lastHitEnd = at + length;
    }
};

// The hits of one pattern in a document, counted, found again and visited
// in order; hits never overlap.
class HitScan {
  public:
    HitScan(const CByteFinder& finder, const ByteSpans& data) : m_finder(finder), m_data(data) {}

    // The first hit at or after from that does not reach past end; -1 when
    // there is none.
    std::int64_t Next(std::int64_t from, std::int64_t end) const {
        return m_finder.FindFirst(m_data, from, end - m_finder.Length());
    }
    std::int64_t Next(std::int64_t from) const { return Next(from, m_data.Size()); }
    std::int64_t Length() const { return m_finder.Length(); }

    CountedHits Count() const {
        CountedHits hits;
        for (std::int64_t at = Next(0); at >= 0; at = Next(at + Length())) hits.Add(at, Length());
        return hits;
    }

    // Run r of the hits, found again unless it is the last; its hits all end
    // by the start of the next run.
    const std::vector<std::int64_t>& Run(const CountedHits& hits, std::size_t r,
                                         std::vector<std::int64_t>& run) const {
        if (r + 1 == hits.runStarts.size()) return hits.lastRun;
        run.clear();
        const std::int64_t end = hits.runStarts[r + 1];
        for (std::int64_t at = hits.runStarts[r]; at >= 0; at = Next(at + Length(), end))
            run.push_back(at);
        return run;
    }

    // Calls visit(hit) for every hit in order. visit may change bytes
    // before the end of the hit, never after it.
    template <class Visit>
    void ForEach(const CountedHits& hits, Visit visit) const {
        if (hits.AllKept()) {
            for (const std::int64_t at : hits.lastRun) visit(at);
            return;
        }
        for (std::int64_t at = hits.runStarts[0]; at >= 0; at = Next(at + Length())) visit(at);
    }

  private:
    const CByteFinder& m_finder;
    ByteSpans m_data;
};

}  // namespace corvane
