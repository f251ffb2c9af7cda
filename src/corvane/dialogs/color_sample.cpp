#include "corvane/dialogs/color_sample.h"

#include <QPainter>

#include "core/display_sample.h"
#include "corvane/view/row_painter.h"

namespace corvane {
namespace {

// A block filled with its colour and outlined one pixel black, as the
// outline of a rectangle from left to right - 1 and from 0 to height - 1.
void DrawBlock(QPainter& painter, const SampleBlock& block, int height, ColorRef color) {
    if (block.right <= block.left || height <= 0) return;
    painter.setBrush(ToQColor(color));
    painter.drawRect(block.left, 0, block.right - block.left - 1, height - 1);
}

}  // namespace

CColorSample::CColorSample(const DisplaySettings& display, QWidget* parent)
    : QWidget(parent), m_display(display) {
    setObjectName(QStringLiteral("1021"));
    // A picture, never a control that takes the focus or a click.
    setEnabled(false);
}

void CColorSample::SetGroupIndex(int index) {
    m_groupIndex = index;
    update();
}

QSize CColorSample::sizeHint() const { return QSize(360, 24); }

void CColorSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    const SampleBlocks blocks = MakeSampleBlocks(width(), m_groupIndex);
    DrawBlock(painter, blocks.offset, height(), m_display.offsetColor);
    DrawBlock(painter, blocks.ascii, height(), m_display.asciiColor);
    for (std::size_t i = 0; i < blocks.groups.size(); ++i) {
        DrawBlock(painter, blocks.groups[i], height(),
                  i % 2 == 0 ? m_display.oddColor : m_display.evenColor);
    }
}

}  // namespace corvane
