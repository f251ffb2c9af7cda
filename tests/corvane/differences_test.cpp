#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/difference_commands.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/doc_marks.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/panels/differences_dlg.h"
#include "corvane/view/bytara_view.h"
#include "support/editor_fixture.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// count bytes that count up from 0, with 0xEE at each offset of `changed`.
QByteArray Changed(int count, std::initializer_list<int> changed) {
    QByteArray bytes = ViewFixture::Counting(count);
    for (int at : changed) bytes[at] = static_cast<char>(0xEE);
    return bytes;
}

// An editor with a.bin and b.bin open, its frame active, and the
// Differences window open.
struct Differences : EditorFixture {
    Differences(const QByteArray& a, const QByteArray& b) {
        Start({Write("a.bin", a), Write("b.bin", b)});
        Activate();
        Frame().Board().Run(ID_TOOLS_DIFFERENCES);
    }
    const CDifferenceCommands& Commands() { return App().Differences(); }
    CDifferencesDlg* Dialog() { return Commands().Dialog(); }
    QString Summary() { return Dialog()->findChild<QLabel*>("summary")->text(); }
    QAbstractItemModel* Runs() { return Dialog()->findChild<QTableView*>("runs")->model(); }
    void SetOffsets(const QString& offset1, const QString& offset2) {
        Dialog()->findChild<QLineEdit*>("offset1")->setText(offset1);
        Dialog()->findChild<QLineEdit*>("offset2")->setText(offset2);
    }
    // Find, and wait until the list is there.
    bool Find() {
        QTest::mouseClick(Dialog()->findChild<QPushButton*>("find"), Qt::LeftButton);
        const bool ended = QTest::qWaitFor([&] { return !Commands().IsRunning(); }, 20000);
        // Back in the frame, as a person clicking into a window is.
        QApplication::setActiveWindow(&Frame());
        Activate();
        return ended;
    }
    // A command's key in the active window.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Frame().GetActiveView(), key, mods);
    }
    QString Row(int row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << Runs()->index(row, column).data().toString();
        return cells.join(' ');
    }
};

// Whether the view shows a cell in the differences' mark colour (over
// white, as the marks multiply it into what is drawn).
bool ShowsMarks(CBytaraView* view) {
    const QImage image = view->viewport()->grab().toImage();
    const QRgb mark = MarkColor(MarkRole::Differences).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == mark) return true;
    return false;
}

}  // namespace

