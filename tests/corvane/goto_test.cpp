#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/dialogs/goto_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/dialog_controls.h"
#include "support/view_fixture.h"
#include "support/when_modal.h"
#include "ui/filter_edit.h"

using namespace corvane;

namespace {

const QString kWrapQuestion =
    QStringLiteral("Would you like to continue at the beginning of the document?");

void GotoKey(CBytaraView* view) { QTest::keyClick(view, Qt::Key_F5, Qt::AltModifier); }
void GotoAgainKey(CBytaraView* view) { QTest::keyClick(view, Qt::Key_F5); }

CFilterEdit* Entry(QWidget* dialog) { return Control<CFilterEdit>(dialog, "1010"); }

// Types an offset into the open Goto dialog with its base and origin chosen
// by their radio buttons, then Enter.
void Go(QWidget* dialog, const char* base, const char* origin, const char* text) {
    QVERIFY(Choose(dialog, base));
    QVERIFY(Choose(dialog, origin));
    Retype(Entry(dialog), text);
    QCOMPARE(Entry(dialog)->text(), QString(text));
    QTest::keyClick(Entry(dialog), Qt::Key_Return);
}

// The radio buttons by number.
constexpr const char* DEC = "1011";
constexpr const char* HEX = "1012";
constexpr const char* BEGINNING = "1007";
constexpr const char* CURRENT = "1009";
constexpr const char* END = "1008";

// A view onto n counting bytes with the caret at caret.
CBytaraView* OpenAt(ViewFixture& ed, int n, std::int32_t caret) {
    CBytaraView* view = ed.OpenView(ViewFixture::Counting(n));
    if (view) view->MoveCaretTo(caret, Column::Hex);
    return view;
}

}  // namespace

