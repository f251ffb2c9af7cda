#include "ui/bring_to_front.h"

#include <QApplication>
#include <QWidget>

namespace corvane {

void BringToFront(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void ActivateWindow(QWidget* window) {
    if (!window) return;
    QWidget* top = window->window();
    BringToFront(top);

    // The running program's only windows are its own, so an open modal box
    // is the pop-up of this window; it goes in front of it.
    QWidget* popup = QApplication::activeModalWidget();
    if (popup && popup != top) BringToFront(popup);
}

}  // namespace corvane
