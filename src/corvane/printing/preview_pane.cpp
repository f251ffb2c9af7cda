/*
 * Draws sheets of paper side by side and has the page printer paint its pages onto them through a
 * scaled painter. The page range and the scale are set separately; both feed ContentSize, which
 * sets the widget's minimum size and centres the sheets when painting.
 */
#include "corvane/printing/preview_pane.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "corvane/printing/page_printer.h"

namespace corvane {
namespace {

// Around the sheets and between them, in pixels.
constexpr int kGap = 12;

}  // namespace

// Keeps a reference to pages, which must outlive the pane.
CPreviewPane::CPreviewPane(const CPagePrinter& pages, QSize paper, QPoint pageOrigin,
                           QWidget* parent)
    : QWidget(parent), m_pages(pages), m_paper(paper), m_pageOrigin(pageOrigin) {
    setObjectName(QStringLiteral("previewPages"));
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
}

void CPreviewPane::ShowPages(std::int32_t first, int count) {
    m_first = first;
    m_count = std::max(1, count);
    setMinimumSize(ContentSize());
    update();
}

void CPreviewPane::SetScale(double scale) {
    // An area smaller than the gaps gives a negative fit; the floor keeps the scale above zero.
    m_scale = std::max(scale, 1e-4);
    setMinimumSize(ContentSize());
    updateGeometry();
    update();
}

double CPreviewPane::FitScale(QSize area, int count) const {
    if (m_paper.isEmpty()) return 1;
    // Two sheets 5000 units wide in an area of 1036 pixels: three gaps take 36, and 1000 / 10000
    // gives 0.1. The smaller of the two ratios wins, so both directions fit.
    const double w = (area.width() - kGap * (count + 1)) / (double(m_paper.width()) * count);
    const double h = (area.height() - 2 * kGap) / double(m_paper.height());
    return std::max(std::min(w, h), 1e-4);
}

QSize CPreviewPane::ContentSize() const {
    const int w = static_cast<int>(m_paper.width() * m_scale);
    const int h = static_cast<int>(m_paper.height() * m_scale);
    return QSize(m_count * w + (m_count + 1) * kGap, h + 2 * kGap);
}

QSize CPreviewPane::sizeHint() const { return ContentSize(); }

void CPreviewPane::paintEvent(QPaintEvent* event) {
    m_painted.clear();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize content = ContentSize();
    const int sheetW = static_cast<int>(m_paper.width() * m_scale);
    const int sheetH = static_cast<int>(m_paper.height() * m_scale);
    const int x0 = std::max(0, (width() - content.width()) / 2) + kGap;
    const int y0 = std::max(0, (height() - content.height()) / 2) + kGap;
    for (int i = 0; i < m_count; ++i) {
        const QRect sheet(x0 + i * (sheetW + kGap), y0, sheetW, sheetH);
        if (!event->rect().intersects(sheet.adjusted(-1, -1, 1, 1))) continue;
        painter.fillRect(sheet, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(sheet.adjusted(0, 0, -1, -1));

        painter.save();
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(m_scale, m_scale);
        // Comes after scale because the origin is in device units; the printer's (0, 0) then lands
        // inside the sheet's unprintable margin.
        painter.translate(m_pageOrigin);
        // Intersecting keeps the sheet's clip as well, so a page cannot draw over its neighbour.
        painter.setClipRect(m_pages.PageRect(), Qt::IntersectClip);
        m_pages.PrintPage(painter, m_first + i);
        painter.restore();
        m_painted << m_first + i;
    }
}

}  // namespace corvane
