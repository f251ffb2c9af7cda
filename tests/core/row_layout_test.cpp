#include "core/row_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace corvane {

std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << "[" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}
std::ostream& operator<<(std::ostream& os, const PixelPoint& p) {
    return os << "(" << p.x << "," << p.y << ")";
}

namespace {

constexpr std::int32_t kCw = 10;
constexpr std::int32_t kCh = 20;

RowLayout Layout(int groupBy, std::int32_t topRow = 0, std::int32_t scrollX = 0,
                 std::int32_t visibleRows = 10) {
    RowLayout l;
    l.charWidth = kCw;
    l.charHeight = kCh;
    l.groupBy = groupBy;
    l.topRow = topRow;
    l.visibleRows = visibleRows;
    l.scrollX = scrollX;
    return l;
}

TEST(RowLayout, GeometryForEveryGroupSize) {
    struct Case {
        int g, groups, digits, hexCells, firstChar, rowCells;
    };
    for (const Case& c :
         {Case{1, 16, 2, 48, 57, 73}, Case{2, 8, 4, 40, 49, 65}, Case{4, 4, 8, 36, 45, 61},
          Case{8, 2, 16, 34, 43, 59}, Case{16, 1, 32, 33, 42, 58}}) {
        const RowGeometry geo = GetRowGeometry(c.g);
        EXPECT_EQ(geo.groupsPerRow, c.groups) << c.g;
        EXPECT_EQ(geo.digitsPerGroup, c.digits) << c.g;
        EXPECT_EQ(geo.hexCells, c.hexCells) << c.g;
        EXPECT_EQ(geo.firstCharCell, c.firstChar) << c.g;
        EXPECT_EQ(geo.rowCells, c.rowCells) << c.g;

        // The last byte's digits are followed by its group's blank, then the
        // characters.
        EXPECT_EQ(HexDigitCell(15, c.g) + 3, c.firstChar) << c.g;
        EXPECT_EQ(CharCell(0, c.g), c.firstChar) << c.g;
        EXPECT_EQ(CharCell(15, c.g), c.rowCells - 1) << c.g;

        EXPECT_EQ(HexColumnX(kCw, 0, c.g), 90);
        EXPECT_EQ(AsciiColumnX(kCw, 0, c.g), c.firstChar * kCw);
        EXPECT_EQ(LineEndX(kCw, 0, c.g), c.rowCells * kCw);
        EXPECT_EQ(LineEndX(kCw, 30, c.g), c.rowCells * kCw - 30);
    }
}

TEST(RowLayout, AWiderOffsetColumnMovesEverythingAfterIt) {
    // Offsets of 12 characters: four cells more than the usual 8.
    for (int g : {1, 4, 16}) {
        const RowGeometry usual = GetRowGeometry(g);
        const RowGeometry wide = GetRowGeometry(g, 12);
        EXPECT_EQ(wide.hexFirstCell, 13) << g;
        EXPECT_EQ(wide.firstCharCell, usual.firstCharCell + 4) << g;
        EXPECT_EQ(wide.rowCells, usual.rowCells + 4) << g;
        EXPECT_EQ(HexDigitCell(15, g, 12), HexDigitCell(15, g) + 4) << g;
        EXPECT_EQ(CharCell(0, g, 12), CharCell(0, g) + 4) << g;
    }
    RowLayout wide = Layout(4, 2, 30);
    wide.offsetChars = 12;
    const std::int64_t offset = 5 * 16 + 7;
    EXPECT_EQ(PosToPoint(wide, offset, Column::Hex), (PixelPoint{90 + 40 + 150 - 30, 60}));
    EXPECT_EQ(PosToPoint(wide, offset, Column::Chars), (PixelPoint{520 + 40 - 30, 60}));
    EXPECT_EQ(LineEndX(wide), GetRowGeometry(4, 12).rowCells * kCw - 30);
    LayoutInput in{.clientWidth = 2000,
                   .clientHeight = 200,
                   .charWidth = kCw,
                   .charHeight = kCh,
                   .groupBy = 4,
                   .totalRows = 100,
                   .topRow = 0,
                   .scrollX = 0,
                   .offsetChars = 12};
    EXPECT_EQ(RecalcLayout(in).lineWidth, GetRowGeometry(4, 12).rowCells * kCw);
}

TEST(RowLayout, UnshowableGroupSizeReadsAsOne) {
    for (int g : {0, 3, 5, 6, 12, 32, 255, -4}) {
        EXPECT_EQ(SafeGroupSize(g), 1) << g;
        EXPECT_EQ(GetRowGeometry(g).rowCells, 73) << g;
        EXPECT_EQ(HexDigitCell(15, g), HexDigitCell(15, 1)) << g;
    }
}

TEST(RowLayout, HexDigitCellsSkipTheBlankAfterEachGroup) {
    struct Case {
        int g, i, cell;
    };
    for (const Case& c :
         {Case{1, 0, 9}, Case{1, 1, 12}, Case{1, 15, 54}, Case{2, 1, 11}, Case{2, 2, 14},
          Case{4, 3, 15}, Case{4, 4, 18}, Case{8, 8, 26}, Case{16, 15, 39}}) {
        EXPECT_EQ(HexDigitCell(c.i, c.g), c.cell) << "g " << c.g << " i " << c.i;
    }
}

TEST(RowLayout, PosToPointInBothColumns) {
    // Row 5 of the file is the fourth row on the screen when row 2 is at the
    // top; byte 7 of it lies in the second group of four.
    const std::int32_t offset = 5 * 16 + 7;
    EXPECT_EQ(PosToPoint(Layout(4, 2), offset, Column::Hex), (PixelPoint{90 + 15 * kCw, 60}));
    EXPECT_EQ(PosToPoint(Layout(4, 2), offset, Column::Chars), (PixelPoint{450 + 7 * kCw, 60}));
    EXPECT_EQ(PosToPoint(Layout(4, 2, 30), offset, Column::Hex), (PixelPoint{90 + 150 - 30, 60}));
    EXPECT_EQ(PosToPoint(Layout(4, 2, 30), offset, Column::Chars), (PixelPoint{520 - 30, 60}));
    EXPECT_EQ(PosToPoint(Layout(1, 0), 15, Column::Hex), (PixelPoint{540, 0}));
}

TEST(RowLayout, OnlyRowsFromTheTopToThePartlyVisibleOneAreVisible) {
    const RowLayout l = Layout(2, 2);  // rows 2 to 11 whole, row 12 in part
    struct Case {
        std::int32_t offset;
        bool visible;
    };
    for (const Case& c : {Case{31, false}, Case{32, true}, Case{11 * 16 + 15, true},
                          Case{12 * 16, true}, Case{12 * 16 + 15, true}, Case{13 * 16, false},
                          Case{-1, false}, Case{INT32_MIN, false}, Case{INT32_MAX, false}}) {
        EXPECT_EQ(IsPosVisible(l, c.offset), c.visible) << c.offset;
        if (!c.visible) {
            EXPECT_EQ(PosToPoint(l, c.offset, Column::Hex), (PixelPoint{-1, -1})) << c.offset;
            EXPECT_EQ(PosToPoint(l, c.offset, Column::Chars), (PixelPoint{-1, -1})) << c.offset;
            EXPECT_TRUE(InvalidateByteRects(l, c.offset).empty()) << c.offset;
        }
    }
    EXPECT_EQ(PosToPoint(l, 12 * 16, Column::Hex), (PixelPoint{90, 10 * kCh}));
}

TEST(RowLayout, InvalidatedHexCellsWidenAtGroupEdges) {
    struct Case {
        int g;
        std::int32_t offset;
        std::int32_t hexLeft, hexRight;  // pixels, row 0 unless offset says
    };
    for (const Case& c : {
             Case{4, 0, 80, 110},     // first of group and row: the cell before too
             Case{4, 1, 110, 130},    // inside a group: the two digits only
             Case{4, 3, 150, 180},    // last of a group: the blank after it too
             Case{4, 4, 170, 200},    // first of the second group
             Case{4, 15, 420, 440},   // last of the row: no blank after it
             Case{4, 19, 150, 180},   // the same cells on the next row
             Case{1, 5, 230, 270},    // every byte starts and ends a group
             Case{1, 15, 530, 560},   // but the row's end is never widened
             Case{16, 0, 80, 110},    //
             Case{16, 7, 230, 250},   //
             Case{16, 15, 390, 410},  //
         }) {
        const std::vector<PixelRect> rects = InvalidateByteRects(Layout(c.g), c.offset);
        ASSERT_EQ(rects.size(), 2u);
        const std::int32_t top = c.offset / 16 * kCh;
        const std::int32_t chars = GetRowGeometry(c.g).firstCharCell * kCw + c.offset % 16 * kCw;
        EXPECT_EQ(rects[0], (PixelRect{chars, top, chars + kCw, top + kCh}))
            << "g " << c.g << " offset " << c.offset;
        EXPECT_EQ(rects[1], (PixelRect{c.hexLeft, top, c.hexRight, top + kCh}))
            << "g " << c.g << " offset " << c.offset;
    }
    // Scrolled sideways, the cells move with the row.
    const std::vector<PixelRect> scrolled = InvalidateByteRects(Layout(4, 0, 40), 3);
    EXPECT_EQ(scrolled[1], (PixelRect{110, 0, 140, kCh}));
}

TEST(RowLayout, SelectionRectanglesWithGroupsOfFour) {
    const RowLayout l = Layout(4);
    struct Case {
        std::int32_t caretPos, selLength;
        PixelRect hex, chars;
    };
    for (const Case& c : {
             // bytes 1 to 2: four digits inside the first group
             Case{1, 2, {110, 0, 150, kCh}, {460, 0, 480, kCh}},
             // bytes 3 to 4: byte 3, the blank after the first group, byte 4
             Case{3, 2, {150, 0, 200, kCh}, {480, 0, 500, kCh}},
             // the same made backwards from the caret at 5
             Case{5, -2, {150, 0, 200, kCh}, {480, 0, 500, kCh}},
             // byte 3 alone: its digits, not the blank
             Case{3, 1, {150, 0, 170, kCh}, {480, 0, 490, kCh}},
             // the whole row: up to the last digit, not the blank after it
             Case{0, 16, {90, 0, 440, kCh}, {450, 0, 610, kCh}},
         }) {
        const std::vector<PixelRect> rects =
            RowSelectionRects(l, 0, SelectionRange(c.caretPos, c.selLength));
        ASSERT_EQ(rects.size(), 2u) << c.caretPos << " " << c.selLength;
        EXPECT_EQ(rects[0], c.hex) << c.caretPos << " " << c.selLength;
        EXPECT_EQ(rects[1], c.chars) << c.caretPos << " " << c.selLength;
    }

    // A selection over a row boundary is cut at the row's ends.
    const ByteRange across = SelectionRange(14, 4);
    EXPECT_EQ(RowSelectionRects(l, 0, across)[0], (PixelRect{400, 0, 440, kCh}));
    EXPECT_EQ(RowSelectionRects(l, 1, across)[0], (PixelRect{90, kCh, 130, 2 * kCh}));
    EXPECT_TRUE(RowSelectionRects(l, 2, across).empty());
    EXPECT_TRUE(RowSelectionRects(l, 0, SelectionRange(7, 0)).empty());
    // A row that is not on the screen has nothing to invert.
    EXPECT_TRUE(RowSelectionRects(Layout(4, 1), 0, across).empty());
}

// Inverting byte by byte (two cells, three when the next byte is selected
// across a group boundary) covers exactly the one rectangle per row.
TEST(RowLayout, SelectionRectangleIsTheSpanOfTheSelectedBytesCells) {
    for (int g : {1, 2, 4, 8, 16}) {
        const RowLayout l = Layout(g, 0, 20);
        for (int first = 0; first < 16; ++first) {
            for (int last = first; last < 16; ++last) {
                const ByteRange sel{first, last + 1};
                std::int32_t expectRight = -1;
                const std::int32_t expectLeft = PosToPoint(l, first, Column::Hex).x;
                for (int i = first; i <= last; ++i) {
                    const PixelPoint p = PosToPoint(l, i, Column::Hex);
                    ASSERT_TRUE(expectRight < 0 || p.x == expectRight) << "gap before " << i;
                    const bool across = (i + 1) % g == 0 && i != 15 && sel.Contains(i + 1);
                    expectRight = p.x + (across ? 3 : 2) * kCw;
                }
                const std::vector<PixelRect> rects = RowSelectionRects(l, 0, sel);
                ASSERT_EQ(rects.size(), 2u);
                EXPECT_EQ(rects[0], (PixelRect{expectLeft, 0, expectRight, kCh}))
                    << "g " << g << " bytes " << first << ".." << last;
            }
        }
    }
}

TEST(RowLayout, PaintedRowsIncludeThePartlyVisibleRow) {
    EXPECT_EQ(PaintedRows(Layout(2, 0), 100).first, 0);
    EXPECT_EQ(PaintedRows(Layout(2, 0), 100).last, 10);
    EXPECT_EQ(PaintedRows(Layout(2, 90), 100).last, 99);
    EXPECT_EQ(PaintedRows(Layout(2, 0), 5).last, 4);
    const RowSpan none = PaintedRows(Layout(2, 0), 0);
    EXPECT_LT(none.last, none.first);

    EXPECT_EQ(RowRect(Layout(2, 3, 50), 5), (PixelRect{0, 2 * kCh, 650, 3 * kCh}));
}

LayoutInput Input(std::int32_t width, std::int32_t height, std::int32_t totalRows,
                  std::int32_t topRow = 0, std::int32_t scrollX = 0, int groupBy = 2) {
    LayoutInput in;
    in.clientWidth = width;
    in.clientHeight = height;
    in.charWidth = kCw;
    in.charHeight = kCh;
    in.groupBy = groupBy;
    in.totalRows = totalRows;
    in.topRow = topRow;
    in.scrollX = scrollX;
    return in;
}

TEST(RowLayout, RecalcCountsOnlyWholeRows) {
    // 10.5 rows high: the half row is painted but not counted.
    const LayoutResult r = RecalcLayout(Input(800, 210, 100, 95));
    EXPECT_EQ(r.visibleRows, 10);
    EXPECT_EQ(r.topRow, 90);  // no blank rows below the last one
    EXPECT_TRUE(r.vScrollShown);
    EXPECT_EQ(r.vScrollMax, VSCROLL_RANGE);
    EXPECT_EQ(r.clientWidth, 800);
    EXPECT_EQ(r.lineWidth, 650);
    EXPECT_EQ(PaintedRows(RowLayout{kCw, kCh, 2, r.topRow, r.visibleRows, 0}, 100).last, 99);

    EXPECT_EQ(RecalcLayout(Input(800, 210, 100, 40)).topRow, 40);
    EXPECT_EQ(RecalcLayout(Input(800, 210, 100, -3)).topRow, 0);
    EXPECT_EQ(RecalcLayout(Input(800, 0, 100)).visibleRows, 0);
    LayoutInput noFont = Input(800, 210, 100);
    noFont.charHeight = 0;
    EXPECT_EQ(RecalcLayout(noFont).visibleRows, 0);
}

TEST(RowLayout, VerticalBarOnlyWhileRowsDoNotAllFit) {
    struct Case {
        std::int32_t height, totalRows, topRow;
        bool shown;
        std::int32_t top;
    };
    for (const Case& c : {Case{210, 0, 0, false, 0},     // empty document
                          Case{210, 10, 3, false, 0},    // exactly fits: back to the top
                          Case{219, 10, 0, false, 0},    //
                          Case{210, 11, 5, true, 1},     // one row more than fits
                          Case{199, 10, 0, true, 0}}) {  // one pixel short
        const LayoutResult r = RecalcLayout(Input(800, c.height, c.totalRows, c.topRow));
        EXPECT_EQ(r.vScrollShown, c.shown) << c.height << " " << c.totalRows;
        EXPECT_EQ(r.vScrollMax, c.shown ? VSCROLL_RANGE : 0);
        EXPECT_EQ(r.topRow, c.top) << c.height << " " << c.totalRows;
    }
}

TEST(RowLayout, HorizontalBarOnlyWhileTheRowIsWider) {
    struct Case {
        std::int32_t width, scrollX;
        bool shown;
        std::int32_t max, scroll;
    };
    // A row of groups of two is 65 cells, 650 pixels.
    for (const Case& c : {Case{800, 40, false, 0, 0},    // wider: scrollX forced to 0
                          Case{650, 40, false, 0, 0},    // exactly as wide
                          Case{649, 0, true, 1, 0},      //
                          Case{500, 40, true, 150, 40},  // position kept
                          Case{500, 300, true, 150, 150},
                          Case{505, 150, true, 145, 150},  // end rounded to the nearer cell
                          Case{506, 150, true, 144, 140}, Case{500, -10, true, 150, 0}}) {
        const LayoutResult r = RecalcLayout(Input(c.width, 210, 5, 0, c.scrollX));
        EXPECT_EQ(r.hScrollShown, c.shown) << c.width << " " << c.scrollX;
        EXPECT_EQ(r.hScrollMax, c.max) << c.width << " " << c.scrollX;
        EXPECT_EQ(r.scrollX, c.scroll) << c.width << " " << c.scrollX;
    }
    EXPECT_EQ(RecalcLayout(Input(700, 210, 5, 0, 0, 1)).hScrollMax, 30);
}

}  // namespace
}  // namespace corvane
