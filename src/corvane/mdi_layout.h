#pragma once

class QMdiArea;

namespace corvane {

// The Window menu's arrangements of the document windows. Hidden windows are
// left alone; a maximised window is shown normal before it is tiled.

// One above another, each the area's full width; the active window on top.
void TileHorizontally(QMdiArea* area);
// Side by side, each the area's full height; the active window on the left.
void TileVertically(QMdiArea* area);
// The minimised windows in a row along the bottom, left to right, starting a
// new row above when one is full.
void ArrangeIcons(QMdiArea* area);

}  // namespace corvane
