// CMemBlock::ReplaceAll: one counting pass with the search engine over the
// two pieces around the gap, then one pass that moves every byte at most
// once, in place. A replacement of the pattern's length is written where
// the hits are, around the gap, and moves nothing. Any other moves every
// byte from the first hit on, so the gap is closed first (moving its
// shorter side, no more than the counting pass reads) and the pass runs on
// one piece: a longer replacement grows the block first and builds from
// the end backwards, so that no byte is overwritten before it has moved; a
// shorter one builds from the start.

#include <cstring>
#include <vector>

#include "core/byte_finder.h"
#include "core/hit_scan.h"
#include "core/mem_block.h"

namespace corvane {

CMemBlock::ReplaceAllResult CMemBlock::ReplaceAll(const void* pattern, std::int32_t patternLength,
                                                  const void* replacement,
                                                  std::int32_t replacementLength, bool exactCase,
                                                  const ReplaceAllGate& gate) {
    if (patternLength <= 0 || replacementLength < 0 || patternLength > m_nSize) return {};
    const std::int64_t oldLength = patternLength;
    const std::int64_t newLength = replacementLength;
    const auto* rep = static_cast<const std::uint8_t*>(replacement);
    const CByteFinder finder(
        {static_cast<const std::uint8_t*>(pattern), static_cast<std::size_t>(patternLength)},
        !exactCase);

    const std::int64_t size = m_nSize;
    const CountedHits hits = HitScan(finder, Spans()).Count();
    if (hits.count == 0) return {};
    const std::int64_t newSize = size + hits.count * (newLength - oldLength);
    const ReplaceAllPlan plan{hits.count, hits.runStarts[0], hits.lastHitEnd, newSize};
    if (newLength == oldLength) {
        if (gate && !gate(plan)) return {ReplaceAllStatus::kCalledOff, 0};
        // The gate's reading may have moved the gap: the pieces are taken again.
        HitScan(finder, Spans()).ForEach(hits, [&](std::int64_t at) {
            WriteAt(static_cast<std::int32_t>(at), rep, replacementLength);
        });
        return {ReplaceAllStatus::kReplaced, hits.count};
    }

    GetData();  // closes the gap, at the front or at the end
    std::int64_t lead = m_nGapStart == 0 ? m_nGapLength : 0;
    if (newSize > size) {
        // Room beyond the end is needed; a gap left at the front is given up
        // when it would make the reservation pass the limit.
        if (lead > 0 && !Reserve(lead + newSize)) {
            MoveGap(m_nSize);
            lead = 0;
        }
        if (!Reserve(lead + newSize)) return {ReplaceAllStatus::kNoMemory, 0};
    }
    if (gate && !gate(plan)) return {ReplaceAllStatus::kCalledOff, 0};

    std::uint8_t* const data = m_pData + lead;  // Reserve has moved it, if at all
    const HitScan scan(finder, {{data, static_cast<std::size_t>(size)}, {}});
    if (newLength < oldLength) {
        // Writing behind the reading: the bytes up to the first hit stay.
        std::int64_t read = hits.runStarts[0];
        std::int64_t write = read;
        scan.ForEach(hits, [&](std::int64_t at) {
            std::memmove(data + write, data + read, static_cast<std::size_t>(at - read));
            write += at - read;
            // An empty replacement may come without bytes at all (a null
            // pointer), which memcpy may not be given even for 0 bytes.
            if (newLength > 0) std::memcpy(data + write, rep, static_cast<std::size_t>(newLength));
            write += newLength;
            read = at + oldLength;
        });
        std::memmove(data + write, data + read, static_cast<std::size_t>(size - read));
    } else {
        // From the end: each piece between hits moves up by what the hits
        // before it add, into room that has already been read.
        std::int64_t readEnd = size;
        std::int64_t writeEnd = newSize;
        std::vector<std::int64_t> found;
        for (std::size_t r = hits.runStarts.size(); r-- > 0;) {
            const std::vector<std::int64_t>& run = scan.Run(hits, r, found);
            for (auto it = run.rbegin(); it != run.rend(); ++it) {
                const std::int64_t piece = readEnd - (*it + oldLength);
                writeEnd -= piece;
                std::memmove(data + writeEnd, data + *it + oldLength,
                             static_cast<std::size_t>(piece));
                writeEnd -= newLength;
                std::memcpy(data + writeEnd, rep, static_cast<std::size_t>(newLength));
                readEnd = *it;
            }
        }
    }
    m_nSize = static_cast<std::int32_t>(newSize);
    m_nGapStart = lead > 0 ? 0 : m_nSize;
    m_nGapLength = static_cast<std::int32_t>(lead);
    MaybeShrink();
    return {ReplaceAllStatus::kReplaced, hits.count};
}

}  // namespace corvane
