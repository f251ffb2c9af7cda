#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace corvane {

// The window menu of the companion programs: "&Always On Top\tCtrl+A"
// (checked while the mode is on), a separator, "A&bout...", "&Help\tF1", a
// separator and "&Close\tAlt+F4". It opens on a right click on the window's
// background and on Shift+F10 or the Menu key; Ctrl+A and F1 work anywhere in
// the window, before the focused field sees them.
class WindowMenu : public QObject {
    Q_OBJECT
  public:
    struct Commands {
        std::function<void()> alwaysOnTop;
        std::function<void()> about;
        std::function<void()> help;
    };

    WindowMenu(QWidget* window, Commands commands);
    ~WindowMenu() override;

    QMenu* menu() const { return menu_; }
    QAction* alwaysOnTopAction() const { return onTop_; }
    QAction* aboutAction() const { return about_; }
    QAction* helpAction() const { return help_; }

    // Opens the menu at a screen position.
    void Popup(const QPoint& globalPos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    QMenu* menu_;
    QAction* onTop_;
    QAction* about_;
    QAction* help_;
};

}  // namespace corvane
