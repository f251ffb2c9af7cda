/*
 * Keeps ranges in a sorted list with a gap between neighbours and answers queries on it by binary
 * search. The constructor sets up that order, and Overlapping and Before both rely on it.
 * Overlapping returns a view into the object's own vector, which must outlive it unchanged.
 */
#include "core/byte_marks.h"

#include <algorithm>
#include <utility>

namespace corvane {

ByteMarks::ByteMarks(std::vector<MarkRange> ranges) {
    std::erase_if(ranges, [](const MarkRange& r) { return r.end <= r.begin; });
    const auto byBegin = [](const MarkRange& a, const MarkRange& b) { return a.begin < b.begin; };
    if (!std::is_sorted(ranges.begin(), ranges.end(), byBegin))
        std::sort(ranges.begin(), ranges.end(), byBegin);
    // Merged in place: out is the last range kept.
    std::size_t out = 0;
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        // The <= joins ranges that only touch: [0, 4) and [4, 6) become [0, 6). The max keeps the
        // longer end when one range lies inside another.
        if (ranges[i].begin <= ranges[out].end)
            ranges[out].end = std::max(ranges[out].end, ranges[i].end);
        else
            ranges[++out] = ranges[i];
    }
    // With no ranges, out + 1 would be 1 and the resize would add an empty range.
    if (!ranges.empty()) ranges.resize(out + 1);
    ranges.shrink_to_fit();
    m_ranges = std::move(ranges);
}

std::span<const MarkRange> ByteMarks::Overlapping(std::int64_t begin, std::int64_t end) const {
    if (end <= begin) return {};
    // Merged ranges are sorted by their ends too.
    const auto first =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), begin,
                         [](std::int64_t offset, const MarkRange& r) { return offset < r.end; });
    const auto last =
        std::lower_bound(first, m_ranges.end(), end,
                         [](const MarkRange& r, std::int64_t offset) { return r.begin < offset; });
    return {first, last};
}

ByteMarks ByteMarks::Before(std::int64_t offset) const {
    ByteMarks kept;
    const auto end =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), offset,
                         [](std::int64_t at, const MarkRange& r) { return at < r.end; });
    kept.m_ranges.assign(m_ranges.begin(), end);
    return kept;
}

}  // namespace corvane
