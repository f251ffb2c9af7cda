#pragma once

#include <QString>

class QWidget;

namespace corvane {

// The width that the window manager's title bar needs to show a window's
// caption whole: the caption in bold, as title bars mostly draw it, a
// quarter wider for a larger title font, and room for three buttons of the
// bar's height on each side, so that a centred caption clears the icon and
// the buttons too. A box is made at least this wide.
int TitleBarWidth(const QWidget& window, const QString& caption);

}  // namespace corvane
