/*
 * Tests comparing two open documents, from the dialog that picks files and offsets to the command
 * that goes on after the last difference. CompareFixture writes the files, opens them and sends
 * the command keys; a handler put in desk.onModal beforehand then works the dialog while the key
 * press is still being handled. Results are read from the carets of each document's first view,
 * from the pair the application remembers between comparisons, and from the questions, beeps and
 * modals the desk has recorded.
 */
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/dialogs/compare_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/dialog_controls.h"
#include "support/editor_fixture.h"
#include "support/test_folder.h"
#include "support/view_fixture.h"
#include "support/when_modal.h"
#include "ui/filter_edit.h"

using namespace corvane;

namespace {

// The dialog's controls are looked up by object name, and those names are numbers: two file lists,
// two offset fields and the two buttons that choose the base.
constexpr const char* FILE1 = "1006";
constexpr const char* FILE2 = "1007";
constexpr const char* OFFSET1 = "1023";
constexpr const char* OFFSET2 = "1011";
constexpr const char* DEC = "1012";
constexpr const char* HEX = "1013";

// count bytes that count up from 0, with 0xEE at each offset of `changed`.
QByteArray Changed(int count, std::initializer_list<int> changed) {
    QByteArray bytes = ViewFixture::Counting(count);
    // The cast is needed because 0xEE, 238, does not fit a signed char. A byte changed at offset
    // 238 would not differ from the counted one, so the tests use smaller offsets.
    for (int at : changed) bytes[at] = static_cast<char>(0xEE);
    return bytes;
}

// An editor with these files open, in this order, and its frame active.
struct CompareFixture : EditorFixture {
    explicit CompareFixture(const QList<QPair<QString, QByteArray>>& files) {
        QStringList paths;
        for (const auto& [name, bytes] : files) paths << Write(name, bytes);
        Start(paths);
        Activate();
    }

    // Gives the first document with that title, or null if none is open, which the closing tests
    // wait for. Of two documents with the same title it cannot reach the second, so that test
    // keeps the pointer from OpenDocumentFile.
    CBytaraDoc* Doc(const QString& baseTitle) {
        for (CBytaraDoc* doc : App().GetDocuments())
            if (doc->GetBaseTitle() == baseTitle) return doc;
        return nullptr;
    }
    // The view in the document's first window, the one a comparison moves; null if the document
    // has no window.
    CBytaraView* FirstView(const CBytaraDoc* doc) {
        const QList<CChildFrame*> windows = Frame().GetChildWindows(doc);
        return windows.isEmpty() ? nullptr : windows.front()->GetView();
    }
    // A command's key in the active window.
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // With no document open there is no active view, and the key goes to the frame instead.
        QWidget* target = Frame().GetActiveView();
        QTest::keyClick(target ? target : static_cast<QWidget*>(&Frame()), key, mods);
    }
    // Alt+F6 asks through the dialog first; F6 alone goes on with the remembered pair and falls
    // back to the dialog when there is none to go on with.
    void Compare() { Press(Qt::Key_F6, Qt::AltModifier); }
    void CompareAgain() { Press(Qt::Key_F6); }
};

CFilterEdit* Offset(QWidget* d, const char* name) { return Control<CFilterEdit>(d, name); }

// "&Go" by its key.
void Go(QWidget* d) { QTest::keyClick(d, Qt::Key_Return); }

// The first use of the dialog: the first two entries, Go.
auto GoAtOnce() {
    return LiveModal([](QDialog* d) { Go(d); });
}

}  // namespace

