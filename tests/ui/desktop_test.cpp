/*
 * Tests the desktop services, meaning boxes, questions and choosers, from two sides. Some tests go
 * through desktop() while a ScriptedDesktop is installed, and read back what it recorded without
 * opening a window. The others call a QtDesktop directly, whose dialogs block until they are
 * answered. Those tests therefore hand WhenModal a callback before the blocking call; it inspects
 * and answers the dialog while it is open, and copies what it saw into locals. The checks on these
 * locals follow once the call has returned.
 */
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include "support/scripted_desktop.h"
#include "support/when_modal.h"
#include "ui/font_chooser_dlg.h"
#include "ui/qt_desktop.h"
#include "ui/title_bar_width.h"

using namespace corvane;

namespace {}  // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data only fills the table
// for the slot of the same name, which then runs once per row.
class DesktopTest : public QObject {
    Q_OBJECT
  private slots:
    void scriptedDesktopIsInstalledForItsLifetime() {
        Desktop* before = &desktop();
        {
            // The inner scope matters: construction swaps the object in behind desktop(), and
            // leaving the scope must bring the earlier one back, which the last check compares by
            // address.
            ScriptedDesktop scripted;
            // QCOMPARE wants both sides of the same type, hence the cast to the base pointer.
            QCOMPARE(&desktop(), static_cast<Desktop*>(&scripted));
            desktop().Beep();
            QCOMPARE(scripted.beeps, 1);
        }
        QCOMPARE(&desktop(), before);
    }

    void scriptedQuestionWithoutAnswerIsCautiousAndCounted() {
        ScriptedDesktop scripted;
        QCOMPARE(desktop().Message(nullptr, "c", "t", MsgButtons::YesNo, MsgIcon::Question),
                 MsgAnswer::No);
        // Starts as true so that the check below proves the call wrote false into it, rather than
        // left it alone.
        bool optOut = true;
        QVERIFY(!desktop().NotifyQuestion(nullptr, "c", "t", true, &optOut));
        QVERIFY(!optOut);
        // One count for Message and one for NotifyQuestion: each fell back to its cautious answer,
        // No or false.
        QCOMPARE(scripted.unanswered, 2);
    }

    void questionsLiftTheWaitCursorAndPutItBack() {
        ScriptedDesktop scripted;
        {
            const WaitCursor outer;
            // Two cursors are nested so that lifting just one level would show: the depth has to
            // go from 2 to 0 for a question and return to 2 afterwards.
            const WaitCursor inner;
            desktop().Message(nullptr, "c", "t", MsgButtons::Ok, MsgIcon::None);
            bool optOut = false;
            desktop().NotifyQuestion(nullptr, "c", "t", false, &optOut);
            desktop().SaveFileName(nullptr, "c", "f", "*");
            // Checked while both cursors are still alive; after the scope their destructors must
            // have brought the depth down to 0.
            QCOMPARE(scripted.waitCursorDepth, 2);
        }
        QCOMPARE(scripted.waitCursorDepth, 0);
        QCOMPARE(scripted.questions.size(), std::size_t{3});
        // Each recorded question keeps the depth at the moment it was asked, so 0 here means the
        // wait cursor was fully lifted, for the file name prompt as well.
        for (const auto& q : scripted.questions) QCOMPARE(q.waitCursorDepth, 0);
    }

