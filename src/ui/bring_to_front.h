#pragma once

class QWidget;

namespace corvane {

// Restores a top-level window when minimised, shows, raises and activates it.
void BringToFront(QWidget* window);

// Brings a top-level window to the front, and does the same for a modal box open over it (its
// About box, for example), which must stay in front of it.
void ActivateWindow(QWidget* window);

}  // namespace corvane
