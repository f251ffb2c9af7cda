#include "ui/always_on_top.h"

#include <QAction>
#include <QWidget>
#include <QWindow>

namespace corvane {

AlwaysOnTop::AlwaysOnTop(QWidget* window, QAction* action)
    : QObject(window), window_(window), action_(action) {
    on_ = window && window->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    SetAction(action);
}

void AlwaysOnTop::SetAction(QAction* action) {
    action_ = action;
    if (!action_) return;
    action_->setCheckable(true);
    action_->setChecked(on_);
}

void AlwaysOnTop::SetOn(bool on) {
    if (window_) SetStaysOnTop(window_, on);
    const bool was = on_;
    on_ = on;
    // The action toggles its own check when triggered; set it to what the
    // window really is either way.
    if (action_) action_->setChecked(on_);
    if (was != on_) emit changed(on_);
}

void SetStaysOnTop(QWidget* window, bool on) {
    if (!window) return;
    QWidget* w = window->window();
    const Qt::WindowFlags flags = w->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == w->windowFlags()) return;

    QWindow* handle = w->windowHandle();
    if (handle && w->isVisible()) {
        // setWindowFlags would hide the window and make it anew, which also
        // ends a dialog's modal loop; tell the window system instead.
        w->overrideWindowFlags(flags);
        handle->setFlags(flags);
        w->show();
        w->raise();
        return;
    }
    const QPoint pos = w->pos();
    const QSize size = w->size();
    const bool moved = w->testAttribute(Qt::WA_Moved);
    const bool resized = w->testAttribute(Qt::WA_Resized);
    w->setWindowFlags(flags);
    if (moved) w->move(pos);
    if (resized) w->resize(size);
}

}  // namespace corvane
