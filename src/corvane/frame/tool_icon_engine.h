#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <utility>
#include <vector>

#include "corvane/commands/command_table.h"

namespace corvane {

// A tool-bar picture as an icon engine: drawn only when a size of it is
// first asked for, and then kept. A start draws nothing until the bar is
// painted, and the bar then draws each of its pictures once, at the size it
// shows; the greyed form of a disabled button is derived from it by the
// style, once too.
class CToolIconEngine : public QIconEngine {
  public:
    explicit CToolIconEngine(ToolPicture picture) : m_picture(picture) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override;
    QIconEngine* clone() const override { return new CToolIconEngine(*this); }

  private:
    QPixmap Draw(const QSize& size) const;

    ToolPicture m_picture;
    // What has been drawn, by size and mode.
    std::vector<std::pair<std::pair<QSize, QIcon::Mode>, QPixmap>> m_drawn;
};

}  // namespace corvane
