/*
 * Estimates the width from the window's own font and style, so no frame need exist yet.
 */
#include "ui/title_bar_width.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace corvane {

int TitleBarWidth(const QWidget& window, const QString& caption) {
    QFont bold = window.font();
    bold.setBold(true);
    const int button = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    // A caption of 200 pixels and a bar of 24 give 250 + 144 = 394.
    return QFontMetrics(bold).horizontalAdvance(caption) * 5 / 4 + 6 * button;
}

}  // namespace corvane
