/*
 * Places a dialog's frame over the middle of another widget, then pushes it back inside that
 * widget's screen.
 */
#include "ui/center_on_owner.h"

#include <QScreen>
#include <QWidget>

namespace corvane {

void CenterOnOwner(QWidget& dialog, const QWidget& owner) {
    const QPoint centre = owner.mapToGlobal(owner.rect().center());
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(centre);
    if (const QScreen* screen = owner.screen()) {
        const QRect avail = screen->availableGeometry();
        if (frame.right() > avail.right()) frame.moveRight(avail.right());
        if (frame.bottom() > avail.bottom()) frame.moveBottom(avail.bottom());
        // Left and top come last, so a dialog larger than the screen keeps its top left corner in
        // view.
        if (frame.left() < avail.left()) frame.moveLeft(avail.left());
        if (frame.top() < avail.top()) frame.moveTop(avail.top());
    }
    dialog.move(frame.topLeft());
}

}  // namespace corvane