class CompareTest : public QObject {
    Q_OBJECT
  private slots:
    void listsAreSortedWithTheirDocumentsAndTheFirstUseTakesTheFirstTwo() {
        // Opened out of order and with one capital, so the expected a, b, C shows a sort that
        // ignores case; by character code "C.bin" would come first.
        CompareFixture ed({{"b.bin", "x"}, {"C.bin", "y"}, {"a.bin", "z"}});
        bool seen = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            QVERIFY(qobject_cast<CCompareDlg*>(d));
            QCOMPARE(d->objectName(), QString("112"));
            QCOMPARE(d->windowTitle(), QString("Compare Files"));
            for (const char* name : {FILE1, FILE2}) {
                auto* list = Control<QComboBox>(d, name);
                QCOMPARE(list->count(), 3);
                const QStringList want{"a.bin", "b.bin", "C.bin"};
                for (int i = 0; i < 3; ++i) {
                    QCOMPARE(list->itemText(i), want[i]);
                    // The entry carries its document, so a choice does not depend on the title
                    // being unique.
                    QCOMPARE(list->itemData(i).value<QObject*>(), ed.Doc(want[i]));
                }
            }
            QCOMPARE(Control<QComboBox>(d, FILE1)->currentIndex(), 0);
            QCOMPARE(Control<QComboBox>(d, FILE2)->currentIndex(), 1);
            QVERIFY(Control<QRadioButton>(d, HEX)->isChecked());
            QCOMPARE(Offset(d, OFFSET1)->text(), QString("0"));
            QCOMPARE(Offset(d, OFFSET2)->text(), QString("0"));
            QCOMPARE(Offset(d, OFFSET1)->Mode(), std::uint8_t{16});
            QVERIFY(Control<QPushButton>(d, "1")->isDefault());
            QCOMPARE(Control<QPushButton>(d, "1")->text(), QString("&Go"));
            // A failed QVERIFY or QCOMPARE in here leaves just the lambda, so this flag tells the
            // test that the handler ran to its end.
            seen = true;
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ed.Compare();
        QVERIFY(seen);
        QVERIFY(ed.desk.modals[0].texts.contains("Starting Offset:"));
        // Cancelled, the dialog still counts as never used.
        QVERIFY(ed.App().ComparePair().File1().neverCompared);
    }

    void laterOpeningsPickTheEntriesThatBeginWithTheLastNames() {
        CompareFixture ed({{"a.bin", "1"}, {"b.bin", "2"}, {"a.bin.old", "3"}});
        ed.desk.onModal = LiveModal([](QDialog* d) {
            // The sorted list is a.bin, a.bin.old, b.bin: End picks b.bin at index 2 and Home
            // picks a.bin at index 0.
            QTest::keyClick(Control<QComboBox>(d, FILE1), Qt::Key_End);
            QTest::keyClick(Control<QComboBox>(d, FILE2), Qt::Key_Home);
            Go(d);
        });
        ed.Compare();  // b.bin against a.bin: they differ
        QCOMPARE(ed.App().ComparePair().File1().name, std::string("b.bin"));
        QCOMPARE(ed.App().ComparePair().File2().name, std::string("a.bin"));

        // Not -1, which currentIndex gives for a list without a choice, so a handler that never
        // ran can be told from an empty choice.
        int first = -2;
        int second = -2;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            first = Control<QComboBox>(d, FILE1)->currentIndex();
            second = Control<QComboBox>(d, FILE2)->currentIndex();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ed.Compare();
        // Looked for from the second entry on: "a.bin.old" begins with
        // "a.bin" and comes before the wrap to "a.bin" itself.
        QCOMPARE(first, 2);
        QCOMPARE(second, 1);
    }

    void switchingTheBaseKeepsOffsetsThatFitAndEmptiesTheRest() {
        CompareFixture ed({{"a.bin", "1"}, {"b.bin", "2"}});
        QString kept;
        // Starts out non-empty, so that an empty result must come from the field.
        QString emptied = "?";
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            // Typed as hex. "12" is also made of decimal digits and stays as text, not converted
            // to 18; "1F" has a digit that decimal lacks, so the field is emptied.
            Retype(Offset(d, OFFSET1), "12");
            Retype(Offset(d, OFFSET2), "1F");
            QVERIFY(Choose(d, DEC));
            kept = Offset(d, OFFSET1)->text();
            emptied = Offset(d, OFFSET2)->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ed.Compare();
        QCOMPARE(kept, QString("12"));
        QCOMPARE(emptied, QString());
        // Escape closed the dialog, yet the choice of base is kept for both sides, and the next
        // opening starts in decimal.
        QCOMPARE(ed.App().ComparePair().File1().decimalEntry, 1);
        QCOMPARE(ed.App().ComparePair().File2().decimalEntry, 1);

        bool decimal = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            decimal = Control<QRadioButton>(d, DEC)->isChecked() &&
                      Offset(d, OFFSET1)->Mode() == std::uint8_t{10} &&
                      Offset(d, OFFSET2)->Mode() == std::uint8_t{10};
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ed.Compare();
        QVERIFY(decimal);
    }

