#pragma once

#include <QMenu>

namespace corvane {

// A menu in which a letter that several items underline moves the highlight
// from one of them to the next (from the last round to the first again),
// and Enter chooses the highlighted item; a submenu opens only then. A
// letter that one item alone underlines chooses it at once, as in any menu.
class MnemonicMenu : public QMenu {
    Q_OBJECT
  public:
    using QMenu::QMenu;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The items that underline the letter of event, in menu order; empty
    // for a key that is no letter for this menu.
    QList<QAction*> ItemsOfLetter(const QKeyEvent& event) const;
    // Whether the keys can put the highlight on the item.
    bool CanHighlight(const QAction& action) const;
    // Moves the highlight to target as the arrow keys move it, which opens
    // no submenu on the way.
    void HighlightByArrows(const QAction* target);
};

}  // namespace corvane
