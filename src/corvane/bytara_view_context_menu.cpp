// The hex view's context menu: the edit and search commands of the main
// menu, as the very same actions, so that texts, keys and enabled states
// are the menu's.

#include <QContextMenuEvent>
#include <QMenu>

#include "corvane/bytara_view.h"
#include "corvane/child_frame.h"
#include "corvane/command_ids.h"
#include "corvane/main_frame.h"
#include "ui/mnemonic_menu.h"

namespace corvane {
namespace {

// The items from top to bottom; 0 is a separator.
constexpr int kContextMenu[] = {
    ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, 0, ID_EDIT_SELECT_ALL,
    0,           ID_EDIT_FIND, ID_EDIT_GOTO,
};

// The document window that holds widget, or null.
CChildFrame* ChildWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* child = qobject_cast<CChildFrame*>(w)) return child;
    return nullptr;
}

}  // namespace

void CBytaraView::contextMenuEvent(QContextMenuEvent* event) {
    auto* frame = qobject_cast<CMainFrame*>(window());
    CChildFrame* child = ChildWindowOf(this);
    if (!frame || !child) {
        event->ignore();
        return;
    }
    // The commands go to the active window: the one the menu was asked for
    // in.
    if (frame->GetActiveChild() != child) frame->ActivateChild(child);
    setFocus(Qt::PopupFocusReason);
    frame->UpdateCommandStates();

    MnemonicMenu menu(this);
    menu.setObjectName(QStringLiteral("contextMenu"));
    for (const int id : kContextMenu) {
        if (id == 0)
            menu.addSeparator();
        else if (QAction* action = frame->GetCommandAction(id))
            menu.addAction(action);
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
