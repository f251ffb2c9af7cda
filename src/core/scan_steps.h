#pragma once

#include <cstdint>
#include <functional>

#include "core/byte_finder.h"
#include "core/byte_spans.h"
#include "core/hit_scan.h"

namespace corvane {

// A long scan of a document taken in steps, for work that runs on a thread
// of its own: between two steps it tells how far it has come and may be
// stopped there, and it may let the system forget the pages of a mapped
// file that it has passed, so that one scan of a file much larger than
// memory does not push every other program's pages out.

// Offsets a step covers.
inline constexpr std::int64_t kScanStep = std::int64_t{64} << 20;

struct ScanSteps {
    // Told after every step how many offsets the scan has passed; false
    // stops it. None: the scan goes in one step.
    std::function<bool(std::int64_t passed)> report;
    // Drop the pages of mapped files behind the scan (DropMappedPages).
    bool dropBehind = false;
    std::int64_t step = kScanStep;  // smaller only in a test
};

// A scan the report stopped.
inline constexpr std::int64_t kScanStopped = -3;

// CByteFinder::FindFirst and FindLast over lo..hi in steps: the hit, -1,
// CByteFinder::kReadError or kScanStopped. The hits are those of one call
// over the whole range.
std::int64_t FindFirstInSteps(const CByteFinder& finder, const ByteSpans& data, std::int64_t lo,
                              std::int64_t hi, const ScanSteps& steps);
std::int64_t FindLastInSteps(const CByteFinder& finder, const ByteSpans& data, std::int64_t lo,
                             std::int64_t hi, const ScanSteps& steps);

enum class CountEnd { kDone, kStopped, kReadError };

// Replace All's counting pass (HitScan::Count, the same hits) in steps;
// the report is told the offset the count has reached. hits is complete
// only when kDone comes back.
CountEnd CountHitsInSteps(const CByteFinder& finder, const ByteSpans& data, const ScanSteps& steps,
                          CountedHits& hits);

// Whether a scan of doc had better drop the pages behind it: the bytes it
// reads from mapped files are more than half of the machine's memory.
bool ScanShouldDropPages(const ByteSpans& doc);
// Lets the system forget the pages of the mapped bytes among the n at offset.
void DropMappedPages(const ByteSpans& doc, std::int64_t offset, std::int64_t n);

}  // namespace corvane
