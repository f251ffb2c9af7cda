#pragma once

class QWidget;

namespace corvane {

// Moves a dialog so that its frame is centred on owner (a view, say, not
// only on its window), kept inside the available area of owner's screen.
// For a dialog that is being shown: its frame is known by then.
void CenterOnOwner(QWidget& dialog, const QWidget& owner);

}  // namespace corvane
