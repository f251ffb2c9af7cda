#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

// How a hex view scrolls and how its navigation keys move the caret. The
// vertical bar always runs from 0 to VSCROLL_RANGE (row_layout.h) and stands
// for topRow within totalRows in proportion; the horizontal bar counts
// pixels.

// Scroll codes of both bars.
enum ScrollCode : int {
    SB_LINE_UP = 0,  // also line left
    SB_LINE_DOWN = 1,
    SB_PAGE_UP = 2,
    SB_PAGE_DOWN = 3,
    SB_THUMB_POSITION = 4,  // the thumb was released at a position
    SB_THUMB_TRACK = 5,     // the thumb is being dragged: not followed
    SB_TOP = 6,
    SB_BOTTOM = 7,
};

// The vertical thumb for topRow: 0 while all rows fit, else
// trunc(topRow / totalRows * 32767).
std::int32_t ThumbFromRow(std::int64_t topRow, std::int64_t totalRows, std::int32_t visibleRows);

// The row that thumb position p stands for: trunc(p * (1 / 32767) * totalRows)
// in double precision.
std::int64_t RowFromThumb(std::int32_t position, std::int64_t totalRows);

struct VScrollState {
    std::int64_t topRow = 0;
    std::int32_t visibleRows = 0;
    std::int64_t totalRows = 0;
};

// topRow after a vertical scroll step. A page down near the end may leave it
// one row past the last top row; the next layout pass brings it back. It is
// never negative, also while the window holds every row.
std::int64_t VScrollRow(int code, std::int32_t position, const VScrollState& state);

struct HScrollState {
    std::int32_t scrollX = 0;
    std::int32_t charWidth = 0;
    std::int32_t lineWidth = 0;
    std::int32_t clientWidth = 0;
};

// scrollX after a horizontal scroll step, within 0 and lineWidth -
// clientWidth and then rounded to the nearer cell (half a cell rounds up);
// none for a dragged thumb, which is followed only once it is released.
std::optional<std::int32_t> HScrollX(int code, std::int32_t position, const HScrollState& state);

enum class NavKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The caret offset after a navigation key in a document of size bytes; never
// negative, and never past the last byte except that Right leaves a caret
// standing after the last byte where it is.
std::int64_t NavigateCaret(NavKey key, std::int64_t caretPos, std::int64_t size,
                           std::int32_t visibleRows);

// Where Shift with a navigation key moves the free end of a selection (the
// end away from the caret): by the key's own step, but anywhere from 0 to
// size, so that Shift+End reaches past the last byte and selects it.
std::int64_t NavigateSelectionEnd(NavKey key, std::int64_t end, std::int64_t size,
                                  std::int32_t visibleRows);

// The vertical step (a ScrollCode) that a navigation key takes before the
// caret is made visible, or -1 for none: Left and Right look at the caret's
// new row, Up and Down at its row before the move, and the page keys always
// page.
int NavScrollCode(NavKey key, std::int64_t oldPos, std::int64_t newPos, std::int64_t topRow,
                  std::int32_t visibleRows);

}  // namespace corvane
