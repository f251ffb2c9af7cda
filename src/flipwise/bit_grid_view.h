#pragma once

#include <QWidget>
#include <cstdint>

namespace corvane {

// The calculator's word as a grid of bits: a cell per bit, the top bit at the
// top left, in rows of 16 grouped by nibbles, each nibble numbered below with
// its lowest bit. A click on a cell asks for that bit to be flipped.
class CBitGridView : public QWidget {
    Q_OBJECT
  public:
    explicit CBitGridView(QWidget* parent = nullptr);

    void SetWord(std::uint64_t value, int bits);
    std::uint64_t value() const { return m_value; }
    int bits() const { return m_bits; }

    // Where the cell of a bit is drawn; empty for a bit outside the word.
    QRect CellRect(int bit) const;
    // The bit whose cell holds the point, or -1.
    int BitAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    void bitClicked(int bit);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    // Cells and gaps in pixels, from the font.
    int CellWidth() const;
    int CellHeight() const;
    int NibbleGap() const;
    int RowHeight() const;  // a row of cells and its numbers under it
    QRect CellRectAt(int row, int column) const;
    QFont NumberFont() const;

    std::uint64_t m_value = 0;
    int m_bits = 32;
};

}  // namespace corvane
