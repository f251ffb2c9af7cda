#include "corvane/printing/page_printer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>

#include "corvane/view/row_painter.h"

namespace corvane {

CPagePrinter::CPagePrinter(const PrintSource& source, QPaintDevice& device) : m_source(source) {
    // A negative height asks for the character height: the points at the
    // device's resolution.
    const int points = PrintFontPoints(m_source.fontSize);
    const int height = -(device.logicalDpiY() * points) / 72;
    printerFont = MakeCellFont(m_source.baseFont, QString::fromStdString(m_source.fontName),
                               std::min(height, -1), 0, &device);
    m_ruleWidth = std::max(1, QFontMetrics(printerFont.font, &device).lineWidth());

    m_page = QRect(0, 0, device.width(), device.height());
    m_geometry =
        PagePrintGeometry(m_page.top(), m_page.top() + m_page.height(), printerFont.charHeight);
    const std::int64_t size = m_source.bytes.Size();
    m_job = PlanPrintJob(size, m_source.caretPos, m_source.selLength, m_source.selection,
                         m_geometry.rowsPerPage);
}

void CPagePrinter::DrawRule(QPainter& painter, int left, int right, int y) const {
    painter.setPen(QPen(Qt::black, m_ruleWidth));
    painter.drawLine(left, y, right, y);
}

void CPagePrinter::PrintPage(QPainter& painter, std::int32_t page) const {
    CRowPainter text(painter, printerFont, CRowPainter::Style::Print);
    // Header, footer and rules between the side margins.
    const int left = m_page.left() + PRINT_SIDE_MARGIN;
    const int right = m_page.left() + m_page.width() - PRINT_SIDE_MARGIN;

    text.DrawColoredText(left, m_geometry.headerY, m_source.title, 0);
    DrawRule(painter, left, right, m_geometry.headerRuleY);

    PrintRows(text, QPoint(left + PRINT_ROW_INDENT, m_geometry.firstRowY), page);

    const QString footer = QStringLiteral("Page ") + QString::number(page);
    const int w = static_cast<int>(footer.size()) * printerFont.charWidth;
    text.DrawColoredText(left + right / 2 - w / 2, m_geometry.footerY, footer, 0);
    DrawRule(painter, left, right, m_geometry.footerRuleY);
}

void CPagePrinter::PrintRows(CRowPainter& text, QPoint rows, std::int32_t page) const {
    const int cw = printerFont.charWidth;
    const std::int32_t n = RowsOnPage(m_job, page);
    const std::int64_t size = m_source.bytes.Size();
    std::array<std::uint8_t, ROW_BYTES> bytes{};
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int64_t offset = PrintRowOffset(m_job, page, i);
        // A selection's last row runs on past its end, up to the end of the
        // file; the cells after that stay blank.
        const int count = static_cast<int>(std::clamp<std::int64_t>(size - offset, 0, ROW_BYTES));
        bytes.fill(0);
        // A byte that cannot be read (a file cut short under a mapping)
        // prints as zero.
        if (count > 0 && !m_source.bytes.Read(offset, bytes.data(), count)) bytes.fill(0);
        const int y = rows.y() + i * printerFont.charHeight;
        const int e =
            text.DrawOffset(rows.x(), y, offset, m_source.offsetBase, m_source.offsetChars);
        // Two cells after the offset, counted from the rows' left edge.
        const int x = text.DrawHexGroups(rows.x() + e + 2 * cw, y, bytes, count, m_source.groupBy);
        text.DrawAscii(x, y, bytes, count);
    }
}

}  // namespace corvane
