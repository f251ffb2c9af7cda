#pragma once

#include <QPoint>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;

namespace corvane {

// The Window menu's arrangements of the document windows. Hidden windows are
// left alone; a maximised window is shown normal before it is tiled.

// The size a new document window gets: three quarters of the area each way.
// Empty when the area is too small for a cascade; windows then keep their own.
QSize NewWindowSize(const QMdiArea* area);
// Where the window that is number n (from 0) in a cascade of windows of that
// size goes: one title bar further down and right than the one before,
// starting again at the corner before one would stick out.
QPoint CascadePlace(const QMdiArea* area, const QMdiSubWindow* window, QSize size, int n);

// The windows in a cascade from the top left corner, each the size a new
// window gets, in their order front to back, the active one in front.
void Cascade(QMdiArea* area);
// One above another, each the area's full width; the active window on top.
void TileHorizontally(QMdiArea* area);
// Side by side, each the area's full height; the active window on the left.
void TileVertically(QMdiArea* area);
// The two windows side by side over the whole area (above the row of icons),
// in front of the others: left and right, each half the width.
void PlaceSideBySide(QMdiArea* area, QMdiSubWindow* left, QMdiSubWindow* right);
// The minimised windows in a row along the bottom, left to right, starting a
// new row above when one is full.
void ArrangeIcons(QMdiArea* area);

}  // namespace corvane
