/*
 * Exercises the help lookup, the about and missing-help boxes and the help windows; a slot with a
 * _data partner runs once for each row. Tests of what the desktop is asked to do create a
 * ScriptedDesktop first and then read its records, while those that need a real modal run or real
 * help windows create a QtDesktop. The help folders are state shared by the whole process:
 * TempHelpFolders points the lookup at its own folders and withdraws them when it ends. The tests
 * of the built help files count on the program's own folder being searched again after that.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "support/scripted_desktop.h"
#include "support/when_modal.h"
#include "ui/about_box.h"
#include "ui/help_box.h"
#include "ui/help_window.h"
#include "ui/qt_desktop.h"

using namespace corvane;

namespace {

// True only if the file opened and took every byte: write gives -1 on error, which differs from
// the size too. The folder must exist already. The file closes when f leaves scope, so a caller
// can read it at once.
bool WriteFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A program folder and a data folder under one temporary folder, searched in
// that order.
struct TempHelpFolders {
    // Declared first because members are initialised in this order and both paths below are built
    // from it. It is also destroyed after them, deleting the tree once the destructor has
    // withdrawn the folders.
    QTemporaryDir root;
    QString program = root.filePath(QStringLiteral("bin"));
    QString data = root.filePath(QStringLiteral("share"));
    TempHelpFolders() {
        QDir().mkpath(program);
        QDir().mkpath(data);
        SetHelpFolders({program, data});
    }
    // Runs even when a failed check returns early from a test, so the next test does not search
    // folders that are gone.
    ~TempHelpFolders() { SetHelpFolders({}); }
};

}  // namespace

// Lets a Program be stored in a test row and fetched again. The macro specialises a Qt template,
// so it has to stand outside any namespace.
Q_DECLARE_METATYPE(Program)

class HelpBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void lookupTakesTheProgramFolderFirst_data() {
        QTest::addColumn<bool>("inProgram");
        QTest::addColumn<bool>("inData");
        QTest::addColumn<QString>("found");  // "bin", "share" or empty
        QTest::newRow("both") << true << true << "bin";
        QTest::newRow("program folder only") << true << false << "bin";
        QTest::newRow("data folder only") << false << true << "share";
        QTest::newRow("neither") << false << false << "";
    }
    void lookupTakesTheProgramFolderFirst() {
        QFETCH(bool, inProgram);
        QFETCH(bool, inData);
        QFETCH(QString, found);
        TempHelpFolders folders;
        if (inProgram) QVERIFY(WriteFile(folders.program + "/CORVANE.HLP", "<p>bin</p>"));
        if (inData) QVERIFY(WriteFile(folders.data + "/CORVANE.HLP", "<p>share</p>"));

        const QString path = FindHelpFile(QStringLiteral("CORVANE.HLP"));
        // Emptiness is compared first because an expected path exists only for a found file. With
        // both files present the path must be the one under bin, so a lookup that preferred share
        // fails here.
        QCOMPARE(path.isEmpty(), found.isEmpty());
        if (!found.isEmpty())
            QCOMPARE(path, folders.root.filePath(found + QStringLiteral("/CORVANE.HLP")));

        ScriptedDesktop scripted;
        // Called without a file name: the path checked below shows that CORVANE.HLP is the
        // default. The result is true when help was shown and false when the missing-help box came
        // up instead.
        QCOMPARE(ShowHelpFile(Program::Radixer, nullptr), !found.isEmpty());
        if (found.isEmpty()) {
            QVERIFY(scripted.helpFiles.isEmpty());
            QCOMPARE(scripted.modals.size(), size_t(1));
            QCOMPARE(scripted.modals[0].name, QStringLiteral("111"));
        } else {
            QCOMPARE(scripted.helpFiles, QStringList{path});
            QVERIFY(scripted.modals.empty());
        }
    }

    void aFolderOrAPathIsNoHelpFile() {
        TempHelpFolders folders;
        // The folder searched first holds a directory of the wanted name. A lookup that only asked
        // whether the name exists would stop there instead of going on to the real file in share.
        QVERIFY(QDir(folders.program).mkdir(QStringLiteral("DATA.HLP")));
        QVERIFY(WriteFile(folders.data + "/DATA.HLP", "<p>share</p>"));
        QCOMPARE(FindHelpFile(QStringLiteral("DATA.HLP")), folders.data + "/DATA.HLP");
        // Only bare names are looked up, never a path that leaves the folders.
        QVERIFY(WriteFile(folders.root.filePath(QStringLiteral("X.HLP")), "<p>x</p>"));
        // From either folder this name leads to the X.HLP just written, so the empty result comes
        // from refusing the name and not from a missing file.
        QCOMPARE(FindHelpFile(QStringLiteral("../X.HLP")), QString());
    }

    void theMissingHelpBoxOfEachProgram_data() {
        QTest::addColumn<Program>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("version");
        QTest::newRow("radixer") << Program::Radixer << "CORVANE.HLP"
                                 << "111"
                                 << "Cannot Find Radixer Help"
                                 << "Radixer Version 1.0";
        QTest::newRow("flipwise") << Program::Flipwise << "CORVANE.HLP"
                                  << "111"
                                  << "Cannot Find Flipwise Help"
                                  << "Flipwise Version 1.0";
        QTest::newRow("editor, ASCII table") << Program::Corvane << "ASCII.HLP"
                                             << "121"
                                             << "Cannot Find Corvane Help"
                                             << "Corvane Version 1.00";
    }
    void theMissingHelpBoxOfEachProgram() {
        QFETCH(Program, program);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, version);
        // Both folders stay empty, which hides the help files built beside the program; with those
        // in reach ASCII.HLP would be found and no box would appear.
        TempHelpFolders folders;
        ScriptedDesktop scripted;
        QVERIFY(!ShowHelpFile(program, nullptr, file));
        QCOMPARE(scripted.modals.size(), size_t(1));
        const ScriptedDesktop::Modal& box = scripted.modals[0];
        QCOMPARE(box.name, name);
        QCOMPARE(box.caption, caption);
        // value gives an empty string when the box has fewer texts, so a missing line fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(box.texts.value(0), version);
        QVERIFY(box.texts.value(1).contains(file));
    }

    void theBuiltHelpFilesAreFoundBesideTheProgram() {
        // No TempHelpFolders here: this checks the default list, whose first entry must be the
        // folder of the test program itself. The build has to put the three help files there.
        QCOMPARE(HelpFolders().value(0), QCoreApplication::applicationDirPath());
        QCOMPARE(HelpFolders(), HelpFoldersFor(QCoreApplication::applicationDirPath()));
        for (const char* name : {kCorvaneHelp, kAsciiHelp, kDataHelp})
            QCOMPARE(FindHelpFile(QString::fromLatin1(name)),
                     QDir(QCoreApplication::applicationDirPath()).filePath(name));
    }

    void aboutBoxTexts_data() {
        QTest::addColumn<Program>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("button");
        // The blank at the end belongs to the expected text: lines() is compared exactly, so
        // trimming it here would fail both rows that use it.
        const QString info = QStringLiteral("For additional information see the online help ");
        QTest::newRow("radixer") << Program::Radixer << "110"
                                 << "About Radixer" << QStringList{"Radixer Version 1.0", info}
                                 << "OK";
        QTest::newRow("flipwise") << Program::Flipwise << "110"
                                  << "About Flipwise" << QStringList{"Flipwise Version 1.0", info}
                                  << "OK";
        QTest::newRow("editor") << Program::Corvane << "about"
                                << "About Corvane" << QStringList{"Corvane Version 1.00"}
                                << "&Exit";
    }
    void aboutBoxTexts() {
        QFETCH(Program, program);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, lines);
        QFETCH(QString, button);
        AboutBox box(program, nullptr);
        QCOMPARE(box.objectName(), name);
        QCOMPARE(box.windowTitle(), caption);
        QCOMPARE(box.lines(), lines);
        QCOMPARE(box.button()->text(), button);
        QVERIFY(box.button()->isDefault());
        auto* icon = box.findChild<QLabel*>(QStringLiteral("icon"));
        QVERIFY(icon);
        QVERIFY(!icon->pixmap().isNull());

        // Wide enough for the title bar to show the caption whole, in bold,
        // between an icon and up to three buttons on either side.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QFont bold = box.font();
        bold.setBold(true);
        const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
        // The title bar's height stands in for the width of one square button. With a height of 24
        // the box must be at least 144 pixels wider than its bold caption.
        QVERIFY(box.width() >= QFontMetrics(bold).horizontalAdvance(caption) + 6 * bar);
    }

    void boxesAreCentredOverTheirOwner() {
        QWidget owner;
        owner.setGeometry(300, 200, 400, 300);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        for (bool about : {true, false}) {
            std::unique_ptr<ProgramBox> box;
            if (about)
                box = std::make_unique<AboutBox>(Program::Flipwise, &owner);
            else
                box = std::make_unique<HelpBox>(Program::Flipwise, kCorvaneHelp, &owner);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            const QPoint offset = box->frameGeometry().center() - owner.frameGeometry().center();
            // manhattanLength adds the two distances, so an offset of 2,2 passes and one of 3,2
            // fails. The slack allows for rounding and window frames, and the message gives both
            // parts.
            QVERIFY2(offset.manhattanLength() <= 4,
                     qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        }
    }

    void aBoxOverAnAlwaysOnTopWindowIsOnTopToo() {
        QWidget owner;
        owner.setWindowFlag(Qt::WindowStaysOnTopHint);
        // Neither window is shown, so the box must take the flag from its owner while it is
        // constructed. The plain owner below is the counter-check that the flag is not set
        // regardless.
        AboutBox over(Program::Radixer, &owner);
        QVERIFY(over.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QWidget plain;
        HelpBox beside(Program::Radixer, kCorvaneHelp, &plain);
        QVERIFY(!beside.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void okEndsTheRealModalBox() {
        // Through the Qt desktop the box is really modal; its OK ends it.
        QtDesktop qt;
        QString seen;
        // Has to be arranged before RunModal, which does not return until the box ends; the lambda
        // runs during that call.
        WhenModal([&](QDialog* dialog) {
            auto* box = qobject_cast<ProgramBox*>(dialog);
            QVERIFY(box);
            // Kept for the check after the run: it stays empty if the lambda never reached a
            // ProgramBox. Return then works because OK is the default button.
            seen = box->objectName();
            QTest::keyClick(box, Qt::Key_Return);
        });
        AboutBox box(Program::Radixer, nullptr);
        QCOMPARE(qt.RunModal(box), int(QDialog::Accepted));
        QCOMPARE(seen, QStringLiteral("110"));
    }

    void showAboutBoxGoesThroughTheDesktop() {
        ScriptedDesktop scripted;
        ShowAboutBox(Program::Flipwise, nullptr);
        QCOMPARE(scripted.modals.size(), size_t(1));
        QCOMPARE(scripted.modals[0].name, QStringLiteral("110"));
        QCOMPARE(scripted.modals[0].caption, QStringLiteral("About Flipwise"));
    }

    void helpWindowIsOnePerFile() {
        TempHelpFolders folders;
        const QString a = folders.program + "/CORVANE.HLP";
        const QString b = folders.program + "/ASCII.HLP";
        // The title differs from the file name, so the window title checked below can only have
        // come from the HTML.
        QVERIFY(WriteFile(a,
                          "<html><head><title>Alpha Help</title></head><body>"
                          "<p>alpha text</p><a href=\"ASCII.HLP\">table</a></body></html>"));
        QVERIFY(WriteFile(b, "<html><head><title>Beta</title></head><body>beta</body></html>"));
        QWidget owner;
        owner.show();

        QtDesktop qt;
        qt.ShowHelp(&owner, a);
        HelpWindow* first = HelpWindow::Find(a);
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("Alpha Help"));
        QVERIFY(first->browser()->toPlainText().contains(QStringLiteral("alpha text")));
        // The window has a parent yet is its own top-level window: it floats separately but is
        // deleted along with its owner.
        QCOMPARE(first->window(), first);
        QCOMPARE(first->parentWidget(), &owner);

        // Asked again: the same window, not a second one.
        first->showMinimized();
        QCOMPARE(HelpWindow::Show(a, &owner), first);
        QVERIFY(!first->isMinimized());
        QCOMPARE(owner.findChildren<HelpWindow*>().size(), 1);

        HelpWindow* second = HelpWindow::Show(b, &owner);
        QVERIFY(second != first);
        QCOMPARE(owner.findChildren<HelpWindow*>().size(), 2);

        // Esc closes it, and the next request opens a new one.
        QPointer<HelpWindow> gone = first;
        first->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), first);
        // The key goes to the browser inside, so Esc has to work while the text has the focus.
        // Deletion may need another turn of the event loop, hence the retrying check below.
        QTest::keyClick(first->browser(), Qt::Key_Escape);
        QTRY_VERIFY(gone.isNull());
        QVERIFY(!HelpWindow::Find(a));
        QVERIFY(HelpWindow::Show(a, &owner));
    }

    void helpWindowOpensOverTheWindowThatAsked() {
        TempHelpFolders folders;
        const QString a = folders.program + "/CORVANE.HLP";
        QVERIFY(WriteFile(a, "<html><body>help</body></html>"));
        QWidget owner;
        owner.setGeometry(150, 100, 620, 480);
        owner.show();
        auto* inside = new QWidget(&owner);
        // Small and in a corner on purpose. Its centre is near 35,35 inside the owner, whose own
        // is near 310,240, so a help window centred on the asking widget would be about 480 off,
        // far beyond the 4 allowed.
        inside->setGeometry(10, 10, 50, 50);

        QtDesktop qt;
        qt.ShowHelp(inside, a);
        HelpWindow* help = HelpWindow::Find(a);
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        const QPoint offCentre = help->frameGeometry().center() - owner.frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        help->close();
    }

    void theHelpFilesReadAsHtml_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sample");
        QTest::newRow("CORVANE.HLP") << kCorvaneHelp << "Corvane Help"
                                     << "Always On Top";
        QTest::newRow("ASCII.HLP") << kAsciiHelp << "ASCII Table"
                                   << "Escape (^[)";
        QTest::newRow("DATA.HLP") << kDataHelp << "Data Types"
                                  << "Motorola";
    }
    void theHelpFilesReadAsHtml() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, sample);
        const QString path = FindHelpFile(file);
        QVERIFY(!path.isEmpty());
        HelpWindow* w = HelpWindow::Show(path, nullptr);
        QCOMPARE(w->windowTitle(), title);
        // The sample is sought in the rendered text, where tags and entities are already resolved,
        // so it is written as a reader sees it.
        QVERIFY(w->browser()->toPlainText().contains(sample));
        w->close();
    }

    void theAsciiTableHasEveryByte() {
        QFile f(FindHelpFile(kAsciiHelp));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (int i = 0; i < 256; ++i) {
            // Two upper-case hex digits, padded with a zero: 10 gives 0A and 255 gives FF. The
            // search runs on the raw HTML, so any change to the markup of these cells in the help
            // file must be made here as well.
            const QString hex = QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
            const QString cells =
                QStringLiteral("<td align=\"right\">%1</td><td>%2</td>").arg(i).arg(hex);
            QVERIFY2(html.contains(cells), qPrintable(cells));
        }
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(HelpBoxTest)
#include "help_box_test.moc"
