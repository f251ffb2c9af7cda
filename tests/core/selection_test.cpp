#include "core/selection.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Selection, EndsAndLengthWhicheverWayItRuns) {
    struct Case {
        Selection sel;
        std::int64_t low, high, length;
    };
    const Case cases[] = {
        {{5, 3}, 5, 8, 3},
        {{5, -3}, 2, 5, 3},
        {{5, 0}, 5, 5, 0},
        // A backward selection never reaches before offset 0.
        {{2, -7}, 0, 2, 2},
        // Past every 32-bit offset, and held at the 64-bit limit.
        {{std::int64_t{3} << 30, 1 << 30}, std::int64_t{3} << 30, std::int64_t{4} << 30, 1 << 30},
        {{INT64_MAX - 1, 5}, INT64_MAX - 1, INT64_MAX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sel.caretPos << " " << c.sel.selLength);
        EXPECT_EQ(c.sel.Low(), c.low);
        EXPECT_EQ(c.sel.High(), c.high);
        EXPECT_EQ(c.sel.Length(), c.length);
        EXPECT_EQ(c.sel.IsEmpty(), c.length == 0);
        EXPECT_EQ(c.sel.Range(), (ByteRange{c.low, c.high}));
    }
    EXPECT_FALSE((Selection{5, 3}).Contains(8));
    EXPECT_TRUE((Selection{5, -3}).Contains(2));
    EXPECT_FALSE((Selection{5, -3}).Contains(5));
}

TEST(Selection, FittedToAShorterDocumentKeepsWhatStillLiesInside) {
    struct Case {
        Selection sel;
        std::int64_t size;
        Selection fitted;
    };
    const Case cases[] = {
        {{3, 4}, 100, {3, 4}},  // inside: unchanged
        {{3, 4}, 5, {3, 2}},    // the free end comes back to the end
        {{8, 4}, 5, {5, 0}},    // wholly past the end: the caret after the last byte
        {{9, -6}, 5, {5, -2}},  // backwards from past the end
        {{9, -6}, 0, {0, 0}},   // an empty document
        {{5, 0}, 5, {5, 0}},    // the caret after the last byte stays
        {{INT64_MAX - 1, 5}, std::int64_t{5} << 30, {std::int64_t{5} << 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.sel.caretPos << " " << c.sel.selLength << " in " << c.size);
        EXPECT_EQ(c.sel.FittedTo(c.size), c.fitted);
    }
}

}  // namespace
}  // namespace corvane