class GotoTest : public QObject {
    Q_OBJECT
  private slots:
    void firstOpeningShowsCurrentPositionHexAndFocusesTheEntry() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 40, 5);
        QVERIFY(view);
        bool seen = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            QVERIFY(qobject_cast<CGotoDlg*>(d));
            QCOMPARE(d->objectName(), QString("109"));
            QCOMPARE(d->windowTitle(), QString("Goto"));
            QVERIFY(Control<QRadioButton>(d, CURRENT)->isChecked());
            QCOMPARE(Control<QRadioButton>(d, CURRENT)->text(), QString("Current &Position"));
            QCOMPARE(Control<QRadioButton>(d, BEGINNING)->text(), QString("&Beginning of File"));
            QCOMPARE(Control<QRadioButton>(d, END)->text(), QString("&End of File (back from)"));
            QVERIFY(Control<QRadioButton>(d, HEX)->isChecked());
            QVERIFY(!Control<QRadioButton>(d, DEC)->isChecked());
            QVERIFY(Control<QPushButton>(d, "1")->isDefault());
            QCOMPARE(Control<QPushButton>(d, "1")->text(), QString("&Go"));
            QCOMPARE(Entry(d)->text(), QString());
            QCOMPARE(Entry(d)->Mode(), std::uint8_t{16});
            QCOMPARE(d->focusWidget(), Entry(d));
            // Hex mode: a letter past f is refused as it is typed.
            QTest::keyClicks(Entry(d), "1g0");
            QCOMPARE(Entry(d)->text(), QString("10"));
            QCOMPARE(ed.desk.beeps, 1);
            QTest::keyClick(Entry(d), Qt::Key_Return);
            seen = true;
        });
        GotoKey(view);
        QVERIFY(seen);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
        QVERIFY(ed.desk.modals[0].texts.contains("Use F5 to Goto again"));
        QCOMPARE(view->CaretPos(), 5 + 16);
    }

    void goAcceptsATargetInsideTheDocumentAndBeepsAtAnyOther_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("target");  // -1: refused
        QTest::newRow("hex 10 from the beginning") << 5 << HEX << BEGINNING << "10" << 16;
        QTest::newRow("dec 1 back from the end") << 5 << DEC << END << "1" << 39;
        QTest::newRow("0 back from the end") << 5 << DEC << END << "0" << -1;
        QTest::newRow("the size from here") << 30 << DEC << CURRENT << "10" << -1;
        QTest::newRow("past the end from the beginning") << 5 << HEX << BEGINNING << "28" << -1;
        QTest::newRow("back from here") << 20 << DEC << CURRENT << "-5" << 15;
        QTest::newRow("back from here below 0") << 15 << DEC << CURRENT << "-16" << -1;
    }
    void goAcceptsATargetInsideTheDocumentAndBeepsAtAnyOther() {
        QFETCH(int, caret);
        QFETCH(QString, base);
        QFETCH(QString, origin);
        QFETCH(QString, text);
        QFETCH(int, target);
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 40, caret);
        QVERIFY(view);
        bool stayedOpen = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            Go(d, base.toLatin1().constData(), origin.toLatin1().constData(),
               text.toLatin1().constData());
            stayedOpen = d->isVisible();
            if (stayedOpen) QCOMPARE(d->focusWidget(), Entry(d));
        });
        GotoKey(view);
        QCOMPARE(stayedOpen, target < 0);
        QCOMPARE(ed.desk.beeps, target < 0 ? 1 : 0);
        QCOMPARE(view->CaretPos(), target < 0 ? caret : target);
        QVERIFY(ed.desk.questions.empty());
    }

    void gotoAgainRepeatsAJumpFromHereWithoutTheDialogAndWrapsOnce() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 40, 5);
        QVERIFY(view);
        ed.desk.onModal = LiveModal([](QDialog* d) { Go(d, DEC, CURRENT, "10"); });
        // Without a jump from here to repeat, F5 opens the dialog.
        GotoAgainKey(view);
        QCOMPARE(view->CaretPos(), 15);
        GotoAgainKey(view);
        QCOMPARE(view->CaretPos(), 25);
        GotoAgainKey(view);
        QCOMPARE(view->CaretPos(), 35);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
        QVERIFY(ed.desk.questions.empty());

        // 45 is past the end: the wrap question, declined, then agreed to.
        ed.desk.notifyAnswers.push_back({false, false});
        GotoAgainKey(view);
        QCOMPARE(view->CaretPos(), 35);
        ed.desk.notifyAnswers.push_back({true, false});
        GotoAgainKey(view);
        QCOMPARE(view->CaretPos(), 5);
        QCOMPARE(ed.desk.QuestionTexts(), QStringList({kWrapQuestion, kWrapQuestion}));
        QCOMPARE(ed.desk.questions[0].caption, QString("Wrap Notification"));
        QVERIFY(ed.desk.questions[0].showOptOut);

        // With the notification off it wraps without asking.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.noteWrap = 0; });
        view->MoveCaretTo(38, Column::Hex);
        GotoAgainKey(view);
        QCOMPARE(view->CaretPos(), 8);
        QCOMPARE(ed.desk.questions.size(), std::size_t{2});
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
        QCOMPARE(ed.desk.beeps, 0);
    }

    void gotoAgainThatLeadsNowhereBeepsAndStays() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 40, 30);
        QVERIFY(view);
        ed.desk.onModal = LiveModal([](QDialog* d) { Go(d, DEC, CURRENT, "-20"); });
        GotoKey(view);
        QCOMPARE(view->CaretPos(), 10);
        GotoAgainKey(view);  // -10
        QCOMPARE(view->CaretPos(), 10);
        QCOMPARE(ed.desk.beeps, 1);
        QCOMPARE(ed.desk.modals.size(), std::size_t{1});
    }

    void afterAJumpFromTheBeginningEnterInTheDialogRepeatsIt() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 40, 5);
        QVERIFY(view);
        ed.desk.onModal = LiveModal([](QDialog* d) { Go(d, HEX, BEGINNING, "1a"); });
        GotoKey(view);
        QCOMPARE(view->CaretPos(), 26);
        view->MoveCaretTo(3, Column::Hex);

        bool seen = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            QVERIFY(Control<QRadioButton>(d, BEGINNING)->isChecked());
            QVERIFY(Control<QRadioButton>(d, HEX)->isChecked());
            QCOMPARE(Entry(d)->text(), QString("1a"));
            QCOMPARE(Entry(d)->selectedText(), QString("1a"));
            QCOMPARE(d->focusWidget(), Control<QPushButton>(d, "1"));
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            seen = true;
        });
        // Not repeatable from here: F5 opens the dialog, Enter jumps again.
        GotoAgainKey(view);
        QVERIFY(seen);
        QCOMPARE(view->CaretPos(), 26);
        QCOMPARE(ed.desk.modals.size(), std::size_t{2});
    }

    void cancelMakesTheNextGotoAgainOpenTheDialog() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 40, 5);
        QVERIFY(view);
        ed.desk.onModal = LiveModal([](QDialog* d) { Go(d, DEC, CURRENT, "10"); });
        GotoKey(view);
        QCOMPARE(view->CaretPos(), 15);
        ed.desk.onModal = LiveModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        GotoKey(view);
        QCOMPARE(view->CaretPos(), 15);
        ed.desk.onModal = nullptr;  // the box is refused from now on
        GotoAgainKey(view);
        QCOMPARE(ed.desk.modals.size(), std::size_t{3});
        QCOMPARE(view->CaretPos(), 15);
    }

    void switchingTheBaseKeepsDigitsThatFitAndEmptiesTheRest() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 40, 0);
        QVERIFY(view);
        QString kept;
        QString emptied = "?";
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            CFilterEdit* entry = Entry(d);
            QTest::keyClicks(entry, "123");
            QVERIFY(Choose(d, DEC));
            kept = entry->text();
            QVERIFY(Choose(d, HEX));
            entry->clear();
            QTest::keyClicks(entry, "1F");
            QVERIFY(Choose(d, DEC));
            emptied = entry->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        GotoKey(view);
        QCOMPARE(kept, QString("123"));
        QCOMPARE(emptied, QString());
        // The base stays chosen for the next opening.
        bool decimal = false;
        ed.desk.onModal = LiveModal([&](QDialog* d) {
            decimal =
                Control<QRadioButton>(d, DEC)->isChecked() && Entry(d)->Mode() == std::uint8_t{10};
            QTest::keyClick(d, Qt::Key_Escape);
        });
        GotoKey(view);
        QVERIFY(decimal);
    }

    void aJumpEndsAHalfTypedByteAndKeepsTheSelectionInsideTheDocument() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 100, 5);
        QVERIFY(view);
        QTest::keyClick(view, '4');
        QVERIFY(view->IsLowNibble());
        ed.desk.onModal = LiveModal([](QDialog* d) { Go(d, DEC, BEGINNING, "50"); });
        GotoKey(view);
        QVERIFY(!view->IsLowNibble());
        QTest::keyClick(view, '2');  // the first digit of the byte at 50
        QCOMPARE(static_cast<quint8>(ed.Bytes()[5]), quint8{0x45});
        QCOMPARE(static_cast<quint8>(ed.Bytes()[50]), quint8{0x22});

        // A selection that still fits keeps its length; one that would
        // reach past the end is cut back to it.
        view->SetSelection({10, 20});
        ed.desk.onModal = LiveModal([](QDialog* d) { Go(d, DEC, BEGINNING, "60"); });
        GotoKey(view);
        QCOMPARE(view->GetSelection(), (Selection{60, 20}));
        ed.desk.onModal = LiveModal([](QDialog* d) { Go(d, DEC, BEGINNING, "95"); });
        GotoKey(view);
        QCOMPARE(view->GetSelection(), (Selection{95, 5}));
    }

    void gotoCommandsNeedAView() {
        ViewFixture ed;
        CBytaraView* view = OpenAt(ed, 4, 0);
        QVERIFY(view);
        QVERIFY(ed.Frame().GetCommandAction(ID_EDIT_GOTO)->isEnabled());
        QVERIFY(ed.Frame().GetCommandAction(ID_EDIT_GOTO_AGAIN)->isEnabled());
        ed.Run(ID_FILE_CLOSE);
        QTRY_VERIFY(!ed.Frame().GetActiveView());
        QVERIFY(!ed.Frame().GetCommandAction(ID_EDIT_GOTO)->isEnabled());
        QVERIFY(!ed.Frame().GetCommandAction(ID_EDIT_GOTO_AGAIN)->isEnabled());
    }
};

QTEST_MAIN(GotoTest)
#include "goto_test.moc"
