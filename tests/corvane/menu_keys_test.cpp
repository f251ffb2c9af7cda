#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// The open menu that has the keys; null when none is open.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Opens a title of the menu bar with Alt and its letter, from the focus.
bool OpenWithAlt(Qt::Key letter) {
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
    return QTest::qWaitFor([] { return OpenMenu() != nullptr; });
}

// Presses the keys, one after the other, on whatever has the keys then: the
// open menu, else the focus.
void Press(const QList<QKeyCombination>& keys) {
    for (const QKeyCombination key : keys) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
}

QAction* TitleOf(QMenuBar* bar, const QString& title) {
    for (QAction* a : bar->actions())
        if (a->text() == title) return a;
    return nullptr;
}

// Whether the bar draws the title in the highlight's colour, as the title
// of an open menu is drawn.
bool DrawnChosen(QMenuBar* bar, QAction* title) {
    const QImage image = bar->grab(bar->actionGeometry(title)).toImage();
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == highlight) ++pixels;
    return pixels > image.width() * image.height() / 4;
}

}  // namespace

class MenuKeysTest : public QObject {
    Q_OBJECT
  private slots:
    // An underlined letter that one item alone has chooses it at once; one
    // that several items share moves between them, and Enter chooses.
    void lettersReachEveryItemOfAMenu_data() {
        QTest::addColumn<Qt::Key>("title");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QString>("dialog");
        const QKeyCombination r(Qt::Key_R), d(Qt::Key_D), c(Qt::Key_C), g(Qt::Key_G),
            enter(Qt::Key_Return);
        QTest::newRow("Edit, Replace") << Qt::Key_E << QList{r} << "111";
        QTest::newRow("Options, General") << Qt::Key_O << QList{g} << "122";
        QTest::newRow("Options, Display") << Qt::Key_O << QList{d, d, enter} << "108";
        QTest::newRow("Options, Display, with Shift")
            << Qt::Key_O << QList{d, QKeyCombination(Qt::SHIFT, Qt::Key_D), enter} << "108";
        QTest::newRow("Tools, Compare") << Qt::Key_T << QList{c, c, enter} << "112";
        QTest::newRow("File, Print Setup") << Qt::Key_F << QList{r, r, enter} << "Page Setup";
    }

    void lettersReachEveryItemOfAMenu() {
        QFETCH(Qt::Key, title);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QString, dialog);
        ViewFixture ed;
        QVERIFY(ed.OpenView("ABCD"));
        QVERIFY(OpenWithAlt(title));
        Press(keys);
        QCOMPARE(ed.desk.modals.size(), 1u);
        // The dialogs by number; the printer's own by its caption.
        QVERIFY2(ed.desk.modals[0].name == dialog || ed.desk.modals[0].caption == dialog,
                 qPrintable(ed.desk.modals[0].name + " " + ed.desk.modals[0].caption));
        QVERIFY(!OpenMenu());
    }

    void aSharedLetterOpensNoSubmenuOnTheWay() {
        ViewFixture ed;
        QVERIFY(ed.OpenView("ABCD"));
        QVERIFY(OpenWithAlt(Qt::Key_O));
        QMenu* options = OpenMenu();
        const QStringList expected = {"&Data", "&Display", "&Data"};
        for (const QString& item : expected) {
            Press({Qt::Key_D});
            QCOMPARE(OpenMenu(), options);
            QVERIFY(options->activeAction());
            QCOMPARE(options->activeAction()->text(), item);
        }
        // Enter opens the highlighted submenu, its first item highlighted.
        Press({Qt::Key_Return});
        QTRY_VERIFY(OpenMenu() && OpenMenu() != options);
        QCOMPARE(OpenMenu()->title(), QString("&Data"));
        Press({Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Escape});
        QTRY_VERIFY(!OpenMenu());
        QVERIFY(ed.desk.modals.empty());
    }

    // Esc out of a menu leaves its title chosen in the bar, where the arrows
    // move; a second Esc gives the keys back to the document.
    void escOutOfAMenuShowsWhereTheKeysAre() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);
        QMenuBar* bar = ed.Frame().menuBar();
        QAction* options = TitleOf(bar, "&Options");
        QAction* tools = TitleOf(bar, "&Tools");
        QVERIFY(options && tools);
        QVERIFY(!DrawnChosen(bar, options));

        QVERIFY(OpenWithAlt(Qt::Key_O));
        Press({Qt::Key_Escape});
        QTRY_VERIFY(!OpenMenu());
        QCOMPARE(bar->activeAction(), options);
        QVERIFY(bar->hasFocus());
        QVERIFY(DrawnChosen(bar, options));

        Press({Qt::Key_Right});
        QCOMPARE(bar->activeAction(), tools);
        QVERIFY(DrawnChosen(bar, tools));
        QVERIFY(!DrawnChosen(bar, options));

        Press({Qt::Key_Escape});
        QTRY_VERIFY(view->hasFocus());
        QVERIFY(!DrawnChosen(bar, tools));
        // The keys are the document's again.
        Press({Qt::Key_Right});
        QCOMPARE(view->CaretPos(), 1);
    }
};

QTEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"