    void notifyQuestionReportsTheOptOutBox_data() {
        QTest::addColumn<bool>("showOptOut");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<bool>("expectedOptOut");
        QTest::newRow("ticked, OK") << true << true << true << true;
        QTest::newRow("not ticked, OK") << true << false << true << false;
        // The opt-out is independent of the answer: a ticked box is reported even when the
        // question is cancelled.
        QTest::newRow("ticked, Cancel") << true << true << false << true;
        QTest::newRow("box hidden") << false << false << true << false;
    }
    void notifyQuestionReportsTheOptOutBox() {
        QFETCH(bool, showOptOut);
        QFETCH(bool, tick);
        QFETCH(bool, pressOk);
        QFETCH(bool, expectedOptOut);
        QtDesktop qt;
        bool boxVisible = false;
        WhenModal([&](QWidget* dlg) {
            // The dialog's widgets are found by object name: "1049" is the opt-out box, "1" the OK
            // button and "2" Cancel.
            auto* box = dlg->findChild<QCheckBox*>("1049");
            QVERIFY(box);
            // Visibility has to be read here, while the dialog is up; isVisible() is false for
            // every child of a hidden window.
            boxVisible = box->isVisible();
            if (tick) QTest::mouseClick(box, Qt::LeftButton);
            auto* button = dlg->findChild<QPushButton*>(pressOk ? "1" : "2");
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        bool optOut = false;
        const bool ok = qt.NotifyQuestion(nullptr, "Warning", "Are you sure?", showOptOut, &optOut);
        QCOMPARE(ok, pressOk);
        QCOMPARE(boxVisible, showOptOut);
        QCOMPARE(optOut, expectedOptOut);
    }

    void messageReturnsTheButtonPressed() {
        QtDesktop qt;
        WhenModal([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Keep it?"));
            // The click closes the box, which lets the blocked Message call below return Yes.
            box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(
            qt.Message(nullptr, "Make Backup", "Keep it?", MsgButtons::YesNo, MsgIcon::Information),
            MsgAnswer::Yes);
    }

    // Compare Files shows "Compare Results" over itself and closes once it
    // is answered: the keys go back to the window the dialog belongs to.
    void aDialogThatClosesAfterItsBoxGivesTheKeysBackToItsWindow() {
        QtDesktop qt;
        QWidget owner;
        owner.show();
        QVERIFY(ActivateAndWait(&owner));
        QDialog dialog(&owner);
        WhenModal([&qt](QDialog* shown) {
            QVERIFY(ActivateAndWait(shown));
            // Registered from inside the first callback, when the dialog is already open, so that
            // it meets the box that Message is about to open. Return then presses the box's
            // default button.
            WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
            qt.Message(shown, "Compare Results", "match exactly", MsgButtons::Ok, MsgIcon::None);
            // Runs only after the box is answered, so the dialog closes right behind it and the
            // active window must end up being the owner.
            shown->accept();
        });
        QCOMPARE(qt.RunModal(dialog), int(QDialog::Accepted));
        // The window system reports activation through events, later than RunModal returns, so the
        // check is retried until it holds or times out.
        QTRY_COMPARE(QApplication::activeWindow(), &owner);
    }

    void messageShowsAFileNameAsItIs() {
        QtDesktop qt;
        // The tags make this look like rich text to Qt's automatic detection, which would strike
        // out the x and hide the markup.
        const QString text = "Save changes to <s>x</s>.bin?";
        bool shownAsTyped = false;
        WhenModal([text, &shownAsTyped](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return;
            // A message box holds several labels, so one match is enough. Comparing the text alone
            // would prove little, as text() returns the source string with its tags in either
            // format; the PlainText check is what matters.
            for (QLabel* label : box->findChildren<QLabel*>())
                shownAsTyped =
                    shownAsTyped || (label->text() == text && label->textFormat() == Qt::PlainText);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(qt.Message(nullptr, "Corvane", text, MsgButtons::YesNoCancel, MsgIcon::Warning),
                 MsgAnswer::No);
        QVERIFY(shownAsTyped);
    }
    // A short text under a long caption: the title bar would cut the
    // caption short ("Repla... sults").
    void boxesAreWideEnoughForTheirCaptions_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notify");
        QTest::newRow("message") << "Replace Results"
                                 << "1 occurence(s) replaced." << false;
        // With a single letter as text, the text adds next to nothing to the width, so the caption
        // has to account for it.
        QTest::newRow("message, one letter") << "Cannot Find Corvane Help"
                                             << "x" << false;
        QTest::newRow("notification")
            << "A caption much longer than the question that follows it in the box"
            << "Sure?" << true;
    }
    void boxesAreWideEnoughForTheirCaptions() {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, notify);
        QtDesktop qt;
        int width = 0;
        int needed = 0;
        WhenModal([&](QWidget* box) {
            // Both widths are taken from the open box, since the needed width is computed for that
            // very widget; closing it then ends the blocking call.
            width = box->width();
            needed = TitleBarWidth(*box, caption);
            box->close();
        });
        if (notify) {
            bool optOut = false;
            qt.NotifyQuestion(nullptr, caption, text, true, &optOut);
        } else {
            qt.Message(nullptr, caption, text, MsgButtons::Ok, MsgIcon::None);
        }
        // At least the caption in bold and six buttons of the title bar, as
        // an independent floor under what the box reserves.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // With a title bar 24 pixels high, for example, the floor is the bold caption's width plus
        // 144. Without it, a TitleBarWidth that returned too little would make the next check pass
        // for nothing.
        QVERIFY(needed >= QFontMetrics(bold).horizontalAdvance(caption) + 6 * bar);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void colorChooserIsQtsOwnWithTheCallersCustomColours() {
        QtDesktop qt;
        std::array<QRgb, 16> customs{};
        // Every slot gets its own colour, slot 4 being (4, 8, 12), so a shifted or swapped slot
        // shows up in the comparison.
        for (int i = 0; i < 16; ++i) customs[i] = qRgb(i, 2 * i, 3 * i);
        // Whatever another chooser of the process left behind.
        QColorDialog::setCustomColor(0, Qt::yellow);

        bool native = true;
        QList<QRgb> offered;
        WhenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QColorDialog*>(w);
            QVERIFY(dlg);
            native = !dlg->testOption(QColorDialog::DontUseNativeDialog);
            for (int i = 0; i < 16; ++i) offered << QColorDialog::customColor(i).rgb();
            // The person defines a custom colour, then cancels.
            QColorDialog::setCustomColor(5, Qt::red);
            dlg->reject();
        });
        // Cancelling yields no colour, yet the custom colours are still copied back: slot 5 comes
        // out red while slot 4 keeps its old value.
        QVERIFY(!qt.ChooseColor(nullptr, Qt::blue, customs));
        QVERIFY(!native);
        QList<QRgb> given;
        for (int i = 0; i < 16; ++i) given << qRgb(i, 2 * i, 3 * i);
        QCOMPARE(offered, given);
        QCOMPARE(customs[5], QColor(Qt::red).rgb());
        QCOMPARE(customs[4], qRgb(4, 8, 12));

        WhenModal([](QWidget* w) {
            auto* dlg = qobject_cast<QColorDialog*>(w);
            QVERIFY(dlg);
            dlg->setCurrentColor(Qt::green);
            dlg->accept();
        });
        QCOMPARE(qt.ChooseColor(nullptr, Qt::blue, customs), std::optional<QColor>(Qt::green));
    }

    // The view draws every byte alike, upright, without effects; the
    // chooser offers nothing else and opens on the upright style.
    void fontChooserOffersFixedPitchUprightFontsOnly_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("style");
        QTest::newRow("regular") << int(QFont::Normal) << false << "Book";
        // An oblique starting font opens on the upright style of the same weight: Book for normal,
        // Bold for bold.
        QTest::newRow("oblique") << int(QFont::Normal) << true << "Book";
        QTest::newRow("bold oblique") << int(QFont::Bold) << true << "Bold";
    }
    void fontChooserOffersFixedPitchUprightFontsOnly() {
        QFETCH(int, weight);
        QFETCH(bool, italic);
        QFETCH(QString, style);
        QtDesktop qt;
        QStringList families;
        QStringList styles;
        QString openFamily;
        QString openStyle;
        QString openSize;
        // Starts as true, so the later check fails if the callback never got as far as looking for
        // check boxes.
        bool effects = true;
        WhenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<FontChooserDlg*>(w);
            QVERIFY(dlg);
            auto* familyList = dlg->findChild<QListWidget*>("families");
            auto* styleList = dlg->findChild<QListWidget*>("styles");
            auto* sizeList = dlg->findChild<QListWidget*>("sizes");
            QVERIFY(familyList && styleList && sizeList);
            for (int i = 0; i < familyList->count(); ++i) families << familyList->item(i)->text();
            for (int i = 0; i < styleList->count(); ++i) styles << styleList->item(i)->text();
            openFamily = familyList->currentItem()->text();
            openStyle = styleList->currentItem()->text();
            openSize = sizeList->currentItem()->text();
            effects = !dlg->findChildren<QCheckBox*>().isEmpty();
            // The person takes 14 points with the keys and presses Enter.
            sizeList->setFocus();
            // The list opens on 11 and the result must be 14, so the two steps rely on exactly one
            // size lying between them.
            QTest::keyClick(sizeList, Qt::Key_Down);
            QTest::keyClick(sizeList, Qt::Key_Down);
            QTest::keyClick(sizeList, Qt::Key_Return);
        });
        QFont initial(QStringLiteral("DejaVu Sans Mono"));
        initial.setPointSize(11);
        initial.setWeight(QFont::Weight(weight));
        initial.setItalic(italic);
        const std::optional<QFont> chosen = qt.ChooseFont(nullptr, initial);

        QVERIFY(families.contains("DejaVu Sans Mono"));
        // DejaVu Sans is the proportional sibling of the Mono family, so its absence shows that
        // the list is filtered by pitch.
        QVERIFY(!families.contains("DejaVu Sans"));
        for (const QString& family : families)
            QVERIFY2(QFontDatabase::isFixedPitch(family), qPrintable(family));
        // Sorted first because only the set of styles is checked, not their order; the oblique
        // styles must be missing.
        styles.sort();
        QCOMPARE(styles, (QStringList{"Bold", "Book"}));
        QCOMPARE(openFamily, QString("DejaVu Sans Mono"));
        QCOMPARE(openStyle, style);
        QCOMPARE(openSize, QString("11"));
        QVERIFY(!effects);
        QVERIFY(chosen);
        QCOMPARE(chosen->family(), QString("DejaVu Sans Mono"));
        QCOMPARE(chosen->pointSize(), 14);
        // Holds for the italic rows too: the slant of the initial font must not survive into the
        // chosen one.
        QVERIFY(!chosen->italic());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
