#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace corvane {

// The Always On Top mode of a top-level window. Toggling keeps the window
// where it is and as large as it is, and keeps the check mark of the
// window's menu command in step.
class AlwaysOnTop : public QObject {
    Q_OBJECT
  public:
    // action, when given, is the checkable menu command that shows the mode.
    explicit AlwaysOnTop(QWidget* window, QAction* action = nullptr);

    bool IsOn() const { return on_; }
    void SetOn(bool on);
    void Toggle() { SetOn(!on_); }
    void SetAction(QAction* action);

  signals:
    void changed(bool on);

  private:
    QPointer<QWidget> window_;
    QPointer<QAction> action_;
    bool on_ = false;
};

// Puts a top-level window into the topmost group or takes it out, keeping its
// position and size. A shown window keeps running: its modal loop, if it has
// one, is not ended.
void SetStaysOnTop(QWidget* window, bool on);

}  // namespace corvane
