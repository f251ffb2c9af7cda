#include "ui/mnemonic_menu.h"

#include <QKeyEvent>
#include <QStyle>

namespace corvane {

QList<QAction*> MnemonicMenu::ItemsOfLetter(const QKeyEvent& event) const {
    QList<QAction*> items;
    // The menu's own rule for which keys are letters of its items.
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods != Qt::NoModifier && mods != Qt::AltModifier && mods != Qt::ShiftModifier)
        return items;
    if (event.text().size() != 1) return items;
    const char16_t letter = event.text().at(0).toUpper().unicode();
    for (QAction* action : actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (!mnemonic.isEmpty() && (mnemonic[0].toCombined() & 0xffff) == letter) items << action;
    }
    return items;
}

bool MnemonicMenu::CanHighlight(const QAction& action) const {
    return action.isEnabled() ||
           style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this) != 0;
}

void MnemonicMenu::HighlightByArrows(const QAction* target) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Once round the menu at most.
    for (qsizetype step = 0; step < actions().size() && activeAction() != target; ++step)
        QMenu::keyPressEvent(&down);
}

void MnemonicMenu::keyPressEvent(QKeyEvent* event) {
    const QList<QAction*> items = ItemsOfLetter(*event);
    if (items.size() < 2) {
        QMenu::keyPressEvent(event);
        return;
    }
    // Qt's menu would open the submenu of the first such item at once, and
    // the letter would never reach the others.
    const qsizetype current = items.indexOf(activeAction());
    for (qsizetype i = 1; i <= items.size(); ++i) {
        const QAction* next = items[(current + i) % items.size()];
        if (!CanHighlight(*next)) continue;
        HighlightByArrows(next);
        break;
    }
    event->accept();
}

}  // namespace corvane
