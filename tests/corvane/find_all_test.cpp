#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "core/regex_scan.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/find_all_commands.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/doc_marks.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/panels/find_all_panel.h"
#include "corvane/view/bytara_view.h"
#include "support/cell_colour.h"
#include "support/sparse_test_file.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// Zeros with "AB" planted at each offset of `at`.
QByteArray Planted(int count, std::initializer_list<int> at) {
    QByteArray bytes(count, '\0');
    for (int offset : at) bytes.replace(offset, 2, "AB");
    return bytes;
}

// An editor with one file open and the Find All dock shown.
struct FindAllDock : ViewFixture {
    explicit FindAllDock(const QByteArray& bytes) { ShowDock(OpenView(bytes)); }
    explicit FindAllDock(const QString& path) { ShowDock(OpenPathView(path)); }
    void ShowDock(CBytaraView* opened) {
        view = opened;
        if (!view) return;
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    }
    CFindAllCommands& Commands() { return App().FindingAll(); }
    CFindAllPanel* Panel() { return Commands().Panel(); }
    QLineEdit* Field() { return Panel()->findChild<QLineEdit*>("pattern"); }
    QTableView* List() { return Panel()->List(); }
    QString Summary() { return Panel()->Summary()->text(); }
    QString Cell(int row, int column) {
        return List()->model()->index(row, column).data().toString();
    }
    // Types the pattern of the kind into the dock and presses Enter there;
    // false when the search did not end in time.
    bool Search(const QString& pattern, PatternKind kind = PatternKind::Hex) {
        Panel()->findChild<QComboBox*>("kind")->setCurrentIndex(static_cast<int>(kind));
        Field()->clear();
        QTest::keyClicks(Field(), pattern);
        QTest::keyClick(Field(), Qt::Key_Return);
        return QTest::qWaitFor([&] { return !Commands().Job().IsRunning(); }, 60000);
    }
    // A command's key where the keyboard focus is.
    void Press(QWidget* where, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(where, key, mods);
    }
    Selection Selected() { return Frame().GetActiveView()->GetSelection(); }

    CBytaraView* view = nullptr;
};

bool Selects(const Selection& s, std::int64_t offset, std::int64_t length) {
    return s.Low() == offset && s.Length() == length;
}

}  // namespace

class FindAllTest : public QObject {
    Q_OBJECT
  private slots:
    // Ctrl+Shift+F opens the dock with the focus in its field; every hit is
    // listed with its offset, length and bytes, and marked in every window
    // of the document.
    void everyHitIsListedAndMarkedInEveryWindow() {
        FindAllDock ed(Planted(4096, {0x12, 0x300, 0xFF0}));
        QVERIFY(ed.view);
        QVERIFY(ed.Commands().Dock()->isVisible());
        QVERIFY(ed.Field()->hasFocus());
        QVERIFY(ed.SizeToRows(ed.view, 8));
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        CBytaraView* second = ed.ActiveChild()->GetView();
        QVERIFY(second != ed.view);
        QVERIFY(ed.SizeToRows(second, 8));
        const QColor plain = CellColour(second, 0x12);

        QVERIFY(ed.Search("41 42"));
        QCOMPARE(ed.Summary(), QString("3 hits"));
        QCOMPARE(ed.List()->model()->rowCount(), 3);
        QCOMPARE(ed.Cell(0, 0), QString("00000012"));
        QCOMPARE(ed.Cell(2, 0), QString("00000FF0"));
        QCOMPARE(ed.Cell(0, 1), QString("2"));
        QCOMPARE(ed.Cell(0, 2), QString("41 42 00 00 00 00 00 00"));
        QCOMPARE(ed.Cell(0, 3), QString("AB......"));
        for (CBytaraView* v : {ed.view, second}) {
            QTRY_VERIFY(CellColour(v, 0x12) != plain);
            QCOMPARE(CellColour(v, 0x13), CellColour(v, 0x12));
            QCOMPARE(CellColour(v, 0x14), plain);
        }
        // In a decimal window the offsets are decimal.
        QVERIFY(ed.Run(ID_OFFSET_DECIMAL));
        QCOMPARE(ed.Cell(1, 0), QString("768"));

        // A second search takes the first one's marks away.
        QVERIFY(ed.Search("B", PatternKind::Latin1));
        QCOMPARE(ed.Summary(), QString("3 hits"));
        QCOMPARE(CellColour(second, 0x12), plain);

        // Closing the dock ends the search: no list, no marks.
        ed.Commands().Dock()->close();
        QCOMPARE(ed.List()->model()->rowCount(), 0);
        QVERIFY(ed.ActiveDocument()->Marks().Of(MarkRole::FindHits).Empty());
        QVERIFY(!ed.Frame().Board().IsEnabled(ID_EDIT_NEXT_HIT));
    }

