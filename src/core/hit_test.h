#pragma once

#include <cstdint>

#include "core/row_layout.h"

namespace corvane {

// Where a mouse position falls in a hex view. A position is first moved onto
// a character cell (SnapPoint), then turned into the offset and the column of
// the byte it names (HitTest). Both work in client pixels of the layout, with
// the window scrolled sideways or not.

// Moves p onto the top left corner of a character cell: the top of its row;
// left of the hex column onto the first hex digit; at or past the end of the
// row onto the last character; in the character column onto its cell; in the
// hex column onto its cell, where a blank after a group moves one cell left
// when p lies in its left half, else one cell right, so that a click between
// two groups lands on the nearer digit. A layout without a measured font
// (cell width or height 0) leaves p as it is.
PixelPoint SnapPoint(const RowLayout& layout, PixelPoint p);

struct HitResult {
    std::int64_t offset = 0;
    Column column = Column::Hex;
    friend bool operator==(const HitResult&, const HitResult&) = default;
};

// The byte under a snapped point and its column (Column::Chars at or right of
// the character column, else Column::Hex). A point below the data falls back
// onto the last row; the offset is then limited to size, the position after
// the last byte, and to 0 above the first row (an empty document has only
// offset 0). A point that was not snapped still names a byte of its own row.
HitResult HitTest(const RowLayout& layout, PixelPoint p, std::int64_t size);

}  // namespace corvane