class DifferencesTest : public QObject {
    Q_OBJECT
  private slots:
    // Every run with both offsets and its length, adjacent bytes as one
    // run and the longer file's tail as the last; F7 and Shift+F7 step both
    // windows to a run together, and the window without the focus shows its
    // caret too.
    void theListShowsEveryRunAndTheKeysStepBothWindows() {
        QByteArray b = Changed(4096, {5, 6, 0x100, 0xFFF});
        b.append(QByteArray(10, 'x'));
        Differences ed(Changed(4096, {}), b);
        QVERIFY(ed.Dialog()->isVisible());
        QVERIFY(ed.Find());
        QCOMPARE(ed.Runs()->rowCount(), 4);
        QCOMPARE(ed.Row(0), QString("5 5 2"));
        QCOMPARE(ed.Row(1), QString("100 100 1"));
        QCOMPARE(ed.Row(2), QString("FFF FFF 1"));
        QCOMPARE(ed.Row(3), QString("1000 1000 A"));
        QVERIFY(ed.Summary().contains("4 differing runs, 14 differing bytes."));
        QVERIFY(ed.Summary().contains("The sizes differ"));
        // Marked in both windows, and in a second window of one of them.
        QVERIFY(ShowsMarks(ed.FirstView("a.bin")));
        QVERIFY(ShowsMarks(ed.FirstView("b.bin")));
        ed.Frame().GetMdiArea()->setActiveSubWindow(
            ed.Frame().GetChildWindows(ed.Document("a.bin")).front());
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        QTRY_COMPARE(ed.Frame().GetChildWindows(ed.Document("a.bin")).size(), 2);
        QTRY_VERIFY(ShowsMarks(ed.Frame().GetChildWindows(ed.Document("a.bin")).back()->GetView()));

        ed.FirstView("b.bin")->setFocus();
        ed.Press(Qt::Key_F7);
        QCOMPARE(ed.FirstView("a.bin")->CaretPos(), 5);
        QCOMPARE(ed.FirstView("b.bin")->CaretPos(), 5);
        ed.Press(Qt::Key_F7);
        QCOMPARE(ed.FirstView("a.bin")->CaretPos(), 0x100);
        QCOMPARE(ed.FirstView("b.bin")->CaretPos(), 0x100);
        QVERIFY(!ed.FirstView("a.bin")->hasFocus());
        QVERIFY(!ed.FirstView("a.bin")->CaretRect().isEmpty());
        ed.Press(Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(ed.FirstView("a.bin")->CaretPos(), 5);
        // The tail: the shorter file shows its last byte.
        ed.Press(Qt::Key_F7);
        ed.Press(Qt::Key_F7);
        ed.Press(Qt::Key_F7);
        QCOMPARE(ed.FirstView("a.bin")->CaretPos(), 4095);
        QCOMPARE(ed.FirstView("b.bin")->CaretPos(), 4096);
        const int beeps = ed.desk.beeps;
        ed.Press(Qt::Key_F7);
        QCOMPARE(ed.desk.beeps, beeps + 1);
        // The same keys in the Differences window.
        QTest::keyClick(ed.Dialog(), Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(ed.FirstView("a.bin")->CaretPos(), 0xFFF);
        QCOMPARE(ed.FirstView("b.bin")->CaretPos(), 0xFFF);

        // Closed, the inactive window hides its caret again, and the marks
        // are gone.
        ed.Dialog()->reject();
        QVERIFY(ed.FirstView("a.bin")->CaretRect().isEmpty());
        QVERIFY(!ShowsMarks(ed.FirstView("a.bin")));
        QVERIFY(!ShowsMarks(ed.FirstView("b.bin")));
        QVERIFY(!ed.Frame().Board().IsEnabled(ID_TOOLS_NEXT_DIFFERENCE));
    }

    // From offsets in the middle, each run is told in both files' offsets.
    void offsetsInTheMiddleAndMatchingFiles() {
        QByteArray a(512, 0);
        a[0x40] = 1;
        Differences ed(a, QByteArray(512, 0));
        ed.SetOffsets("30", "0");
        QVERIFY(ed.Find());
        QCOMPARE(ed.Runs()->rowCount(), 2);
        QCOMPARE(ed.Row(0), QString("40 10 1"));
        QCOMPARE(ed.Row(1), QString("200 1D0 30"));
        QVERIFY(ed.Summary().contains("The sizes differ"));
        ed.SetOffsets("0", "0");
        QVERIFY(ed.Find());
        QCOMPARE(ed.Runs()->rowCount(), 1);
        QVERIFY(!ed.Summary().contains("The sizes differ"));
        a[0x40] = 0;
        ed.SetOffsets("41", "41");
        QVERIFY(ed.Find());
        QVERIFY(ed.Summary().contains("The files match exactly."));
        ed.SetOffsets("201", "0");
        QVERIFY(ed.Find());
        QVERIFY(ed.Summary().contains("File 1 lies past its end"));
    }

    // An edit of either file puts the list out of date, says so, and stops
    // the steps until the next Find.
    void anEditPutsTheListOutOfDate() {
        Differences ed(Changed(256, {}), Changed(256, {3}));
        QVERIFY(ed.Find());
        QVERIFY(ed.Frame().Board().IsEnabled(ID_TOOLS_NEXT_DIFFERENCE));
        QVERIFY(!ed.Summary().contains("Out of date"));
        QVERIFY(ShowsMarks(ed.FirstView("a.bin")));
        ViewFixture::Type(ed.FirstView("b.bin"), "41");
        QVERIFY(ed.Commands().IsOutOfDate());
        QVERIFY(!ShowsMarks(ed.FirstView("a.bin")));
        QVERIFY(!ShowsMarks(ed.FirstView("b.bin")));
        QVERIFY(ed.Summary().contains("Out of date"));
        QVERIFY(!ed.Frame().Board().IsEnabled(ID_TOOLS_NEXT_DIFFERENCE));
        QVERIFY(ed.Find());
        QVERIFY(!ed.Commands().IsOutOfDate());
        QCOMPARE(ed.Row(0), QString("0 0 1"));
    }

    // Past a million runs, the first million are listed and the rest
    // counted, and the summary says so.
    void theCapIsSaid() {
        const int size = 2'000'004;
        QByteArray b(size, 0);
        for (int i = 0; i < size; i += 2) b[i] = 1;
        Differences ed(QByteArray(size, 0), b);
        QVERIFY(ed.Find());
        QCOMPARE(ed.Runs()->rowCount(), 1'000'000);
        QVERIFY(ed.Summary().contains("1,000,002 differing runs"));
        QVERIFY(ed.Summary().contains("Only the first 1,000,000 runs are listed."));
    }

    // Side by side: the two windows next to each other, scrolled in step row
    // for row from the starting offsets whichever one scrolls, until it is
    // turned off or a window closes.
    void sideBySideKeepsTheScrollingInStep() {
        Differences ed(ViewFixture::Counting(64 * 1024), ViewFixture::Counting(64 * 1024));
        ed.SetOffsets("0", "100");  // 16 rows apart
        QVERIFY(ed.Find());
        QVERIFY(ed.Frame().Board().Run(ID_TOOLS_SIDE_BY_SIDE));
        QVERIFY(ed.Commands().IsSideBySide());
        CBytaraView* a = ed.FirstView("a.bin");
        CBytaraView* b = ed.FirstView("b.bin");
        const QRect left = ed.Frame().GetChildWindows(ed.Document("a.bin")).front()->geometry();
        const QRect right = ed.Frame().GetChildWindows(ed.Document("b.bin")).front()->geometry();
        QCOMPARE(left.top(), right.top());
        QCOMPARE(left.height(), right.height());
        QVERIFY(left.right() < right.left());
        QCOMPARE(b->TopRow(), a->TopRow() + 16);

        a->setFocus();
        QTest::keyClick(a, Qt::Key_PageDown);
        QVERIFY(a->TopRow() > 0);
        QCOMPARE(b->TopRow(), a->TopRow() + 16);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_PageDown);
        QTest::keyClick(b, Qt::Key_PageDown);
        QCOMPARE(b->TopRow(), a->TopRow() + 16);
        QWheelEvent wheel(QPointF(10, 10), b->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(b->viewport(), &wheel);
        QCOMPARE(b->TopRow(), a->TopRow() + 16);

        QVERIFY(ed.Frame().Board().Run(ID_TOOLS_SIDE_BY_SIDE));  // off
        QVERIFY(!ed.Commands().IsSideBySide());
        const int before = b->TopRow();
        QTest::keyClick(b, Qt::Key_PageDown);
        QVERIFY(b->TopRow() != before);
        QCOMPARE(a->TopRow(), before - 16);

        QVERIFY(ed.Frame().Board().Run(ID_TOOLS_SIDE_BY_SIDE));  // on again
        QVERIFY(ed.Commands().IsSideBySide());
        ed.Frame().GetChildWindows(ed.Document("b.bin")).front()->close();
        QTRY_VERIFY(!ed.Commands().IsSideBySide());
    }
};

QTEST_MAIN(DifferencesTest)
#include "differences_test.moc"