    void aDifferenceMovesEachFirstViewAndCompareAgainGoesOn() {
        CompareFixture ed({{"a.bin", Changed(20, {})}, {"b.bin", Changed(20, {5, 12})}});
        CBytaraDoc* a = ed.Doc("a.bin");
        CBytaraDoc* b = ed.Doc("b.bin");
        CBytaraView* aView = ed.FirstView(a);
        CBytaraView* bView = ed.FirstView(b);
        // A second window onto a, which the comparison leaves alone.
        ed.Frame().ActivateChild(ed.Frame().GetChildWindows(a).front());
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        CBytaraView* aSecond = ed.Frame().GetChildWindows(a).back()->GetView();
        QVERIFY(aSecond != aView);
        aSecond->MoveCaretTo(2, Column::Hex);
        // A selection that would reach past the end after the move, and a
        // byte half typed where the files differ anyway.
        bView->SetSelection({0, 20});
        aView->MoveCaretTo(5, Column::Hex);
        aView->setFocus();
        // Typing one digit leaves the caret on the second half of byte 5. The move made by the
        // comparison must end that state even though the caret stays at 5.
        QTest::keyClick(aView, '4');
        QVERIFY(aView->IsLowNibble());
        QVERIFY(ActivateAndWait(&ed.Frame()));

        ed.desk.onModal = GoAtOnce();
        ed.Compare();
        QCOMPARE(aView->CaretPos(), 5);
        QCOMPARE(bView->CaretPos(), 5);
        QCOMPARE(aSecond->CaretPos(), 2);
        QVERIFY(!aView->IsLowNibble());
        QCOMPARE(bView->GetSelection(), (Selection{5, 15}));
        QVERIFY(ed.desk.questions.empty());
        QVERIFY(ed.desk.waitCursorUses > 0);

        // No handler from here on: the count of modals at the end shows that going on opened no
        // further dialog.
        ed.desk.onModal = nullptr;
        // Goes on behind the last difference, from 6 on both sides, and stops at 12.
        ed.CompareAgain();
        QCOMPARE(aView->CaretPos(), 12);
        QCOMPARE(bView->CaretPos(), 12);
        // On past the end of both, round to the first difference again.
        ed.CompareAgain();
        QCOMPARE(aView->CaretPos(), 5);
        QCOMPARE(bView->CaretPos(), 5);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
        QCOMPARE(ed.desk.beeps, 0);
    }

