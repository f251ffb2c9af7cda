/*
 * Turns byte offsets into character cells, then pixels, for a hex view with an offset column,
 * grouped hex digits and a character column. GetRowGeometry is the one place where a row's cells
 * are counted; the column, point and rectangle functions build on it, so they agree on where a
 * byte lies. Nothing is kept between calls: results come from the arguments, mostly a RowLayout
 * holding the top row, scroll position and character size. RecalcLayout works out the scroll
 * values that keep a window inside the data.
 */
#include "core/row_layout.h"

#include <algorithm>

namespace corvane {
namespace {

// Row of the screen (0 at the top of the window) on which offset lies.
std::int32_t ScreenRow(const RowLayout& layout, std::int64_t offset) {
    // The subtraction is done in 64 bits and only its result narrowed, so offsets deep in a large
    // document still fit, provided the row is on or near the screen. PosToPoint checks that first.
    return static_cast<std::int32_t>(offset / ROW_BYTES - layout.topRow);
}

}  // namespace

// Any other group size, zero included, becomes 1, so callers can divide by the result and take
// remainders with it.
int SafeGroupSize(int groupBy) {
    switch (groupBy) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
            return groupBy;
        default:
            return 1;
    }
}

RowGeometry GetRowGeometry(int groupBy, int offsetChars) {
    const int g = SafeGroupSize(groupBy);
    RowGeometry geo{};
    // A narrow offsetChars never pulls the hex column left of its usual place; the extra cell is
    // the blank after the offset.
    geo.hexFirstCell = std::max(offsetChars, OFFSET_CHARS) + 1;
    geo.groupsPerRow = ROW_BYTES / g;
    geo.digitsPerGroup = 2 * g;
    // Each group carries one trailing blank, the last one too, which separates the digits from the
    // character column. With groups of 4, a group takes 8 digits and a blank, 9 cells.
    geo.hexCells = geo.groupsPerRow * (geo.digitsPerGroup + 1);
    geo.firstCharCell = geo.hexFirstCell + geo.hexCells;
    geo.rowCells = geo.firstCharCell + ROW_BYTES;
    return geo;
}

int HexDigitCell(int i, int groupBy, int offsetChars) {
    // Two digits for each earlier byte, plus one blank for each group already completed: byte 5 in
    // groups of 4 starts 2 * 5 + 5 / 4 = 11 cells into the hex column.
    return GetRowGeometry(groupBy, offsetChars).hexFirstCell + 2 * i + i / SafeGroupSize(groupBy);
}

int CharCell(int i, int groupBy, int offsetChars) {
    return GetRowGeometry(groupBy, offsetChars).firstCharCell + i;
}

std::int32_t HexColumnX(std::int32_t charWidth, std::int32_t scrollX, int groupBy,
                        int offsetChars) {
    return GetRowGeometry(groupBy, offsetChars).hexFirstCell * charWidth - scrollX;
}

std::int32_t AsciiColumnX(std::int32_t charWidth, std::int32_t scrollX, int groupBy,
                          int offsetChars) {
    // The scroll position is already subtracted in HexColumnX and must not be taken off again
    // here.
    return HexColumnX(charWidth, scrollX, groupBy, offsetChars) +
           GetRowGeometry(groupBy, offsetChars).hexCells * charWidth;
}

std::int32_t LineEndX(std::int32_t charWidth, std::int32_t scrollX, int groupBy, int offsetChars) {
    return AsciiColumnX(charWidth, scrollX, groupBy, offsetChars) + ROW_BYTES * charWidth;
}

std::int32_t HexColumnX(const RowLayout& layout) {
    return HexColumnX(layout.charWidth, layout.scrollX, layout.groupBy, layout.offsetChars);
}

std::int32_t AsciiColumnX(const RowLayout& layout) {
    return AsciiColumnX(layout.charWidth, layout.scrollX, layout.groupBy, layout.offsetChars);
}

std::int32_t LineEndX(const RowLayout& layout) {
    return LineEndX(layout.charWidth, layout.scrollX, layout.groupBy, layout.offsetChars);
}

bool IsPosVisible(const RowLayout& layout, std::int64_t offset) {
    // Division rounds toward zero, so without this test a small negative offset would count as
    // lying in row 0.
    if (offset < 0) return false;
    const std::int64_t row = offset / ROW_BYTES;
    // The upper bound is inclusive: the row after the last whole one counts as visible, since part
    // of it may show at the bottom.
    return row >= layout.topRow && row <= layout.topRow + layout.visibleRows;
}

PixelPoint PosToPoint(const RowLayout& layout, std::int64_t offset, Column column) {
    // Callers that have not checked visibility themselves must expect {-1, -1}.
    if (!IsPosVisible(layout, offset)) return {-1, -1};
    const int i = static_cast<int>(offset % ROW_BYTES);
    const std::int32_t y = ScreenRow(layout, offset) * layout.charHeight;
    if (column == Column::Hex) {
        return {HexColumnX(layout) +
                    (HexDigitCell(i, layout.groupBy) - HEX_FIRST_CELL) * layout.charWidth,
                y};
    }
    return {AsciiColumnX(layout) + i * layout.charWidth, y};
}

