#include "core/hit_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace corvane {

std::ostream& operator<<(std::ostream& os, const PixelPoint& p) {
    return os << "(" << p.x << "," << p.y << ")";
}
std::ostream& operator<<(std::ostream& os, const HitResult& h) {
    return os << "{" << h.offset << (h.column == Column::Chars ? " chars}" : " hex}");
}

namespace {

constexpr int kGroupSizes[] = {1, 2, 4, 8, 16};
constexpr std::int32_t kCellWidths[] = {8, 7};
constexpr std::int32_t kCh = 16;
// Scroll positions in cells: none; a few, the hex column still on screen; and
// far enough that the hex column starts left of the window (negative x).
constexpr std::int32_t kScrollCells[] = {0, 3, 12};

RowLayout Layout(int g, std::int32_t cw, std::int32_t scrollCells, std::int32_t topRow = 0) {
    RowLayout l;
    l.charWidth = cw;
    l.charHeight = kCh;
    l.groupBy = g;
    l.topRow = topRow;
    l.visibleRows = 10;
    l.scrollX = scrollCells * cw;
    return l;
}

HitResult Click(const RowLayout& l, PixelPoint p, std::int32_t size) {
    return HitTest(l, SnapPoint(l, p), size);
}

std::int32_t HexX(const RowLayout& l) { return HexColumnX(l.charWidth, l.scrollX, l.groupBy); }
std::int32_t AsciiX(const RowLayout& l) { return AsciiColumnX(l.charWidth, l.scrollX, l.groupBy); }
std::int32_t EndX(const RowLayout& l) { return LineEndX(l.charWidth, l.scrollX, l.groupBy); }

// A pixel of the hex column: `within` pixels into its cell `cell` (0 at the
// first digit).
std::int32_t HexPixel(const RowLayout& l, int cell, std::int32_t within) {
    return HexX(l) + cell * l.charWidth + within;
}

// The blank after group k of a row, in cells of the hex column.
int BlankCell(int g, int k) { return k * (2 * g + 1) + 2 * g; }

TEST(SnapPoint, WorkedExampleGroupsOfFour) {
    // Cells of 8 x 16: hex column from x = 72, characters from 360, row end
    // at 488. The blank after the first group covers x = 136..143.
    const RowLayout l = Layout(4, 8, 0);
    struct Case {
        PixelPoint in, out;
    };
    for (const Case& c : {
             Case{{139, 5}, {128, 0}},    // left half of the blank: byte 3's second digit
             Case{{140, 5}, {144, 0}},    // right half: byte 4's first digit
             Case{{10, 40}, {72, 32}},    // offset column: the first digit
             Case{{72, 17}, {72, 16}},    // on the column's edge
             Case{{150, 31}, {144, 16}},  // inside a digit
             Case{{365, 20}, {360, 16}},  // character column
             Case{{488, 0}, {480, 0}},    // at the row end: the last character
             Case{{900, 0}, {480, 0}},
             Case{{100, -1}, {96, -16}},  // above the window: the row above
         }) {
        EXPECT_EQ(SnapPoint(l, c.in), c.out) << c.in;
    }
}

TEST(SnapPoint, WorkedExampleScrolledPastTheHexColumnStart) {
    // Scrolled by 12 cells of 8 with single-byte groups: the hex column starts
    // at x = -24, byte 0's digits cover -24..-9 and its blank -8..-1.
    const RowLayout l = Layout(1, 8, 12);
    EXPECT_EQ(SnapPoint(l, {-5, 3}), (PixelPoint{-16, 0}));  // left half: byte 0
    EXPECT_EQ(SnapPoint(l, {-4, 3}), (PixelPoint{0, 0}));    // right half: byte 1
    EXPECT_EQ(SnapPoint(l, {-20, 3}), (PixelPoint{-24, 0}));
    EXPECT_EQ(HitTest(l, {-16, 0}, 100), (HitResult{0, Column::Hex}));
    EXPECT_EQ(HitTest(l, {0, 0}, 100), (HitResult{1, Column::Hex}));
}

TEST(SnapPoint, BlankBetweenGroupsGoesToTheNearerDigit) {
    for (int g : kGroupSizes) {
        for (std::int32_t cw : kCellWidths) {
            for (std::int32_t scroll : kScrollCells) {
                const RowLayout l = Layout(g, cw, scroll);
                const int groups = ROW_BYTES / g;
                SCOPED_TRACE(testing::Message()
                             << "g " << g << " cw " << cw << " scroll " << scroll);
                // Below half a cell (the middle pixel of an odd cell counts as
                // the right half) to the left, else to the right.
                const std::int32_t lastLeft = cw / 2 - 1;
                for (int k = 0; k < groups; ++k) {
                    const int blank = BlankCell(g, k);
                    for (std::int32_t within : {0, lastLeft}) {
                        EXPECT_EQ(Click(l, {HexPixel(l, blank, within), 20}, 256),
                                  (HitResult{16 + (k + 1) * g - 1, Column::Hex}))
                            << "left, group " << k << " within " << within;
                    }
                    const HitResult right = k + 1 < groups
                                                ? HitResult{16 + (k + 1) * g, Column::Hex}
                                                : HitResult{16, Column::Chars};  // the next cell
                    for (std::int32_t within : {lastLeft + 1, cw - 1}) {
                        EXPECT_EQ(Click(l, {HexPixel(l, blank, within), 20}, 256), right)
                            << "right, group " << k << " within " << within;
                    }
                }
            }
        }
    }
}

TEST(HitTest, ScrollingSidewaysChangesNoHit) {
    // Every pixel of a row names the same byte and column as the pixel the
    // same distance from the hex column in an unscrolled window.
    for (int g : kGroupSizes) {
        for (std::int32_t cw : kCellWidths) {
            const RowLayout still = Layout(g, cw, 0);
            for (std::int32_t scroll : kScrollCells) {
                const RowLayout moved = Layout(g, cw, scroll);
                for (std::int32_t x = 0; x < EndX(still) + 2 * cw; ++x) {
                    ASSERT_EQ(Click(moved, {x - moved.scrollX, 5}, 256), Click(still, {x, 5}, 256))
                        << "g " << g << " cw " << cw << " scroll " << scroll << " x " << x;
                }
            }
        }
    }
}

TEST(HitTest, ColumnsAndRowEdges) {
    for (int g : kGroupSizes) {
        for (std::int32_t cw : kCellWidths) {
            for (std::int32_t scroll : kScrollCells) {
                const RowLayout l = Layout(g, cw, scroll);
                SCOPED_TRACE(testing::Message()
                             << "g " << g << " cw " << cw << " scroll " << scroll);
                const std::int32_t y = 2 * kCh + 3;  // row 2
                struct Case {
                    std::int32_t x;
                    HitResult hit;
                };
                for (const Case& c : {
                         Case{HexX(l) - 1, {32, Column::Hex}},       // just left of the column
                         Case{HexX(l) - 5 * cw, {32, Column::Hex}},  // the offset column
                         Case{HexPixel(l, 1, cw - 1), {32, Column::Hex}},  // second digit
                         Case{AsciiX(l), {32, Column::Chars}},
                         Case{AsciiX(l) + 5 * cw + cw - 1, {37, Column::Chars}},
                         Case{EndX(l) - 1, {47, Column::Chars}},
                         Case{EndX(l), {47, Column::Chars}},  // past the row end
                         Case{EndX(l) + 40 * cw, {47, Column::Chars}},
                     }) {
                    EXPECT_EQ(Click(l, {c.x, y}, 256), c.hit) << "x " << c.x;
                }
                // Byte i's digits, in every group.
                for (int i = 0; i < ROW_BYTES; ++i) {
                    const int cell = HexDigitCell(i, g) - HEX_FIRST_CELL;
                    EXPECT_EQ(Click(l, {HexPixel(l, cell + 1, cw - 1), y}, 256),
                              (HitResult{32 + i, Column::Hex}))
                        << "byte " << i;
                }
            }
        }
    }
}

TEST(HitTest, BelowAndAboveTheData) {
    struct Case {
        const char* what;
        std::int32_t size, topRow, row, byte;
        Column column;
        std::int32_t offset;
    };
    for (const Case& c : {
             Case{"partial last row", 40, 0, 2, 3, Column::Hex, 35},
             Case{"partial last row, past its last byte", 40, 0, 2, 12, Column::Hex, 40},
             Case{"below the data: the partial last row", 40, 0, 7, 5, Column::Chars, 37},
             Case{"below the data, past the size", 40, 0, 7, 12, Column::Chars, 40},
             Case{"below full rows: the position after them", 32, 0, 5, 9, Column::Hex, 32},
             Case{"below, scrolled down", 100, 4, 9, 1, Column::Hex, 97},
             Case{"above the window on the top row", 100, 0, -1, 7, Column::Hex, 0},
             Case{"above the window further down", 100, 3, -1, 7, Column::Hex, 39},
             Case{"empty document", 0, 0, 0, 6, Column::Hex, 0},
             Case{"empty document, below", 0, 0, 4, 6, Column::Chars, 0},
             Case{"one byte", 1, 0, 0, 1, Column::Chars, 1},
         }) {
        for (int g : kGroupSizes) {
            for (std::int32_t scroll : kScrollCells) {
                const RowLayout l = Layout(g, 7, scroll, c.topRow);
                const std::int32_t x =
                    c.column == Column::Chars
                        ? AsciiX(l) + c.byte * 7 + 3
                        : HexPixel(l, HexDigitCell(c.byte, g) - HEX_FIRST_CELL, 2);
                EXPECT_EQ(Click(l, {x, c.row * kCh + 5}, c.size), (HitResult{c.offset, c.column}))
                    << c.what << ", g " << g << " scroll " << scroll;
            }
        }
    }
}

TEST(HitTest, RowsNearTheTopOfThe32BitRange) {
    const RowLayout l = Layout(4, 8, 0, INT32_MAX / ROW_BYTES - 2);  // row 134217725
    const std::int32_t lastX = AsciiX(l) + 15 * 8;
    EXPECT_EQ(HitTest(l, {lastX, 2 * kCh}, INT32_MAX), (HitResult{INT32_MAX, Column::Chars}));
    EXPECT_EQ(HitTest(l, {lastX, 1 * kCh}, INT32_MAX),
              (HitResult{INT32_MAX - ROW_BYTES, Column::Chars}));
    // Rows beyond 2^31 bytes fall back onto the last one.
    EXPECT_EQ(HitTest(l, {AsciiX(l), 500 * kCh}, INT32_MAX),
              (HitResult{INT32_MAX - 15, Column::Chars}));
    EXPECT_EQ(HitTest(l, {lastX, INT32_MAX}, INT32_MAX), (HitResult{INT32_MAX, Column::Chars}));
}

TEST(HitTest, UnmeasuredFontHitsTheStart) {
    RowLayout l = Layout(1, 8, 0);
    l.charWidth = 0;
    EXPECT_EQ(SnapPoint(l, {50, 50}), (PixelPoint{50, 50}));
    EXPECT_EQ(HitTest(l, {50, 50}, 100), (HitResult{0, Column::Hex}));
}

}  // namespace
}  // namespace corvane