    // Enter and a double click on a hit select it in the active window; F9
    // and Shift+F9 step through the list, from the list and from the window.
    void enterAndTheStepKeysSelectTheHits() {
        FindAllDock ed(Planted(4096, {0x12, 0x300, 0xFF0}));
        QVERIFY(ed.Search("41 42"));
        ed.List()->setFocus();
        ed.List()->setCurrentIndex(ed.List()->model()->index(1, 0));
        QTest::keyClick(ed.List(), Qt::Key_Return);
        QVERIFY(Selects(ed.Selected(), 0x300, 2));
        ed.Press(ed.List(), Qt::Key_F9);
        QVERIFY(Selects(ed.Selected(), 0xFF0, 2));
        QCOMPARE(ed.Commands().Current(), 2);
        ed.Press(ed.List(), Qt::Key_F9);  // none after the last: a beep
        QVERIFY(Selects(ed.Selected(), 0xFF0, 2));
        QCOMPARE(ed.desk.beeps, 1);
        ed.Press(ed.view, Qt::Key_F9, Qt::ShiftModifier);
        QVERIFY(Selects(ed.Selected(), 0x300, 2));
        QCOMPARE(ed.List()->currentIndex().row(), 1);

        const QRect row0 = ed.List()->visualRect(ed.List()->model()->index(0, 0));
        // A double click as the system sends it: a click, then the second press.
        QTest::mouseClick(ed.List()->viewport(), Qt::LeftButton, {}, row0.center());
        QVERIFY(Selects(ed.Selected(), 0x300, 2));  // one click only chooses the row
        QTest::mouseDClick(ed.List()->viewport(), Qt::LeftButton, {}, row0.center());
        QVERIFY(Selects(ed.Selected(), 0x12, 2));

        // Without a hit chosen yet, F9 takes the first hit after the caret.
        QVERIFY(ed.Search("41 42"));
        ed.view->MoveCaret(0x100);
        ed.Press(ed.view, Qt::Key_F9);
        QVERIFY(Selects(ed.Selected(), 0x300, 2));
    }

    // A file too large for memory is searched where it is mapped, and a hit
    // past every 32-bit offset is selected where it lies.
    void aHitPastTwoGibibytesInAMappedFileIsSelected() {
        constexpr std::int64_t kSize = std::int64_t{3} << 30;
        SparseTestFile file(QStringLiteral("find-all-big"), kSize,
                            {{0, QByteArray("AB")}, {kSize - 4, QByteArray("ABCD")}});
        if (!file.WhyNot().isEmpty()) QSKIP(qPrintable(file.WhyNot()));
        FindAllDock ed(file.Path());
        QVERIFY(ed.view);
        QVERIFY(ed.ActiveDocument()->IsMapped());
        QVERIFY(ed.Search("AB", PatternKind::Latin1));
        QCOMPARE(ed.Commands().Hits(), (std::vector<FoundHit>{{0, 2}, {kSize - 4, 2}}));
        QCOMPARE(ed.Cell(1, 0), QString("BFFFFFFC"));
        QCOMPARE(ed.Cell(1, 3), QString("ABCD"));
        ed.Press(ed.view, Qt::Key_F9, Qt::ShiftModifier);  // the last hit before the caret: none
        ed.view->MoveCaret(kSize - 100);
        ed.Press(ed.view, Qt::Key_F9);
        QVERIFY(Selects(ed.Selected(), kSize - 4, 2));
    }

