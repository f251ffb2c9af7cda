#include "core/find_all.h"

#include <algorithm>
#include <limits>

#include "core/masked_finder.h"
#include "core/regex_scan.h"

namespace corvane {
namespace {

// Bytes scanned between two progress reports.
constexpr std::int64_t kChunk = 16 << 20;
constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();

// The runs of the pattern together, scanned chunk by chunk.
class RunsScan {
  public:
    RunsScan(const ByteSpans& data, std::int64_t begin, std::int64_t end,
             const FindPattern& pattern, std::size_t cap, FindAllResult& result)
        : m_data(data), m_end(end), m_pos(begin), m_cap(cap), m_result(result) {
        for (const MaskedBytes& run : pattern.alternatives)
            m_finders.emplace_back(run, pattern.ignoreCase);
        m_next.assign(m_finders.size(), -1);
    }

    bool Finished() const { return m_done || m_pos > LastStart(); }
    std::int64_t Position() const { return m_pos; }

    // The hits that start in the next chunk.
    void Step() {
        const std::int64_t chunkEnd = std::min(LastStart(), m_pos + kChunk - 1);
        for (;;) {
            std::size_t best = m_finders.size();
            std::int64_t bestAt = kNone;
            for (std::size_t i = 0; i < m_finders.size(); ++i) {
                if (m_next[i] != kNone && m_next[i] < m_pos) {
                    const std::int64_t hi = std::min(chunkEnd, m_end - m_finders[i].Length());
                    m_next[i] = m_finders[i].FindFirst(m_data, m_pos, hi);
                    if (m_next[i] == CByteFinder::kReadError) {
                        m_result.status = FindAllStatus::ReadError;
                        m_done = true;
                        return;
                    }
                    if (m_next[i] < 0) m_next[i] = kNone;
                }
                if (m_next[i] < bestAt || (m_next[i] == bestAt && bestAt != kNone &&
                                           m_finders[i].Length() > m_finders[best].Length())) {
                    best = i;
                    bestAt = m_next[i];
                }
            }
            if (bestAt == kNone) break;
            if (!Take({bestAt, m_finders[best].Length()})) return;
        }
        m_pos = std::max(m_pos, chunkEnd + 1);
        // The next chunk asks every finder again.
        std::fill(m_next.begin(), m_next.end(), -1);
    }

  private:
    std::int64_t LastStart() const {
        std::int64_t shortest = kNone;
        for (const CMaskedFinder& f : m_finders) shortest = std::min(shortest, f.Length());
        return m_end - shortest;
    }

    // False once the cap is passed.
    bool Take(FoundHit hit) {
        if (m_result.hits.size() == m_cap) {
            m_result.more = true;
            m_done = true;
            return false;
        }
        m_result.hits.push_back(hit);
        m_pos = hit.offset + hit.length;
        return true;
    }

    const ByteSpans& m_data;
    std::int64_t m_end;
    std::int64_t m_pos;
    std::size_t m_cap;
    FindAllResult& m_result;
    std::vector<CMaskedFinder> m_finders;
    // Each finder's next hit at or after m_pos in this chunk, kNone for none,
    // below m_pos when it must be asked again.
    std::vector<std::int64_t> m_next;
    bool m_done = false;
};

}  // namespace

FindAllResult FindAll(const ByteSpans& data, std::int64_t begin, std::int64_t end,
                      const FindPattern& pattern, const FindAllProgress& progress,
                      std::size_t cap) {
    begin = std::max<std::int64_t>(begin, 0);
    end = std::min(end, data.Size());
    if (pattern.regex)
        return FindRegex(data, begin, end, *pattern.regex, pattern.ignoreCase, progress, cap);
    FindAllResult result;
    if (pattern.alternatives.empty() || end <= begin) return result;
    // Room for the whole list at once: only the pages the hits fill are
    // ever touched, and growing it would copy it again and again.
    result.hits.reserve(cap);
    RunsScan scan(data, begin, end, pattern, cap, result);
    while (!scan.Finished()) {
        scan.Step();
        if (result.status != FindAllStatus::Done) return result;
        if (progress && !scan.Finished() && !progress(scan.Position() - begin, end - begin)) {
            result.status = FindAllStatus::Stopped;
            return result;
        }
    }
    return result;
}

}  // namespace corvane
