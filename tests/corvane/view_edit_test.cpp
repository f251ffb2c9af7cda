/*
 * Tests editing in a byte view through keys and menu commands: deleting, cut, copy and paste, undo
 * and redo, large blocks and failed allocations. A test opens bytes in its own ViewFixture,
 * selects or places the caret, sends the input, and compares the document, caret, menu items and
 * clipboard with what it expects. Questions go to a scripted desktop that records them; answers
 * must be queued before the key that raises the question, and a delete or insert question without
 * one counts as cancelled. The editor keeps its own byte clipboard beside the application's text
 * clipboard, and many tests check both.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/mem_block.h"
#include "core/undo_list.h"
#include "core/view_scrolling.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/edit_commands.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// Compared letter for letter with the recorded question, so it has to match the program's text
// exactly.
const QString kNoMemory = QStringLiteral(
    "Not enough memory to perform desired operation, please close some applicatons and try "
    "again.");

// Expected once a copy exceeds 16 MiB, even by a single byte; the copy is still held for pasting
// in the editor.
const QString kNotShared = QStringLiteral(
    "The bytes were copied for pasting here, but they are too many to be put on the Clipboard as "
    "text for other programs (at most 16 MB).");

// A selection from `from` over length bytes (negative: backwards), as a
// drag makes it.
void Select(CBytaraView* view, std::int32_t from, std::int32_t length) {
    // The old selection goes first, so that the new one is anchored at from and not at an earlier
    // start.
    view->ClearSelection();
    // Passing the view's present pane keeps the column, which decides the kind of text a later
    // copy gives to other programs.
    view->MoveCaretTo(from, view->Pane());
    // The sign gives the direction: from 6 over -4 covers bytes 2 to 5, and the caret ends at 2.
    view->ExtendSelection(length);
}

// The command, from the menu of the view's window once that is the active
// one.
void Command(ViewFixture& ed, CBytaraView* view, int id) {
    // A document may have several windows, and a menu command goes to the active one, so the
    // window holding this very view is looked up and activated first.
    for (CChildFrame* child : ed.Frame().GetChildWindows(view->GetDocument()))
        if (child->GetView() == view) ed.Frame().ActivateChild(child);
    // In a helper QVERIFY returns from the helper only; the calling test is marked as failed but
    // carries on.
    QVERIFY(ed.Frame().GetActiveView() == view);
    QVERIFY(ed.Run(id));
}

// No edit questions, and an undo budget of 256 MiB for the active document.
void NoQuestionsAndRoomToUndo(ViewFixture& ed) {
    ed.Settings().ChangeGeneral([&](GeneralSettings& g) {
        g.warnInsDel = 0;
        // The unit is K, so 256 * 1024 K makes 256 MiB.
        g.undoBufferK = 256 * 1024;
    });
    // The limit is also set on the open document itself, so the tests do not depend on the changed
    // setting reaching it. The document must therefore be the active one when this is called.
    ed.ActiveDocument()->SetUndoLimitK(ed.Settings().General().undoBufferK);
}

// Undo and Redo use the keys and not the commands, so each use tests the shortcut as well.
void Undo(CBytaraView* view) { QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); }
void Redo(CBytaraView* view) { QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier); }

QAction* Item(ViewFixture& ed, int id) { return ed.Frame().GetCommandAction(id); }

// The Undo item as it stands with nothing to undo.
bool NothingToUndo(ViewFixture& ed) {
    // Both parts matter: a disabled item that still read "&Undo Delete" would name a change that
    // is gone.
    const QAction* undo = Item(ed, ID_EDIT_UNDO);
    return undo->text() == QStringLiteral("&Undo") && !undo->isEnabled();
}

// The bytes keep the values of their old offsets, so Range(6000, 8000) is what Counting(8000)
// leaves once its first 6000 bytes are deleted.
QByteArray Range(int from, int to) { return ViewFixture::Counting(to).mid(from); }

}  // namespace

class ViewEditTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest calls this before each test and each data row. The clipboard belongs to the
    // application, so text left by one test would otherwise enable Paste in the next.
    void init() { QGuiApplication::clipboard()->clear(); }

    // Goes through four deletions: one cancelled, one confirmed, one confirmed with the box
    // ticked, and one that no longer asks. Only the last three change the document and leave an
    // undo record.
    void deleteAsksThenRemovesTheByteAtTheCaretOrTheSelection() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(10));
        QVERIFY(view);
        view->MoveCaretTo(3, Column::Hex);

        QTest::keyClick(view, Qt::Key_Delete);  // the question is cancelled
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Are you sure you want to delete?"});
        QCOMPARE(ed.desk.questions[0].caption, QString("Warning"));
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(10));
        QVERIFY(!ed.ActiveDocument()->IsModified());

        // The pair is the answer and the state of the box: OK here, with the box left clear, so
        // the next deletion asks again.
        ed.desk.notifyAnswers.push_back({true, false});
        QTest::keyClick(view, Qt::Key_Delete);
        QByteArray want = ViewFixture::Counting(10);
        want.remove(3, 1);
        QCOMPARE(ed.Bytes(), want);
        QCOMPARE(view->CaretPos(), 3);
        QVERIFY(ed.ActiveDocument()->GetTitle().endsWith('*'));
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Delete"));

        // OK with the box ticked: the selection goes, and no more questions.
        ed.desk.notifyAnswers.push_back({true, true});
        // The document is now 0 1 2 4 5 6 7 8 9, so going back four from 6 covers the values 2, 4,
        // 5 and 6, the very bytes the undo record must hold below.
        Select(view, 6, -4);
        QTest::keyClick(view, Qt::Key_Delete);
        want.remove(2, 4);
        QCOMPARE(ed.Bytes(), want);
        QCOMPARE(view->CaretPos(), 2);
        QCOMPARE(view->SelLength(), 0);
        QTest::keyClick(view, Qt::Key_Delete);
        want.remove(2, 1);
        QCOMPARE(ed.Bytes(), want);
        // Three questions for four deletions, since the ticked box silenced the last one.
        QCOMPARE(ed.desk.questions.size(), std::size_t{3});

        std::vector<CUndoRecord> records = ed.UndoRecords();
        QCOMPARE(records.size(), std::size_t{3});
        // The middle record is the backward selection. Its offset is the low end, 2, and not the 6
        // where the selection began.
        QCOMPARE(records[1].kind, UNDO_DELETE);
        QCOMPARE(records[1].offset, 2);
        QCOMPARE(records[1].saved, (std::vector<std::uint8_t>{2, 4, 5, 6}));
    }

    // Typing 4 on byte 5 turns 0x05 into 0x45 and leaves the caret on the low digit. The Delete
    // key must end that state even though its question is cancelled: the 2 typed next then
    // replaces the high digit and gives 0x25. Had the half-typed state survived, the byte would
    // become 0x42.
    void anEditCommandEndsAByteHalfTyped() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(10));
        QVERIFY(view);
        view->MoveCaretTo(5, Column::Hex);
        QTest::keyClick(view, '4');
        QTest::keyClick(view, Qt::Key_Delete);  // the question is cancelled
        QVERIFY(!view->IsLowNibble());
        QCOMPARE(view->CaretPoint(), view->PosToPoint(5, Column::Hex));
        QTest::keyClick(view, '2');  // a new first digit, where the caret shows it
        QCOMPARE(static_cast<quint8>(ed.Bytes()[5]), quint8{0x25});
    }

    // The undo history outlives a save. The file then holds "bc", so bringing "abc" back makes
    // document and file differ again, and the modified mark has to return.
    void undoAfterASaveMarksTheDocumentChanged() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abc"));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) {
            g.warnInsDel = 0;
            g.backup = 0;
        });
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(ed.Run(ID_FILE_SAVE));
        // Checked after the save, so that the mark seen at the end can come only from the undo.
        QVERIFY(!ed.ActiveDocument()->IsModified());
        Undo(view);
        QCOMPARE(ed.Bytes(), QByteArray("abc"));
        // Closing now asks, so the bytes the undo brought back are not lost.
        QVERIFY(ed.ActiveDocument()->IsModified());
        QVERIFY(ed.ActiveDocument()->GetTitle().endsWith('*'));
    }

    // The caret may stand one place after the last byte, here at 20 in a document of 20 bytes. A
    // selection made backwards from there covers bytes 15 to 19 and must not reach past the end.
    void deleteOfABackwardSelectionFromAfterTheLastByte() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(20));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        Select(view, 20, -5);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(15));
        QCOMPARE(view->CaretPos(), 15);

        // Without a selection a caret after the last byte deletes that byte.
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(14));
        // Two undos bring back byte 14 and then the five bytes before it in history; the caret
        // ends at 15, where the older deletion began.
        Undo(view);
        QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);  // Undo's other key
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(20));
        QCOMPARE(view->CaretPos(), 15);
    }

    // The rule that a caret after the end deletes the last byte has no byte to take here. Nothing
    // may change, and no empty record or modified mark may appear.
    void deleteInAnEmptyDocumentChangesNothing() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray());
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(ed.Bytes(), QByteArray());
        QCOMPARE(view->CaretPos(), 0);
        QVERIFY(!ed.ActiveDocument()->IsModified());
        QVERIFY(NothingToUndo(ed));
    }

    // Tests both sides of the limit. The budget in force is 4K, or 4096 bytes: a change of 4096 is
    // recorded without a question, and one of 4097 asks. OK then makes the change without a
    // record, and Cancel leaves the document alone. The paste rows put a single byte over the
    // selection, and 4096 still fits, so the bytes replaced are what counts.
    void changesLargerThanTheBudgetAsk_data() {
        QTest::addColumn<bool>("paste");  // else Delete
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("answer");  // -1 no question expected
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("recorded");
        for (const bool paste : {false, true}) {
            const char* name = paste ? "paste" : "delete";
            QTest::addRow("%s 4096 fits", name) << paste << 4096 << -1 << true << true;
            QTest::addRow("%s 4097 OK", name)
                << paste << 4097 << int(MsgAnswer::Ok) << true << false;
            QTest::addRow("%s 4097 Cancel", name)
                << paste << 4097 << int(MsgAnswer::Cancel) << false << false;
        }
    }

    void changesLargerThanTheBudgetAsk() {
        QFETCH(bool, paste);
        QFETCH(int, length);
        QFETCH(int, answer);
        QFETCH(bool, changed);
        QFETCH(bool, recorded);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(5000));
        QVERIFY(view);
        // This turns off the ordinary edit questions, so that a question seen below can only be
        // the one about the undo budget.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        // Queued before the key is pressed, since the question is answered while the key is being
        // handled.
        if (answer >= 0) ed.desk.messageAnswers.push_back(MsgAnswer(answer));
        if (paste) {
            // The byte at offset 7 has the value 7, which is why the expected document below holds
            // "\x07".
            Select(view, 7, 1);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        }

        Select(view, 100, length);
        if (paste)
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(view, Qt::Key_Delete);
        if (answer < 0) {
            QVERIFY(ed.desk.questions.empty());
        } else {
            QCOMPARE(ed.desk.questions.size(), std::size_t{1});
            const ScriptedDesktop::Question& q = ed.desk.questions[0];
            QCOMPARE(q.caption, QString("Undo"));
            // The size can stand in the text as a fixed number because the rows that ask all use
            // 4097.
            QCOMPARE(q.text, QString("The Undo Buffer (4K) is too small to hold this 4097 byte "
                                     "change to the document.\n\n Continue with Operation?"));
            QCOMPARE(q.buttons, MsgButtons::OkCancel);
        }
        QByteArray want = ViewFixture::Counting(5000);
        // For Delete the replacement is empty, so the same call removes the range.
        if (changed) want.replace(100, length, paste ? QByteArray("\x07") : QByteArray());
        QCOMPARE(ed.Bytes(), want);
        QCOMPARE(ed.ActiveDocument()->IsModified(), changed);
        // After OK the document has changed and yet Undo is off: agreeing to go on gives up the
        // way back.
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->isEnabled(), recorded);
        if (recorded) {
            Undo(view);
            QCOMPARE(ed.Bytes(), ViewFixture::Counting(5000));
        }
    }

    // Three deletions of 2000 bytes need 6000 in a budget of 4096. The two newest, 4000 together,
    // fit, and the oldest is dropped. Two undos therefore bring back offsets 2000 to 5999, and the
    // first 2000 bytes stay gone.
    void onlyTheNewestDeletionsThatFitTheBudgetCanBeUndone() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(8000));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        for (int i = 0; i < 3; ++i) {
            // Each round takes the first 2000 bytes of what is left, so the rounds remove offsets
            // 0, 2000 and 4000 onwards.
            Select(view, 0, 2000);
            QTest::keyClick(view, Qt::Key_Delete);
        }
        QCOMPARE(ed.Bytes(), Range(6000, 8000));
        Undo(view);
        Undo(view);
        QCOMPARE(ed.Bytes(), Range(2000, 8000));
        QVERIFY(NothingToUndo(ed));
    }

    // A record holds an offset that is right only while each later change is recorded too. After
    // the unrecorded deletion of 4097 bytes the typed byte stands at 903, in a document of 1903
    // bytes, while its record still says 5000. So the whole history has to go.
    void aChangeWithoutARecordTakesTheOlderRecordsWithIt() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(6000));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        view->MoveCaretTo(5000, Column::Hex);
        ViewFixture::Type(view, "FF");
        QVERIFY(Item(ed, ID_EDIT_UNDO)->isEnabled());
        // Undoing the typed byte after this would write it back 4097 bytes
        // away from where it belongs.
        ed.desk.messageAnswers.push_back(MsgAnswer::Ok);
        Select(view, 0, 4097);
        QTest::keyClick(view, Qt::Key_Delete);
        QVERIFY(NothingToUndo(ed));

        // With recording off there is no question and no record either.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.undoBufferK = 0; });
        // A limit of 0 turns recording off, which differs from a budget that is too small: nobody
        // is asked, and the deletion simply leaves no record.
        ed.ActiveDocument()->SetUndoLimitK(0);
        Select(view, 0, 1000);
        QTest::keyClick(view, Qt::Key_Delete);
        // Still the one question from the deletion of 4097 bytes.
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        QCOMPARE(ed.Bytes().size(), 6000 - 4097 - 1000);
        QVERIFY(NothingToUndo(ed));
    }

    // The Undo item belongs to the frame and outlives the window whose last change it names. Once
    // the last window has closed, it has to fall back to its plain, disabled form.
    void theUndoItemReadsPlainOnceNoWindowIsLeft() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abc"));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Delete"));
        // The document is modified, so closing asks about saving; the answer has to be waiting
        // before close is called.
        ed.desk.messageAnswers.push_back(MsgAnswer::No);  // not saved
        QVERIFY(ed.ActiveChild()->close());
        // The view may go only after the event loop has run, so the test waits for it instead of
        // checking at once.
        QTRY_VERIFY(!ed.Frame().GetActiveView());
        QVERIFY(NothingToUndo(ed));
    }

    // Makes a deletion, a replacement and an insertion, takes all three back, redoes two of them,
    // and then types a byte while the third is still waiting to be redone. The item's text must
    // name the next change to redo at each stage.
    void redoMakesUndoneChangesAgainWithItsKeysAndItem() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abcdef"));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        // The Edit menu: Undo, then Redo.
        QList<QAction*> items;
        // The menu is found by its label, because the test is about the order in which the user
        // sees the items.
        for (QAction* top : ed.Frame().menuBar()->actions())
            if (top->text() == QStringLiteral("&Edit")) items = top->menu()->actions();
        // Checked before the first two entries are read by index.
        QVERIFY(items.size() > 2);
        QCOMPARE(items[0], ed.Frame().GetCommandAction(ID_EDIT_UNDO));
        QCOMPARE(items[1], ed.Frame().GetCommandAction(ID_EDIT_REDO));
        QAction* redo = Item(ed, ID_EDIT_REDO);
        QCOMPARE(redo->text(), QString("R&edo"));
        QCOMPARE(redo->shortcut(), QKeySequence("Ctrl+Y"));
        QCOMPARE(redo->statusTip(), QString("Redo the previously undone action"));
        QVERIFY(!redo->isEnabled());

        view->MoveCaretTo(4, Column::Hex);
        QTest::keyClick(view, Qt::Key_Delete);  // "abcdf"
        Select(view, 0, 2);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        // The selection is the byte c, so pasting "ab" over it makes a replacement; the later
        // paste at 6, after the last byte and without a selection, makes an insertion.
        Select(view, 2, 1);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);  // "ababdf"
        view->MoveCaretTo(6, Column::Hex);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);  // "ababdfab"
        QCOMPARE(ed.Bytes(), QByteArray("ababdfab"));

        // The document after each undo, newest change first, beside the name of the change that
        // can then be redone.
        const char* const back[] = {"ababdf", "abcdf", "abcdef"};
        const char* const redoItems[] = {"R&edo Insert", "R&edo Replace", "R&edo Delete"};
        for (int i = 0; i < 3; ++i) {
            Undo(view);
            QCOMPARE(ed.Bytes(), QByteArray(back[i]));
            QCOMPARE(Item(ed, ID_EDIT_REDO)->text(), QString(redoItems[i]));
            QVERIFY(Item(ed, ID_EDIT_REDO)->isEnabled());
        }
        QVERIFY(NothingToUndo(ed));
        // Both keys redo; the caret goes where the change begins.
        Redo(view);
        QCOMPARE(ed.Bytes(), QByteArray("abcdf"));
        QCOMPARE(view->CaretPos(), 4);
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Delete"));
        // The second redo goes through the other key, Ctrl+Shift+Z, and makes the replacement at 2
        // again, which is where the caret must land.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ed.Bytes(), QByteArray("ababdf"));
        QCOMPARE(view->CaretPos(), 2);
        QVERIFY(ed.ActiveDocument()->IsModified());

        // A new edit ends the way forward.
        view->MoveCaretTo(0, Column::Hex);
        // The view overwrites, so 41 turns the first a into A and does not add a byte. The
        // insertion not yet redone is dropped, as its place was worked out for a document that no
        // longer exists.
        ViewFixture::Type(view, "41");
        QCOMPARE(ed.Bytes(), QByteArray("Ababdf"));
        QCOMPARE(Item(ed, ID_EDIT_REDO)->text(), QString("R&edo"));
        QVERIFY(!Item(ed, ID_EDIT_REDO)->isEnabled());
        // The key must do nothing when there is nothing to redo, and not only look disabled in the
        // menu.
        Redo(view);
        QCOMPARE(ed.Bytes(), QByteArray("Ababdf"));
    }

    // In overwrite mode Backspace is a plain caret move and must neither delete nor ask. In insert
    // mode it removes the byte before the caret, and at offset 0, where there is none, it beeps.
    void backspaceDeletesBeforeTheCaretOnlyInInsertMode() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(10));
        QVERIFY(view);
        view->MoveCaretTo(5, Column::Hex);
        QTest::keyClick(view, Qt::Key_Backspace);  // overwrite: a step left
        QCOMPARE(view->CaretPos(), 4);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(10));
        QVERIFY(ed.desk.questions.empty());

        // The view starts in overwrite mode, and this key switches it to insert mode.
        QTest::keyClick(view, Qt::Key_Insert);
        view->MoveCaretTo(5, Column::Hex);
        ed.desk.notifyAnswers.push_back({true, false});
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Are you sure you want to delete?"});
        QByteArray want = ViewFixture::Counting(10);
        // With the caret on 5 the byte at 4 goes, and the caret follows to 4.
        want.remove(4, 1);
        QCOMPARE(ed.Bytes(), want);
        QCOMPARE(view->CaretPos(), 4);

        view->MoveCaretTo(0, Column::Hex);
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(ed.desk.beeps, 1);
        QCOMPARE(ed.Bytes(), want);
        // Questions are still on, since the box was not ticked, so the unchanged count shows that
        // Backspace at the start gives up before it asks.
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
    }

    // Copies in one document and pastes into a second, first cancelled, then confirmed, then
    // unasked, and ends with a fresh start of the editor. Copying must leave the source document
    // and its selection as they were.
    void copyAndPasteBetweenDocumentsAndOtherPrograms() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(QByteArray("ABCDEF"));
        QVERIFY(first);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QVERIFY(!Item(ed, ID_EDIT_COPY)->isEnabled());
        QVERIFY(!Item(ed, ID_EDIT_PASTE)->isEnabled());
        // Backwards from 4 over three bytes covers offsets 1 to 3, "BCD", which other programs see
        // as "42 43 44".
        Select(first, 4, -3);
        QTest::keyClick(first, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 3);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("42 43 44"));
        // The length stays negative: copying keeps the direction of the selection as well as its
        // extent.
        QCOMPARE(first->SelLength(), -3);
        QVERIFY(!ed.ActiveDocument()->IsModified());

        QVERIFY(ed.App().OpenDocumentFile(ed.Write("b.bin", "xyz")));
        CBytaraView* second = ed.Frame().GetActiveView();
        QVERIFY(second && second != first);
        second->setFocus();
        // The focus moves with the event loop, so it is awaited before keys are sent to the new
        // view.
        QTRY_VERIFY(second->hasFocus());
        second->MoveCaretTo(1, Column::Hex);
        // Questions come back on here, because pasting at the caret has a question of its own,
        // worded for an insertion.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 1; });
        QTest::keyClick(second, Qt::Key_Insert, Qt::ShiftModifier);  // the question is cancelled
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Are you sure you want to insert?"});
        QCOMPARE(ed.Bytes(), QByteArray("xyz"));
        ed.desk.notifyAnswers.push_back({true, true});
        QTest::keyClick(second, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(ed.Bytes(), QByteArray("xBCDyz"));
        // The caret stays at the start of the inserted bytes, so the next paste goes in front of
        // them: x, BCD, BCD, yz.
        QCOMPARE(second->CaretPos(), 1);
        QVERIFY(ed.ActiveDocument()->GetTitle().endsWith('*'));
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Insert"));
        // The clipboard stays for more pastes.
        QTest::keyClick(second, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), QByteArray("xBCDBCDyz"));

        // A new run of the editor starts with an empty clipboard.
        ed.Start({ed.Write("c.bin", "123")});
        ed.Activate();
        QVERIFY(ed.Frame().GetActiveView());
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 0);
        // The first run left "42 43 44" for other programs; the new run must not offer that for
        // pasting either.
        QVERIFY(!Item(ed, ID_EDIT_PASTE)->isEnabled());
    }

    // Other programs get the characters when they were selected in the
    // character column, the hex pairs from the hex column; the editor
    // pastes its own bytes either way.
    void copyGivesOtherProgramsTheTextOfItsColumn_data() {
        QTest::addColumn<bool>("inChars");
        QTest::addColumn<QString>("text");
        // The bytes are H, 0xE9, zero and an exclamation mark. The zero byte is there to show that
        // neither form of the text ends at it.
        QTest::newRow("hex column") << false << "48 E9 00 21";
        QTest::newRow("character column")
            << true << QStringLiteral("H\u00e9") + QChar(0) + QStringLiteral("!");
    }
    void copyGivesOtherProgramsTheTextOfItsColumn() {
        QFETCH(bool, inChars);
        QFETCH(QString, text);
        ViewFixture ed;
        // The length is given because the data holds a zero byte, at which a plain C string would
        // end.
        CBytaraView* view = ed.OpenView(QByteArray("xH\xE9\0!y", 6));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        // The Tab key moves the caret to the character column; the keys after it are the same for
        // both rows.
        if (inChars) QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->Pane(), inChars ? Column::Chars : Column::Hex);
        QTest::keyClick(view, Qt::Key_Right);
        // The caret is on 1, so four steps with Shift select offsets 1 to 4 and leave out the x
        // and the y.
        for (int i = 0; i < 4; ++i) QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        // The text is also read as raw UTF-8 data, the form in which another program would fetch
        // it, so that a cut at the zero byte would show here.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data("text/plain"), text.toUtf8());

        // The End key drops the selection and puts the caret on the y at 5, so the four bytes are
        // inserted before it.
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), QByteArray("xH\xE9\0!H\xE9\0!y", 10));
    }

    // Text from elsewhere is read as hex pairs if it can be, else as Latin-1 characters with one
    // byte each, and refused if a character has no such byte.
    void pasteTakesTextOfOtherProgramsAsHexPairsOrLatin1_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("pasted");  // empty: refused
        // Blanks, line breaks and a 0x prefix are all allowed between pairs.
        QTest::newRow("hex pairs") << "41 42\r\n0x43" << QByteArray("ABC");
        QTest::newRow("hex pairs without blanks") << "0a0B" << QByteArray("\x0A\x0B");
        QTest::newRow("latin-1") << "caf\u00e9 au lait" << QByteArray("caf\xE9 au lait");
        // Three digits do not make pairs, so the text is taken as the three characters 4, 1 and 4,
        // not as a byte and a half.
        QTest::newRow("an odd digit") << "414" << QByteArray("414");
        // The euro sign is U+20AC, beyond the last Latin-1 character, so not even the 5 before it
        // is pasted.
        QTest::newRow("beyond latin-1") << "5\u20ac" << QByteArray();
    }

    void pasteTakesTextOfOtherProgramsAsHexPairsOrLatin1() {
        QFETCH(QString, text);
        QFETCH(QByteArray, pasted);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abcdef"));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        view->MoveCaretTo(2, Column::Hex);
        QVERIFY(!Item(ed, ID_EDIT_PASTE)->isEnabled());
        // Set straight on the application's clipboard, past the editor's own copy, which stays
        // empty.
        QGuiApplication::clipboard()->setText(text);  // as another program does
        // The item must follow a clipboard change that no command of the editor caused.
        QVERIFY(Item(ed, ID_EDIT_PASTE)->isEnabled());
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        if (pasted.isEmpty()) {
            QCOMPARE(ed.desk.QuestionTexts(),
                     QStringList{"The text on the Clipboard cannot be pasted: it is not pairs of "
                                 "hex digits, and it holds characters beyond Latin-1 (U+0000 to "
                                 "U+00FF), which stand for no byte."});
            QCOMPARE(ed.desk.questions[0].caption, QString("Corvane"));
            // A refusal has to come before the document is touched: no bytes, no modified mark and
            // no undo record.
            QCOMPARE(ed.Bytes(), QByteArray("abcdef"));
            QVERIFY(!ed.ActiveDocument()->IsModified());
            QVERIFY(NothingToUndo(ed));
        } else {
            QVERIFY(ed.desk.questions.empty());
            QCOMPARE(ed.Bytes(), QByteArray("ab") + pasted + QByteArray("cdef"));
            QCOMPARE(view->CaretPos(), 2);
            Undo(view);
            QCOMPARE(ed.Bytes(), QByteArray("abcdef"));
        }
        // The editor's own clipboard was not touched: once the other
        // program's text is gone, there is nothing to paste.
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 0);
        QGuiApplication::clipboard()->clear();
        QVERIFY(!Item(ed, ID_EDIT_PASTE)->isEnabled());
    }

    // Paste has two sources, and the most recent copy counts, unless the other program's text is
    // empty. The bytes of each source differ, so the document shows which one was used.
    void theEditorsOwnCopyWinsUntilAnotherProgramCopies() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abcdef"));
        QVERIFY(view);
        Select(view, 1, 2);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        // Three hex pairs for z. The editor still holds "bc", as the size of 2 further down
        // confirms.
        QGuiApplication::clipboard()->setText(QStringLiteral("7A 7A 7A"));

        // Over a selection, after the question: the other program's bytes.
        Select(view, 0, 1);
        ed.desk.notifyAnswers.push_back({true, false});
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.desk.QuestionTexts(),
                 QStringList{"Are you sure you want to replace the current seleciton?"});
        QCOMPARE(ed.Bytes(), QByteArray("zzzbcdef"));
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Replace"));
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 2);

        // Copied in the editor again: its own bytes.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        // In "zzzbcdef" the offsets 6 and 7 hold "ef". Cutting them makes the editor's copy the
        // newest again.
        Select(view, 6, 2);
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), QByteArray("zzzbcd"));
        view->MoveCaretTo(0, Column::Hex);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), QByteArray("efzzzbcd"));

        // Empty text of another program leaves the editor's bytes to Paste.
        QGuiApplication::clipboard()->setText(QString());
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        // The caret stayed at 0 after the last paste, so the same two bytes go in front once more.
        QCOMPARE(ed.Bytes(), QByteArray("efefzzzbcd"));
    }

    // The clipboard holds "01234" and three bytes make way, so the result is "0123", "01234" and
    // "789". A single undo has to take out the five new bytes and put the three old ones back.
    void pasteOverASelectionReplacesItAndUndoBringsItBack() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("0123456789"));
        QVERIFY(view);
        Select(view, 0, 5);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);

        // Backwards from the caret on 7: the bytes 4, 5 and 6 make way.
        Select(view, 7, -3);
        ed.desk.notifyAnswers.push_back({true, false});
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.desk.QuestionTexts(),
                 QStringList{"Are you sure you want to replace the current seleciton?"});
        QCOMPARE(ed.Bytes(), QByteArray("012301234789"));
        QCOMPARE(view->CaretPos(), 4);
        QCOMPARE(view->SelLength(), 0);
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Replace"));
        Undo(view);
        QCOMPARE(ed.Bytes(), QByteArray("0123456789"));
        // The caret goes to the low end of the change, not back to 7 where the selection was
        // started.
        QCOMPARE(view->CaretPos(), 4);
    }

    // Cut copies first and asks about the deletion afterwards, so a cancelled cut amounts to a
    // copy. The second cut uses the other key, Shift+Delete, and its answer is confirmed.
    void cutKeepsTheBytesEvenWhenTheDeletionIsCancelled() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abcdef"));
        QVERIFY(view);
        Select(view, 1, 2);
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);  // the question is cancelled
        QCOMPARE(ed.Bytes(), QByteArray("abcdef"));
        // The clipboard's data is a run of bytes without an ending zero, so the length 2 is given.
        QCOMPARE(
            QByteArray(
                reinterpret_cast<const char*>(ed.App().Editing().Clipboard().Data()->GetData()), 2),
            QByteArray("bc"));
        ed.desk.notifyAnswers.push_back({true, false});
        QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(ed.Bytes(), QByteArray("adef"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("62 63"));
    }

    // Cut may delete only what it has managed to keep. If the copy fails, the document stays
    // whole, and the earlier copy is dropped as well, so that Paste cannot put in older bytes the
    // user does not expect.
    void aCutWhoseBytesCannotBeKeptDeletesNothing() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(100));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        // An earlier copy that works, so that the test can show both clipboards being emptied by
        // the failed one.
        Select(view, 0, 2);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("00 01"));
        Select(view, 10, 50);
        {
            // The limit of 40 bytes is below the 50 selected, so the clipboard cannot get its
            // memory. It holds only within this block.
            CapacityLimitForTesting limit(40);
            QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        }
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{kNoMemory});
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(100));
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 0);
        QVERIFY(!Item(ed, ID_EDIT_PASTE)->isEnabled());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    // Read-only documents still allow copying, deleting and undoing; only cut and paste are closed
    // to them, whether the bytes come from the editor or from another program.
    void readOnlyDocumentsRefuseCutAndPasteButNotDeleteOrUndo() {
        ViewFixture ed;
        ed.Start();
        ed.Activate();
        // The second argument opens the file read-only, which the next line confirms.
        CBytaraDoc* doc = ed.App().OpenDocumentFile(ed.Write("r.bin", "abcdef"), true);
        QVERIFY(doc && doc->IsReadOnly());
        CBytaraView* view = ed.Frame().GetActiveView();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        Select(view, 0, 2);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 2);
        QVERIFY(!Item(ed, ID_EDIT_CUT)->isEnabled());
        QVERIFY(!Item(ed, ID_EDIT_PASTE)->isEnabled());
        // Nor text of another program.
        QGuiApplication::clipboard()->setText(QStringLiteral("41"));
        QVERIFY(!Item(ed, ID_EDIT_PASTE)->isEnabled());
        // The disabled items are not enough: the keys are pressed too, to show that they do not
        // get round the menu state.
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), QByteArray("abcdef"));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(ed.Bytes(), QByteArray("cdef"));
        Undo(view);
        QCOMPARE(ed.Bytes(), QByteArray("abcdef"));
    }

    // The size of 70000 lies beyond 65536, so a length kept in 16 bits would lose bytes here.
    void copiesOfMoreThan64KiBArePastedWhole() {
        ViewFixture ed;
        const QByteArray bytes = ViewFixture::Counting(70000);
        CBytaraView* view = ed.OpenView(bytes);
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QVERIFY(ed.Run(ID_EDIT_SELECT_ALL));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        // Two digits for each byte and a blank between neighbours make 3n - 1 characters, here
        // 209999.
        QCOMPARE(QGuiApplication::clipboard()->text().size(), 70000 * 3 - 1);
        // Moving the caret to the end also drops the selection of the whole document; otherwise
        // the paste would replace it and not double it.
        view->MoveCaretTo(70000, Column::Hex);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), bytes + bytes);
    }

    // An undo can make the document shorter than a selection reaches. Four bytes pasted at 5 make
    // 14, and the selection covers 5 to 13. The undo leaves 10 bytes, so the selection keeps its
    // start and shrinks from 9 to 5.
    void undoCutsBackASelectionThatNoLongerFits() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(10));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        Select(view, 0, 4);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        view->ClearSelection();
        view->MoveCaretTo(5, Column::Hex);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);  // 14 bytes now
        Select(view, 5, 9);
        Undo(view);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(10));
        QCOMPARE(view->CaretPos(), 5);
        QCOMPARE(view->SelLength(), 5);  // up to the last byte
        // Copying shows that the shortened length is the one in use, and that no byte past the end
        // is read.
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 5);
    }

    // Two windows share one document, and a deletion in one must trim the selection of the other.
    // The second selects 40 to 89; once 60 to 99 are gone the document ends at 60, leaving it 20
    // bytes from 40. Deleting the rest leaves its caret at 0 with nothing selected.
    void otherWindowsKeepTheirSelectionsInsideTheDocument() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(ViewFixture::Counting(100));
        QVERIFY(first);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        ed.Frame().GetCommandAction(ID_WINDOW_NEW)->trigger();
        CBytaraView* second = ed.Frame().GetActiveView();
        QVERIFY(second && second != first);
        Select(second, 40, 50);
        Select(first, 60, 40);
        Command(ed, first, ID_EDIT_DELETE);
        QCOMPARE(second->CaretPos(), 40);
        QCOMPARE(second->SelLength(), 20);
        Command(ed, second, ID_EDIT_COPY);
        QCOMPARE(ed.App().Editing().Clipboard().Size(), 20);
        Select(first, 0, 60);
        Command(ed, first, ID_EDIT_DELETE);
        QCOMPARE(second->CaretPos(), 0);
        QCOMPARE(second->SelLength(), 0);
    }

    // With 16 bytes to a row the document has 1000 rows, and 500 after the deletion. The second
    // window shows row 400 before and after, but the scroll bar's value for that row depends on
    // the total, so it has to be worked out anew.
    void otherWindowsKeepTheirThumbForTheNewNumberOfRows() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(ViewFixture::Counting(16000));
        QVERIFY(first);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        ed.Frame().GetCommandAction(ID_WINDOW_NEW)->trigger();
        CBytaraView* second = ed.Frame().GetActiveView();
        QVERIFY(second && second != first);
        QVERIFY(ed.SizeToRows(second, 10));
        ViewFixture::ScrollToRow(second, 400);
        // The second half is deleted, so row 400 still exists afterwards and the window has no
        // need to scroll.
        Select(first, 8000, 8000);
        ed.desk.messageAnswers.push_back(MsgAnswer::Ok);  // too large to undo
        Command(ed, first, ID_EDIT_DELETE);
        QCOMPARE(ed.Bytes().size(), 8000);
        QCOMPARE(second->TotalRows(), 500);
        QCOMPARE(second->verticalScrollBar()->value(), ThumbFromRow(400, 500, 10));
    }

    // Runs out of memory twice, once in a paste and once in an undo. Both times the document, the
    // history and the name of the next undo must be as they were before, and the undo must work
    // once memory is there again.
    void aBlockOperationWithoutMemoryLeavesTheDocumentAndItsUndo() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(8192));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) {
            g.warnInsDel = 0;
            g.undoBufferK = 8;
        });
        ed.ActiveDocument()->SetUndoLimitK(8);
        // Each digit makes a record of its own: byte 0 goes from 00 to F0 and then to FF. That is
        // why two records are expected below, and two undos at the end.
        ViewFixture::Type(view, "FF");
        QByteArray want = ViewFixture::Counting(8192);
        want[0] = '\xFF';
        Select(view, 0, 3);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        {
            // The document may not grow.
            CapacityLimitForTesting limit(8192);
            // Three bytes over two would need 8193, one more than the limit allows.
            Select(view, 10, 2);
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(ed.Bytes(), want);
            QCOMPARE(ed.desk.QuestionTexts(), QStringList{kNoMemory});
            QCOMPARE(ed.desk.questions[0].caption, QString("Corvane"));
            QCOMPARE(ed.ActiveDocument()->Edits().UndoList().GetCount(), std::size_t{2});
            QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Replace"));
        }
        // An undo that cannot grow the document keeps its record for later.
        Select(view, 100, 7000);
        QTest::keyClick(view, Qt::Key_Delete);
        {
            // The limit is the present size, 1192 bytes, so putting 7000 back has to fail.
            CapacityLimitForTesting limit(ed.ActiveDocument()->Edits().GetSize());
            Undo(view);
            QCOMPARE(ed.Bytes().size(), 8192 - 7000);
            QCOMPARE(ed.desk.QuestionTexts(), (QStringList{kNoMemory, kNoMemory}));
            QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Delete"));
        }
        // The limit has ended with its block, so the record that was kept now works.
        Undo(view);
        QCOMPARE(ed.Bytes(), want);
        Undo(view);
        Undo(view);
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(8192));
    }

    void undoAndRedoTakeBackAndMakeAgainAnyMixOfEditsExactly() {
        // Every edit is made with real keys and checked against a plain
        // byte array; each recorded change keeps the document as it was
        // before, and each undo the document it left, so that every undo
        // and redo can be checked too.
        for (const unsigned seed : {1u, 2u, 3u}) {
            ViewFixture ed;
            const QByteArray original = ViewFixture::Counting(150);
            CBytaraView* view = ed.OpenView(original);
            QVERIFY(view);
            ed.Settings().ChangeGeneral([&](GeneralSettings& g) {
                g.warnInsDel = 0;
                // The budget of 64K has to hold the records of all 300 steps. If older ones were
                // dropped, the count of records would no longer match the size of before.
                g.undoBufferK = 64;
            });
            ed.ActiveDocument()->SetUndoLimitK(64);

            std::mt19937 random(seed);
            // Gives a number from 0 to n - 1, and 0 for an n of 0 or less, which avoids a division
            // by zero when the model is empty.
            auto below = [&random](int n) {
                return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n));
            };
            QByteArray model = original;
            QByteArray clip;
            // A stack with one document for each undo record, the newest last; its size is
            // compared with the real list after each step.
            std::vector<QByteArray> before;
            std::vector<QByteArray> after;  // what each redo brings back, nearest last
            auto setMode = [&](bool overwrite) {
                // The Insert key toggles, so it is pressed only when the mode differs from the one
                // wanted.
                if (view->IsOverwrite() != overwrite) QTest::keyClick(view, Qt::Key_Insert);
            };
            auto placeCaret = [&](int at) {
                view->ClearSelection();
                view->MoveCaretTo(at, Column::Hex);
            };
            auto randomSelection = [&](int& begin, int& n) {
                begin = below(model.size());
                // The length runs from 1 to 20 but never past the end: begin is at most size - 1,
                // so at least one byte remains.
                n = 1 + below(std::min<int>(20, model.size() - begin));
                const bool backwards = below(2) == 1;
                // Both directions cover the same bytes: backwards starts at begin + n and runs
                // down to begin.
                Select(view, backwards ? begin + n : begin, backwards ? -n : n);
            };
            static const char kDigits[] = "0123456789ABCDEF";

            for (int step = 0; step < 300; ++step) {
                // An operation whose condition fails, such as an overwrite in an empty document,
                // makes no edit, and the step then only checks that nothing changed.
                const int op = below(10);
                const std::size_t held = before.size();
                int begin = 0;
                int n = 0;
                if (op == 0 && !model.isEmpty()) {  // overwrite a byte
                    setMode(true);
                    const int at = below(model.size());
                    placeCaret(at);
                    const int hi = below(16), lo = below(16);
                    // The model is stored twice, once for each digit, since each digit is undone
                    // by itself. With digits A and 5 a byte 3C becomes AC and then A5.
                    before.push_back(model);
                    model[at] = static_cast<char>((hi << 4) | (model[at] & 0x0F));
                    before.push_back(model);
                    model[at] = static_cast<char>((hi << 4) | lo);
                    QTest::keyClick(view, kDigits[hi]);
                    QTest::keyClick(view, kDigits[lo]);
                } else if (op == 1) {  // insert a byte
                    setMode(false);
                    // One more than the size, so the caret may also stand after the last byte and
                    // append.
                    const int at = below(model.size() + 1);
                    placeCaret(at);
                    const int hi = below(16), lo = below(16);
                    before.push_back(model);
                    // The first digit already inserts a whole byte with a low digit of 0; the
                    // second only fills that in and makes no second byte.
                    model.insert(at, static_cast<char>(hi << 4));
                    before.push_back(model);
                    model[at] = static_cast<char>((hi << 4) | lo);
                    QTest::keyClick(view, kDigits[hi]);
                    QTest::keyClick(view, kDigits[lo]);
                } else if (op == 2 && !model.isEmpty()) {  // delete a selection
                    randomSelection(begin, n);
                    before.push_back(model);
                    model.remove(begin, n);
                    QTest::keyClick(view, Qt::Key_Delete);
                } else if (op == 3 && !model.isEmpty()) {  // delete at the caret
                    const int at = below(model.size() + 1);
                    placeCaret(at);
                    before.push_back(model);
                    // A caret after the last byte deletes that byte, hence the smaller of the two
                    // offsets.
                    model.remove(std::min<int>(at, model.size() - 1), 1);
                    QTest::keyClick(view, Qt::Key_Delete);
                } else if (op == 4) {  // backspace in insert mode
                    setMode(false);
                    const int at = below(model.size() + 1);
                    placeCaret(at);
                    // At 0 there is nothing before the caret, so no record is expected, but the
                    // key is pressed all the same.
                    if (at > 0) {
                        before.push_back(model);
                        model.remove(at - 1, 1);
                    }
                    QTest::keyClick(view, Qt::Key_Backspace);
                } else if (op == 5 && !model.isEmpty()) {  // copy
                    // Copying leaves both stacks alone, so changes waiting to be redone survive
                    // it.
                    randomSelection(begin, n);
                    clip = model.mid(begin, n);
                    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
                } else if (op == 6 && !clip.isEmpty()) {  // paste at the caret
                    const int at = below(model.size() + 1);
                    placeCaret(at);
                    before.push_back(model);
                    model.insert(at, clip);
                    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
                } else if (op == 7 && !clip.isEmpty() && !model.isEmpty()) {  // paste over
                    randomSelection(begin, n);
                    before.push_back(model);
                    model.replace(begin, n, clip);
                    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
                } else if (op == 8) {  // undo
                    // The item must be right before the key is pressed, also when the history is
                    // empty.
                    QCOMPARE(Item(ed, ID_EDIT_UNDO)->isEnabled(), !before.empty());
                    if (!before.empty()) {
                        // Undo moves the present document to the redo stack and takes the stored
                        // one; redo below does the same the other way round.
                        after.push_back(model);
                        model = before.back();
                        before.pop_back();
                    }
                    // Pressed even with nothing to undo, when the document has to stay as it is.
                    Undo(view);
                } else if (op == 9) {  // redo, by either key
                    QCOMPARE(Item(ed, ID_EDIT_REDO)->isEnabled(), !after.empty());
                    if (!after.empty()) {
                        before.push_back(model);
                        model = after.back();
                        after.pop_back();
                    }
                    if (below(2) == 0)
                        Redo(view);
                    else
                        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                }
                // A new edit ends the way forward.
                if (op < 8 && before.size() > held) after.clear();
                // Printed before the comparison, since QCOMPARE leaves the test when it fails. The
                // values of begin and n are 0 unless the step used a selection.
                if (ed.Bytes() != model)
                    qWarning("seed %u, step %d, op %d, from %d over %d", seed, step, op, begin, n);
                QCOMPARE(ed.Bytes(), model);
                QCOMPARE(ed.ActiveDocument()->Edits().UndoList().GetCount(), before.size());
                QCOMPARE(ed.ActiveDocument()->Edits().UndoList().GetRedoCount(), after.size());
            }
            // Whatever the mix of steps, undoing all that is left has to lead back to the original
            // bytes.
            while (!before.empty()) {
                Undo(view);
                model = before.back();
                before.pop_back();
                QCOMPARE(ed.Bytes(), model);
            }
            QCOMPARE(ed.Bytes(), original);
            QVERIFY(ed.desk.questions.empty());
        }
    }

    // Up to 1 MiB the byte clipboard holds the bytes; a larger copy holds
    // its document's pieces, so it takes no memory for its bytes, and pastes
    // and undoes just the same.
    void aLargeCopyKeepsPiecesAndPastesAsBytesDo() {
        constexpr std::int32_t kMiB = 1 << 20;
        // The sizes stand at the limits: exactly 1 MiB is held as bytes, one byte more as pieces,
        // and 17 MiB is also above the 16 MiB that other programs are given.
        const struct {
            std::int32_t length;
            bool pieces;
            bool shared;  // with other programs, as text
        } cases[] = {{kMiB, false, true}, {kMiB + 1, true, true}, {17 * kMiB, true, false}};
        for (const auto& c : cases) {
            ViewFixture ed;
            CBytaraView* view = ed.OpenView(QByteArray(16, 'x'));
            QVERIFY(view);
            NoQuestionsAndRoomToUndo(ed);
            // The extra 1000 bytes leave 500 on either side of the selection, so a copy that is
            // shifted or too long would pick up wrong bytes.
            const std::int32_t size = c.length + 1000;
            QByteArray original(size, '\0');
            // The product alone repeats every 256 bytes; mixing in i >> 11 changes the pattern
            // every 2048, so a block put in the wrong place shows up.
            for (std::int32_t i = 0; i < size; ++i)
                original[i] = static_cast<char>((i * 13) ^ (i >> 11));
            CBytaraDoc* doc = ed.ActiveDocument();
            {
                CMemBlock block;
                QVERIFY(block.Allocate(size));
                std::memcpy(block.GetData(), original.constData(), size);
                // The bytes are handed to the document directly, replacing the 16 it was opened
                // with; the block is moved and not copied.
                doc->ResetBytes(std::move(block));
            }

            Select(view, 500, c.length);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            const ByteClipboard& clipboard = ed.App().Editing().Clipboard();
            QCOMPARE(clipboard.Size(), c.length);
            QCOMPARE(clipboard.Data() == nullptr, c.pieces);
            if (c.pieces) {
                // One piece of the file as it was read, no bytes of its own.
                QCOMPARE(clipboard.Pieces()->pieces.size(), std::size_t{1});
                QCOMPARE(clipboard.Pieces()->sources.size(), std::size_t{1});
                // The clipboard shares the very source object the document reads from, which is
                // how it avoids memory for the bytes.
                QCOMPARE(clipboard.Pieces()->sources[0].get(), doc->Edits().Table().FileSource());
            }
            const QByteArray copied = original.mid(500, c.length);
            if (c.shared) {
                QCOMPARE(QGuiApplication::clipboard()->text().size(), qsizetype{c.length} * 3 - 1);
                // Three pairs with two blanks make 8 characters, enough to show the form and the
                // start of the text.
                QCOMPARE(QGuiApplication::clipboard()->text().left(8),
                         QString::fromLatin1(copied.left(3).toHex(' ').toUpper()));
                QVERIFY(ed.desk.questions.empty());
            } else {
                QCOMPARE(QGuiApplication::clipboard()->text(), QString());
                QCOMPARE(ed.desk.QuestionTexts(), QStringList{kNotShared});
                // The notice has been checked; it is removed so that the later test for no
                // questions sees only what came after.
                ed.desk.questions.clear();
            }

            // Pasted at the caret, then over a selection; undone and redone.
            view->ClearSelection();
            view->MoveCaretTo(10, view->Pane());
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
            QByteArray model = original;
            model.insert(10, copied);
            QCOMPARE(ed.Bytes(), model);
            QCOMPARE(view->CaretPos(), 10);
            // Kept to check the state between the two changes, when only the second has been
            // undone.
            const QByteArray inserted = model;
            Select(view, 3, 5);
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
            model.replace(3, 5, copied);
            QCOMPARE(ed.Bytes(), model);
            QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Replace"));
            Undo(view);
            QCOMPARE(ed.Bytes(), inserted);
            Undo(view);
            QCOMPARE(ed.Bytes(), original);
            Redo(view);
            Redo(view);
            QCOMPARE(ed.Bytes(), model);

            // A cut pasted back where it was leaves the document as it was.
            Select(view, 0, c.length);
            QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
            // Cutting 17 MiB brings up the notice about other programs again; it is dropped before
            // the paste is checked.
            ed.desk.questions.clear();
            QCOMPARE(doc->GetSize(), model.size() - c.length);
            QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(ed.Bytes(), model);
            QVERIFY(ed.desk.questions.empty());
        }
    }

    // A large copy that holds under a quarter of the memory of its closed
    // document takes bytes of its own, so that the file read into memory
    // goes, and pastes the same bytes into another document.
    void aLargeCopyLetsTheMemoryOfItsClosedDocumentGo() {
        constexpr std::int32_t kSize = 8 << 20;
        // One byte above 1 MiB, so the copy is held as pieces, yet well under a quarter of 8 MiB,
        // which is 2 MiB.
        constexpr std::int32_t kCopy = (1 << 20) + 1;
        QByteArray big(kSize, '\0');
        for (std::int32_t i = 0; i < kSize; ++i) big[i] = static_cast<char>((i * 13) ^ (i >> 11));
        ViewFixture ed;
        ed.Start({ed.Write("a.bin", big), ed.Write("b.bin", "yyyy")});
        ed.Activate();
        CBytaraView* a = ed.FirstView("a.bin");
        CBytaraView* b = ed.FirstView("b.bin");
        QVERIFY(a && b);
        // Turns null when the document is deleted, which tells the test when closing has really
        // finished.
        QPointer<CBytaraDoc> closing = a->GetDocument();
        // The file may still be loading after the start, so the test waits before it selects and
        // copies.
        QTRY_VERIFY(!closing->IsBeingRead());
        // The helper after this works on the active document, so one of this document's windows
        // must be in front.
        for (CChildFrame* child : ed.Frame().GetChildWindows(closing))
            ed.Frame().ActivateChild(child);
        NoQuestionsAndRoomToUndo(ed);
        Select(a, 500, kCopy);
        QTest::keyClick(a, Qt::Key_C, Qt::ControlModifier);
        const ByteClipboard& clipboard = ed.App().Editing().Clipboard();
        QVERIFY(clipboard.Pieces());
        // A weak pointer, because a shared one held by the test would itself keep the file's bytes
        // in memory and spoil the check.
        const std::weak_ptr<const CByteSource> file = clipboard.Pieces()->sources.front();
        QCOMPARE(file.lock()->Kind(), SourceKind::FileInMemory);

        Command(ed, a, ID_FILE_CLOSE);
        // The document is deleted some time after the command returns, so the test lets the event
        // loop run until it is gone.
        QTRY_VERIFY(!closing);
        QVERIFY(file.expired());
        QCOMPARE(clipboard.Size(), kCopy);
        // The clipboard now has a source of its own in place of the file's, with the same number
        // of bytes.
        QCOMPARE(clipboard.Pieces()->sources.front()->Kind(), SourceKind::Typed);

        // The other document has to be active, both for the paste and because the fixture's Bytes
        // is compared with its contents.
        for (CChildFrame* child : ed.Frame().GetChildWindows(b->GetDocument()))
            ed.Frame().ActivateChild(child);
        b->ClearSelection();
        b->MoveCaretTo(0, b->Pane());
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), big.mid(500, kCopy) + "yyyy");
    }

    // Deletes and restores nearly all of a 200 MiB document within the 256 MiB undo budget, and
    // checks on the way that copies of up to 16 MiB reach other programs and larger ones do not.
    void hundredsOfMegabytesAreDeletedAndUndoneInOneStep() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray(16, 'x'));
        QVERIFY(view);
        NoQuestionsAndRoomToUndo(ed);
        constexpr std::int32_t kSize = 200 << 20;
        // The factor matters: 7 times 200 MiB is about 1.47 billion and still fits a signed 32-bit
        // number, which a factor of 13 would exceed.
        auto pattern = [](std::int32_t i) { return static_cast<std::uint8_t>((i * 7) ^ (i >> 9)); };
        CBytaraDoc* doc = ed.ActiveDocument();
        {
            CMemBlock block;
            QVERIFY(block.Allocate(kSize));
            for (std::int32_t i = 0; i < kSize; ++i) block.GetData()[i] = pattern(i);
            doc->ResetBytes(std::move(block));
        }

        // Up to 16 MiB also go to other programs; a larger copy does not.
        constexpr std::int32_t kDesktopMax = 16 << 20;
        // Exactly the limit, which still counts as shared; the selection after it is one byte
        // longer and does not.
        Select(view, 0, kDesktopMax);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().size(), qsizetype{kDesktopMax} * 3 - 1);
        Select(view, 0, kDesktopMax + 1);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ed.App().Editing().Clipboard().Size(), kDesktopMax + 1);
        // The text of the copy before must be gone, or other programs would paste bytes that are
        // no longer the current copy.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{kNotShared});
        ed.desk.questions.clear();

        // Runs backwards over all but the first and last 10 bytes, so 20 remain, and offset 10
        // then holds what stood at kSize - 10.
        Select(view, kSize - 10, -(kSize - 20));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(doc->GetSize(), 20);
        QCOMPARE(doc->ByteAt(10), pattern(kSize - 10));
        QVERIFY(ed.desk.waitCursorUses > 0);
        // A depth of 0 shows that each wait cursor set during the work has been taken back.
        QCOMPARE(ed.desk.waitCursorDepth, 0);

        Undo(view);
        QCOMPARE(doc->GetSize(), kSize);
        // Fetched after the undo, so that it reads the restored document.
        const auto bytes = doc->Bytes();
        // Mismatches are counted and compared once, which spares a QCOMPARE for each of some 200
        // million bytes.
        std::int32_t wrong = 0;
        for (std::int32_t i = 0; i < kSize; ++i) wrong += bytes[i] != pattern(i);
        QCOMPARE(wrong, 0);
        QCOMPARE(view->CaretPos(), 10);
        QVERIFY(ed.desk.questions.empty());
    }
};

QTEST_MAIN(ViewEditTest)
#include "view_edit_test.moc"
