/*
 * Turns a drawing function into pixmaps on demand. paint asks pixmap for the exact size of its
 * rectangle; pixmap returns a kept one or makes it, by Draw for the normal and active modes and
 * through the style for the others.
 */
#include "corvane/frame/tool_icon_engine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace corvane {

// The state is not part of the key, so On and Off share a pixmap. A first request for Disabled
// calls back with Normal and so keeps two entries.
QPixmap CToolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const auto key = std::make_pair(size, mode);
    for (const auto& [drawn, pixmap] : m_drawn)
        if (drawn == key) return pixmap;
    QPixmap made;
    if (mode == QIcon::Normal || mode == QIcon::Active) {
        made = Draw(size);
    } else {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        made = QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, state),
                                                          &option);
    }
    m_drawn.push_back({key, made});
    return made;
}

void CToolIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                            QIcon::State state) {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

QList<QSize> CToolIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
}

QPixmap CToolIconEngine::Draw(const QSize& size) const {
    QPixmap pixmap(size);
    // A new pixmap's content is undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The pictures are drawn into 16 x 16.
    p.scale(size.width() / 16.0, size.height() / 16.0);
    m_picture(p);
    return pixmap;
}

}  // namespace corvane
