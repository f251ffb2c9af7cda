/*
 * Checks the value inspector, the docked table that shows the bytes at the caret read as several
 * types, by driving a real editor window and comparing cells with bytes worked out by hand. Keys,
 * caret moves and document edits go in on one side; table texts, document bytes, undo records and
 * recorded questions are read back on the other. A test starts with a fixture of its own, so no
 * state passes from one to the next. The inspector has to be shown, by F8 or by the stored
 * setting, before its cells are read.
 */
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/commands/inspector_commands.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/main_frame.h"
#include "corvane/frame/settings_store.h"
#include "corvane/panels/inspector_panel.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// Both helpers go through the fixture at the time of the call, so a test keeps no pointer into the
// panel from one step to the next.
CInspectorCommands& Inspector(ViewFixture& ed) { return ed.App().Inspecting(); }
QTableWidget* Table(ViewFixture& ed) { return Inspector(ed).Panel()->Table(); }

// Rows are sought by the type name in column 0, not by a fixed number, because a selection changes
// which row comes first. The result is -1 for a name that is not there.
int TableRow(ViewFixture& ed, const QString& name) {
    for (int r = 0; r < Table(ed)->rowCount(); ++r)
        if (Table(ed)->item(r, 0)->text() == name) return r;
    return -1;
}

// The value shown for a type: column 1 little endian, 2 big endian.
QString Value(ViewFixture& ed, const QString& name, int column = 1) {
    // A missing row gives a text such as "no row uint8", so the comparison fails with a readable
    // reason instead of reading a cell that does not exist.
    const int row = TableRow(ed, name);
    return row < 0 ? QStringLiteral("no row ") + name : Table(ed)->item(row, column)->text();
}

// Types text into a value cell as a person does: F2, the text, Enter.
void EnterValue(ViewFixture& ed, const QString& name, int column, const QString& text) {
    QTableWidget* table = Table(ed);
    table->setCurrentCell(TableRow(ed, name), column);
    QTest::keyClick(table, Qt::Key_F2);
    // The editor of an earlier entry may linger, hidden, until it is deleted.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : table->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    // A failed check here ends only this helper, and the calling test runs on. The failure is
    // recorded all the same.
    QVERIFY(editor);
    // Selecting everything first makes the typed text replace the value already in the cell
    // instead of joining it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The table commits what was typed once the key has been handled.
    QCoreApplication::processEvents();
}

// 40 counting bytes, the editor shown with the inspector (F8).
CBytaraView* OpenWithInspector(ViewFixture& ed,
                               const QByteArray& bytes = ViewFixture::Counting(40)) {
    // F8 toggles, so this relies on the inspector being hidden when the fixture starts. It returns
    // null when no view opens, and the tests check for that.
    CBytaraView* view = ed.OpenView(bytes);
    if (!view) return nullptr;
    QTest::keyClick(view, Qt::Key_F8);
    return view;
}

}  // namespace

