/*
 * Checks that the status bar panes, the check marks of the mode commands and the repainting of the
 * view follow the caret, the selection and the modes of the active window. Each test opens a small
 * document in a ViewFixture of its own, triggers commands through the frame's actions as a menu
 * would, and reads the pane texts back. The modes belong to the view and not to the document, so
 * the order of triggers within a test matters: each one builds on the modes left by those before
 * it.
 */
#include <QAction>
#include <QMdiArea>
#include <QToolBar>
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// The byte 0xFF at 255 of a 300-byte file, and 34 12 at 0.
QByteArray Sample() {
    // The zero at 256 matters as well: a Short read at 255 is FF 00. The pair at the start differs
    // by byte order, 0x1234 = 4660 with the low byte first and 0x3412 = 13330 with the high byte
    // first.
    QByteArray bytes(300, '\0');
    bytes[0] = '\x34';
    bytes[1] = '\x12';
    bytes[255] = '\xFF';
    return bytes;
}

// QVERIFY returns from this helper alone. A missing or disabled action marks the test as failed,
// but the caller carries on with its next line.
void Trigger(ViewFixture& ed, int id) {
    QAction* action = ed.Frame().GetCommandAction(id);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
}

// A missing action or one without a check mark gives false, the same as one that is not checked.
bool Checked(ViewFixture& ed, int id) {
    QAction* action = ed.Frame().GetCommandAction(id);
    return action && action->isCheckable() && action->isChecked();
}

}  // namespace

class ViewStatusTest : public QObject {
    Q_OBJECT
  private slots:
    void panesFollowTheCaretAndTheSelection() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(Sample());
        QVERIFY(view);
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 00000000"));
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Value: 4660"));
        QCOMPARE(ed.Pane(ID_INDICATOR_SIZE), QString("300 bytes"));
        QCOMPARE(ed.Pane(ID_INDICATOR_OVR), QString("OVR"));

        QTest::keyClick(view, Qt::Key_Insert);
        QCOMPARE(ed.Pane(ID_INDICATOR_OVR), QString("INS"));

        view->MoveCaretTo(255, Column::Hex);
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 000000FF"));
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Value: 255"));  // FF 00, low byte first
        Trigger(ed, ID_DATA_BYTE);
        // One byte FF read as signed is -1, and as unsigned 255.
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Value: -1"));
        Trigger(ed, ID_DATA_UNSIGNED);
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Value: 255"));
        Trigger(ed, ID_OFFSET_DECIMAL);
        // The decimal offset is padded to eight digits like the hexadecimal one.
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 00000255"));

        // Right then Shift+click three bytes on: a selection of 3.
        QTest::keyClick(view, Qt::Key_Right);
        // The caret has moved from 255 to 256, which becomes the fixed side of the selection made
        // next.
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 00000256"));
        // One pixel in from the corner puts the click inside the byte's cell. The clicked byte
        // counts, so 256 to 258 makes 3.
        const QPoint third = view->PosToPoint(258, Column::Hex) + QPoint(1, 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, third);
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Sel: 3 bytes"));
        Trigger(ed, ID_OFFSET_HEX);
        // The offset base also decides how the length of the selection is written.
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Sel: 0x3 bytes"));
        // The size pane shows the file, not the selection.
        QCOMPARE(ed.Pane(ID_INDICATOR_SIZE), QString("300 bytes"));

