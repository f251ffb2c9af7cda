/*
 * Drives the display options dialog through its real widgets and checks what reaches the editor's
 * settings and the open views. Each test starts an editor fixture, queues scripted answers for the
 * colour or font chooser on ed.desk, then runs the dialog with a lambda that clicks, types and
 * finally ends it. The dialog works on its own copy of the settings, read through dlg.Display(),
 * so the tests compare that copy while the dialog is open and ed.Settings() after it has ended.
 * Button "1" commits the copy and button "2" drops it. Answers must be queued before the click
 * that opens a chooser.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "core/color_ref.h"
#include "core/display_sample.h"
#include "corvane/commands/command_ids.h"
#include "corvane/dialogs/color_sample.h"
#include "corvane/dialogs/display_options_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/command_dialog.h"
#include "support/paint_spy.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// A ColorRef holds red in its low byte and blue in its third, the reverse of QRgb, so red is
// 0x0000FF here.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;

// Runs Options > Display; act drives the shown dialog and ends it.
void RunDisplayOptions(EditorFixture& ed, const std::function<void(CDisplayOptionsDlg&)>& act) {
    RunCommandDialog<CDisplayOptionsDlg>(ed, ID_OPTIONS_DISPLAY, act);
}

// Widgets are found by object name, which is the control's number as text. A missing button fails
// the test with that name as the message.
void Click(QWidget& dlg, const char* name) {
    auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Selects a colour list entry with the mouse; twice for a double click.
void PickColorEntry(QWidget& dlg, int row, bool doubleClick = false) {
    auto* list = dlg.findChild<QListWidget*>(QStringLiteral("1015"));
    QVERIFY(list);
    // visualItemRect answers in viewport coordinates, so the clicks below go to the viewport and
    // not to the list itself.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (doubleClick) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The groups the sample shows: runs of the odd or the even colour along its
// middle line.
int SampleGroups(CDisplayOptionsDlg& dlg) {
    auto* sample = dlg.findChild<CColorSample*>(QStringLiteral("1021"));
    if (!sample) return -1;
    const QImage image = sample->grab().toImage();
    const int y = image.height() / 2;
    // The colours come from the dialog's copy, so a change not yet committed is counted with the
    // colours the sample is drawn in.
    const QRgb odd = Rgb32FromColorRef(dlg.Display().oddColor);
    const QRgb even = Rgb32FromColorRef(dlg.Display().evenColor);
    int runs = 0;
    // Zero has no alpha, so it equals no pixel read below and a run starting at x = 0 still
    // counts.
    QRgb previous = 0;
    for (int x = 0; x < image.width(); ++x) {
        // Forcing the alpha to opaque leaves only the colour to decide the match.
        const QRgb c = image.pixel(x, y) | 0xFF000000;
        // A run counts at its first pixel: odd, odd, even, even, background, even gives 3.
        // Neighbouring groups are told apart only if the two colours differ or something else lies
        // between them.
        if ((c == odd || c == even) && c != previous) ++runs;
        previous = c;
    }
    return runs;
}

}  // namespace

// Qt Test runs the private slots, and a slot with a _data partner once per row of it. Fixtures are
// local to each run, so no settings carry over between tests.
class DisplayOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void cancelPutsTheColourBackAndRepaintsNothing_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelPutsTheColourBackAndRepaintsNothing() {
        QFETCH(int, how);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray(64, 'A'));
        QVERIFY(view);
        // Lets the paints from opening the view go by before the spy starts to record.
        QTest::qWait(20);
        PaintSpy spy(view->viewport());
        QSignalSpy hints(ed.ActiveDocument(), &CBytaraDoc::viewsHinted);

        ed.desk.colorAnswers = {QColor(Qt::red)};
        bool changed = false;
        RunDisplayOptions(ed, [&](CDisplayOptionsDlg& dlg) {
            PickColorEntry(dlg, 3);  // "ASCII"
            Click(dlg, "1014");
            // Noted while the dialog is open, since its copy is out of reach afterwards. Without
            // this check the test would also pass if the colour had never changed.
            changed = dlg.Display().asciiColor == kRed;
            if (how == 0) Click(dlg, "2");
            if (how == 1) QTest::keyClick(&dlg, Qt::Key_Escape);
            if (how == 2) dlg.close();
            QVERIFY(!dlg.isVisible());
        });
        QVERIFY(changed);  // in the dialog's settings while it was open
        QCOMPARE(ed.Settings().Display().asciiColor, ColorRef{0});
        // Gives a late repaint or hint time to arrive before its absence is checked.
        QTest::qWait(50);
        QCOMPARE(hints.count(), 0);
        // The caret comes and goes with the focus; no row is drawn again.
        const QRect secondRow(0, view->CharHeight(), view->LineWidth(), view->CharHeight());
        QVERIFY(!spy.painted.intersects(secondRow));
    }

    void colourChangeEditsTheSelectedEntryOnly() {
        EditorFixture ed;
        ed.Start();
        // One answer for each expected opening of the chooser, in order. The invalid QColor()
        // stands for a chooser that gives no colour.
        ed.desk.colorAnswers = {QColor(Qt::green), QColor()};
        RunDisplayOptions(ed, [&](CDisplayOptionsDlg& dlg) {
            // The focus makes the first row current without selecting it:
            // Change opens nothing then.
            auto* list = dlg.findChild<QListWidget*>(QStringLiteral("1015"));
            list->setFocus();
            list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            Click(dlg, "1014");
            QCOMPARE(ed.desk.questions.size(), std::size_t{0});
            // A double click on "Even Column" opens the chooser for it.
            PickColorEntry(dlg, 2, true);
            QCOMPARE(ed.desk.questions.size(), std::size_t{1});
            // A chooser that gives no colour (its Cancel) keeps the old one.
            Click(dlg, "1014");
            QCOMPARE(ed.desk.questions.size(), std::size_t{2});
            Click(dlg, "1");
        });
        // Row 2 edits evenColor alone; the colours of the other rows checked here keep their
        // defaults.
        QCOMPARE(ed.Settings().Display().evenColor, kGreen);
        QCOMPARE(ed.Settings().Display().offsetColor, ColorRef{0});
        QCOMPARE(ed.Settings().Display().oddColor, DisplaySettings{}.oddColor);
    }

    void groupSixteenLaysEveryViewOutAgain() {
        ViewFixture ed;
        ed.Start({ed.Write("a.bin", QByteArray(100, 'a')), ed.Write("b.bin", QByteArray(50, 'b'))});
        QVERIFY(ed.Run(ID_WINDOW_NEW));  // a second window on b.bin
        QList<CBytaraView*> views;
        for (CBytaraDoc* doc : ed.App().GetDocuments())
            for (CChildFrame* window : ed.Frame().GetChildWindows(doc)) views += window->GetView();
        // One view on a.bin and two on b.bin.
        QCOMPARE(views.size(), 3);
        // Two distinct colours make the groups countable in the sample.
        ed.Settings().ChangeDisplay([&](DisplaySettings& d) {
            d.oddColor = kRed;
            d.evenColor = kGreen;
        });

        int groupsFor16 = 0;
        int groupsFor1 = 0;
        RunDisplayOptions(ed, [&](CDisplayOptionsDlg& dlg) {
            auto* groups = dlg.findChild<QComboBox*>(QStringLiteral("1006"));
            QCOMPARE(groups->currentText(), QString("2 (short)"));
            // The sample's 16 bytes in groups of 2 make 8 runs; Home then picks size 1 for 16
            // runs, and End picks size 16 for a single one.
            QCOMPARE(SampleGroups(dlg), 8);
            groups->setFocus();
            QTest::keyClick(groups, Qt::Key_Home);
            groupsFor1 = SampleGroups(dlg);
            QTest::keyClick(groups, Qt::Key_End);
            QCOMPARE(groups->currentText(), QString("16"));
            groupsFor16 = SampleGroups(dlg);
            QCOMPARE(ed.Settings().Display().groupBy, std::uint8_t{2});  // only OK sets it
            Click(dlg, "1");
        });
        QCOMPARE(groupsFor1, 16);
        QCOMPARE(groupsFor16, 1);
        QCOMPARE(ed.Settings().Display().groupBy, std::uint8_t{16});
        for (CBytaraView* view : views) {
            QCOMPARE(view->Layout().groupBy, 16);
            // The width depends on the grouping and not on the file's length, so the 100 byte and
            // 50 byte files must agree.
            QCOMPARE(view->LineWidth(), 58 * view->CharWidth());
        }
    }

    void chosenFontReadsAsFaceAndSize_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("Courier New 10") << "Courier New" << 10.0 << "Courier New 10";
        // Only the label drops the tenths. At 96 dpi the stored height still comes from 9.5
        // points: 12.67 pixels, rounded to -13, where 9 points would give -12.
        QTest::newRow("tenths are cut") << "DejaVu Sans Mono" << 9.5 << "DejaVu Sans Mono 9";
        QTest::newRow("foundry goes") << "DejaVu Sans Mono [PfEd]" << 24.0 << "DejaVu Sans Mono 24";
    }
    void chosenFontReadsAsFaceAndSize() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QString, text);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray(64, 'A'));
        QVERIFY(view);
        // Measured at the default of 12 points, which is why the last checks compare the chosen
        // size with 12.
        const int heightBefore = view->CharHeight();
        QFont chosen;
        chosen.setFamily(family);
        chosen.setPointSizeF(points);
        ed.desk.fontAnswers = {chosen};
        QString before;
        QString after;
        int dpi = 0;
        RunDisplayOptions(ed, [&](CDisplayOptionsDlg& dlg) {
            dpi = dlg.logicalDpiY();
            before = dlg.findChild<QLabel*>(QStringLiteral("1020"))->text();
            Click(dlg, "1000");
            after = dlg.findChild<QLabel*>(QStringLiteral("1020"))->text();
            QCOMPARE(dlg.FontText(), after);
            Click(dlg, "1");
        });
        QCOMPARE(before, QString("Courier 12"));
        QCOMPARE(after, text);
        // Dropping the last word of the label leaves the face: "DejaVu Sans Mono 9" becomes
        // "DejaVu Sans Mono". The bracketed foundry must be gone from the setting too.
        QCOMPARE(QString::fromStdString(ed.Settings().Display().fontName),
                 text.section(' ', 0, -2));
        // The height is stored negative, in pixels: 24 points at 96 dpi give -32.
        QCOMPARE(ed.Settings().Display().fontHeight,
                 static_cast<std::int16_t>(-qRound(points * dpi / 72)));
        // The view has rebuilt its font at the new height.
        if (points > 12) QVERIFY(view->CharHeight() > heightBefore);
        if (points < 12) QVERIFY(view->CharHeight() < heightBefore);
    }

    void customColoursSurviveOkAndARestartButNotCancel() {
        EditorFixture ed;
        ed.Start();
        std::array<QRgb, 16> defined{};
        defined.fill(qRgb(255, 255, 255));
        defined[3] = qRgb(10, 20, 30);
        ed.desk.customColorAnswers = {defined};
        ed.desk.colorAnswers = {std::nullopt};  // defined, then the chooser cancelled
        RunDisplayOptions(ed, [&](CDisplayOptionsDlg& dlg) {
            PickColorEntry(dlg, 0);
            Click(dlg, "1014");
            Click(dlg, "1");
        });
        // Custom colours outlive a cancelled chooser as long as the dialog itself is committed.
        // The bytes turn round on the way: (10, 20, 30) is 0x0A, 0x14, 0x1E and is stored as
        // 0x1E140A.
        QCOMPARE(ed.Settings().Display().customColors[3], ColorRef{0x1E140A});
        QCOMPARE(ed.Settings().Display().offsetColor, ColorRef{0});

        // The next run reads them from the settings file.
        ed.App().ExitInstance();
        // The file holds the same value in decimal: 30 * 65536 + 20 * 256 + 10 = 1971210.
        QVERIFY(ed.ReadSettings().contains("CustomColor3=1971210"));
        ed.Start();
        QCOMPARE(ed.Settings().Display().customColors[3], ColorRef{0x1E140A});

        std::array<QRgb, 16> redefined = defined;
        redefined[3] = qRgb(1, 2, 3);
        ed.desk.customColorAnswers = {redefined};
        ed.desk.colorAnswers = {QColor(Qt::red)};
        RunDisplayOptions(ed, [&](CDisplayOptionsDlg& dlg) {
            PickColorEntry(dlg, 0);
            Click(dlg, "1014");
            // The redefined slot is in the dialog's copy by now, so button "2" has something to
            // discard.
            QCOMPARE(dlg.Display().customColors[3], ColorRef{0x030201});
            Click(dlg, "2");
        });
        // The chooser was offered the colours read back after the restart, turned into QRgb order
        // again.
        QCOMPARE(ed.desk.offeredCustomColors, defined);
        QCOMPARE(ed.Settings().Display().customColors[3], ColorRef{0x1E140A});
        QCOMPARE(ed.Settings().Display().offsetColor, ColorRef{0});
    }

    void groupSizeTheListDoesNotOfferIsKept() {
        EditorFixture ed;
        ed.Start();
        ed.Settings().ChangeDisplay([&](DisplaySettings& d) { d.groupBy = 3; });
        RunDisplayOptions(ed, [&](CDisplayOptionsDlg& dlg) {
            // No list entry stands for 3, so the box has no selection. Committing in that state
            // must leave groupBy as it was rather than take a value from index -1.
            QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("1006"))->currentIndex(), -1);
            QCOMPARE(SampleGroups(dlg), 32);
            Click(dlg, "1");
        });
        QCOMPARE(ed.Settings().Display().groupBy, std::uint8_t{3});
    }
};

// Supplies main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(DisplayOptionsTest)
#include "display_options_test.moc"
