/*
 * Draws two plots, one above the other, from data that SetPicture stores, and turns a left click
 * in the upper one into a file offset. Painting and hit testing both take their geometry from
 * PlotRect, so the two follow a resize together. Either plot can lack data on its own: its frame
 * and label are still drawn, without bars.
 */
#include "corvane/panels/byte_picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace corvane {
namespace {

constexpr int kMargin = 8;
constexpr int kLabelHeight = 16;

}  // namespace

CBytePictureView::CBytePictureView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bytePictureView"));
    setMinimumSize(320, 200);
    setCursor(Qt::PointingHandCursor);
}

void CBytePictureView::SetPicture(std::optional<BytePicture> entropy,
                                  std::optional<ByteCounts> histogram) {
    m_picture = std::move(entropy);
    m_histogram = histogram;
    update();
}

QRect CBytePictureView::PlotRect() const {
    // Each half keeps a margin at both ends and a strip for its label: in a widget 200 high the
    // plot starts at y 24 and is 100 - 16 - 16 = 68 high.
    const int half = height() / 2;
    return QRect(kMargin, kMargin + kLabelHeight, width() - 2 * kMargin,
                 half - 2 * kMargin - kLabelHeight);
}

QRect CBytePictureView::HistogramRect() const {
    const int half = height() / 2;
    // Taking height() - half rather than half gives the spare pixel of an odd height to the lower
    // plot.
    return QRect(kMargin, half + kMargin + kLabelHeight, width() - 2 * kMargin,
                 height() - half - 2 * kMargin - kLabelHeight);
}

std::optional<std::int64_t> CBytePictureView::OffsetAt(int x) const {
    const QRect plot = PlotRect();
    if (!m_picture || m_picture->entropy.empty() || x < plot.left() || x > plot.right())
        return std::nullopt;
    const auto blocks = static_cast<std::int64_t>(m_picture->entropy.size());
    // Multiplying before dividing, in 64 bits, keeps the fraction: with 3 blocks on a plot 304
    // wide, a click 151 pixels in gives 453 / 304, block 1.
    const std::int64_t block =
        std::min(blocks - 1, static_cast<std::int64_t>(x - plot.left()) * blocks / plot.width());
    return m_picture->offset + block * m_picture->blockSize;
}

void CBytePictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().text().color());
    const QRect plot = PlotRect(), bars = HistogramRect();
    painter.drawText(kMargin, kMargin + kLabelHeight - 4,
                     QStringLiteral("Entropy (0 to 8 bits a byte) over the file"));
    painter.drawText(kMargin, bars.top() - 4, QStringLiteral("Byte values 00 to FF"));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, hence the
    // -1 to stay inside it.
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    painter.drawRect(bars.adjusted(0, 0, -1, -1));
    if (m_picture && !m_picture->entropy.empty()) {
        const std::vector<double>& entropy = m_picture->entropy;
        const double step = static_cast<double>(plot.width()) / static_cast<double>(entropy.size());
        for (std::size_t i = 0; i < entropy.size(); ++i) {
            const int h = static_cast<int>(entropy[i] / 8.0 * (plot.height() - 2));
            // Both edges come from the index, so rounding errors do not add up and neighbouring
            // bars meet. With more blocks than pixels a bar is still one pixel wide, and later
            // blocks paint over earlier ones.
            const int x0 = plot.left() + static_cast<int>(static_cast<double>(i) * step);
            const int x1 = plot.left() + static_cast<int>(static_cast<double>(i + 1) * step);
            // Blue for little information (zeros, padding), red for much
            // (compressed or encrypted data).
            const int red = static_cast<int>(entropy[i] / 8.0 * 255.0);
            painter.fillRect(QRect(x0, plot.bottom() - h, std::max(1, x1 - x0), h),
                             QColor(red, 64, 255 - red));
        }
    }
    if (m_histogram) {
        const std::uint64_t most = *std::max_element(m_histogram->begin(), m_histogram->end());
        // A histogram of zeros only would divide by zero below.
        if (most > 0) {
            const double step = static_cast<double>(bars.width()) / 256.0;
            for (int v = 0; v < 256; ++v) {
                const double share =
                    static_cast<double>((*m_histogram)[static_cast<std::size_t>(v)]) /
                    static_cast<double>(most);
                const int h = static_cast<int>(share * (bars.height() - 2));
                const int x0 = bars.left() + static_cast<int>(v * step);
                const int x1 = bars.left() + static_cast<int>((v + 1) * step);
                painter.fillRect(QRect(x0, bars.bottom() - h, std::max(1, x1 - x0), h),
                                 palette().highlight());
            }
        }
    }
}

void CBytePictureView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // OffsetAt checks x alone, so the vertical test is made here.
    if (event->button() == Qt::LeftButton && PlotRect().contains(at)) {
        if (const std::optional<std::int64_t> offset = OffsetAt(at.x()))
            emit offsetClicked(*offset);
    }
    QWidget::mousePressEvent(event);
}

}  // namespace corvane
