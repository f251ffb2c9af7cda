#include <QAction>
#include <QPaintEvent>
#include <QtTest>

#include "core/undo_list.h"
#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/paint_spy.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

struct Undo {
    UndoKind kind;
    std::int32_t length, offset;
    QByteArray saved;
};

void CompareUndo(const std::vector<CUndoRecord>& got, const std::vector<Undo>& want) {
    QCOMPARE(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        QCOMPARE(got[i].kind, want[i].kind);
        QCOMPARE(got[i].length, want[i].length);
        QCOMPARE(got[i].offset, want[i].offset);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(got[i].saved.data()),
                            static_cast<qsizetype>(got[i].saved.size())),
                 want[i].saved);
    }
}

}  // namespace

class ViewTypingTest : public QObject {
    Q_OBJECT
  private slots:
    void overwritingHexDigitsReplacesTheByteAndAdvances() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("\x41\x42\x43", 3));
        QVERIFY(view);
        const QPoint firstDigit = view->PosToPoint(0, Column::Hex);

        QTest::keyClick(view, '7');
        QCOMPARE(ed.Bytes(), QByteArray("\x71\x42\x43", 3));
        QVERIFY(view->IsLowNibble());
        QCOMPARE(view->CaretPos(), 0);
        QCOMPARE(view->CaretPoint(), firstDigit + QPoint(view->CharWidth(), 0));
        QVERIFY(ed.ActiveDocument()->IsModified());

        QTest::keyClick(view, 'f');  // lowercase is taken as uppercase
        QCOMPARE(ed.Bytes(), QByteArray("\x7F\x42\x43", 3));
        QVERIFY(!view->IsLowNibble());
        QCOMPARE(view->CaretPos(), 1);
        QCOMPARE(view->CaretPoint(), view->PosToPoint(1, Column::Hex));
        CompareUndo(ed.UndoRecords(), {{UNDO_REPLACE, 1, 0, QByteArray("\x41")},
                                       {UNDO_REPLACE, 1, 0, QByteArray("\x71")}});
    }

    void insertingHexDigitsAddsOneByte() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(10));
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, Qt::Key_Insert);
        QVERIFY(!view->IsOverwrite());
        view->MoveCaretTo(5, Column::Hex);

        QTest::keyClick(view, 'A');
        QCOMPARE(ed.Bytes().size(), 11);
        QCOMPARE(static_cast<quint8>(ed.Bytes()[5]), quint8{0xA0});
        QTest::keyClick(view, 'b');
        QByteArray want = ViewFixture::Counting(10);
        want.insert(5, '\xAB');
        QCOMPARE(ed.Bytes(), want);
        QCOMPARE(view->CaretPos(), 6);  // on the former byte 5
        QVERIFY(ed.desk.questions.empty());
        CompareUndo(ed.UndoRecords(),
                    {{UNDO_INSERT, 1, 5, QByteArray()}, {UNDO_REPLACE, 1, 5, QByteArray("\xA0")}});
    }

    void insertQuestionComesFirstAndCancelChangesNothing() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(10));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Insert);

        ed.desk.notifyAnswers.push_back({false, false});
        QTest::keyClick(view, 'A');
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Are you sure you want to insert?"});
        QCOMPARE(ed.desk.questions[0].caption, QString("Warning"));
        QCOMPARE(ed.Bytes(), ViewFixture::Counting(10));
        QVERIFY(!view->IsLowNibble());
        QVERIFY(!ed.ActiveDocument()->IsModified());
        QVERIFY(!ed.ActiveDocument()->CanUndo());

        // OK with the box ticked: this one inserts, and the next asks no more.
        ed.desk.notifyAnswers.push_back({true, true});
        QTest::keyClick(view, 'A');
        QTest::keyClick(view, '1');
        QTest::keyClick(view, 'B');
        QCOMPARE(ed.desk.questions.size(), std::size_t{2});
        QCOMPARE(ed.Settings().General().warnInsDel, std::int16_t{0});
        QCOMPARE(ed.Bytes().left(3), QByteArray("\xA1\xB0\x00", 3));
    }

    void characterColumnTakesEveryCode() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("....", 4));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->Pane(), Column::Chars);
        QTest::keyClick(view, 'x');
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(ed.Bytes(), QByteArray("x\r..", 4));
        QCOMPARE(view->CaretPos(), 2);

        // Insert mode puts a new byte before the caret.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, Qt::Key_Insert);
        QTest::keyClick(view, 'Z');
        QCOMPARE(ed.Bytes(), QByteArray("x\rZ..", 5));
        QCOMPARE(view->CaretPos(), 3);
        CompareUndo(ed.UndoRecords(), {{UNDO_REPLACE, 1, 0, QByteArray(".")},
                                       {UNDO_REPLACE, 1, 1, QByteArray(".")},
                                       {UNDO_INSERT, 1, 2, QByteArray()}});
    }

    void charactersBeyondLatin1AreRefusedWithTheBeep() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("....", 4));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Tab);
        // A key that types text, as a keyboard layout or an input method
        // delivers it.
        auto typeKey = [view](const QString& text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(view, &press);
        };
        // U+0000 to U+00FF keep their code.
        typeKey(QStringLiteral("\u00e9"));
        typeKey(QStringLiteral("\u00ff"));
        QCOMPARE(ed.Bytes(), QByteArray("\xE9\xFF..", 4));
        QCOMPARE(ed.desk.beeps, 0);
        // The euro sign is U+20AC, whose low 8 bits would be 0xAC; a
        // character beyond the first plane comes as two UTF-16 units.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 1; });
        typeKey(QStringLiteral("\u20ac"));
        QTest::keyClick(view, Qt::Key_Insert);
        typeKey(QString::fromUtf8("\xF0\x9F\x98\x80"));
        QCOMPARE(ed.desk.beeps, 2);
        QVERIFY(ed.desk.questions.empty());  // not even the insert question
        QCOMPARE(ed.Bytes(), QByteArray("\xE9\xFF..", 4));
        QCOMPARE(view->CaretPos(), 2);
        QCOMPARE(ed.UndoRecords().size(), std::size_t{2});
    }

    void keysOfDisabledCommandsAreNotTyped() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("....", 4));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Tab);
        // Keys of commands: nothing to undo, the delete question cancelled,
        // and Backspace a step left in overwrite mode. None of them types.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(ed.Bytes(), QByteArray("....", 4));
        // A control key that no command takes is a character like any other.
        QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(ed.Bytes(), QByteArray("...", 4));
    }

    void lastByteIsReplacedAgainAndAgain() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("\x00\x00", 2));
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_End);
        ViewFixture::Type(view, "1234");
        QCOMPARE(ed.Bytes(), QByteArray("\x00\x34", 2));
        QCOMPARE(view->CaretPos(), 1);
    }

    void refusedKeysBeepAndChangeNothing() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("\x10\x20", 2));
        QVERIFY(view);
        // Not a hex digit.
        QTest::keyClick(view, 'g');
        QTest::keyClick(view, ' ');
        QCOMPARE(ed.desk.beeps, 2);
        // No byte after the last one to overwrite.
        view->MoveCaretTo(2, view->Pane());
        QTest::keyClick(view, '5');
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, 'q');
        QCOMPARE(ed.desk.beeps, 4);
        // A read-only document takes no key at all.
        QTest::keyClick(view, Qt::Key_Tab);
        view->MoveCaretTo(0, view->Pane());
        ed.ActiveDocument()->SetReadOnly(true);
        QTest::keyClick(view, '5');
        QCOMPARE(ed.desk.beeps, 5);
        QCOMPARE(ed.Bytes(), QByteArray("\x10\x20", 2));
        QVERIFY(!ed.ActiveDocument()->IsModified());
        QVERIFY(!ed.ActiveDocument()->CanUndo());
    }

    void typingIntoAnEmptyDocumentInserts() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray());
        QVERIFY(view);
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.warnInsDel = 0; });
        QTest::keyClick(view, '1');
        QCOMPARE(ed.desk.beeps, 1);  // nothing to overwrite
        QTest::keyClick(view, Qt::Key_Insert);
        ViewFixture::Type(view, "12");
        QCOMPARE(ed.Bytes(), QByteArray("\x12"));
        // The caret passes the byte just inserted, so typing goes on after it.
        QCOMPARE(view->CaretPos(), 1);
        ViewFixture::Type(view, "34");
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, 'z');
        QCOMPARE(ed.Bytes(), QByteArray("\x12\x34z"));
        QCOMPARE(view->CaretPos(), 3);
    }

    void overwriteRepaintsOnlyTheChangedCells() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(256));
        QVERIFY(view);
        view->MoveCaretTo(40, Column::Hex);
        QTest::qWait(20);
        PaintSpy spy(view->viewport());
        QTest::keyClick(view, '9');
        QTRY_VERIFY(!spy.painted.isEmpty());
        // The byte's row and nothing else (the caret stands in it too).
        const QRect row(0, view->PosToPoint(40, Column::Hex).y(), view->viewport()->width(),
                        view->CharHeight());
        QVERIFY(row.contains(spy.painted.boundingRect()));
    }

    void aTypedByteIsRepaintedInEveryWindowOfTheDocument() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(first);
        ed.Frame().GetCommandAction(ID_WINDOW_NEW)->trigger();
        CBytaraView* second = ed.Frame().GetActiveView();
        QVERIFY(second && second != first);
        ed.Frame().GetCommandAction(ID_WINDOW_TILE_VERT)->trigger();
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        first->MoveCaretTo(20, Column::Hex);
        QTest::qWait(20);

        PaintSpy spy(second->viewport());
        QTest::keyClick(first, 'f');
        // The other window shows the new byte without being asked to.
        const QPoint hex = second->PosToPoint(20, Column::Hex);
        const QPoint chr = second->PosToPoint(20, Column::Chars);
        const QRect shown = second->viewport()->rect();
        const QSize cell(second->CharWidth(), second->CharHeight());
        QVERIFY(shown.contains(QRect(hex, QSize(2 * cell.width(), cell.height()))));
        QTRY_VERIFY(spy.Covers(QRect(hex, QSize(2 * cell.width(), cell.height()))));
        QVERIFY(spy.Covers(QRect(chr, cell).intersected(shown)));
        QCOMPARE(ed.Bytes()[20], '\xF4');
    }

    void aSelectionThatMovesWithTheCaretIsShownWhereItNowIs() {
        struct Case {
            Selection sel;
            std::int32_t left, takenIn;
        };
        for (const Case& c : {Case{{4, 3}, 4, 7}, Case{{9, -3}, 6, 9}}) {
            ViewFixture ed;
            CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
            QVERIFY(view);
            view->SetSelection(c.sel);
            QTest::keyClick(view, Qt::Key_Tab);  // the character column
            QTest::qWait(20);
            PaintSpy spy(view->viewport());
            QTest::keyClick(view, 'x');
            QCOMPARE(view->GetSelection(), (Selection{c.sel.caretPos + 1, c.sel.selLength}));
            const QSize cells(2 * view->CharWidth(), view->CharHeight());
            for (std::int32_t offset : {c.left, c.takenIn}) {
                QTRY_VERIFY2(spy.Covers(QRect(view->PosToPoint(offset, Column::Hex), cells)),
                             qPrintable(QString("byte %1").arg(offset)));
            }
        }
    }

    void tabMovesTheCaretAndKeepsTheSelection() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);
        view->MoveCaretTo(20, Column::Hex);
        view->ExtendSelection(3);
        QTest::keyClick(view, '4');  // first digit of a byte
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->Pane(), Column::Chars);
        QCOMPARE(view->CaretPos(), 20);
        QCOMPARE(view->SelLength(), 3);
        QVERIFY(!view->IsLowNibble());
        QCOMPARE(view->CaretPoint(), view->PosToPoint(20, Column::Chars));
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->Pane(), Column::Hex);
        QCOMPARE(view->CaretPoint(), view->PosToPoint(20, Column::Hex));
        QVERIFY(view->hasFocus());
    }

    void selectAllSelectsTheWholeDocument() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(300));
        QVERIFY(view);
        view->MoveCaretTo(100, Column::Hex);
        ed.Frame().GetCommandAction(ID_EDIT_SELECT_ALL)->trigger();
        QCOMPARE(view->CaretPos(), 0);
        QCOMPARE(view->SelLength(), 300);
        QVERIFY(view->IsSelected(299));
        QCOMPARE(ed.Pane(ID_INDICATOR_VALUE), QString("Sel: 0x12c bytes"));
    }

    void typedBytesAreSaved() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("\x00\x00\x00", 3), "typed.bin");
        QVERIFY(view);
        ViewFixture::Type(view, "CAFE");
        ed.desk.notifyAnswers.push_back({true, false});  // the backup question
        ed.desk.messageAnswers.push_back(MsgAnswer::No);
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QFile saved(ed.PathOf("typed.bin"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("\xCA\xFE\x00", 3));
        QVERIFY(!ed.ActiveDocument()->IsModified());
    }

    void focusShowsAndHidesTheCaret() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(32));
        QVERIFY(view);
        QCOMPARE(view->CaretRect(),
                 QRect(view->PosToPoint(0, Column::Hex), QSize(2, view->CharHeight())));
        view->clearFocus();
        QVERIFY(view->IsCaretHidden());
        QVERIFY(view->CaretRect().isEmpty());
        view->setFocus();
        QTRY_VERIFY(!view->CaretRect().isEmpty());
    }

    void caretBlinksAndShowsAtOnceAfterAMove() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(64));
        QVERIFY(view);
        const int flash = QApplication::cursorFlashTime();
        if (flash <= 0) QSKIP("the desktop asks for a caret that does not blink");

        // The blink repaints the caret's cell by itself.
        PaintSpy spy(view->viewport());
        QTRY_VERIFY_WITH_TIMEOUT(spy.Covers(view->CaretRect()), 3 * flash);

        // Whatever the blink's phase, a moved caret is drawn at once.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(view, Qt::Key_Right);
            const QRect caret = view->CaretRect();
            const QImage shown = view->viewport()->grab(caret).toImage();
            view->clearFocus();
            const QImage hidden = view->viewport()->grab(caret).toImage();
            view->setFocus();
            QTRY_VERIFY(view->hasFocus());
            QVERIFY2(shown != hidden, qPrintable(QString("after move %1").arg(i)));
            QTest::qWait(flash / 5);
        }
    }
};

QTEST_MAIN(ViewTypingTest)
#include "view_typing_test.moc"
