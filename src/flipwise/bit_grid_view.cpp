#include "flipwise/bit_grid_view.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/bit_grid.h"
#include "core/calculator.h"

namespace corvane {

CBitGridView::CBitGridView(QWidget* parent) : QWidget(parent) {
    setObjectName("bitGrid");
    // The keyboard stays with the keypad.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void CBitGridView::SetWord(std::uint64_t value, int bits) {
    if (!CCalculator::IsWordBits(bits)) bits = CCalculator::kDefaultWordBits;
    value &= CCalculator::MaskOf(bits);
    if (value == m_value && bits == m_bits) return;
    const bool reshaped = bits != m_bits;
    m_value = value;
    m_bits = bits;
    if (reshaped) updateGeometry();
    update();
}

int CBitGridView::CellWidth() const { return fontMetrics().horizontalAdvance('0') * 3 / 2 + 2; }

int CBitGridView::CellHeight() const { return fontMetrics().height() + 4; }

int CBitGridView::NibbleGap() const { return std::max(3, CellWidth() / 2); }

QFont CBitGridView::NumberFont() const {
    QFont f = font();
    f.setPixelSize(std::max(7, fontMetrics().height() * 2 / 3));
    return f;
}

int CBitGridView::RowHeight() const {
    return CellHeight() + QFontMetrics(NumberFont()).height() + 2;
}

QSize CBitGridView::sizeHint() const {
    const BitGridShape shape = BitGridShapeOf(m_bits);
    const int nibbles = shape.columns / kBitGridNibble;
    return {shape.columns * CellWidth() + (nibbles - 1) * NibbleGap() + 1,
            BitGridShapeOf(64).rows * RowHeight()};
}

QRect CBitGridView::CellRectAt(int row, int column) const {
    const int x = column * CellWidth() + column / kBitGridNibble * NibbleGap();
    return {x, row * RowHeight(), CellWidth(), CellHeight()};
}

QRect CBitGridView::CellRect(int bit) const {
    if (bit < 0 || bit >= m_bits) return {};
    const BitGridShape shape = BitGridShapeOf(m_bits);
    const int index = m_bits - 1 - bit;
    return CellRectAt(index / shape.columns, index % shape.columns);
}

int CBitGridView::BitAt(QPoint point) const {
    const BitGridShape shape = BitGridShapeOf(m_bits);
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            if (CellRectAt(row, column).contains(point)) return BitAtCell(m_bits, row, column);
        }
    }
    return -1;
}

void CBitGridView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont numberFont = NumberFont();
    const BitGridShape shape = BitGridShapeOf(m_bits);
    for (int row = 0; row < shape.rows; ++row) {
        for (int column = 0; column < shape.columns; ++column) {
            const QRect cell = CellRectAt(row, column);
            const bool set = (m_value >> BitAtCell(m_bits, row, column)) & 1;
            const QRect box = cell.adjusted(0, 0, -1, -1);
            p.fillRect(box, set ? QColor(0, 0, 128) : QColor(Qt::white));
            p.setPen(Qt::black);
            p.drawRect(box);
            p.setPen(set ? Qt::white : Qt::black);
            p.setFont(font());
            p.drawText(cell, Qt::AlignCenter, set ? "1" : "0");
            // Under the last cell of each nibble, the nibble's number.
            if (column % kBitGridNibble == kBitGridNibble - 1) {
                p.setFont(numberFont);
                p.setPen(Qt::black);
                const QRect label(cell.right() - 4 * CellWidth(), cell.bottom() + 1,
                                  4 * CellWidth(), RowHeight() - CellHeight());
                p.drawText(label, Qt::AlignRight | Qt::AlignTop,
                           QString::number(NibbleNumberAt(m_bits, row, column)));
            }
        }
    }
}

void CBitGridView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int bit = BitAt(event->position().toPoint());
    if (bit >= 0) emit bitClicked(bit);
    event->accept();
}

}  // namespace corvane
