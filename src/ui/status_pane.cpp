#include "ui/status_pane.h"

#include <QFontMetrics>
#include <algorithm>

namespace corvane {

CStatusPane::CStatusPane(const QString& sizingText, QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(2, 0, 2, 0);
    m_baseWidth = WidthFor(sizingText);
    setFixedWidth(m_baseWidth);
}

void CStatusPane::SetText(const QString& text) {
    setFixedWidth(std::max(m_baseWidth, WidthFor(text)));
    setText(text);
}

int CStatusPane::WidthFor(const QString& text) const {
    // The text, the frame on both sides, the margins and a little room.
    return QFontMetrics(font()).horizontalAdvance(text) + 2 * frameWidth() + 4 + 2 * margin() + 4;
}

}  // namespace corvane
