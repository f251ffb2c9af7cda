#include "flipwise/key_button.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace corvane {

CKeyButton::CKeyButton(int command, const QString& label, QWidget* parent)
    : QAbstractButton(parent), command_(command) {
    setText(label);
    setObjectName(QString::number(command));
    // The keyboard belongs to the window as a whole, so no key takes the focus.
    setFocusPolicy(Qt::NoFocus);
}

QSize CKeyButton::sizeHint() const { return {23, 15}; }

QColor CKeyButton::FaceColor() { return QColor(192, 192, 192); }

namespace {

// Edge widths follow the key's size so that a large key keeps the look of
// the small one.
int EdgeWidth(QSize size) { return std::max(1, std::min(size.width(), size.height()) / 12); }

}  // namespace

QRect CKeyButton::Face() const {
    const int t = EdgeWidth(size());
    return rect().adjusted(2 * t, 2 * t, -2 * t, -2 * t);
}

void CKeyButton::paintEvent(QPaintEvent*) {
    // The face stays raised while the key is held down: the display answers
    // the press, not the key.
    QPainter p(this);
    const QRect r = rect();
    const int t = EdgeWidth(r.size());

    p.fillRect(r, Qt::black);
    const QRect inner = r.adjusted(t, t, -t, -t);
    p.fillRect(inner, FaceColor());
    if (inner.width() > 2 * t && inner.height() > 2 * t) {
        // Light from the top left: white top and left, dark grey bottom and
        // right, inside the black outline that closes the shadow.
        const QColor dark(128, 128, 128);
        p.fillRect(QRect(inner.left(), inner.bottom() - t + 1, inner.width(), t), dark);
        p.fillRect(QRect(inner.right() - t + 1, inner.top(), t, inner.height()), dark);
        p.fillRect(QRect(inner.left(), inner.top(), inner.width() - t, t), Qt::white);
        p.fillRect(QRect(inner.left(), inner.top(), t, inner.height() - t), Qt::white);
    }

    // The label in the middle of the face, never over the edges.
    const QRect face = Face();
    p.setClipRect(face);
    p.setFont(font());
    p.setPen(Qt::black);
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(text());
    const int h = fm.height();
    const int x = face.left() + (face.width() - w + 1) / 2;
    const int y = face.top() + (face.height() - h + 1) / 2;
    p.drawText(QRect(x, y, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

void CKeyButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    emit doubleClicked();
}

}  // namespace corvane
