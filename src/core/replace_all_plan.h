#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

// What a Replace All is about to do, told to its gate once every hit is
// known and before any byte changes. Offsets are those of the document as
// it is; the hits from firstHit to lastHitEnd are the span that changes.
struct ReplaceAllPlan {
    std::int64_t count = 0;       // occurrences to replace, at least 1
    std::int64_t firstHit = 0;    // offset of the first
    std::int64_t lastHitEnd = 0;  // offset just past the last
    std::int64_t newSize = 0;     // the document's size afterwards
};
// Sees the plan and may read the document (still as it was), but not
// change it; false calls the replacement off.
using ReplaceAllGate = std::function<bool(const ReplaceAllPlan& plan)>;

enum class ReplaceAllStatus {
    kReplaced,   // count occurrences replaced (possibly none)
    kNoMemory,   // the result would pass the size limit or cannot be had
    kCalledOff,  // the gate said no
};
struct ReplaceAllOutcome {
    ReplaceAllStatus status = ReplaceAllStatus::kReplaced;
    std::int64_t count = 0;  // 0 unless kReplaced
};

}  // namespace corvane
