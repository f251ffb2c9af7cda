#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "core/byte_picture.h"

namespace corvane {

// A picture of a document drawn from a BytePicture: above, the entropy of
// each block over the document's length (0 to 8 bits a byte); below, how
// often each byte value occurs (of the file or of the selection). A click
// on the entropy plot asks to go to the start of the block under it.
class CBytePictureView : public QWidget {
    Q_OBJECT
  public:
    explicit CBytePictureView(QWidget* parent = nullptr);

    // entropy gives the plot, histogram the bars; nothing shows an empty
    // picture.
    void SetPicture(std::optional<BytePicture> entropy, std::optional<ByteCounts> histogram);
    const std::optional<BytePicture>& Picture() const { return m_picture; }
    const std::optional<ByteCounts>& Histogram() const { return m_histogram; }
    // The rectangle the entropy plot is drawn in.
    QRect PlotRect() const;
    // The offset a click at x in the plot stands for; nothing outside it.
    std::optional<std::int64_t> OffsetAt(int x) const;

    QSize sizeHint() const override { return {640, 360}; }

  signals:
    void offsetClicked(std::int64_t offset);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRect HistogramRect() const;

    std::optional<BytePicture> m_picture;
    std::optional<ByteCounts> m_histogram;
};

}  // namespace corvane
