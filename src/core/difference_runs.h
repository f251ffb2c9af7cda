#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/byte_spans.h"

namespace corvane {

// One stretch of byte pairs that all differ: from offset1 in the first
// document and offset2 in the second, length pairs long. The bytes of the
// longer document past the shorter one's end are one run too, with the
// shorter document's offset at its end.
struct DifferenceRun {
    std::int64_t offset1 = 0;
    std::int64_t offset2 = 0;
    std::int64_t length = 0;

    bool operator==(const DifferenceRun&) const = default;
};

// How many runs a comparison keeps; past it the runs are still counted.
inline constexpr std::size_t kDifferenceRunCap = 1'000'000;

enum class DifferenceStatus : std::uint8_t {
    Done,
    Stopped,     // the progress callback asked to stop; the runs so far are kept
    ReadFailed,  // a mapped file no longer holds its bytes
    BadOffset1,  // the first offset lies past the end of its document
    BadOffset2,
};

struct DifferenceReport {
    DifferenceStatus status = DifferenceStatus::Done;
    std::vector<DifferenceRun> runs;  // in order, at most the cap
    std::int64_t runCount = 0;        // every run found, kept or not
    std::int64_t differingBytes = 0;  // the runs' lengths, the tail's among them
    // The two documents hold different numbers of bytes from their offsets
    // on; the last run is then the tail of the longer one.
    bool sizesDiffer = false;
    bool Capped() const { return runCount > static_cast<std::int64_t>(runs.size()); }
};

// Told how many of the total byte pairs are done, every few megabytes and
// at the end; false stops the comparison.
using DifferenceProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Every run of differing bytes between first from offset1 and second from
// offset2, pair by pair to the shorter end, then the longer one's tail.
// Equal stretches go at memcmp speed, fills are compared without reading
// them. Reads nothing outside either document. A long comparison is shared
// among threads, each taking a stretch of the pairs (threads 0: one for every
// 32 MiB, up to 4 as the processor has; else that many, for a test); the
// bytes must not change meanwhile. progress is told on the calling thread.
DifferenceReport FindDifferenceRuns(const ByteSpans& first, std::int64_t offset1,
                                    const ByteSpans& second, std::int64_t offset2,
                                    const DifferenceProgress& progress = {},
                                    std::size_t cap = kDifferenceRunCap, unsigned threads = 0);

}  // namespace corvane