std::vector<PixelRect> InvalidateByteRects(const RowLayout& layout, std::int64_t offset) {
    if (!IsPosVisible(layout, offset)) return {};
    const std::int32_t cw = layout.charWidth;
    const std::int32_t ch = layout.charHeight;
    const int g = SafeGroupSize(layout.groupBy);

    const PixelPoint c = PosToPoint(layout, offset, Column::Chars);
    const PixelPoint h = PosToPoint(layout, offset, Column::Hex);
    PixelRect hex{h.x, h.y, h.x + 2 * cw, h.y + ch};
    // offset + 1 cannot overflow: a visible offset lies in a document.
    const std::int64_t next = offset + 1;
    // The blank beside a byte can be painted as part of a selection, so it is redrawn with the
    // byte. In groups of 4, byte 3 takes in the blank on its right and byte 4 the same one on its
    // left; after a row's last byte none is added.
    if (next % g == 0 && next % ROW_BYTES != 0) hex.right += cw;
    if (offset % g == 0) hex.left -= cw;
    // The character rectangle comes first here, whereas RowSelectionRects puts the hex one first.
    return {PixelRect{c.x, c.y, c.x + cw, c.y + ch}, hex};
}

PixelRect RowRect(const RowLayout& layout, std::int64_t row) {
    const auto top = static_cast<std::int32_t>((row - layout.topRow) * layout.charHeight);
    // The width ignores scrollX, so in a view scrolled right the rectangle reaches past the line's
    // end and still covers the whole row.
    return {0, top, GetRowGeometry(layout.groupBy, layout.offsetChars).rowCells * layout.charWidth,
            top + layout.charHeight};
}

RowSpan PaintedRows(const RowLayout& layout, std::int64_t totalRows) {
    // Both ends are inclusive. With no rows at all the last is -1, below the first, so the span is
    // empty.
    return {layout.topRow, std::min(layout.topRow + layout.visibleRows, totalRows - 1)};
}

std::vector<PixelRect> RowSelectionRects(const RowLayout& layout, std::int64_t row,
                                         ByteRange selection) {
    const std::int64_t rowStart = row * ROW_BYTES;
    const std::int64_t from = std::max<std::int64_t>(selection.begin, rowStart);
    const std::int64_t to = std::min<std::int64_t>(selection.end, rowStart + ROW_BYTES);
    if (from >= to || row < 0) return {};
    const std::int64_t first = from;
    const std::int64_t last = to - 1;
    // first and last share a row, so one check covers both.
    if (!IsPosVisible(layout, first)) return {};

    // The selection is one range, so its bytes in a row are contiguous: the
    // cells of consecutive bytes touch, and the blank between two groups lies
    // inside the span exactly when bytes on both sides of it are selected.
    const std::int32_t cw = layout.charWidth;
    const std::int32_t ch = layout.charHeight;
    const PixelPoint h0 = PosToPoint(layout, first, Column::Hex);
    const PixelPoint h1 = PosToPoint(layout, last, Column::Hex);
    const PixelPoint c0 = PosToPoint(layout, first, Column::Chars);
    const PixelPoint c1 = PosToPoint(layout, last, Column::Chars);
    // Bytes 2 to 5 in groups of 4 start at cells 4 and 11, giving a hex span of 11 + 2 - 4 = 9
    // cells: eight digits and the blank between the groups.
    return {PixelRect{h0.x, h0.y, h1.x + 2 * cw, h0.y + ch},
            PixelRect{c0.x, c0.y, c1.x + cw, c0.y + ch}};
}

std::int32_t MaxScrollX(std::int32_t lineWidth, std::int32_t clientWidth, std::int32_t charWidth) {
    if (lineWidth <= clientWidth) return 0;
    const std::int32_t over = lineWidth - clientWidth;
    if (charWidth <= 0) return over;
    // Rounds the excess to the nearest whole character, so the furthest position falls on a cell
    // edge: at width 10, an excess of 24 gives 20 and 25 gives 30.
    return charWidth * ((over + charWidth / 2) / charWidth);
}

LayoutResult RecalcLayout(const LayoutInput& in) {
    LayoutResult out;
    out.clientWidth = in.clientWidth;
    out.visibleRows =
        in.charHeight > 0 ? std::max<std::int32_t>(0, in.clientHeight / in.charHeight) : 0;
    out.lineWidth = GetRowGeometry(in.groupBy, in.offsetChars).rowCells * in.charWidth;

    // Fill the window down to the last row rather than leave blank rows
    // below it.
    std::int64_t top = in.topRow;
    // With 100 rows, 30 visible and top 90, top becomes 70. With only 10 rows it would become -20,
    // which the next line raises to 0.
    if (top + out.visibleRows > in.totalRows) top = in.totalRows - out.visibleRows;
    if (top < 0) top = 0;
    out.topRow = top;

    if (out.visibleRows >= in.totalRows) {
        out.topRow = 0;
    } else {
        out.vScrollShown = true;
        out.vScrollMax = VSCROLL_RANGE;
    }

    if (out.lineWidth <= out.clientWidth) {
        out.scrollX = 0;
    } else {
        out.hScrollShown = true;
        out.hScrollMax = out.lineWidth - out.clientWidth;
        // The upper limit cannot be negative in this branch, as std::clamp requires.
        out.scrollX =
            std::clamp(in.scrollX, 0, MaxScrollX(out.lineWidth, out.clientWidth, in.charWidth));
    }
    return out;
}

}  // namespace corvane