        QTest::keyClick(view, Qt::Key_End);
        Trigger(ed, ID_DATA_SHORT);
        // End puts the caret on byte 299 and drops the selection. A Short needs two bytes and one
        // is left, so there is no value to show.
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("N/A"));
    }

    void emptyDocumentShowsNothingToInterpret() {
        ViewFixture ed;
        QVERIFY(ed.OpenView(QByteArray()));
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 00000000"));
        // The caret stands at offset 0, but there is no byte there to read.
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("N/A"));
        QCOMPARE(ed.Pane(ID_INDICATOR_SIZE), QString("0 bytes"));
    }

    void modeCommandsCarryCheckMarksOnMenuAndToolBar() {
        ViewFixture ed;
        QVERIFY(ed.OpenView(Sample()));
        // A new view: hexadecimal offsets, Short, signed, Intel.
        for (int id : {ID_OFFSET_HEX, ID_DATA_SHORT, ID_DATA_SIGNED, ID_DATA_INTEL})
            QVERIFY2(Checked(ed, id), qPrintable(QString::number(id)));
        for (int id : {ID_OFFSET_DECIMAL, ID_DATA_BYTE, ID_DATA_LONG, ID_DATA_FLOAT, ID_DATA_DOUBLE,
                       ID_DATA_UNSIGNED, ID_DATA_MOTOROLA})
            QVERIFY2(!Checked(ed, id), qPrintable(QString::number(id)));

        Trigger(ed, ID_DATA_MOTOROLA);
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Value: 13330"));
        QVERIFY(Checked(ed, ID_DATA_MOTOROLA));
        // The modes of a group exclude one another: choosing one takes the mark off the other.
        QVERIFY(!Checked(ed, ID_DATA_INTEL));

        // The tool bar's button is the same action, so it shows the mode.
        QAction* floatAction = ed.Frame().GetCommandAction(ID_DATA_FLOAT);
        QVERIFY(ed.Frame().GetToolBar()->actions().contains(floatAction));
        Trigger(ed, ID_DATA_FLOAT);
        QVERIFY(floatAction->isChecked());
        QVERIFY(!Checked(ed, ID_DATA_SHORT));
    }

    void offsetBaseRepaintsOnlyWhenItChanges() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(Sample());
        QVERIFY(view);
        int repaints = 0;
        // Counts the paints of the view.
        struct Spy : QObject {
            int* count = nullptr;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++*count;
                return false;
            }
        } spy;
        spy.count = &repaints;
        // Paints from opening the window have to be over before the filter is installed, or they
        // would be counted.
        QTest::qWait(20);
        view->viewport()->installEventFilter(&spy);
        Trigger(ed, ID_OFFSET_HEX);
        Trigger(ed, ID_DATA_LONG);
        QTest::qWait(20);
        // Hexadecimal was already set, and the data type shows in the status pane rather than in
        // the rows, so neither command may paint the view.
        QCOMPARE(repaints, 0);
        Trigger(ed, ID_OFFSET_DECIMAL);
        QTRY_VERIFY(repaints > 0);
        view->viewport()->removeEventFilter(&spy);
    }

    void eachWindowKeepsItsOwnModes() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(Sample());
        QVERIFY(first);
        Trigger(ed, ID_WINDOW_NEW);
        CChildFrame* secondChild = ed.ActiveChild();
        // The new window is now the active one, so the commands that follow act on it and not on
        // the first.
        QVERIFY(secondChild && secondChild->GetView() != first);
        CBytaraView* second = secondChild->GetView();
        QCOMPARE(second->GetDocument(), first->GetDocument());

        Trigger(ed, ID_OFFSET_DECIMAL);
        Trigger(ed, ID_DATA_BYTE);
        QCOMPARE(second->Modes().offsetBase, OffsetBase::Decimal);
        // Both views show the same document, so a mode kept there would have changed here too.
        QCOMPARE(first->Modes().offsetBase, OffsetBase::Hex);
        second->MoveCaretTo(255, Column::Hex);
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 00000255"));
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Value: -1"));

        // Back in the first window the panes and marks are its own.
        for (CChildFrame* c : ed.Frame().GetChildWindows(first->GetDocument()))
            if (c->GetView() == first) ed.Frame().GetMdiArea()->setActiveSubWindow(c);
        // The panes are read once the frame reports the first view as active. Its caret was not
        // moved with the second one, so offset 0 and the Short at the start of the file show
        // again.
        QTRY_COMPARE(ed.Frame().GetActiveView(), first);
        QCOMPARE(ed.Pane(ID_INDICATOR_OFFSET), QString("Offset: 00000000"));
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Value: 4660"));
        QVERIFY(Checked(ed, ID_OFFSET_HEX));
        QVERIFY(Checked(ed, ID_DATA_SHORT));
    }
};

QTEST_MAIN(ViewStatusTest)
#include "view_status_test.moc"
