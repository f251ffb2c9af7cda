#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "core/profile.h"

class QWidget;

namespace corvane {

class AlwaysOnTop;

// Where a window of the given size opens when its place says (x, y): there,
// when a piece of it shows on one of the screens, else just inside the screen
// nearest to it (a window larger than that screen at its top left). With no
// screens, (x, y) kept far enough inside the coordinate range. Worked out in
// 64 bits, so any saved place, even one at the very end of the range, gives a
// point from which Qt's rectangles cannot overflow.
QPoint PlaceOnScreens(std::int64_t x, std::int64_t y, QSize size, const QList<QRect>& screens);

// Moves a top-level window that is not shown yet so that its frame's top
// left corner is at (x, y), or onto the nearest screen when there it would be
// off every screen (PlaceOnScreens, with the screens' available areas and the
// window with its frame, as far as that can be known before showing). The
// window takes its final size first: one resized after the window system has
// it opens with its inner area at (x, y) and comes back one frame higher every
// time. For every window that remembers its place.
void MoveWindowOnScreen(QWidget& window, std::int64_t x, std::int64_t y);

// The place of a companion window and its Always On Top state, kept as
// "X POS", "Y POS" and "ONTOP" in the window's section of the settings file.

// Reads them (defaultPos and off when missing) and applies them.
void RestoreWindowPlace(QWidget& window, AlwaysOnTop& onTop, const char* section,
                        QPoint defaultPos);

// The entries that keep them, for the window's one write of its settings.
std::vector<ProfileEntry> WindowPlaceEntries(const QWidget& window, const AlwaysOnTop& onTop,
                                             const char* section);

}  // namespace corvane
