// The marks that features give a document, as its windows paint them.

#include <QPainter>
#include <algorithm>

#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"

namespace corvane {

// Rows are painted one at a time, each role in ascending order over the ones before it. The save
// and restore keep the blend mode from leaking into the caller's painter.
void CBytaraView::DrawMarks(QPainter& painter, std::int64_t row) const {
    const CDocMarks& marks = m_pDocument->Marks();
    if (!marks.Any()) return;
    const std::int64_t rowStart = row * ROW_BYTES;
    const std::int64_t rowEnd = rowStart + ROW_BYTES;
    painter.save();
    // Multiplying only darkens, so what is already painted shows through the mark.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (int i = 0; i < kMarkRoleCount; ++i) {
        const auto role = static_cast<MarkRole>(i);
        const QColor color = MarkColor(role);
        for (const MarkRange& mark : marks.Of(role).Overlapping(rowStart, rowEnd)) {
            const ByteRange inRow{std::max(mark.begin, rowStart), std::min(mark.end, rowEnd)};
            // QRect takes both corners as inside, hence the minus 1: left 10 and right 26 fill 16
            // pixels.
            for (const PixelRect& r : RowSelectionRects(m_layout, row, inRow))
                painter.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                                 color);
        }
    }
    painter.restore();
}

}  // namespace corvane
