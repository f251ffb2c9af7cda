/*
 * Works out scroll positions and caret moves from its arguments alone; no state is kept, so the
 * caller stores each result. Scroll codes become a new top row or a new pixel offset, and
 * navigation keys become a new byte offset. For a key press, NavigateCaret gives the new offset
 * first, because NavScrollCode needs both the old and the new one to choose a scroll code, which
 * VScrollRow understands. The caret and the free end of a selection share MovedOffset and differ
 * only in the last offset they allow.
 */
#include "core/view_scrolling.h"

#include <algorithm>
#include <cmath>

#include "core/hex_format.h"
#include "core/row_layout.h"

namespace corvane {

std::int32_t ThumbFromRow(std::int64_t topRow, std::int64_t totalRows, std::int32_t visibleRows) {
    // This also keeps a row count of zero out of the division below.
    if (visibleRows >= totalRows || totalRows <= 0) return 0;
    const double thumb =
        static_cast<double>(topRow) / static_cast<double>(totalRows) * VSCROLL_RANGE;
    // The clamp comes before the cast because a double outside the integer's range has no defined
    // conversion. Row 50 of 200 gives 8191.75, so the thumb stands at 8191.
    return static_cast<std::int32_t>(std::clamp(std::trunc(thumb), 0.0, double{VSCROLL_RANGE}));
}

// Truncating both ways can lose a row: thumb 8191 of 200 rows is 49.995 and gives row 49, although
// ThumbFromRow made it from row 50.
std::int64_t RowFromThumb(std::int32_t position, std::int64_t totalRows) {
    const double row = position * (1.0 / VSCROLL_RANGE) * static_cast<double>(totalRows);
    return static_cast<std::int64_t>(std::trunc(row));
}

namespace {

// The step as the scroll codes define it, before it is kept off negative rows.
std::int64_t VScrollStep(int code, std::int32_t position, const VScrollState& s) {
    // Negative when the window has room for more rows than there are; VScrollRow raises such a
    // result to 0.
    const std::int64_t lastTop = s.totalRows - s.visibleRows;
    switch (code) {
        case SB_LINE_UP:
            return s.topRow > 0 ? s.topRow - 1 : s.topRow;
        case SB_LINE_DOWN:
            return s.topRow < lastTop ? s.topRow + 1 : s.topRow;
        case SB_PAGE_UP:
            return std::max<std::int64_t>(0, s.topRow - s.visibleRows);
        case SB_PAGE_DOWN:
            if (s.topRow + s.visibleRows > s.totalRows) return lastTop + 1;
            return s.topRow + s.visibleRows;
        case SB_THUMB_POSITION:
            // The bar spans all rows, not just the possible top rows, so its far end needs the
            // cap: with 100 rows and 30 visible, a thumb at row 90 gives 70.
            return std::min(RowFromThumb(position, s.totalRows), lastTop);
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return lastTop;
        // SB_THUMB_TRACK ends up here too, so a drag leaves the top row alone until the thumb is
        // released.
        default:
            return s.topRow;
    }
}

}  // namespace

std::int64_t VScrollRow(int code, std::int32_t position, const VScrollState& s) {
    // While the window holds every row, the steps towards the end would give
    // a top row before the first one.
    return std::max<std::int64_t>(0, VScrollStep(code, position, s));
}

std::optional<std::int32_t> HScrollX(int code, std::int32_t position, const HScrollState& s) {
    // The sums are done in 64 bits, so adding four cells to a large scrollX cannot overflow.
    std::int64_t x = s.scrollX;
    const std::int64_t cw = s.charWidth;
    const std::int64_t maxX = static_cast<std::int64_t>(s.lineWidth) - s.clientWidth;
    switch (code) {
        case SB_LINE_UP:
            x -= cw;
            break;
        case SB_LINE_DOWN:
            x += cw;
            break;
        case SB_PAGE_UP:
            x -= 4 * cw;
            break;
        case SB_PAGE_DOWN:
            x += 4 * cw;
            break;
        case SB_THUMB_POSITION:
            x = position;
            break;
        case SB_THUMB_TRACK:
            return std::nullopt;
        case SB_TOP:
            x = 0;
            break;
        case SB_BOTTOM:
            x = maxX;
            break;
        default:
            break;
    }
    if (x < 0) x = 0;
    // A line narrower than the window makes maxX negative, and x then becomes 0.
    if (x > maxX) x = std::max<std::int64_t>(maxX, 0);
    // Rounding follows the limits, so the result may pass maxX by up to half a cell: with cells of
    // 8 and maxX 100, x = 100 becomes 104. The test keeps a zero width out of the division.
    if (cw > 0) x = cw * ((x + cw / 2) / cw);
    return static_cast<std::int32_t>(x);
}

namespace {

// The offset that a navigation key moves pos to, within 0 and last.
std::int64_t MovedOffset(NavKey key, std::int64_t from, std::int64_t last,
                         std::int32_t visibleRows) {
    const std::int64_t pos = from;
    // A negative row count is taken as 0, which makes the page keys move by nothing.
    const std::int64_t page = static_cast<std::int64_t>(ROW_BYTES) * std::max(0, visibleRows);
    std::int64_t next = pos;
    switch (key) {
        case NavKey::Left:
            if (pos > 0) next = pos - 1;
            break;
        case NavKey::Right:
            if (pos < last) next = pos + 1;
            break;
        case NavKey::Up:
            // From anywhere in the first row this goes to offset 0 and does not keep the column.
            next = pos <= ROW_BYTES ? 0 : pos - ROW_BYTES;
            break;
        case NavKey::Down:
            // When the row below is missing or too short, the move ends at last, whatever the
            // column was.
            next = std::min(pos + ROW_BYTES, last);
            break;
        case NavKey::Home:
            next = 0;
            break;
        case NavKey::End:
            next = last;
            break;
        case NavKey::PageUp:
            next = pos <= page ? 0 : pos - page;
            break;
        case NavKey::PageDown:
            next = std::min(pos + page, last);
            break;
    }
    // Left and Right can hand back a negative offset if they were given one; this raises it to 0.
    return std::max<std::int64_t>(0, next);
}

}  // namespace

std::int64_t NavigateCaret(NavKey key, std::int64_t caretPos, std::int64_t size,
                           std::int32_t visibleRows) {
    // An empty document would give -1 as its last byte, so 0 is used instead.
    return MovedOffset(key, caretPos, std::max<std::int64_t>(0, size - 1), visibleRows);
}

std::int64_t NavigateSelectionEnd(NavKey key, std::int64_t end, std::int64_t size,
                                  std::int32_t visibleRows) {
    return MovedOffset(key, end, std::max<std::int64_t>(0, size), visibleRows);
}

int NavScrollCode(NavKey key, std::int64_t oldPos, std::int64_t newPos, std::int64_t topRow,
                  std::int32_t visibleRows) {
    const std::int64_t oldRow = oldPos / ROW_BYTES;
    const std::int64_t newRow = newPos / ROW_BYTES;
    // The first row below the visible ones: with topRow 10 and 20 visible rows it is 30, so Right
    // scrolls on entering row 30 and Down on leaving row 29.
    const std::int64_t bottom = topRow + visibleRows;
    switch (key) {
        case NavKey::Left:
            return newRow < topRow ? SB_LINE_UP : -1;
        case NavKey::Right:
            // Equality limits the step to a caret that lands just below the window; one further
            // down gets no line step, while Left reacts to any row above topRow.
            return newRow == bottom ? SB_LINE_DOWN : -1;
        case NavKey::Up:
            // Row 0 gives SB_LINE_UP as well, which VScrollRow turns into no movement.
            return oldRow == topRow ? SB_LINE_UP : -1;
        case NavKey::Down:
            return oldRow == bottom - 1 ? SB_LINE_DOWN : -1;
        case NavKey::PageUp:
            return SB_PAGE_UP;
        case NavKey::PageDown:
            return SB_PAGE_DOWN;
        case NavKey::Home:
        case NavKey::End:
            return -1;
    }
    return -1;
}

}  // namespace corvane
