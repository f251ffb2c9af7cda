/*
 * Exercises a set of half-open byte ranges, from how it is built to how it is searched and cut
 * back. Construction turns an unordered list into sorted ranges with at least one byte between
 * neighbours. The queries then pick whole stored ranges, without clipping them to the bounds asked
 * for. Expected values sit beside their inputs as begin and end pairs.
 */
#include "core/byte_marks.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

// Copies the view into a vector because std::span has no operator== for EXPECT_EQ to use. The copy
// also owns its elements, so it doesn't depend on the ByteMarks behind the view.
std::vector<MarkRange> Of(std::span<const MarkRange> ranges) {
    return {ranges.begin(), ranges.end()};
}

TEST(ByteMarks, SortsMergesAndDropsEmptyRanges) {
    struct Case {
        std::vector<MarkRange> given;
        std::vector<MarkRange> kept;
    };
    const Case cases[] = {
        {{}, {}},
        {{{5, 5}, {7, 6}}, {}},
        {{{10, 12}, {0, 2}}, {{0, 2}, {10, 12}}},
        {{{0, 4}, {2, 3}}, {{0, 4}}},          // inside another
        {{{0, 4}, {3, 6}, {6, 8}}, {{0, 8}}},  // overlapping, then touching
        {{{0, 1}, {2, 3}}, {{0, 1}, {2, 3}}},  // a byte apart stays apart
        {{{8, 9}, {0, 10}, {20, 21}}, {{0, 10}, {20, 21}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(ByteMarks(c.given).Ranges()), c.kept);
}

TEST(ByteMarks, OverlappingGivesOnlyTheRangesThatMeetTheStretch) {
    // A range meets a stretch when it begins before the stretch's end and ends after its begin. So
    // 2..4 touches both {0, 2} and {4, 6} but meets neither.
    const ByteMarks marks({{0, 2}, {4, 6}, {16, 40}, {100, 101}});
    struct Case {
        std::int64_t begin, end;
        std::vector<MarkRange> met;
    };
    const Case cases[] = {
        {0, 16, {{0, 2}, {4, 6}}},
        {2, 4, {}},  // the ends are not marked
        {1, 5, {{0, 2}, {4, 6}}},
        {16, 32, {{16, 40}}},
        {39, 100, {{16, 40}}},
        {40, 100, {}},
        {100, 101, {{100, 101}}},
        {101, 1000, {}},
        {5, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Of(marks.Overlapping(c.begin, c.end)), c.met) << c.begin << ".." << c.end;
    EXPECT_TRUE(marks.Contains(5));
    EXPECT_FALSE(marks.Contains(6));
}

TEST(ByteMarks, AMillionMarksAreFoundByRow) {
    std::vector<MarkRange> hits;
    // Marks of one byte with two free bytes after each can't merge, so a million stay separate.
    for (std::int64_t i = 0; i < 1'000'000; ++i) hits.push_back({i * 3, i * 3 + 1});
    const ByteMarks marks(std::move(hits));
    // The first hit is mark 999'995, at 2'999'985; the one before it ends at 2'999'983, short of
    // the row.
    EXPECT_EQ(Of(marks.Overlapping(2'999'984, 3'000'000)),
              (std::vector<MarkRange>{{2'999'985, 2'999'986},
                                      {2'999'988, 2'999'989},
                                      {2'999'991, 2'999'992},
                                      {2'999'994, 2'999'995},
                                      {2'999'997, 2'999'998}}));
}

TEST(ByteMarks, BeforeKeepsWhatEndsAtTheChange) {
    const ByteMarks marks({{0, 2}, {4, 6}, {10, 12}});
    EXPECT_EQ(Of(marks.Before(6).Ranges()), (std::vector<MarkRange>{{0, 2}, {4, 6}}));
    // {4, 6} reaches past 5 and is dropped whole, not shortened to {4, 5}.
    EXPECT_EQ(Of(marks.Before(5).Ranges()), (std::vector<MarkRange>{{0, 2}}));
    EXPECT_TRUE(marks.Before(0).Empty());
    EXPECT_EQ(marks.Before(12), marks);
}

}  // namespace
}  // namespace corvane