// Qt Test finds the tests as private slots and runs them in the order they are declared.
class InspectorTest : public QObject {
    Q_OBJECT
  private slots:
    void f8ShowsAndHidesItAndTheSettingKeepsIt() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(8));
        QVERIFY(view);
        QDockWidget* dock = Inspector(ed).Dock();
        QVERIFY(dock->isHidden());
        QTest::keyClick(view, Qt::Key_F8);
        QVERIFY(!dock->isHidden());
        QVERIFY(ed.Frame().GetCommandAction(ID_OPTIONS_INSPECTOR)->isChecked());
        // The setting in memory changes with the key at once; the settings text is read only after
        // the explicit Save.
        QCOMPARE(ed.Settings().Panels().showInspector, 1);
        QVERIFY(ed.Settings().Save());
        QVERIFY(ed.ReadSettings().contains("Inspector=1"));
        QTest::keyClick(view, Qt::Key_F8);
        QVERIFY(dock->isHidden());
        QCOMPARE(ed.Settings().Panels().showInspector, 0);
    }

    void aStoredSettingShowsItAtStartAndItIsBlankWithoutADocument() {
        ViewFixture ed;
        // Written before Start, because the setting has to be there when the editor comes up.
        ed.WriteSettings("[Options]\nInspector=1\n");
        ed.Start();
        ed.Activate();
        QVERIFY(!Inspector(ed).Dock()->isHidden());
        for (int r = 0; r < Table(ed)->rowCount(); ++r) {
            QCOMPARE(Table(ed)->item(r, 1)->text(), QString());
            QCOMPARE(Table(ed)->item(r, 2)->text(), QString());
        }
    }

    void itFollowsTheCaretAndTheSelectionsWidthComesFirst() {
        ViewFixture ed;
        CBytaraView* view = OpenWithInspector(ed);
        QVERIFY(view);
        QCOMPARE(Value(ed, "uint8"), QString("0"));
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(Value(ed, "uint8"), QString("1"));
        // At offset 1 the bytes are 01 02 03 04. Little endian the first two give 1 + 2 * 256 =
        // 513, big endian 1 * 256 + 2 = 258, and all four big endian give 0x01020304 = 16909060.
        QCOMPARE(Value(ed, "uint16"), QString("513"));
        QCOMPARE(Value(ed, "uint16", 2), QString("258"));
        QCOMPARE(Value(ed, "int32", 2), QString("16909060"));
        // Four bytes selected backwards from offset 5: the rows read from 1.
        view->SelectRange(5, -4);
        // The selection covers offsets 1 to 4, four bytes, so a four-byte type moves to row 0. The
        // reading starts at the low end of the selection, whichever way it was made.
        QCOMPARE(Table(ed)->item(0, 0)->text(), QString("int32"));
        QCOMPARE(Value(ed, "uint8"), QString("1"));
        // An edit in the window changes the values shown.
        view->SelectRange(1, 0);
        // The edit goes straight to the document and not through the view, so the table has to
        // follow the document's change and not a key. The byte FF reads as 255 unsigned and -1
        // signed.
        ed.ActiveDocument()->Overwrite(1, 0xFF);
        QCOMPARE(Value(ed, "uint8"), QString("255"));
        QCOMPARE(Value(ed, "int8"), QString("-1"));
    }

    void valuesPastTheEndAreBlank() {
        ViewFixture ed;
        CBytaraView* view = OpenWithInspector(ed);
        QVERIFY(view);
        view->MoveCaretTo(38, Column::Hex);
        // Offsets 38 and 39 are the last two bytes, just enough for 38 + 39 * 256 = 10022. A
        // four-byte or longer type would run past the end and stays blank.
        QCOMPARE(Value(ed, "uint16"), QString("10022"));
        QCOMPARE(Value(ed, "uint32"), QString());
        QCOMPARE(Value(ed, "GUID"), QString());
        // A blank cell must not be editable either, since there are not enough bytes under it to
        // overwrite.
        QVERIFY(!(Table(ed)->item(TableRow(ed, "uint32"), 1)->flags() & Qt::ItemIsEditable));
        view->MoveCaretTo(39, Column::Hex);
        QCOMPARE(Value(ed, "uint8"), QString("39"));
        QCOMPARE(Value(ed, "uint16"), QString());
    }

    void anEnteredValueIsOneUndoStep() {
        ViewFixture ed;
        CBytaraView* view = OpenWithInspector(ed);
        QVERIFY(view);
        view->MoveCaretTo(2, Column::Hex);
        EnterValue(ed, "uint32", 2, "0x11223344");
        // Column 2 is big endian, so 11 22 33 44 lands on offsets 2 to 5 while 00 01 before and 06
        // after stay as they were.
        QCOMPARE(ed.Bytes().mid(0, 7), QByteArray::fromHex("00011122334406"));
        QCOMPARE(Value(ed, "uint32", 2), QString("287454020"));
        QCOMPARE(view->CaretPos(), 2);
        // Four bytes changed but there is one record, so a single Ctrl+Z brings all of them back.
        QCOMPARE(ed.UndoRecords().size(), std::size_t{1});
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(40));
        // After the undo the bytes are 02 03 04 05 again, and 0x02030405 is 33752069.
        QCOMPARE(Value(ed, "uint32", 2), QString("33752069"));
    }

    void aValueThatDoesNotFitIsRefusedWithAMessage() {
        ViewFixture ed;
        CBytaraView* view = OpenWithInspector(ed);
        QVERIFY(view);
        EnterValue(ed, "uint16", 1, "70000");
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        QCOMPARE(ed.desk.questions[0].text,
                 QString("The value must be a whole number from 0 to 65535."));
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(40));
        // The refused text does not stay in the cell: it shows the untouched bytes 00 01 again,
        // which little endian are 256.
        QCOMPARE(Value(ed, "uint16"), QString("256"));
    }

    void insertModeAsksAndInsertsAndReadOnlyRefuses() {
        ViewFixture ed;
        CBytaraView* view = OpenWithInspector(ed, QByteArray::fromHex("aabb"));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Insert);
        // The answer is queued before the value is typed, because the question comes up while
        // EnterValue is still running.
        ed.desk.notifyAnswers.push_back({true, false});
        EnterValue(ed, "int16", 2, "-2");
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        // -2 in 16 bits is FFFE. Big endian it goes in as ff fe before the old bytes, so the
        // document grows from two bytes to four.
        QCOMPARE(ed.Bytes(), QByteArray::fromHex("fffeaabb"));
        ed.ActiveDocument()->SetReadOnly(true);
        // Beeps are counted from here, so earlier ones do not matter. The cell still opens for
        // typing in a read-only document, as EnterValue requires; the refusal shows as one beep
        // and unchanged bytes.
        const int beeps = ed.desk.beeps;
        EnterValue(ed, "uint8", 1, "7");
        QCOMPARE(ed.desk.beeps, beeps + 1);
        QCOMPARE(ed.Bytes(), QByteArray::fromHex("fffeaabb"));
    }

    void aRowThatReadsAsAnOffsetGoesThere() {
        ViewFixture ed;
        QByteArray bytes = ViewFixture::Counting(40);
        bytes.replace(0, 4, QByteArray::fromHex("00000020"));
        CBytaraView* view = OpenWithInspector(ed, bytes);
        QVERIFY(view);
        auto* go = Inspector(ed).Panel()->findChild<QPushButton*>("inspectorGo");
        QVERIFY(go);
        // The same four bytes 00 00 00 20 serve both cases: the column of the current cell picks
        // the byte order, and with it whether the value lies inside the 40 bytes.
        Table(ed)->setCurrentCell(TableRow(ed, "uint32"), 1);  // 0x20000000: outside
        QVERIFY(!go->isEnabled());
        Table(ed)->setCurrentCell(TableRow(ed, "uint32"), 2);  // 0x20 = 32
        QVERIFY(go->isEnabled());
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(view->CaretPos(), 32);
    }
};

// Widgets need an application object, which this macro creates before it runs the tests. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(InspectorTest)
#include "inspector_test.moc"
