/*
 * Checks how a progress meter sizes steps, reports counts and keeps a stop once the report
 * callback has asked for one.
 */
#include "core/progress_meter.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(ProgressMeter, WithoutAReportItTakesWholeStepsAndNeverStops) {
    ProgressMeter meter;
    EXPECT_EQ(meter.Piece(ProgressMeter::kPiece * 3), ProgressMeter::kPiece * 3);
    EXPECT_TRUE(meter.Advance(ProgressMeter::kPiece * 3));
    EXPECT_FALSE(meter.Stopped());
}

TEST(ProgressMeter, AStopHoldsAndTheTotalNeverFallsBehind) {
    std::vector<std::pair<std::int64_t, std::int64_t>> heard;
    bool goOn = true;
    ProgressMeter meter(
        [&](std::int64_t done, std::int64_t total) {
            heard.emplace_back(done, total);
            return goOn;
        },
        100);
    // With a report, a step is cut to kPiece; smaller ones pass unchanged.
    EXPECT_EQ(meter.Piece(ProgressMeter::kPiece + 1), ProgressMeter::kPiece);
    EXPECT_EQ(meter.Piece(10), 10);
    EXPECT_TRUE(meter.Advance(60));
    // More than the file claimed: the total follows.
    EXPECT_TRUE(meter.Advance(60));
    meter.AddToTotal(30);
    goOn = false;
    EXPECT_FALSE(meter.Advance(0));
    goOn = true;
    EXPECT_FALSE(meter.Advance(10));
    EXPECT_TRUE(meter.Stopped());
    // The second 60 makes 120, which lifts the total from 100; adding 30 gives 150. The last
    // Advance leaves no entry: once stopped, the meter no longer calls the report, whatever it
    // would answer.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {
        {60, 100}, {120, 120}, {120, 150}};
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace corvane
