#include "core/hit_test.h"

#include <algorithm>
#include <cstdint>

namespace corvane {
namespace {

// Division that rounds towards minus infinity, so that a pixel left of a
// column's origin (the window scrolled sideways, or a point above the window)
// still falls in the cell it lies in rather than in the one to its right.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int32_t ToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The left edge of the cell that x lies in, counted from a column's origin.
std::int64_t CellStart(std::int64_t x, std::int64_t origin, std::int64_t charWidth) {
    return origin + FloorDiv(x - origin, charWidth) * charWidth;
}

}  // namespace

PixelPoint SnapPoint(const RowLayout& layout, PixelPoint p) {
    const std::int64_t cw = layout.charWidth;
    const std::int64_t ch = layout.charHeight;
    if (cw <= 0 || ch <= 0) return p;  // no font measured yet: no cells to snap to
    const int g = SafeGroupSize(layout.groupBy);
    const std::int64_t hexX = HexColumnX(layout);
    const std::int64_t asciiX = AsciiColumnX(layout);
    const std::int64_t endX = LineEndX(layout);

    PixelPoint out;
    out.y = ToInt32(FloorDiv(p.y, ch) * ch);

    const std::int64_t x = p.x;
    if (x <= hexX) {
        out.x = ToInt32(hexX);
    } else if (x >= endX) {
        out.x = ToInt32(asciiX + (ROW_BYTES - 1) * cw);
    } else if (x >= asciiX) {
        out.x = ToInt32(CellStart(x, asciiX, cw));
    } else {
        // Cells of the hex column counted from 1: every (2g + 1)-th is the
        // blank after a group. A click on it goes to the nearer neighbour.
        // With an odd cell width the middle pixel counts as the right half.
        std::int64_t snapped = x;
        const std::int64_t c = FloorDiv(x - hexX, cw) + 1;
        if (c % (2 * g + 1) == 0) {
            const std::int64_t within = (x - hexX) - (c - 1) * cw;
            snapped += within < cw / 2 ? -cw : cw;
        }
        out.x = ToInt32(CellStart(snapped, hexX, cw));
    }
    return out;
}

HitResult HitTest(const RowLayout& layout, PixelPoint p, std::int64_t size) {
    const std::int64_t cw = layout.charWidth;
    const std::int64_t ch = layout.charHeight;
    if (cw <= 0 || ch <= 0) return {0, Column::Hex};
    const int g = SafeGroupSize(layout.groupBy);
    const std::int64_t hexX = HexColumnX(layout);
    const std::int64_t asciiX = AsciiColumnX(layout);

    HitResult hit;
    std::int64_t i = 0;
    if (p.x >= asciiX) {
        hit.column = Column::Chars;
        i = FloorDiv(p.x - asciiX, cw);
    } else {
        hit.column = Column::Hex;
        const std::int64_t c = FloorDiv(p.x - hexX, cw);    // cell within the hex column
        const std::int64_t d = c - FloorDiv(c, 2 * g + 1);  // digit index, blanks left out
        i = FloorDiv(d, 2);
    }
    // A point that was not snapped may lie left or right of the row's cells;
    // it still names a byte of its own row.
    i = std::clamp<std::int64_t>(i, 0, ROW_BYTES - 1);

    // Below the data the last row takes the click: the one that holds the
    // last byte, or the position after it when the data fills its row.
    const std::int64_t row = FloorDiv(p.y, ch) + layout.topRow;
    const std::int64_t lastRowStart = (size / ROW_BYTES) * ROW_BYTES;
    const std::int64_t start = std::min(row * ROW_BYTES, lastRowStart);
    // Never before the first byte (a point above the window on the top row),
    // never past the position after the last one; an empty document has only
    // offset 0.
    const std::int64_t end = std::max<std::int64_t>(size, 0);
    hit.offset = std::clamp<std::int64_t>(start + i, 0, end);
    return hit;
}

}  // namespace corvane
