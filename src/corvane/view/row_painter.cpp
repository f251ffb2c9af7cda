#include "corvane/view/row_painter.h"

#include <QPainter>
#include <string>
#include <vector>

#include "core/color_ref.h"

namespace corvane {

QColor ToQColor(ColorRef color) { return QColor::fromRgb(Rgb32FromColorRef(color)); }

CRowPainter::CRowPainter(QPainter& painter, const CellFont& font, Style style,
                         const DisplaySettings& display, QColor background)
    : m_painter(painter),
      m_font(font),
      m_style(style),
      m_offsetColor(display.offsetColor),
      m_oddColor(display.oddColor),
      m_evenColor(display.evenColor),
      m_asciiColor(display.asciiColor),
      m_background(background) {
    m_painter.setFont(m_font.font);
}

void CRowPainter::DrawColoredText(int x, int y, const QString& text, ColorRef color) {
    const int cell = m_font.charWidth;
    if (m_style == Style::Screen) {
        m_painter.fillRect(QRect(x, y, cell * static_cast<int>(text.size()), m_font.charHeight),
                           m_background);
        m_painter.setPen(ToQColor(color));
    } else {
        m_painter.setPen(Qt::black);
    }
    const int baseline = y + m_font.ascent;
    if (!m_font.drawByCell) {
        m_painter.drawText(x, baseline, text);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        m_painter.drawText(x + static_cast<int>(i) * cell, baseline, QString(text[i]));
}

int CRowPainter::DrawOffset(int x, int y, std::int64_t offset, OffsetBase base, int width) {
    const std::string text = OffsetText(offset, base, width);
    DrawColoredText(x, y, QString::fromLatin1(text), m_offsetColor);
    return static_cast<int>(text.size()) * m_font.charWidth;
}

int CRowPainter::DrawHexGroups(int x, int y, std::span<const std::uint8_t, ROW_BYTES> bytes,
                               int count, int groupBy) {
    const std::vector<std::string> groups = RowHexGroups(bytes, groupBy, count);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        // The first, third, fifth... group of every row is odd.
        DrawColoredText(x, y, QString::fromLatin1(groups[k]),
                        k % 2 == 0 ? m_oddColor : m_evenColor);
        x += (static_cast<int>(groups[k].size()) + 1) * m_font.charWidth;
    }
    return x;
}

void CRowPainter::DrawAscii(int x, int y, std::span<const std::uint8_t, ROW_BYTES> bytes,
                            int count) {
    DrawColoredText(x, y, QString::fromLatin1(RowChars(bytes, count)), m_asciiColor);
}

}  // namespace corvane