    void aMatchIsReportedAndForgotten_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<QString>("text");
        const QString exact = "The Files a.bin and b.bin match exactly";
        QTest::newRow("identical") << Changed(10, {}) << Changed(10, {}) << exact;
        // The shorter file ends after three bytes, so the change at offset 7 is never compared;
        // the files match and only the sizes are reported as different.
        QTest::newRow("the start of a longer file")
            << Changed(3, {}) << Changed(10, {7})
            << exact + "\nTheir sizes differ: 3 and 10 bytes.";
        // With an empty side there is nothing to compare, and that too counts as a match.
        QTest::newRow("an empty file")
            << QByteArray("abcd") << QByteArray() << exact + "\nTheir sizes differ: 4 and 0 bytes.";
    }
    void aMatchIsReportedAndForgotten() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(QString, text);
        CompareFixture ed({{"a.bin", a}, {"b.bin", b}});
        ed.desk.onModal = GoAtOnce();
        ed.Compare();
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{text});
        const ScriptedDesktop::Question& q = ed.desk.questions.front();
        QCOMPARE(q.caption, QString("Compare Results"));
        QCOMPARE(q.buttons, MsgButtons::Ok);
        // The wait cursor of the comparison is lifted for the message.
        QCOMPARE(q.waitCursorDepth, 0);
        QVERIFY(ed.desk.waitCursorUses > 0);
        QCOMPARE(ed.desk.beeps, 1);
        QCOMPARE(ed.FirstView(ed.Doc("a.bin"))->CaretPos(), 0);

        ed.desk.onModal = nullptr;
        // After a match there is no pair to go on with, so the dialog opens again, as the second
        // modal. Nobody presses Go in it, and the questions stay at one.
        ed.CompareAgain();
        QCOMPARE(ed.desk.modals.size(), std::size_t{2});
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
    }

    void aDocumentAgainstItselfOneByteOn() {
        QByteArray bytes = Changed(10, {});
        // Makes the bytes 7 7 7 3 4 and so on, so that the document equals itself shifted by one
        // for the first two pairs.
        bytes[0] = bytes[1] = bytes[2] = 7;
        CompareFixture ed({{"a.bin", bytes}});
        bool bothFirst = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            // With one document there is no second entry to preselect, so both lists stand on the
            // first.
            bothFirst = Control<QComboBox>(d, FILE1)->currentIndex() == 0 &&
                        Control<QComboBox>(d, FILE2)->currentIndex() == 0;
            Retype(Offset(d, OFFSET2), "1");
            Go(d);
        });
        ed.Compare();
        QVERIFY(bothFirst);
        // 7 7 | 7 7 | 7 3: the pair at 2 and 3 differs; the one window
        // ends on the second side's byte.
        QCOMPARE(ed.App().ComparePair().File1().offset, 2);
        QCOMPARE(ed.App().ComparePair().File2().offset, 3);
        QCOMPARE(ed.FirstView(ed.Doc("a.bin"))->CaretPos(), 3);
    }

    void anOffsetOutsideItsDocumentIsRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("text");
        // Hex 14 is 20, the size of the file. Valid offsets are 0 to 19, so the end itself is
        // refused, here and as decimal 20 in the next row.
        QTest::newRow("first past the end") << OFFSET1 << false << "14";
        QTest::newRow("second at the end") << OFFSET2 << true << "20";
        QTest::newRow("negative") << OFFSET1 << true << "-5";
        // Ten hex digits make 40 bits; the value must be refused as too large and not cut down to
        // one that fits.
        QTest::newRow("past the 32-bit range") << OFFSET2 << false << "ffffffffff";
    }
    void anOffsetOutsideItsDocumentIsRefused() {
        QFETCH(QString, field);
        QFETCH(bool, decimal);
        QFETCH(QString, text);
        CompareFixture ed({{"a.bin", Changed(20, {})}, {"b.bin", Changed(20, {3})}});
        bool stayedOpen = false;
        QWidget* focus = nullptr;
        CFilterEdit* refused = nullptr;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            // The base is chosen before the text is typed, because switching it could empty the
            // field.
            if (decimal) QVERIFY(Choose(d, DEC));
            refused = Offset(d, field.toLatin1().constData());
            Retype(refused, text);
            // Shows that the field took the text as typed, so the refusal comes from Go and not
            // from the field's filter.
            QCOMPARE(refused->text(), text);
            Go(d);
            stayedOpen = d->isVisible();
            focus = d->focusWidget();
            // The refused dialog is still open, and Compare does not return until it is closed.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        ed.Compare();
        QVERIFY(stayedOpen);
        QCOMPARE(focus, refused);
        QCOMPARE(ed.desk.beeps, 1);
        QVERIFY(ed.desk.questions.empty());
        // The files differ at 3, so a comparison that ran in spite of the refusal would have moved
        // both carets there.
        QCOMPARE(ed.FirstView(ed.Doc("a.bin"))->CaretPos(), 0);
        QCOMPARE(ed.FirstView(ed.Doc("b.bin"))->CaretPos(), 0);
    }

    void compareAgainStartsAnOffsetTheDocumentNoLongerHoldsAtZero() {
        CompareFixture ed({{"a.bin", Changed(100, {})}, {"b.bin", Changed(100, {90})}});
        CBytaraDoc* a = ed.Doc("a.bin");
        ed.desk.onModal = GoAtOnce();
        ed.Compare();
        QCOMPARE(ed.App().ComparePair().File1().offset, 90);
        // Takes out offsets 50 to 99, leaving 50 bytes, so the remembered 90 and the 91 after it
        // are beyond the end.
        QCOMPARE(a->Delete(50, 50, nullptr), EditResult::Done);

        ed.CompareAgain();
        // a's 91 is past its 50 bytes: a starts at 0 and b at 91, which
        // differ at once.
        QCOMPARE(ed.FirstView(a)->CaretPos(), 0);
        QCOMPARE(ed.FirstView(ed.Doc("b.bin"))->CaretPos(), 91);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
    }

    void eachSideKeepsItsOwnDocumentOfTheSameName() {
        // A second folder, so that two files can share a name without sharing a path. Declared
        // before the editor, it outlives it.
        TestFolder other;
        CompareFixture ed({{"same.bin", Changed(20, {})}});
        CBytaraDoc* second =
            ed.App().OpenDocumentFile(other.Write("same.bin", Changed(20, {5, 12})));
        QVERIFY(second);
        ed.desk.onModal = GoAtOnce();
        ed.Compare();
        QCOMPARE(ed.FirstView(second)->CaretPos(), 5);

        // Looked up by its name, the second side would be the first file,
        // which matches itself.
        ed.CompareAgain();
        QVERIFY(ed.desk.questions.empty());
        QCOMPARE(ed.FirstView(second)->CaretPos(), 12);
        QCOMPARE(ed.FirstView(ed.App().GetDocuments().front())->CaretPos(), 12);
    }

    void aClosedDocumentIsFoundAgainByItsNameWhenReopened() {
        CompareFixture ed({{"a.bin", Changed(20, {})}, {"b.bin", Changed(20, {5, 12})}});
        // Taken while the document is open, as it is needed to open the file again after the
        // document is gone.
        const QString bPath = ed.Doc("b.bin")->GetPathName();
        ed.desk.onModal = GoAtOnce();
        ed.Compare();
        ed.Frame().ActivateChild(ed.Frame().GetChildWindows(ed.Doc("b.bin")).front());
        QVERIFY(ed.Run(ID_FILE_CLOSE));
        // The document may go only once the event loop has run, so this waits for it to leave the
        // list.
        QTRY_VERIFY(!ed.Doc("b.bin"));
        CBytaraDoc* reopened = ed.App().OpenDocumentFile(bPath);
        QVERIFY(reopened);

        ed.desk.onModal = nullptr;
        ed.CompareAgain();
        // 12 and not 5: the remembered offsets outlast the closing, and the reopened document
        // takes up where the old one stopped.
        QCOMPARE(ed.FirstView(reopened)->CaretPos(), 12);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});

        // Closed and not open again: the dialog.
        QVERIFY(ed.Run(ID_FILE_CLOSE));
        QTRY_VERIFY(!ed.Doc("b.bin"));
        ed.CompareAgain();
        QCOMPARE(ed.desk.modals.size(), std::size_t{2});
    }

    void compareCommandsNeedAnOpenDocument() {
        CompareFixture ed({});
        const auto enabled = [&ed](int id) { return ed.Frame().GetCommandAction(id)->isEnabled(); };
        QVERIFY(!enabled(ID_TOOLS_COMPARE));
        QVERIFY(!enabled(ID_TOOLS_COMPARE_AGAIN));
        // One document is enough to enable both commands, since it can be compared with itself.
        ed.App().OpenDocumentFile(ed.Write("a.bin", "a"));
        QVERIFY(enabled(ID_TOOLS_COMPARE));
        QVERIFY(enabled(ID_TOOLS_COMPARE_AGAIN));
    }
};

QTEST_MAIN(CompareTest)
#include "compare_test.moc"