    // Only the selection's bytes are searched when that is asked for.
    void theScopeMayBeTheSelection() {
        FindAllDock ed(Planted(4096, {0x12, 0x300, 0xFF0}));
        ed.Panel()->findChild<QCheckBox*>("selectionOnly")->setChecked(true);
        QVERIFY(ed.Search("41 42"));
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});  // no selection: told so
        QVERIFY(ed.Commands().Hits().empty());
        ed.view->SelectRange(0x13, 0x2F0);  // a hit across its start, one inside
        QVERIFY(ed.Search("41 42"));
        QCOMPARE(ed.Commands().Hits(), (std::vector<FoundHit>{{0x300, 2}}));
    }

    // The list holds a million hits and says that there are more.
    void theListStopsAtAMillionHitsAndSaysThereAreMore() {
        FindAllDock ed(QByteArray(1'000'001, 'x'));
        QVERIFY(ed.Search("x", PatternKind::Latin1));
        QCOMPARE(ed.Commands().Hits().size(), std::size_t{1'000'000});
        QCOMPARE(ed.List()->model()->rowCount(), 1'000'000);
        QCOMPARE(ed.Cell(999'999, 0), QString("000F423F"));
        QVERIFY2(ed.Summary().startsWith("1,000,000 hits (there are more"),
                 qPrintable(ed.Summary()));
        QVERIFY(ed.ActiveDocument()->Marks().Of(MarkRole::FindHits).Contains(999'999));
        QVERIFY(!ed.ActiveDocument()->Marks().Of(MarkRole::FindHits).Contains(1'000'000));
    }

    // A long search shows its progress and Cancel in the dock; Cancel ends
    // it, keeps the hits so far, and the document can be edited again.
    void cancelEndsALongSearch() {
        FindAllDock ed(QByteArray("x"));
        CBytaraDoc* doc = ed.ActiveDocument();
        QCOMPARE(doc->InsertFill(1, 'Z', 0x7FFF0000), EditResult::Done);
        QSignalSpy shown(&ed.Commands().Job(), &CDocumentJob::progressShown);
        ed.Panel()->findChild<QComboBox*>("kind")->setCurrentIndex(
            static_cast<int>(PatternKind::Regex));
        QTest::keyClicks(ed.Field(), "Z.{40}Q");
        QTest::keyClick(ed.Field(), Qt::Key_Return);
        QVERIFY(ed.Commands().Job().IsRunning());
        QVERIFY(shown.wait(20000));
        auto* cancel = ed.Panel()->findChild<QPushButton*>("cancel");
        QTRY_VERIFY(cancel->isVisible());
        QVERIFY(!ed.Panel()->findChild<QPushButton*>("find")->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!ed.Commands().Job().IsRunning(), 20000);
        QVERIFY2(ed.Summary().startsWith("Cancelled"), qPrintable(ed.Summary()));
        QVERIFY(!cancel->isVisible());
        QCOMPARE(doc->Overwrite(0, 'y'), EditResult::Done);
    }

    // An edit that moves the hits makes the list out of date: the marks go,
    // the steps stop, and Find searches again. One after the last hit, or
    // an overwrite, keeps it.
    void anInsertBeforeAHitMakesTheListOutOfDate() {
        FindAllDock ed(Planted(4096, {0x12, 0x300}));
        QVERIFY(ed.Search("41 42"));
        CBytaraDoc* doc = ed.ActiveDocument();
        QCOMPARE(doc->Overwrite(0x12, 'A'), EditResult::Done);
        const std::uint8_t byte = 7;
        QCOMPARE(doc->Insert(0x400, std::span(&byte, 1)), EditResult::Done);
        QVERIFY(!ed.Commands().IsOutOfDate());
        QVERIFY(doc->Marks().Of(MarkRole::FindHits).Contains(0x300));

        QCOMPARE(doc->Insert(0x100, std::span(&byte, 1)), EditResult::Done);
        QVERIFY(ed.Commands().IsOutOfDate());
        QVERIFY2(ed.Summary().startsWith("Out of date"), qPrintable(ed.Summary()));
        QVERIFY(doc->Marks().Of(MarkRole::FindHits).Empty());
        // The offsets stay, greyed, without the bytes that are there now.
        QCOMPARE(ed.Cell(1, 0), QString("00000300"));
        QCOMPARE(ed.Cell(1, 2), QString());
        QVERIFY(!ed.List()->isEnabled());
        QVERIFY(!ed.Frame().Board().IsEnabled(ID_EDIT_NEXT_HIT));
        const Selection before = ed.Selected();
        ed.Press(ed.view, Qt::Key_F9);
        QCOMPARE(ed.Selected().Low(), before.Low());

        QVERIFY(ed.Search("41 42"));
        QVERIFY(!ed.Commands().IsOutOfDate());
        QVERIFY(ed.List()->isEnabled());
        QCOMPARE(ed.Commands().Hits(), (std::vector<FoundHit>{{0x12, 2}, {0x301, 2}}));
    }

    // A pattern that cannot be read, or an expression the library refuses,
    // is told with the reason, and nothing is searched.
    void aRefusedPatternIsToldWithItsReason() {
        FindAllDock ed(Planted(256, {0x12}));
        struct Case {
            const char* pattern;
            PatternKind kind;
            QString reason;
        };
        const Case cases[] = {
            {"(ab", PatternKind::Regex, QString::fromStdString(RegexError("(ab", false))},
            {"4", PatternKind::Hex, QString()},
            {"99999999999", PatternKind::Integer, QString()},
        };
        QVERIFY(ed.Search("41 42"));
        for (const Case& c : cases) {
            ed.desk.questions.clear();
            QVERIFY(ed.Search(c.pattern, c.kind));
            QCOMPARE(ed.desk.questions.size(), std::size_t{1});
            const QString told = ed.desk.questions.front().text;
            QVERIFY2(!told.isEmpty(), c.pattern);
            if (!c.reason.isEmpty()) QVERIFY2(told.contains(c.reason), qPrintable(told));
            // The list of the search before stays.
            QCOMPARE(ed.Commands().Hits().size(), std::size_t{1});
        }
    }
};

QTEST_MAIN(FindAllTest)
#include "find_all_test.moc"
