#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace corvane {

// Makes the keys of a window's own commands (the actions added to the window
// with a shortcut) come first, before the widget that has the focus: Ctrl+A
// toggles Always On Top even while an entry field, which would select all
// with it, has the focus. One table per window; Install adds it once.
class AcceleratorTable : public QObject {
    Q_OBJECT
  public:
    static AcceleratorTable* Install(QWidget* window);

    // Whether the key is one of the window's enabled commands.
    bool Matches(const QKeyEvent& key) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit AcceleratorTable(QWidget* window);

    QPointer<QWidget> window_;
};

}  // namespace corvane
