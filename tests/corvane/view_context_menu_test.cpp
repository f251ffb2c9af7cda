/*
 * Opens a byte view's context menu through a real context menu event and checks its items, their
 * states, its place on screen and the window its commands act on. WithContextMenu queues a
 * callback and then sends the event; the callback finds the open popup and hands it to the test's
 * lambda, which reads it with Items or clicks an entry with Choose. What the lambda captured is
 * compared once the menu has closed. The application clipboard outlives a test, so init empties it
 * first.
 */
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "corvane/commands/command_ids.h"
#include "corvane/commands/edit_commands.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// Asks the view for its context menu, as the right button or the menu key
// does, and runs act on the menu once it is open; a menu that act leaves
// open is closed. Returns where the menu opened, or (-1, -1) when none did.
QPoint WithContextMenu(CBytaraView* view, QContextMenuEvent::Reason reason, QPoint at,
                       const std::function<void(QMenu*)>& act) {
    // Shared with the callback, so the point still exists if the callback runs after this function
    // has returned, as it does when no menu opens.
    auto opened = std::make_shared<QPoint>(-1, -1);
    // Queued before the event is sent: the menu has to run its own event loop inside sendEvent,
    // and this callback is what that loop picks up. Sent first, the event would leave nobody to
    // act on the menu or close it.
    QTimer::singleShot(0, [act, opened] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        *opened = menu->pos();
        // The position is taken before this call, since act may close the menu.
        act(menu);
        // Clicking an item has closed the menu already; otherwise closing it here ends the menu's
        // loop and lets sendEvent return.
        if (menu->isVisible()) menu->close();
    });
    QContextMenuEvent event(reason, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    return *opened;
}

// The items as texts, "-" for a separator, with "(off)" after a disabled
// one.
QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + (a->isEnabled() ? "" : "(off)"));
    return items;
}

// Clicks an item of an open menu.
void Choose(QMenu* menu, int id) {
    for (QAction* a : menu->actions()) {
        // A separator without data also reads as 0 through toInt, so it is ruled out explicitly.
        if (a->data().toInt() == id && !a->isSeparator()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    }
    // QFAIL returns from this helper only: the test is marked as failed but goes on, and
    // WithContextMenu closes the menu left open.
    QFAIL("no such item");
}

}  // namespace

class ViewContextMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void theMenuHoldsTheMenuBarsEditAndSearchCommands() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abcdef"));
        QVERIFY(view);
        QStringList items;
        // These pointers are compared after the menu has closed, so the actions must outlive it.
        QList<QAction*> actions;
        const QPoint opened =
            WithContextMenu(view, QContextMenuEvent::Mouse, QPoint(5, 5), [&](QMenu* menu) {
                items = Items(menu);
                actions = menu->actions();
            });
        QVERIFY(opened.x() >= 0);
        // Nothing selected, nothing copied.
        QCOMPARE(items, (QStringList{"Cu&t(off)", "&Copy(off)", "&Paste(off)", "&Delete", "-",
                                     "&Select All", "-", "&Find...", "&Goto...", "-",
                                     "Open in &Radixer", "Open in Flip&wise"}));
        // The menu bar's own actions, keys and all.
        QCOMPARE(actions[0], ed.Frame().GetCommandAction(ID_EDIT_CUT));
        // Separators count in the index: Find is 7 and Goto 8, after separators at 4 and 6.
        QCOMPARE(actions[8], ed.Frame().GetCommandAction(ID_EDIT_GOTO));
        QCOMPARE(actions[2]->shortcut(), QKeySequence("Ctrl+V"));

        view->SetSelection({1, 2});
        // The items are read before the click, so Paste is still off here although Copy is chosen
        // next.
        WithContextMenu(view, QContextMenuEvent::Mouse, QPoint(5, 5), [&](QMenu* menu) {
            items = Items(menu);
            Choose(menu, ID_EDIT_COPY);
        });
        QCOMPARE(items.mid(0, 3), (QStringList{"Cu&t", "&Copy", "&Paste(off)"}));
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("62 63"));

        // Select All, then Paste over everything from the menu.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        WithContextMenu(view, QContextMenuEvent::Mouse, QPoint(5, 5),
                        [](QMenu* menu) { Choose(menu, ID_EDIT_SELECT_ALL); });
        QCOMPARE(view->SelLength(), 6);
        WithContextMenu(view, QContextMenuEvent::Mouse, QPoint(5, 5), [&](QMenu* menu) {
            items = Items(menu);
            Choose(menu, ID_EDIT_PASTE);
        });
        QCOMPARE(items[2], QString("&Paste"));
        // The two copied bytes replaced all six.
        QCOMPARE(ed.Bytes(), QByteArray("bc"));
    }

    void theMenuActsOnTheWindowItWasOpenedIn() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(QByteArray("abcdef"));
        QVERIFY(first);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        ed.Frame().GetCommandAction(ID_WINDOW_NEW)->trigger();
        CBytaraView* second = ed.Frame().GetActiveView();
        QVERIFY(second && second != first);
        ed.Frame().GetCommandAction(ID_WINDOW_TILE_HORZ)->trigger();
        // The two selections tell the windows apart: deleting in the first leaves "cdef", while
        // deleting in the second would leave "abcdf".
        first->SetSelection({0, 2});
        second->SetSelection({4, 1});
        QString cut;
        WithContextMenu(first, QContextMenuEvent::Mouse, QPoint(5, 5), [&](QMenu* menu) {
            cut = Items(menu)[0];
            Choose(menu, ID_EDIT_DELETE);
        });
        QCOMPARE(cut, QString("Cu&t"));  // the states of the first window
        QCOMPARE(ed.Frame().GetActiveView(), first);
        QCOMPARE(ed.Bytes(), QByteArray("cdef"));
    }

    void theMenuKeyOpensItAtTheCaret() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);
        view->MoveCaretTo(37, Column::Hex);
        const QPoint caret = view->PosToPoint(37, Column::Hex);
        // The event carries an empty point, so the expected place, one character height below the
        // caret's top, can come only from the caret.
        const QPoint opened =
            WithContextMenu(view, QContextMenuEvent::Keyboard, QPoint(), [](QMenu*) {});
        QCOMPARE(opened, view->viewport()->mapToGlobal(caret + QPoint(0, view->CharHeight())));
    }
};

QTEST_MAIN(ViewContextMenuTest)
#include "view_context_menu_test.moc"
