#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

#include "corvane/view/bytara_view.h"

namespace corvane {

// The colour at the top left corner of a byte's cell in a column (the hex
// cell by default), where no glyph reaches: it shows the cell's marks and
// selection.
inline QColor CellColour(CBytaraView* view, std::int32_t offset, Column column = Column::Hex) {
    const QImage image = view->viewport()->grab().toImage();
    return image.pixelColor(view->PosToPoint(offset, column));
}

}  // namespace corvane
