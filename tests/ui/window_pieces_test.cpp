/*
 * Checks a status pane, an always-on-top switch and a window menu on live widgets. MenuWindow
 * joins the last two: a menu command runs a callback that counts the call and toggles the switch,
 * which sets the check mark on the menu's own action. Tests that send it keys or clicks call Show
 * first, so that the window is active and the field has the focus. Menus open and close through
 * the event loop, so the tests wait for both.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/always_on_top.h"
#include "ui/status_pane.h"
#include "ui/window_menu.h"

using namespace corvane;

namespace {

// Where widget and native window differ, the result is the native window's flag: on in the widget
// but off in the window gives false. Before there is a native window the widget's flag stands
// alone.
bool OnTopFlag(QWidget* w) {
    const bool widget = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // What the window system was told must agree with the widget.
    if (w->windowHandle() &&
        w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) != widget)
        return !widget;
    return widget;
}

// A companion-like window: an entry field with the focus and the window
// menu wired to counters and to a real Always On Top.
struct MenuWindow {
    // Declared before field, whose initializer makes it the parent; the window therefore deletes
    // the field.
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    int onTopCalls = 0, aboutCalls = 0, helpCalls = 0;
    WindowMenu* menu;
    AlwaysOnTop* onTop;

    MenuWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        // The stretch leaves bare background under the field, which the right-click test needs.
        layout->addStretch();
        window.resize(240, 160);
        // The switch needs the menu's action, so the menu is made first. The callback reads onTop
        // only when the command runs, by which time it is set.
        menu = new WindowMenu(&window, {[this] {
                                            ++onTopCalls;
                                            onTop->Toggle();
                                        },
                                        [this] { ++aboutCalls; }, [this] { ++helpCalls; }});
        onTop = new AlwaysOnTop(&window, menu->alwaysOnTopAction());
        field->setText(QStringLiteral("1234"));
    }
    bool Show() {
        window.show();
        field->setFocus();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

}  // namespace

class WindowPiecesTest : public QObject {
    Q_OBJECT
  private slots:
    // A size of a gigabyte or more has a digit more than the pane's sizing
    // text; the pane widens for it and comes back to its own width after.
    void aStatusPaneFitsEveryTextWhole() {
        QStatusBar bar;
        auto* pane = new CStatusPane("000000000 bytes", &bar);
        bar.addPermanentWidget(pane);
        bar.resize(900, 30);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Taken once the bar is shown, so that the layout has given the pane its width.
        const int own = pane->width();
        // The long texts have 16 characters against 15 in the sizing text. The short ones come
        // last, so that the final check sees the pane narrow again.
        for (const QString text : {"1073741824 bytes", "2147483647 bytes", "0 bytes", ""}) {
            pane->SetText(text);
            QCOMPARE(pane->text(), text);
            QVERIFY(pane->width() >= own);
            // The inner width is compared, as the frame around it shows no text.
            QVERIFY2(pane->contentsRect().width() >= pane->fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
        }
        QCOMPARE(pane->width(), own);
    }

    void alwaysOnTopKeepsPlaceSizeAndCheckMark() {
        QWidget w;
        w.setGeometry(120, 130, 220, 90);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Read after the window is up, since the window system may have placed it elsewhere than
        // asked.
        const QPoint pos = w.pos();
        const QSize size = w.size();
        QAction action(QStringLiteral("&Always On Top\tCtrl+A"));
        AlwaysOnTop onTop(&w, &action);
        QVERIFY(action.isCheckable());
        QVERIFY(!action.isChecked());

        for (bool expected : {true, false, true}) {
            onTop.Toggle();
            QCOMPARE(onTop.IsOn(), expected);
            QCOMPARE(OnTopFlag(&w), expected);
            QCOMPARE(action.isChecked(), expected);
            // QWidget hides a window when its flags are changed, so it has to be shown again on
            // each toggle.
            QVERIFY(w.isVisible());
            QCOMPARE(w.pos(), pos);
            QCOMPARE(w.size(), size);
        }
    }

    void alwaysOnTopBeforeTheWindowShows() {
        // The programs apply the stored mode while opening, before showing.
        QWidget w;
        w.move(200, 300);
        // No action is given here: the switch also works without a check mark to keep.
        AlwaysOnTop onTop(&w);
        onTop.SetOn(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(OnTopFlag(&w));
        QCOMPARE(w.pos(), QPoint(200, 300));
    }

    void togglingAModalDialogKeepsItRunning() {
        // The companion windows are dialogs run modally: the toggle must not
        // end their loop (which would end the program).
        QDialog dlg;
        dlg.resize(200, 80);
        AlwaysOnTop onTop(&dlg);
        bool visibleAfterToggle = false;
        // The first timer fires inside the loop of exec. The second lets that loop turn once more
        // after the toggle, so that a loop ended by it would show.
        QTimer::singleShot(0, &dlg, [&] {
            onTop.Toggle();
            QTimer::singleShot(0, &dlg, [&] {
                visibleAfterToggle = dlg.isVisible();
                dlg.accept();
            });
        });
        // A dialog that was merely hidden would return Rejected, so this result means that accept
        // was reached.
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QVERIFY(visibleAfterToggle);
        QVERIFY(OnTopFlag(&dlg));
    }

    void windowMenuHoldsTheCommandsInOrder() {
        MenuWindow mw;
        QStringList texts;
        // Separators are listed as dashes, so that their places are compared too.
        for (const QAction* a : mw.menu->menu()->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{"&Always On Top\tCtrl+A", "-", "A&bout...", "&Help\tF1", "-",
                                     "&Close\tAlt+F4"}));
        QVERIFY(mw.menu->alwaysOnTopAction()->isCheckable());
        QCOMPARE(mw.menu->alwaysOnTopAction()->objectName(), QStringLiteral("57344"));
        QCOMPARE(mw.menu->aboutAction()->objectName(), QStringLiteral("57345"));
        QCOMPARE(mw.menu->helpAction()->objectName(), QStringLiteral("57346"));
    }

    void windowKeysComeBeforeTheFocusedField() {
        MenuWindow mw;
        QVERIFY(mw.Show());
        // Without the focus in the field the keys below would prove nothing about who gets them
        // first.
        QCOMPARE(QApplication::focusWidget(), mw.field);

        // Ctrl+A would select all in the field; it toggles the mode instead.
        QTest::keyClick(mw.field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(mw.onTopCalls, 1);
        // An empty selection shows that the field did not get the key as well.
        QVERIFY(mw.field->selectedText().isEmpty());
        QVERIFY(OnTopFlag(&mw.window));
        QVERIFY(mw.menu->alwaysOnTopAction()->isChecked());

        QTest::keyClick(mw.field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(mw.onTopCalls, 2);
        QVERIFY(!OnTopFlag(&mw.window));
        QVERIFY(!mw.menu->alwaysOnTopAction()->isChecked());

        QTest::keyClick(mw.field, Qt::Key_F1);
        QCOMPARE(mw.helpCalls, 1);
        QCOMPARE(mw.aboutCalls, 0);
        // Ordinary typing still reaches the field.
        QTest::keyClicks(mw.field, QStringLiteral("5"));
        // The cursor stands at the end after setText, so the 5 is appended. Had Ctrl+A selected
        // the text, the 5 would have replaced it.
        QCOMPARE(mw.field->text(), QStringLiteral("12345"));
    }

    void menuOpensFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void menuOpensFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MenuWindow mw;
        QVERIFY(mw.Show());
        QMenu* menu = mw.menu->menu();
        QTest::keyClick(mw.field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(menu->isVisible());
        // Its mnemonic picks About.
        QTest::keyClick(menu, Qt::Key_B);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(mw.aboutCalls, 1);
        // The letter B must reach About alone and leave the mode as it was.
        QCOMPARE(mw.onTopCalls, 0);
    }

    void rightClickOnTheBackgroundOpensTheMenu() {
        MenuWindow mw;
        QVERIFY(mw.Show());
        QMenu* menu = mw.menu->menu();
        // In a window of 240 by 160 this is the point (120, 150).
        const QPoint background(mw.window.width() / 2, mw.window.height() - 10);
        // The click must miss the field, which would open an editing menu of its own.
        QVERIFY(mw.window.childAt(background) == nullptr);
        // Sent to the native window, because Qt makes a context menu event from a click there, not
        // from one handed straight to a widget.
        QTest::mouseClick(mw.window.windowHandle(), Qt::RightButton, {}, background);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), mw.window.mapToGlobal(background));
        // A is the underlined letter of Always On Top.
        QTest::keyClick(menu, Qt::Key_A);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(mw.onTopCalls, 1);
        QVERIFY(mw.menu->alwaysOnTopAction()->isChecked());
    }

    void closeFromTheMenuClosesTheWindow() {
        MenuWindow mw;
        QVERIFY(mw.Show());
        QTest::keyClick(mw.field, Qt::Key_F10, Qt::ShiftModifier);
        // The menu has to be open before it can take the letter C for Close.
        QTRY_VERIFY(mw.menu->menu()->isVisible());
        QTest::keyClick(mw.menu->menu(), Qt::Key_C);
        QTRY_VERIFY(!mw.window.isVisible());
    }
};

QTEST_MAIN(WindowPiecesTest)
#include "window_pieces_test.moc"
