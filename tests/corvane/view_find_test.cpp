/*
 * Checks finding and replacing bytes in an editor window by sending real keys and clicks, then
 * reading back the selection, the bytes and the questions asked. A test opens a document in its
 * own ViewFixture, stores in ed.desk.onModal what the next dialog is to be given, and then
 * triggers the command. Answers to questions are queued beforehand, because dialogs and questions
 * run inside the key press or click that brings them up; a question with no queued answer counts
 * as cancelled. Replace... may leave a modeless prompt open after its dialog has ended, and such
 * tests go on through the buttons of that prompt.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <string>
#include <vector>

#include "core/mem_block.h"
#include "core/undo_record.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/search_commands.h"
#include "corvane/dialogs/replace_prompt_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/dialog_controls.h"
#include "support/view_fixture.h"
#include "support/when_modal.h"

using namespace corvane;

namespace {

const QString kNotFound = QStringLiteral("Search String not found");
const QString kWrapToStart =
    QStringLiteral("Would you like to continue at the beginning of the document?");
const QString kWrapToEnd = QStringLiteral("Would you like to continue at the end of the document?");
const QString kNoMemory = QStringLiteral(
    "Not enough memory to perform desired operation, please close some applicatons and try "
    "again.");

// The caret and the selection's length.
using Sel = QPair<int, int>;
Sel SelOf(const CBytaraView* view) { return {view->CaretPos(), view->SelLength()}; }

// What a person enters in the Find or Replace dialog, run for real: the
// choices made first (by number), the Find What text, the Replace With text
// (none for the Find dialog) and the button that ends it.
std::function<int(QDialog&)> Enter(const QString& findWhat, const QStringList& choices = {},
                                   const QString& replaceWith = QString(),
                                   const char* button = "1") {
    // The lambda copies its captures because it runs later, when the command opens the dialog and
    // the arguments of Enter are gone. For button only the pointer is copied, so pass a string
    // literal.
    return LiveModal([=](QDialog* dialog) {
        // A failed QVERIFY in here returns from the lambda alone; the test function that triggered
        // the dialog still runs on.
        for (const QString& choice : choices)
            QVERIFY(Choose(dialog, choice.toLatin1().constData()));
        Retype(Control<QComboBox>(dialog, "1006")->lineEdit(), findWhat);
        // The test is for null, not for empty: an empty replacement is still entered in the field,
        // while the default argument leaves a dialog without that field alone.
        if (!replaceWith.isNull()) Retype(Control<QLineEdit>(dialog, "1046"), replaceWith);
        QTest::mouseClick(Control<QPushButton>(dialog, button), Qt::LeftButton);
    });
}

// A key of a command, pressed in the frame (not in the replace prompt).
void Press(ViewFixture& ed, CBytaraView* view, Qt::Key key,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Shortcuts are matched against the active window. After a click in the prompt that may be the
    // prompt, so the frame is activated first.
    if (QApplication::activeWindow() != &ed.Frame()) ed.Activate();
    QTest::keyClick(view, key, mods);
}

QAction* Item(ViewFixture& ed, int id) { return ed.Frame().GetCommandAction(id); }

// Replace... from the Edit menu.
void ChooseReplace(ViewFixture& ed) { Item(ed, ID_EDIT_REPLACE)->trigger(); }

// Null when no prompt is open. Ask again after a click rather than keep the pointer, since a click
// can make the prompt go away.
CReplacePromptDlg* Prompt(ViewFixture& ed) { return ed.App().Searching().Prompt(); }

// The buttons are found by object name: "1043" is Find Next, "1044" Replace, "1045" Replace All
// and "2" Cancel. With no prompt open, the check fails and returns from this helper, not from the
// test.
void ClickPrompt(ViewFixture& ed, const char* button) {
    CReplacePromptDlg* prompt = Prompt(ed);
    QVERIFY(prompt);
    QTest::mouseClick(prompt->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

void Undo(ViewFixture& ed, CBytaraView* view) { Press(ed, view, Qt::Key_Z, Qt::ControlModifier); }

QString Replaced(int count) { return QString::number(count) + " occurence(s) replaced."; }

}  // namespace

// Qt Test runs a private slot as a test, once for each row when a slot of the same name with _data
// builds a table. The fixture is built inside the slot, so rows don't see one another's documents
// or queued answers.
class ViewFindTest : public QObject {
    Q_OBJECT
  private slots:
    // Hits don't overlap. Down in "aaaa" from 0 gives 0, then 2 and never 1; after that the end is
    // reached and the wrap gives 0 again. Up in "aaaaxx" from 4 gives 2, the pair that ends at the
    // caret, then 0, and after the wrap to the end 2 once more, since "xx" doesn't match.
    void findAgainVisitsEachOccurrenceAndWrapsWhenAsked_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("hits");  // the last one after the wrap
        QTest::addColumn<QString>("wrapText");
        QTest::newRow("down") << QByteArray("aaaa") << 0 << false << QList<int>{0, 2, 0}
                              << kWrapToStart;
        // Up near the start goes on from one length before the hit, and
        // wraps by the question.
        QTest::newRow("up") << QByteArray("aaaaxx") << 4 << true << QList<int>{2, 0, 2}
                            << kWrapToEnd;
    }
    void findAgainVisitsEachOccurrenceAndWrapsWhenAsked() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, caret);
        QFETCH(bool, up);
        QFETCH(QList<int>, hits);
        QFETCH(QString, wrapText);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(bytes);
        QVERIFY(view);
        // "1017" turns the search upwards; without it the search runs down.
        ed.desk.onModal = Enter("aa", up ? QStringList{"1017"} : QStringList{});
        view->MoveCaretTo(caret, Column::Hex);

        // Alt+F3 opens the Find dialog, while F3 alone repeats the last search. The count of
        // modals is compared again at the end: still one, so neither repeat asked for the pattern.
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
        QCOMPARE(ed.desk.modals[0].name, QString("110"));
        QCOMPARE(SelOf(view), Sel(hits[0], 2));
        Press(ed, view, Qt::Key_F3);
        QCOMPARE(SelOf(view), Sel(hits[1], 2));
        QVERIFY(ed.desk.questions.empty());

        // The first value accepts the wrap, the second is the opt-out box. It has to be queued
        // before the key, because the question is put and answered within the key press.
        ed.desk.notifyAnswers.push_back({true, false});
        Press(ed, view, Qt::Key_F3);
        QCOMPARE(SelOf(view), Sel(hits[2], 2));
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        const ScriptedDesktop::Question& wrap = ed.desk.questions[0];
        QCOMPARE(wrap.kind, ScriptedDesktop::Question::Notify);
        QCOMPARE(wrap.caption, QString("Wrap Notification"));
        QCOMPARE(wrap.text, wrapText);
        QVERIFY(wrap.showOptOut);
        // The scans show the wait cursor, lifted while the question is up.
        QVERIFY(ed.desk.waitCursorUses > 0);
        QCOMPARE(wrap.waitCursorDepth, 0);
        // Back at zero after the search too, so every wait cursor that was set has been taken away
        // again.
        QCOMPARE(ed.desk.waitCursorDepth, 0);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
    }

    // From caret 3 in "abxx" a single byte is left, so "ab" at 0 can be reached only through a
    // wrap. The first search has no queued answer and is therefore declined, which is the one
    // counted in unanswered at the end.
    void aDeclinedWrapShowsNoMessageAndTheOptOutLasts() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abxx"));
        QVERIFY(view);
        ed.desk.onModal = Enter("ab");
        view->MoveCaretTo(3, Column::Hex);
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);  // the question is cancelled
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{kWrapToStart});
        // The declined search leaves the caret where it was, so the next one has to wrap as well.
        QCOMPARE(SelOf(view), Sel(3, 0));

        // Nothing to go on from: F3 asks for a pattern again.
        ed.desk.onModal = Enter("ab");
        ed.desk.notifyAnswers.push_back({true, true});  // and no more questions
        Press(ed, view, Qt::Key_F3);
        QCOMPARE(ed.desk.modals.size(), std::size_t{2});
        QCOMPARE(SelOf(view), Sel(0, 2));
        // The opt-out is stored in the general settings, not just kept for this search.
        QCOMPARE(ed.Settings().General().noteWrap, 0);
        // The one occurrence again, after a wrap that is not asked.
        Press(ed, view, Qt::Key_F3);
        QCOMPARE(SelOf(view), Sel(0, 2));
        // Three searches needed a wrap but just two asked: the third went on behind the hit at 0,
        // found nothing in "xx" and came round to 0 silently.
        QCOMPARE(ed.desk.questions.size(), std::size_t{2});
        QCOMPARE(ed.desk.unanswered, 1);
    }

    void whatIsNotThereIsReportedOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("noteWrap");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<int>("hit");  // -1: none
        // The wrap is offered even though the search began at 0 and has already seen the whole
        // document; the report comes after the second pass.
        QTest::newRow("asked to wrap") << "zz" << 1 << QStringList{kWrapToStart, kNotFound} << -1;
        QTest::newRow("wrapping unasked") << "zz" << 0 << QStringList{kNotFound} << -1;
        // An empty pattern, like one longer than the document, is reported at once with no offer
        // to wrap. A pattern of exactly the document's four bytes is the limit that still matches.
        QTest::newRow("empty pattern") << "" << 1 << QStringList{kNotFound} << -1;
        QTest::newRow("as long as the document") << "abcd" << 1 << QStringList{} << 0;
        QTest::newRow("longer than the document") << "abcde" << 1 << QStringList{kNotFound} << -1;
    }
    void whatIsNotThereIsReportedOnce() {
        QFETCH(QString, text);
        QFETCH(int, noteWrap);
        QFETCH(QStringList, questions);
        QFETCH(int, hit);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abcd"));
        QVERIFY(view);
        ed.Settings().ChangeGeneral(
            [&](GeneralSettings& g) { g.noteWrap = static_cast<std::int16_t>(noteWrap); });
        // Accepting the wrap is what lets the first row get as far as its second question.
        ed.desk.notifyAnswers.push_back({true, false});
        ed.desk.onModal = Enter(text);
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QCOMPARE(ed.desk.QuestionTexts(), questions);
        if (!questions.isEmpty()) QCOMPARE(ed.desk.questions.back().caption, QString("Find"));
        QCOMPARE(SelOf(view), hit < 0 ? Sel(0, 0) : Sel(hit, 4));
        // searchDone tells whether there is a hit to go on from. When it is false, F3 opens the
        // dialog instead of repeating the search.
        QCOMPARE(ed.App().Searching().State().searchDone, hit >= 0);
    }

    // After a replacement the search resumes inside the new text, not behind it. The first one
    // puts "aa" at 0 and the next hit is 1, where behind it would be 2; the second one, at 1,
    // leads to 2, where behind it would be 3. Replace All, in contrast, never matches its own
    // replacements.
    void replaceStepsFromEachReplacementToTheNextHit() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("aaa"));
        QVERIFY(view);
        ed.desk.onModal = Enter("a", {}, "aa");
        // The dialog ends with its default button, which replaces nothing yet: it selects the
        // first hit and opens the prompt.
        ChooseReplace(ed);
        QCOMPARE(ed.desk.modals[0].name, QString("111"));
        QCOMPARE(SelOf(view), Sel(0, 1));
        CReplacePromptDlg* prompt = Prompt(ed);
        QVERIFY(prompt);
        QCOMPARE(prompt->windowTitle(), QString("Replace"));
        QVERIFY(prompt->isVisible());
        QVERIFY(!prompt->isModal());
        // Two pixels are allowed for rounding when the prompt is centred on the frame.
        QVERIFY((prompt->frameGeometry().center() - ed.Frame().frameGeometry().center())
                    .manhattanLength() <= 2);
        // Replace... stays disabled as long as the prompt is open, so a second prompt can't be
        // opened from the menu.
        QVERIFY(!Item(ed, ID_EDIT_REPLACE)->isEnabled());

        // Each next hit is the second byte of the replacement just made.
        ClickPrompt(ed, "1044");
        QCOMPARE(ed.Bytes(), QByteArray("aaaa"));
        QCOMPARE(SelOf(view), Sel(1, 1));
        QTest::keyClick(prompt, Qt::Key_Return);  // the default button
        QCOMPARE(ed.Bytes(), QByteArray("aaaaa"));
        QCOMPARE(SelOf(view), Sel(2, 1));
        QVERIFY(ed.desk.questions.empty());

        std::vector<CUndoRecord> records = ed.UndoRecords();
        // One record for each replacement, the newest last, so two Undos go back through "aaaa" to
        // "aaa".
        QCOMPARE(records.size(), std::size_t{2});
        QCOMPARE(records[1].kind, UNDO_REPLACE);
        QCOMPARE(records[1].offset, 1);
        QCOMPARE(Item(ed, ID_EDIT_UNDO)->text(), QString("&Undo Replace"));
        Undo(ed, view);
        QCOMPARE(ed.Bytes(), QByteArray("aaaa"));
        Undo(ed, view);
        QCOMPARE(ed.Bytes(), QByteArray("aaa"));
    }

    // Replace works on whatever is selected and doesn't compare it with the pattern: here "def" is
    // replaced though "cd" was searched for.
    void replaceTakesTheSelectionWhicheverWayItRuns() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abcdef"));
        QVERIFY(view);
        ed.desk.onModal = Enter("cd", {}, "XYZ");
        ChooseReplace(ed);
        QCOMPARE(SelOf(view), Sel(2, 2));
        // Made backwards: the three bytes before the caret.
        view->SetSelection({6, -3});
        // With this at 0 the search that follows the replacement wraps without a question. It
        // finds no "cd" in "abcXYZ", which ends the prompt, so Replace... can be chosen again
        // below.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.noteWrap = 0; });
        ClickPrompt(ed, "1044");
        QCOMPARE(ed.Bytes(), QByteArray("abcXYZ"));
        // Nothing selected: nothing replaced, and no search either.
        ed.desk.onModal = Enter("XY", {}, "-");
        ChooseReplace(ed);
        // The dialog has just selected "XY" at 3. Dropping that selection and finding the caret
        // still at 1 afterwards shows that no search ran.
        view->SetSelection({1, 0});
        ClickPrompt(ed, "1044");
        QCOMPARE(ed.Bytes(), QByteArray("abcXYZ"));
        QCOMPARE(SelOf(view), Sel(1, 0));
    }

    void replaceAllReportsTheCountAndUndoGivesTheBytesBack_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("findWhat");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("replaceWith");
        // Says which Replace All is used: the one in the prompt, after a first hit has been shown,
        // or the one in the dialog, which opens no prompt.
        QTest::addColumn<bool>("fromPrompt");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<int>("count");
        QTest::newRow("shorter, from the dialog")
            << QByteArray("ABAB") << "AB" << QStringList{} << "X" << false << QByteArray("XX") << 2;
        // The scan goes on behind each replacement. If it looked at the new bytes it would find
        // another "a" every time and never end; as it is, three hits make six bytes.
        QTest::newRow("longer, never matched again") << QByteArray("aaa") << "a" << QStringList{}
                                                     << "aa" << true << QByteArray("aaaaaa") << 3;
        QTest::newRow("empty replacement")
            << QByteArray("xaxbx") << "x" << QStringList{} << "" << false << QByteArray("ab") << 3;
        QTest::newRow("same length") << QByteArray("abcabc") << "bc" << QStringList{} << "XY"
                                     << true << QByteArray("aXYaXY") << 2;
        // "1020" turns case matching off, so all four spellings are hit.
        QTest::newRow("case ignored") << QByteArray("ab AB Ab aB") << "ab" << QStringList{"1020"}
                                      << "-" << false << QByteArray("- - - -") << 4;
        // "1018" switches to hex digits: 6162 is "ab" and not "AB", which is 4142. The count of
        // one shows that "1020" has no effect then.
        QTest::newRow("Hex matches case whatever was chosen")
            << QByteArray("ab AB") << "6162" << QStringList{"1020", "1018"} << "0102" << false
            << QByteArray("\x01\x02 AB") << 1;
    }
    void replaceAllReportsTheCountAndUndoGivesTheBytesBack() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, findWhat);
        QFETCH(QStringList, choices);
        QFETCH(QString, replaceWith);
        QFETCH(bool, fromPrompt);
        QFETCH(QByteArray, result);
        QFETCH(int, count);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(bytes);
        QVERIFY(view);
        ed.desk.onModal = Enter(findWhat, choices, replaceWith, fromPrompt ? "1" : "3");
        ChooseReplace(ed);
        if (fromPrompt) {
            QVERIFY(ed.desk.questions.empty());
            ClickPrompt(ed, "1045");
        }
        QCOMPARE(ed.Bytes(), result);
        // Only the count: no scan or report of the Replace command after it.
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{Replaced(count)});
        QCOMPARE(ed.desk.questions[0].caption, QString("Replace Results"));
        // The prompt may go a little later, from the event loop, so this waits for it. In the rows
        // run from the dialog there is none and it passes at once.
        QTRY_VERIFY(!Prompt(ed));
        QVERIFY(Item(ed, ID_EDIT_REPLACE)->isEnabled());
        QVERIFY(ed.ActiveDocument()->IsModified());
        QCOMPARE(view->SelLength(), 0);

        // The whole run is a single record, however many hits it replaced, so one Undo restores
        // everything.
        QCOMPARE(ed.UndoRecords().size(), std::size_t{1});
        Undo(ed, view);
        QCOMPARE(ed.Bytes(), bytes);
    }

    void aReplaceAllThatReplacesNothingKeepsTheOlderRecords() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abc"));
        QVERIFY(view);
        ed.desk.onModal = Enter("zz", {}, "y", "3");
        ChooseReplace(ed);
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{Replaced(0)});
        QVERIFY(!ed.ActiveDocument()->IsModified());
        QVERIFY(!Item(ed, ID_EDIT_UNDO)->isEnabled());

        // The digits 41 overwrite "a" (61) with "A", which gives the undo list something to lose.
        ViewFixture::Type(view, "41");
        // The count is taken from the document rather than assumed, because how many records two
        // digits make is not the point here.
        const std::size_t typed = ed.UndoRecords().size();
        QVERIFY(typed > 0);
        ed.desk.onModal = Enter("zz", {}, "y", "3");
        ChooseReplace(ed);
        QCOMPARE(ed.Bytes(), QByteArray("Abc"));
        QCOMPARE(ed.UndoRecords().size(), typed);
        for (std::size_t i = 0; i < typed; ++i) Undo(ed, view);
        QCOMPARE(ed.Bytes(), QByteArray("abc"));
    }

    // Seven "ab" and "XY" make 16 bytes, of which two remain. Both windows have selections that
    // reach to 16, one forwards from 14 and one backwards to 10, and both must be brought within
    // 2, though the command runs in the second window alone.
    void replaceAllBelowTheCaretFitsEveryWindow() {
        ViewFixture ed;
        CBytaraView* first = ed.OpenView(QByteArray("abababababababXY"));
        QVERIFY(first);
        first->SetSelection({14, 2});
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        CBytaraView* second = ed.Frame().GetActiveView();
        QVERIFY(second && second != first);
        second->SetSelection({16, -6});
        ed.desk.onModal = Enter("ab", {}, "", "3");
        ChooseReplace(ed);
        QCOMPARE(ed.Bytes(), QByteArray("XY"));
        for (const CBytaraView* view : {first, second}) {
            QVERIFY(view->CaretPos() <= 2);
            QVERIFY(view->GetSelection().High() <= 2);
        }
    }

    void aReplaceAllWithoutMemoryChangesNothing() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray(30, 'a'));
        QVERIFY(view);
        // Thirty bytes would grow to 120, well over the limit of 64.
        ed.desk.onModal = Enter("a", {}, "aaaa", "3");
        {
            // The scope ends the limit before the checks below need memory of their own.
            CapacityLimitForTesting limit(64);
            ChooseReplace(ed);
        }
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{kNoMemory});
        QCOMPARE(ed.Bytes(), QByteArray(30, 'a'));
        QVERIFY(!ed.ActiveDocument()->IsModified());
    }

    void thePromptActsOnTheActiveWindowWhichMayBeReadOnlyOrNone() {
        ViewFixture ed;
        CBytaraView* writable = ed.OpenView(QByteArray("aXa"));
        QVERIFY(writable);
        // Kept now, because ActiveDocument() will mean the other document once that is open, and
        // this one's windows are closed by it later.
        CBytaraDoc* writableDoc = ed.ActiveDocument();
        ed.desk.onModal = Enter("a", {}, "b");
        ChooseReplace(ed);
        QVERIFY(Prompt(ed));

        QVERIFY(ed.App().OpenDocumentFile(ed.Write("r.bin", "aaa"), true));
        CBytaraView* readOnly = ed.Frame().GetActiveView();
        QVERIFY(readOnly && readOnly != writable);
        QVERIFY(!Item(ed, ID_EDIT_REPLACE)->isEnabled());
        readOnly->SetSelection({1, 1});
        ClickPrompt(ed, "1044");  // Replace: nothing at all
        QCOMPARE(ed.Bytes(), QByteArray("aaa"));
        QCOMPARE(SelOf(readOnly), Sel(1, 1));
        QCOMPARE(ed.desk.beeps, 0);
        ClickPrompt(ed, "1045");  // Replace All: a beep, and the prompt stays
        QCOMPARE(ed.desk.beeps, 1);
        QCOMPARE(ed.Bytes(), QByteArray("aaa"));
        QVERIFY(Prompt(ed));
        // Find Next searches here, from the last hit's place on.
        readOnly->SetSelection({0, 0});
        ClickPrompt(ed, "1043");
        QCOMPARE(SelOf(readOnly), Sel(0, 1));
        ClickPrompt(ed, "1043");
        // In "aXa" the hit after 0 would be 2. Getting 1 shows that the bytes of the active window
        // are searched, not those of the window where the prompt was opened.
        QCOMPARE(SelOf(readOnly), Sel(1, 1));
        QVERIFY(ed.desk.questions.empty());

        // With no window left every button but Cancel does nothing.
        for (CChildFrame* child : ed.Frame().GetChildWindows(readOnly->GetDocument()))
            child->CloseWithoutAsking();
        for (CChildFrame* child : ed.Frame().GetChildWindows(writableDoc))
            child->CloseWithoutAsking();
        QTRY_VERIFY(!ed.Frame().GetActiveView());
        for (const char* button : {"1043", "1044", "1045"}) ClickPrompt(ed, button);
        // The three clicks add a single beep to the one from before.
        QCOMPARE(ed.desk.beeps, 2);
        QVERIFY(ed.desk.questions.empty());
        ClickPrompt(ed, "2");
        QTRY_VERIFY(!Prompt(ed));
    }

    // Three rows dismiss the prompt without a question or a change. The others end it because the
    // work is done: no hit is left, the wrap is declined, or Replace All has finished.
    void thePromptGoesAndReplaceIsOfferedAgain_data() {
        QTest::addColumn<QByteArray>("way");
        QTest::addColumn<bool>("wrapAnswer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Cancel") << QByteArray("2") << false << QStringList{} << QByteArray("ab");
        QTest::newRow("Esc") << QByteArray("Esc") << false << QStringList{} << QByteArray("ab");
        QTest::newRow("close box")
            << QByteArray("close") << false << QStringList{} << QByteArray("ab");
        // "ab" becomes "xb", the accepted wrap finds no further "a", and the report is followed by
        // the end of the prompt.
        QTest::newRow("Replace of the last one")
            << QByteArray("1044") << true << QStringList{kWrapToStart, kNotFound}
            << QByteArray("xb");
        QTest::newRow("Find Next, wrap declined")
            << QByteArray("1043") << false << QStringList{kWrapToStart} << QByteArray("ab");
        QTest::newRow("Replace All")
            << QByteArray("1045") << false << QStringList{Replaced(1)} << QByteArray("xb");
    }
    void thePromptGoesAndReplaceIsOfferedAgain() {
        QFETCH(QByteArray, way);
        QFETCH(bool, wrapAnswer);
        QFETCH(QStringList, questions);
        QFETCH(QByteArray, bytes);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("ab"));
        QVERIFY(view);
        ed.desk.onModal = Enter("a", {}, "x");
        ChooseReplace(ed);
        // A QPointer becomes null when the dialog is destroyed, so the wait below proves that it
        // is gone and not merely hidden. Prompt() is checked separately, as the searching object
        // keeps its own pointer.
        QPointer<CReplacePromptDlg> prompt = Prompt(ed);
        QVERIFY(prompt);
        ed.desk.notifyAnswers.push_back({wrapAnswer, false});
        if (way == "Esc")
            QTest::keyClick(prompt, Qt::Key_Escape);
        else if (way == "close")
            prompt->close();
        else
            ClickPrompt(ed, way.constData());
        QTRY_VERIFY(!prompt);
        QVERIFY(!Prompt(ed));
        QVERIFY(Item(ed, ID_EDIT_REPLACE)->isEnabled());
        QCOMPARE(ed.desk.QuestionTexts(), questions);
        if (questions.size() > 1) QCOMPARE(ed.desk.questions.back().caption, QString("Find"));
        QCOMPARE(ed.Bytes(), bytes);
    }

    void noReplaceDialogFromFindNextWhileAPromptIsOpen() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("abab"));
        QVERIFY(view);
        ed.desk.onModal = Enter("b", {}, "c");
        ChooseReplace(ed);
        QVERIFY(Prompt(ed));
        // A Find that fails leaves no hit to go on from.
        ed.desk.onModal = Enter("zz");
        // Keeps the wrap question out, so the failed Find gives exactly one message.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.noteWrap = 0; });
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{kNotFound});
        QVERIFY(!ed.App().Searching().State().searchDone);
        ClickPrompt(ed, "1043");
        // The two are the Replace dialog and the Find dialog opened above. Find Next has no hit to
        // go on from, yet it opens no third one while a prompt exists.
        QCOMPARE(ed.desk.modals.size(), std::size_t{2});
        QCOMPARE(ed.Frame().findChildren<CReplacePromptDlg*>().size(), 1);

        // With the prompt gone, Replace... may open again.
        ClickPrompt(ed, "2");
        QTRY_VERIFY(!Prompt(ed));
        QVERIFY(Item(ed, ID_EDIT_REPLACE)->isEnabled());
    }

    void aHalfTypedByteEndsBeforeASearchMovesTheCaret_data() {
        QTest::addColumn<bool>("again");
        QTest::newRow("Find") << false;
        QTest::newRow("Find Again") << true;
    }
    void aHalfTypedByteEndsBeforeASearchMovesTheCaret() {
        QFETCH(bool, again);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(10));
        QVERIFY(view);
        ed.desk.onModal = Enter("0708", {"1018"});
        if (again) {
            Press(ed, view, Qt::Key_F3, Qt::AltModifier);
            QCOMPARE(SelOf(view), Sel(7, 2));
            // Back before the hit, so that F3 finds 7 again without having to wrap.
            view->SetSelection({2, 0});
        }
        view->MoveCaretTo(2, Column::Hex);
        // The first digit sets the high half of byte 2, making 02 into 42, and leaves the caret
        // waiting for the low half.
        QTest::keyClick(view, '4');
        QVERIFY(view->IsLowNibble());
        if (again)
            Press(ed, view, Qt::Key_F3);
        else
            Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        QCOMPARE(SelOf(view), Sel(7, 2));
        QVERIFY(!view->IsLowNibble());
        // The next digit starts a byte at the hit; the one begun stays.
        QTest::keyClick(view, '9');
        QCOMPARE(static_cast<quint8>(ed.Bytes()[2]), quint8{0x42});
        // Had the half-typed state survived the jump, 9 would have gone into the low half and made
        // 09 instead of 97.
        QCOMPARE(static_cast<quint8>(ed.Bytes()[7]), quint8{0x97});
    }

    void replaceCancelledAtTheBudgetQuestionReplacesNothing() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray(5000, 'a'));
        QVERIFY(view);
        ed.desk.onModal = Enter("a", {}, "b");
        ChooseReplace(ed);
        view->SetSelection({0, 4097});
        // Finding the first hit has already used the wait cursor, so the count starts afresh for
        // the replacement.
        ed.desk.waitCursorUses = 0;
        ClickPrompt(ed, "1044");  // the question is cancelled
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        QCOMPARE(ed.desk.questions[0].caption, QString("Undo"));
        // Asked without the wait cursor that the replacement shows.
        QVERIFY(ed.desk.waitCursorUses > 0);
        QCOMPARE(ed.desk.questions[0].waitCursorDepth, 0);
        QCOMPARE(ed.Bytes(), QByteArray(5000, 'a'));
        // Cancelling also stops the search that would follow, so the selection is unchanged and
        // the same click can be tried again.
        QCOMPARE(SelOf(view), Sel(0, 4097));
        QVERIFY(!ed.ActiveDocument()->IsModified());

        ed.desk.messageAnswers.push_back(MsgAnswer::Ok);
        ClickPrompt(ed, "1044");
        // 5000 less the 4097 selected leaves 903, with the new "b" in front of them.
        QCOMPARE(ed.Bytes(), "b" + QByteArray(903, 'a'));
        // Too large for the budget: no record, and none older either.
        QVERIFY(!Item(ed, ID_EDIT_UNDO)->isEnabled());
        // Then Find Next, from past the end of what is left.
        QCOMPARE(ed.desk.questions.size(), std::size_t{3});
        QCOMPARE(ed.desk.questions[2].text, kWrapToStart);
    }

    void theFindSettingsAndHistoryLastAcrossRuns() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("x"));
        QVERIFY(view);
        // Characters outside ASCII, 31 of them taking 62 bytes in UTF-8, so that a history cut or
        // counted by bytes would show up.
        const QString typed(31, QChar(0xE9));
        ed.desk.onModal = Enter(typed, {"1017", "1020"});
        // The document is a single "x", so this finds nothing; the pattern goes into the history
        // all the same.
        Press(ed, view, Qt::Key_F3, Qt::AltModifier);
        // The settings are read from the file only after this, as leaving the program is what the
        // test relies on to have them written.
        ed.App().ExitInstance();
        const QByteArray settings = ed.ReadSettings();
        QVERIFY2(settings.contains("[Find]\nNumSearchStrings=1\nSearchString0=" + typed.toUtf8() +
                                   "\nDirection=0\nValue=1\nCase=0\n"),
                 settings.constData());

        // A second run on the same settings must read back the text and both choices, the upward
        // direction and the ignored case, as they were saved.
        ed.Start();
        QCOMPARE(QString::fromStdString(ed.Settings().Find().searchStrings[0]), typed);
        QCOMPARE(ed.Settings().Find().findDown, 0);
        QCOMPARE(ed.Settings().Find().findMatchCase, 0);
    }
};

// QTEST_MAIN supplies main() with the application object that the widgets need. The class with
// Q_OBJECT is declared in a source file, so moc's output has to be included here, after the class.
QTEST_MAIN(ViewFindTest)
#include "view_find_test.moc"
