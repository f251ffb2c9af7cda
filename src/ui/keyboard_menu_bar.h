#pragma once

#include <QMenuBar>

namespace corvane {

// A menu bar that shows which title the keys are on. After Alt alone, or
// Esc out of a menu, the keys move between the titles (the arrows, Enter,
// the letters, Esc to leave), but most styles draw a title as chosen only
// while its menu is open; this bar draws the title the keys are on as
// chosen too.
class KeyboardMenuBar : public QMenuBar {
    Q_OBJECT
  public:
    using QMenuBar::QMenuBar;

  protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

}  // namespace corvane
