#include "core/display_sample.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DisplaySample, BlocksOfARowOfWidth200) {
    // For a sample 200 pixels wide the hex area starts at a = 28 (0.145 x 200
    // lies just below 29 in binary floating point, and is cut) and is
    // h = 118 wide.
    for (int index = 0; index <= 4; ++index) {
        const SampleBlocks b = MakeSampleBlocks(200, index);
        EXPECT_EQ(b.offset, (SampleBlock{0, 26}));
        EXPECT_EQ(b.ascii, (SampleBlock{150, 200}));
    }
    struct Case {
        int index;
        std::vector<SampleBlock> groups;
    };
    const Case cases[] = {
        // "16": one block over the whole hex area.
        {4, {{28, 146}}},
        // "8 (double)": two groups of 16 digits in 33 slots.
        {3, {{28, 85}, {88, 145}}},
        // "2 (short)": 8 groups of 4 digits in 39 slots, 118 x 4 / 39 = 12
        // pixels each, one every 118 x 5 / 39.
        {1,
         {{28, 40}, {43, 55}, {58, 70}, {73, 85}, {88, 100}, {103, 115}, {118, 130}, {133, 145}}},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeSampleBlocks(200, c.index).groups, c.groups);

    // "1 (byte)": sixteen groups of 2 digits in 47 slots, each 5 wide.
    const SampleBlocks bytes = MakeSampleBlocks(200, 0);
    ASSERT_EQ(bytes.groups.size(), 16u);
    EXPECT_EQ(bytes.groups[1], (SampleBlock{35, 40}));     // 28 + 354 / 47
    EXPECT_EQ(bytes.groups[15], (SampleBlock{140, 145}));  // 28 + 5310 / 47
}

TEST(DisplaySample, NoChoiceDrawsOneDigitGroups) {
    for (int index : {-1, 5, 99}) {
        const SampleBlocks b = MakeSampleBlocks(630, index);
        ASSERT_EQ(b.groups.size(), 32u) << index;
        // a = 91, h = 371 over 63 slots: groups of 5 pixels.
        EXPECT_EQ(b.groups[0], (SampleBlock{91, 96}));
        EXPECT_EQ(b.groups[31], (SampleBlock{456, 461}));  // 91 + 371 x 2 x 31 / 63
    }
}

TEST(DisplaySample, WideSamplesDoNotOverflow) {
    const SampleBlocks b = MakeSampleBlocks(2000000000, 0);
    EXPECT_GT(b.groups.back().left, b.groups.front().left);
    EXPECT_LT(b.groups.back().right, b.ascii.left);
}

}  // namespace
}  // namespace corvane
