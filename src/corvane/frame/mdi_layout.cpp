#include "corvane/frame/mdi_layout.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

namespace corvane {
namespace {

// The windows to tile, the active one first, then the others from the top of
// the stack down; the minimised ones go to *icons.
QList<QMdiSubWindow*> TileOrder(QMdiArea* area, QList<QMdiSubWindow*>* icons) {
    QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    std::reverse(stack.begin(), stack.end());
    QMdiSubWindow* active = area->currentSubWindow();
    if (active && stack.removeOne(active)) stack.prepend(active);
    QList<QMdiSubWindow*> tiles;
    for (QMdiSubWindow* w : stack) {
        if (w->isHidden()) continue;
        if (w->isMinimized())
            icons->append(w);
        else
            tiles.append(w);
    }
    return tiles;
}

// The part of the area that tiles may cover: all of it, or all above the
// row of icons.
QRect TileRect(QMdiArea* area, const QList<QMdiSubWindow*>& icons) {
    QRect r = area->viewport()->rect();
    if (icons.isEmpty()) return r;
    ArrangeIcons(area);
    int top = r.bottom() + 1;
    for (QMdiSubWindow* w : icons) top = std::min(top, w->geometry().top());
    r.setBottom(std::max(r.top(), top - 1));
    return r;
}

void Tile(QMdiArea* area, const QList<QMdiSubWindow*>& tiles, const QList<QMdiSubWindow*>& icons,
          bool stacked) {
    if (tiles.isEmpty()) return;
    for (QMdiSubWindow* w : tiles)
        if (w->isMaximized()) w->showNormal();
    const QRect r = TileRect(area, icons);
    const int n = static_cast<int>(tiles.size());
    const int extent = stacked ? r.height() : r.width();
    for (int i = 0; i < n; ++i) {
        // Spread the pixels that do not divide evenly over the tiles, so
        // that together they cover the rectangle exactly.
        const int from = i * extent / n;
        const int to = (i + 1) * extent / n;
        if (stacked)
            tiles[i]->setGeometry(r.left(), r.top() + from, r.width(), to - from);
        else
            tiles[i]->setGeometry(r.left() + from, r.top(), to - from, r.height());
    }
}

void Tile(QMdiArea* area, bool stacked) {
    QList<QMdiSubWindow*> icons;
    const QList<QMdiSubWindow*> tiles = TileOrder(area, &icons);
    Tile(area, tiles, icons, stacked);
}

}  // namespace

QSize NewWindowSize(const QMdiArea* area) {
    // The area itself, not its viewport: that is laid out only once shown.
    const QSize whole = area->contentsRect().size();
    if (whole.width() < 200 || whole.height() < 150) return {};
    return whole * 3 / 4;
}

QPoint CascadePlace(const QMdiArea* area, const QMdiSubWindow* window, QSize size, int n) {
    const QSize whole = area->contentsRect().size();
    const int step =
        std::max(1, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    const int fits = std::max(1, std::min((whole.width() - size.width()) / step,
                                          (whole.height() - size.height()) / step) +
                                     1);
    const int at = (n % fits) * step;
    return {at, at};
}

void Cascade(QMdiArea* area) {
    // Back to front, so that the active window ends in front at the last place.
    QList<QMdiSubWindow*> windows;
    QMdiSubWindow* active = area->currentSubWindow();
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder))
        if (!w->isHidden() && !w->isMinimized() && w != active) windows << w;
    if (active && !active->isHidden() && !active->isMinimized()) windows << active;
    const QSize size = NewWindowSize(area);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        if (w->isMaximized()) w->showNormal();
        if (size.isValid()) w->resize(size);
        w->move(CascadePlace(area, w, w->size(), static_cast<int>(i)));
        w->raise();
    }
}

void TileHorizontally(QMdiArea* area) { Tile(area, true); }

void TileVertically(QMdiArea* area) { Tile(area, false); }

void PlaceSideBySide(QMdiArea* area, QMdiSubWindow* left, QMdiSubWindow* right) {
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* w : {left, right}) {
        if (w->isMinimized()) w->showNormal();
        w->raise();
    }
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden() && w->isMinimized()) icons.append(w);
    Tile(area, {left, right}, icons, false);
}

void ArrangeIcons(QMdiArea* area) {
    const QRect r = area->viewport()->rect();
    int x = r.left();
    int bottom = r.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isHidden() || !w->isMinimized()) continue;
        const QSize size = w->size();
        if (x > r.left() && x + size.width() > r.right() + 1) {
            bottom -= rowHeight;
            x = r.left();
            rowHeight = 0;
        }
        w->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

}  // namespace corvane
