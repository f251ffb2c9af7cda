/*
 * Splits a search over a range of start offsets into steps, so that a caller can follow it, stop
 * it and release mapped pages on the way. Searches in both directions share one loop, and the
 * counting pass runs the downward search again and again, each time from behind the last hit.
 * Results below zero tell no hit, a read error and a stop apart, and are passed up unchanged by
 * the searches.
 */
#include "core/scan_steps.h"

#include <unistd.h>

#include <algorithm>

#include "core/mapped_source.h"

namespace corvane {
namespace {

// The offsets from lo to hi, a step at a time: upwards, or downwards for the
// last hit.
std::int64_t FindInSteps(const CByteFinder& finder, const ByteSpans& data, std::int64_t lo,
                         std::int64_t hi, const ScanSteps& steps, bool last) {
    lo = std::max<std::int64_t>(lo, 0);
    // The range holds offsets where a hit begins, so it ends where the pattern still fits; a
    // pattern longer than the data leaves it empty.
    hi = std::min(hi, data.Size() - finder.Length());
    if (lo > hi) return -1;
    const std::int64_t offsets = hi - lo + 1;
    // Nobody to tell and nothing to drop: one step.
    const std::int64_t step =
        steps.report || steps.dropBehind ? std::max<std::int64_t>(1, steps.step) : offsets;
    for (std::int64_t passed = 0; passed < offsets;) {
        const std::int64_t n = std::min(step, offsets - passed);
        // For offsets 0 to 9 in steps of 4, going down takes 0-3, 4-7, 8-9 and going up takes 6-9,
        // 2-5, 0-1.
        const std::int64_t from = last ? hi - passed - n + 1 : lo + passed;
        const std::int64_t to = from + n - 1;
        const std::int64_t hit =
            last ? finder.FindLast(data, from, to) : finder.FindFirst(data, from, to);
        passed += n;
        // The hits that begin by to end by to + length.
        if (steps.dropBehind)
            DropMappedPages(data, from, std::min(to + finder.Length(), data.Size()) - from);
        // A read error leaves here too. A hit is returned before the report is asked, so a stop
        // cannot hide it.
        if (hit != -1) return hit;
        if (steps.report && !steps.report(passed)) return kScanStopped;
    }
    return -1;
}

}  // namespace

std::int64_t FindFirstInSteps(const CByteFinder& finder, const ByteSpans& data, std::int64_t lo,
                              std::int64_t hi, const ScanSteps& steps) {
    return FindInSteps(finder, data, lo, hi, steps, false);
}

std::int64_t FindLastInSteps(const CByteFinder& finder, const ByteSpans& data, std::int64_t lo,
                             std::int64_t hi, const ScanSteps& steps) {
    return FindInSteps(finder, data, lo, hi, steps, true);
}

CountEnd CountHitsInSteps(const CByteFinder& finder, const ByteSpans& data, const ScanSteps& steps,
                          CountedHits& hits) {
    hits = {};
    const std::int64_t last = data.Size() - finder.Length();
    ScanSteps counting = steps;
    std::int64_t from = 0;
    // Each search counts passed from its own start, so from is added, by reference because it
    // moves: with from at 104, 50 passed is told as 154.
    if (steps.report)
        counting.report = [&](std::int64_t passed) { return steps.report(from + passed); };
    for (;;) {
        const std::int64_t at = FindFirstInSteps(finder, data, from, last, counting);
        // Both special results are negative, so they must be tested before the plain no hit.
        if (at == kScanStopped) return CountEnd::kStopped;
        if (at == CByteFinder::kReadError) return CountEnd::kReadError;
        if (at < 0) return CountEnd::kDone;
        hits.Add(at, finder.Length());
        // Hits do not overlap: "aa" in "aaaa" counts at 0 and 2.
        from = at + finder.Length();
    }
}

bool ScanShouldDropPages(const ByteSpans& doc) {
    const CPieceTree* pieces = doc.Pieces();
    if (!pieces) return false;
    std::int64_t mapped = 0;
    pieces->ForEachPiece(0, pieces->Size(), [&](const Piece& piece) {
        if (piece.source->Kind() == SourceKind::MappedFile) mapped += piece.length;
        return true;
    });
    const std::int64_t memory =
        static_cast<std::int64_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    // Exactly half is not enough: with 16 GiB of memory, 8 GiB mapped gives false and 9 GiB true.
    return memory > 0 && mapped > memory / 2;
}

void DropMappedPages(const ByteSpans& doc, std::int64_t offset, std::int64_t n) {
    const CPieceTree* pieces = doc.Pieces();
    if (!pieces) return;
    pieces->ForEachPiece(offset, n, [](const Piece& piece) {
        // The kind check is what makes the cast valid; start and length are those of the piece in
        // its file, not in the document.
        if (piece.source->Kind() == SourceKind::MappedFile)
            static_cast<const CMappedSource*>(piece.source)
                ->File()
                .DropPages(piece.start, piece.length);
        return true;
    });
}

}  // namespace corvane
