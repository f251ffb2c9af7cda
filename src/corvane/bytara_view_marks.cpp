// The marks that features give a hex view: ranges of bytes in a colour of
// their own.

#include <QPainter>
#include <algorithm>
#include <utility>

#include "corvane/bytara_view.h"
#include "corvane/row_painter.h"

namespace corvane {

void CBytaraView::SetMarks(const void* key, std::vector<ByteRange> ranges, ColorRef color) {
    const auto same = [key](const Marks& m) { return m.key == key; };
    const auto it = std::find_if(m_marks.begin(), m_marks.end(), same);
    if (it != m_marks.end()) {
        it->ranges = std::move(ranges);
        it->color = color;
    } else {
        m_marks.push_back({key, std::move(ranges), color});
    }
    viewport()->update();
}

void CBytaraView::ClearMarks(const void* key) {
    const auto removed = std::erase_if(m_marks, [key](const Marks& m) { return m.key == key; });
    if (removed > 0) viewport()->update();
}

void CBytaraView::DrawMarks(QPainter& painter, std::int32_t row) const {
    const std::int32_t first = row * ROW_BYTES;
    const ByteRange rowBytes{first, first + ROW_BYTES};
    painter.save();
    // The text stays readable over the mark's colour.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    for (const Marks& marks : m_marks) {
        // The first range that ends inside or after the row, then every one
        // that begins before its end.
        auto it = std::lower_bound(
            marks.ranges.begin(), marks.ranges.end(), first,
            [](const ByteRange& range, std::int32_t offset) { return range.end <= offset; });
        for (; it != marks.ranges.end() && it->begin < rowBytes.end; ++it) {
            const ByteRange part{std::max(it->begin, rowBytes.begin),
                                 std::min(it->end, rowBytes.end)};
            for (const PixelRect& r : RowSelectionRects(m_layout, row, part))
                painter.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                                 ToQColor(marks.color));
        }
    }
    painter.restore();
}

}  // namespace corvane
