// The hex view's context menu: the actions its window gives it, so that
// texts, keys and enabled states are the main menu's.

#include <QContextMenuEvent>
#include <QMenu>
#include <utility>

#include "corvane/view/bytara_view.h"
#include "ui/mnemonic_menu.h"

namespace corvane {

void CBytaraView::SetContextActions(ContextActions actions) {
    m_contextActions = std::move(actions);
}

void CBytaraView::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_contextActions) {
        event->ignore();
        return;
    }
    const QList<QAction*> actions = m_contextActions();
    setFocus(Qt::PopupFocusReason);

    MnemonicMenu menu(this);
    menu.setObjectName(QStringLiteral("contextMenu"));
    for (QAction* action : actions) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // From the keyboard the menu opens at the caret, below its row (at the
    // window's corner while the caret's row is not on the screen).
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QPoint below = caretHidden ? QPoint() : caretPoint + QPoint(0, m_layout.charHeight);
        at = viewport()->mapToGlobal(below);
    }
    menu.exec(at);
    event->accept();
}

}  // namespace corvane
