/*
 * Finds a run with wildcard places in two stages: the anchor scan proposes places, and CheckAt
 * then compares the run's fixed bytes there. FindFirst adds m_anchorAt to turn offsets of the run
 * into offsets of the anchor, and subtracts it again from each hit. A failed read ends the search
 * with its own result, apart from a plain miss.
 */
#include "core/masked_finder.h"

#include <vector>

namespace corvane {
namespace {

// The start and length of the run's longest stretch of fixed bytes (the
// first of several as long).
std::pair<std::size_t, std::size_t> LongestFixed(const MaskedBytes& run) {
    std::size_t best = 0, bestLength = 0;
    for (std::size_t i = 0; i < run.size();) {
        if (!run.fixed[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < run.size() && run.fixed[j]) ++j;
        // Strictly longer, so the first of equals stays: with places 0, 2, 3, 5 and 6 fixed, the
        // result is start 2, length 2.
        if (j - i > bestLength) {
            best = i;
            bestLength = j - i;
        }
        i = j;
    }
    return {best, bestLength};
}

std::span<const std::uint8_t> AnchorOf(const MaskedBytes& run) {
    const auto [at, length] = LongestFixed(run);
    return std::span<const std::uint8_t>(run.bytes).subspan(at, length);
}

std::uint8_t Folded(std::uint8_t b) { return b >= 'A' && b <= 'Z' ? b + 0x20 : b; }

}  // namespace

CMaskedFinder::CMaskedFinder(const MaskedBytes& run, bool ignoreCase)
    : m_run(run),
      m_anchorAt(static_cast<std::int64_t>(LongestFixed(run).first)),
      m_anchor(AnchorOf(run), ignoreCase),
      m_ignoreCase(ignoreCase),
      m_allFixed(run.AllFixed()) {}

int CMaskedFinder::CheckAt(const ByteSpans& data, std::int64_t pos) const {
    if (m_allFixed) return 1;
    std::uint8_t bytes[256];
    std::vector<std::uint8_t> large;
    std::uint8_t* have = bytes;
    if (m_run.size() > sizeof bytes) {
        large.resize(m_run.size());
        have = large.data();
    }
    if (!data.Read(pos, have, Length())) return -1;
    for (std::size_t i = 0; i < m_run.size(); ++i) {
        if (!m_run.fixed[i]) continue;
        const bool same =
            m_ignoreCase ? Folded(have[i]) == Folded(m_run.bytes[i]) : have[i] == m_run.bytes[i];
        if (!same) return 0;
    }
    return 1;
}

std::int64_t CMaskedFinder::FindFirst(const ByteSpans& data, std::int64_t lo,
                                      std::int64_t hi) const {
    lo = std::max<std::int64_t>(lo, 0);
    // The run must end inside data: 10 bytes and a run of 4 leave 6 as the last start. When data
    // is shorter than the run, hi turns negative and the loop does not start.
    hi = std::min(hi, data.Size() - Length());
    while (lo <= hi) {
        const std::int64_t at = m_anchor.FindFirst(data, lo + m_anchorAt, hi + m_anchorAt);
        if (at < 0) return at;
        const std::int64_t pos = at - m_anchorAt;
        const int check = CheckAt(data, pos);
        if (check < 0) return CByteFinder::kReadError;
        if (check > 0) return pos;
        // One byte on, not a whole run's length, since the next match may overlap the place just
        // refused.
        lo = pos + 1;
    }
    return -1;
}

}  // namespace corvane
