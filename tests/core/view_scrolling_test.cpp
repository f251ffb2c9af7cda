#include "core/view_scrolling.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace corvane {
namespace {

// A document of 100 rows in a window of 10 whole rows.
constexpr VScrollState kHundredRows{0, 10, 100};

VScrollState At(std::int32_t topRow, VScrollState s = kHundredRows) {
    s.topRow = topRow;
    return s;
}

TEST(ViewScrolling, VerticalStepsOfEveryCode) {
    struct Case {
        int code;
        std::int32_t position, topRow, expected;
    };
    for (const Case& c : {
             Case{SB_LINE_UP, 0, 0, 0}, Case{SB_LINE_UP, 0, 5, 4}, Case{SB_LINE_DOWN, 0, 89, 90},
             Case{SB_LINE_DOWN, 0, 90, 90},  // the last rows already show
             Case{SB_PAGE_UP, 0, 25, 15}, Case{SB_PAGE_UP, 0, 5, 0}, Case{SB_PAGE_DOWN, 0, 80, 90},
             // Past the last top row for now; the layout pass brings it back.
             Case{SB_PAGE_DOWN, 0, 85, 95}, Case{SB_PAGE_DOWN, 0, 95, 91},
             Case{SB_THUMB_POSITION, 32767, 0, 90}, Case{SB_THUMB_POSITION, 16384, 0, 50},
             Case{SB_THUMB_TRACK, 16384, 7, 7}, Case{SB_TOP, 0, 42, 0}, Case{SB_BOTTOM, 0, 42, 90},
             Case{8, 0, 42, 42},  // end of scroll needs nothing
         }) {
        EXPECT_EQ(VScrollRow(c.code, c.position, At(c.topRow)), c.expected)
            << "code " << c.code << " from row " << c.topRow;
    }
}

TEST(ViewScrolling, StepsNeverGoAboveTheFirstRowWhenAllRowsFit) {
    // 5 rows in a window of 10, and an empty document.
    for (const VScrollState& s : {VScrollState{0, 10, 5}, VScrollState{0, 10, 0}})
        for (int code : {SB_LINE_DOWN, SB_PAGE_DOWN, SB_THUMB_POSITION, SB_BOTTOM})
            EXPECT_EQ(VScrollRow(code, 32767, s), 0) << "code " << code << ", rows " << s.totalRows;
}

TEST(ViewScrolling, ThumbMapsRowsInProportion) {
    // 2 MB: 131072 rows, more than the bar can count.
    EXPECT_EQ(RowFromThumb(16384, 131072), 65538);
    EXPECT_EQ(ThumbFromRow(65536, 131072, 10), 16383);
    EXPECT_EQ(VScrollRow(SB_THUMB_POSITION, 16384, VScrollState{0, 10, 131072}), 65538);
    EXPECT_EQ(ThumbFromRow(90, 100, 10), 29490);
    EXPECT_EQ(ThumbFromRow(0, 100, 10), 0);
    // All rows fit: the thumb stays at the top.
    EXPECT_EQ(ThumbFromRow(3, 5, 10), 0);
    EXPECT_EQ(ThumbFromRow(0, 0, 10), 0);
    // The largest document: the thumb stays inside the bar.
    const std::int32_t rows = INT32_MAX / 16 + 1;
    EXPECT_LE(ThumbFromRow(rows - 10, rows, 10), 32767);
    EXPECT_EQ(RowFromThumb(32767, rows), rows);
    // 100 GiB: rows past every 32-bit count, the bar still 0..32767.
    const std::int64_t huge = (std::int64_t{100} << 30) / 16;
    EXPECT_EQ(ThumbFromRow(huge / 2, huge, 10), 16383);
    EXPECT_EQ(RowFromThumb(32767, huge), huge);
    EXPECT_EQ(VScrollRow(SB_THUMB_POSITION, 32767, VScrollState{0, 10, huge}), huge - 10);
    EXPECT_EQ(VScrollRow(SB_PAGE_DOWN, 0, VScrollState{huge - 15, 10, huge}), huge - 5);
    EXPECT_EQ(NavigateCaret(NavKey::End, 0, huge * 16, 10), huge * 16 - 1);
    EXPECT_EQ(NavigateCaret(NavKey::PageUp, huge * 16 - 1, huge * 16, 10), huge * 16 - 161);
}

TEST(ViewScrolling, HorizontalStepsStayInRangeOnWholeCells) {
    // Cells of 8 pixels; a row of 600 in a window of 405: the range is 0..195.
    const HScrollState s{80, 8, 600, 405};
    struct Case {
        int code;
        std::int32_t position, expected;
    };
    for (const Case& c : {
             Case{SB_LINE_UP, 0, 72},
             Case{SB_LINE_DOWN, 0, 88},
             Case{SB_PAGE_UP, 0, 48},
             Case{SB_PAGE_DOWN, 0, 112},
             Case{SB_THUMB_POSITION, 43, 40},  // 5.375 cells: the nearer cell
             Case{SB_THUMB_POSITION, 44, 48},  // half a cell rounds up
             Case{SB_TOP, 0, 0},
             // 195 is 24.375 cells: the nearer cell is 24.
             Case{SB_BOTTOM, 0, 192},
             Case{9, 0, 80},
         }) {
        EXPECT_EQ(HScrollX(c.code, c.position, s), c.expected) << "code " << c.code;
    }
    EXPECT_EQ(HScrollX(SB_PAGE_UP, 0, HScrollState{16, 8, 600, 405}), 0);
    EXPECT_EQ(HScrollX(SB_PAGE_DOWN, 0, HScrollState{192, 8, 600, 405}), 192);
    // 196 pixels over: 24.5 cells round up to the 25th, half a cell past the range.
    EXPECT_EQ(HScrollX(SB_BOTTOM, 0, HScrollState{0, 8, 600, 404}), 200);
    EXPECT_FALSE(HScrollX(SB_THUMB_TRACK, 100, s).has_value());
}

TEST(ViewScrolling, NavigationKeysMoveTheCaretWithinTheDocument) {
    struct Case {
        NavKey key;
        std::int32_t caretPos, size, expected;
    };
    // Windows of 10 whole rows: a page is 160 bytes.
    for (const Case& c : {
             Case{NavKey::Left, 5, 100, 4},
             Case{NavKey::Left, 0, 100, 0},
             Case{NavKey::Left, 100, 100, 99},  // after the last byte
             Case{NavKey::Right, 5, 100, 6},
             Case{NavKey::Right, 99, 100, 99},
             Case{NavKey::Right, 100, 100, 100},  // stays after the last byte
             Case{NavKey::Up, 20, 100, 4},
             Case{NavKey::Up, 16, 100, 0},
             Case{NavKey::Up, 5, 100, 0},
             Case{NavKey::Down, 5, 100, 21},
             Case{NavKey::Down, 90, 100, 99},
             Case{NavKey::Down, 100, 100, 99},
             Case{NavKey::Home, 57, 100, 0},
             Case{NavKey::End, 3, 100, 99},
             Case{NavKey::End, 100, 100, 99},
             Case{NavKey::PageUp, 200, 1000, 40},
             Case{NavKey::PageUp, 160, 1000, 0},
             Case{NavKey::PageDown, 5, 1000, 165},
             Case{NavKey::PageDown, 900, 1000, 999},
             Case{NavKey::PageDown, 1000, 1000, 999},
             Case{NavKey::PageDown, INT32_MAX - 5, INT32_MAX, INT32_MAX - 1},
         }) {
        EXPECT_EQ(NavigateCaret(c.key, c.caretPos, c.size, 10), c.expected)
            << "key " << static_cast<int>(c.key) << " from " << c.caretPos;
    }
    // An empty document: every key leaves the caret at 0.
    for (NavKey key : {NavKey::Left, NavKey::Right, NavKey::Up, NavKey::Down, NavKey::Home,
                       NavKey::End, NavKey::PageUp, NavKey::PageDown})
        EXPECT_EQ(NavigateCaret(key, 0, 0, 10), 0) << static_cast<int>(key);
}

TEST(ViewScrolling, ShiftedNavigationKeysMoveTheSelectionEndUpToTheEndOfTheFile) {
    struct Case {
        NavKey key;
        std::int32_t end, size, expected;
    };
    // The steps of the caret, but the end may stand after the last byte.
    for (const Case& c : {
             Case{NavKey::Left, 5, 100, 4},
             Case{NavKey::Left, 0, 100, 0},
             Case{NavKey::Right, 99, 100, 100},
             Case{NavKey::Right, 100, 100, 100},
             Case{NavKey::Up, 20, 100, 4},
             Case{NavKey::Up, 5, 100, 0},
             Case{NavKey::Down, 5, 100, 21},
             Case{NavKey::Down, 90, 100, 100},
             Case{NavKey::Home, 57, 100, 0},
             Case{NavKey::End, 3, 100, 100},
             Case{NavKey::PageUp, 200, 1000, 40},
             Case{NavKey::PageDown, 900, 1000, 1000},
             Case{NavKey::PageDown, INT32_MAX - 5, INT32_MAX, INT32_MAX},
             Case{NavKey::End, 0, 0, 0},
         }) {
        EXPECT_EQ(NavigateSelectionEnd(c.key, c.end, c.size, 10), c.expected)
            << "key " << static_cast<int>(c.key) << " from " << c.end;
    }
}

TEST(ViewScrolling, NavigationKeysScrollAtTheEdgesOfTheWindow) {
    // Rows 10 to 19 whole, row 20 partly shown.
    struct Case {
        NavKey key;
        std::int32_t oldPos, newPos;
        int expected;
    };
    for (const Case& c : {
             Case{NavKey::Left, 160, 159, SB_LINE_UP},
             Case{NavKey::Left, 161, 160, -1},
             Case{NavKey::Right, 319, 320, SB_LINE_DOWN},  // onto the partial row
             Case{NavKey::Right, 318, 319, -1},
             Case{NavKey::Up, 165, 149, SB_LINE_UP},
             Case{NavKey::Up, 181, 165, -1},
             Case{NavKey::Down, 309, 325, SB_LINE_DOWN},  // from the last whole row
             Case{NavKey::Down, 293, 309, -1},
             Case{NavKey::PageUp, 300, 140, SB_PAGE_UP},
             Case{NavKey::PageDown, 170, 330, SB_PAGE_DOWN},
             Case{NavKey::Home, 300, 0, -1},
             Case{NavKey::End, 0, 999, -1},
         }) {
        EXPECT_EQ(NavScrollCode(c.key, c.oldPos, c.newPos, 10, 10), c.expected)
            << "key " << static_cast<int>(c.key) << " from " << c.oldPos;
    }
}

}  // namespace
}  // namespace corvane
