#include "flipwise/base_indicator.h"

#include <QPainter>

#include "flipwise/key_button.h"

namespace corvane {

CBaseIndicator::CBaseIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName("501");
    setFocusPolicy(Qt::NoFocus);
}

void CBaseIndicator::SetBase(int base) {
    if (base == base_) return;
    base_ = base;
    update();
}

QString CBaseIndicator::Text() const { return base_ == 10 ? "DEC" : "HEX"; }

void CBaseIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), CKeyButton::FaceColor());
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(5, height()));
    p.setFont(f);
    p.setPen(Qt::black);
    // The letters sit at the top left, as wide as they come out; the plate
    // around them stays plain.
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text());
}

}  // namespace corvane
