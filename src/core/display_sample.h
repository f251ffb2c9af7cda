#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

// The colour sample of the Display Options dialog: one view row drawn as
// coloured blocks, without text, in a sample `width` pixels wide.

// A block from left to right (pixels; right lies just outside it), the
// whole height of the sample.
struct SampleBlock {
    int left = 0;
    int right = 0;
    friend bool operator==(const SampleBlock&, const SampleBlock&) = default;
};

struct SampleBlocks {
    SampleBlock offset;               // in the offset colour
    SampleBlock ascii;                // in the ASCII colour
    std::vector<SampleBlock> groups;  // first, third... odd, the others even
};

// The blocks for the group list's entry `groupIndex` (0 for "1 (byte)" to 4
// for "16"): 2^(4 - index) groups of 2^(index + 1) digits each in the hex
// area, with a gap of one digit between neighbouring groups. Fractions are
// cut towards zero. An index outside 0..4 (the list shows no choice) draws
// the hex area as 32 one-digit groups.
SampleBlocks MakeSampleBlocks(int width, int groupIndex);

}  // namespace corvane
