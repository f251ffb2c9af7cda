#pragma once

#include <cstdint>
#include <vector>

#include "core/hex_format.h"
#include "core/selection.h"

namespace corvane {

// The geometry of a hex view's rows. A row is laid out in character cells of
// one fixed width: the offset (8 characters, or more on a document larger
// than memory: OffsetColumnChars) and a blank, the hex groups each
// followed by a blank, then one character per byte. Everything is computed
// from the cell width and height of the display font, the group size, and
// the view's scroll position, so that the widget only paints and invalidates
// what these functions say.

// Columns of a view (the caret's pane).
enum class Column : int { Hex = 0, Chars = 1 };

// The first cell of the hex column: after the offset and one blank (of an
// offset column of OFFSET_CHARS).
inline constexpr int HEX_FIRST_CELL = OFFSET_CHARS + 1;

// The vertical scroll bar always runs over this range, whatever the size of
// the document.
inline constexpr std::int32_t VSCROLL_RANGE = 32767;

// 1, 2, 4, 8 or 16 stay; any other value (a hand-edited settings file) is read
// as 1, so that the groups always tile a row.
int SafeGroupSize(int groupBy);

struct RowGeometry {
    int hexFirstCell;  // after the offset column and one blank
    int groupsPerRow;
    int digitsPerGroup;
    int hexCells;       // the hex column with the blank after every group
    int firstCharCell;  // where the character column starts
    int rowCells;       // the whole row
};

// The cells of a row whose offset column is offsetChars wide.
RowGeometry GetRowGeometry(int groupBy, int offsetChars = OFFSET_CHARS);

// Cell of the first hex digit and of the character of byte i (0..15) of a row.
int HexDigitCell(int i, int groupBy, int offsetChars = OFFSET_CHARS);
int CharCell(int i, int groupBy, int offsetChars = OFFSET_CHARS);

// Pixel positions of the hex column, the character column and the end of a
// row, shifted left by the horizontal scroll position.
std::int32_t HexColumnX(std::int32_t charWidth, std::int32_t scrollX, int groupBy,
                        int offsetChars = OFFSET_CHARS);
std::int32_t AsciiColumnX(std::int32_t charWidth, std::int32_t scrollX, int groupBy,
                          int offsetChars = OFFSET_CHARS);
std::int32_t LineEndX(std::int32_t charWidth, std::int32_t scrollX, int groupBy,
                      int offsetChars = OFFSET_CHARS);

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A rectangle of client pixels; right and bottom lie just outside it.
struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What the position of a byte on the screen depends on.
struct RowLayout {
    std::int32_t charWidth = 0;
    std::int32_t charHeight = 0;
    int groupBy = 1;
    std::int64_t topRow = 0;
    std::int32_t visibleRows = 0;  // whole rows; the row below them shows in part
    std::int32_t scrollX = 0;
    int offsetChars = OFFSET_CHARS;  // the offset column's width in cells
};

// The pixel positions of a layout's columns (HexColumnX and the others).
std::int32_t HexColumnX(const RowLayout& layout);
std::int32_t AsciiColumnX(const RowLayout& layout);
std::int32_t LineEndX(const RowLayout& layout);

// Whether the row of offset lies between topRow and topRow + visibleRows, the
// last being the partly visible row. Negative offsets are never visible.
bool IsPosVisible(const RowLayout& layout, std::int64_t offset);

// Client position of the byte's first hex digit (Column::Hex) or of its
// character (any other column); (-1, -1) when the offset is not visible.
PixelPoint PosToPoint(const RowLayout& layout, std::int64_t offset, Column column);

// What must be repainted when one byte changes: its character cell, and its
// two hex digits widened by the blank on the right when the byte ends a
// group inside the row, and by the cell on the left when it starts a group,
// so that a selection shown across a group boundary is repainted too. Empty
// when the offset is not visible.
std::vector<PixelRect> InvalidateByteRects(const RowLayout& layout, std::int64_t offset);

// The band of row r on the screen, from x = 0 to the row width.
PixelRect RowRect(const RowLayout& layout, std::int64_t row);

// Rows that a paint may draw: from topRow up to the partly visible row, but
// not past the last row of the document. last < first when there is none.
struct RowSpan {
    std::int64_t first = 0;
    std::int64_t last = -1;
};
RowSpan PaintedRows(const RowLayout& layout, std::int64_t totalRows);

// The rectangles to invert so that the selected bytes of row r show
// highlighted: one in the hex column, covering the blank between two groups
// only where the selection runs on across it, and one in the character
// column. Empty when the row holds no selected byte.
std::vector<PixelRect> RowSelectionRects(const RowLayout& layout, std::int64_t row,
                                         ByteRange selection);

// The layout pass of a view, run on every size change and every paint.
struct LayoutInput {
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    std::int32_t charWidth = 0;
    std::int32_t charHeight = 0;
    int groupBy = 1;
    std::int64_t totalRows = 0;
    std::int64_t topRow = 0;
    std::int32_t scrollX = 0;
    int offsetChars = OFFSET_CHARS;
};

struct LayoutResult {
    std::int32_t clientWidth = 0;
    std::int32_t visibleRows = 0;
    std::int64_t topRow = 0;
    std::int32_t scrollX = 0;
    std::int32_t lineWidth = 0;
    bool vScrollShown = false;
    std::int32_t vScrollMax = 0;  // VSCROLL_RANGE while shown
    bool hScrollShown = false;
    std::int32_t hScrollMax = 0;  // lineWidth - clientWidth while shown
};

// Counts the whole rows that fit, keeps the window filled down to the last
// row, and decides the scroll bars: vertical while not all rows fit,
// horizontal while the row is wider than the window. scrollX goes to 0
// without the horizontal bar, and never stays further right than the end of
// the row allows (rounded to the nearer cell).
LayoutResult RecalcLayout(const LayoutInput& in);

// The furthest right that scrollX may stand: lineWidth - clientWidth rounded
// to the nearer multiple of charWidth (half a cell rounds up), 0 when the row
// fits.
std::int32_t MaxScrollX(std::int32_t lineWidth, std::int32_t clientWidth, std::int32_t charWidth);

}  // namespace corvane
