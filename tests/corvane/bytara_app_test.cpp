/*
 * Drives the whole editor from the outside, by start-up, menu commands, keys, drops, a signal and
 * the end of a session, and checks what a user or another program would see: titles, questions,
 * file bytes, recent files and settings. A test of the running program makes its own
 * EditorFixture, writes its files, starts the program and then runs commands. Answers to dialogs
 * have to be queued in ed.desk before the command that raises them, and the desk keeps what was
 * asked for the checks that follow. Work the program puts off until later is waited for with
 * QTRY_COMPARE or by sending the pending events.
 */
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QtTest>
#include <csignal>

#include "core/recent_files.h"
#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/command_line.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/editor_fixture.h"
#include "support/test_folder.h"
#include "ui/help_box.h"

using namespace corvane;

// Lets a MsgAnswer travel in a QVariant, which the data tables below need for their "answer"
// columns. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MsgAnswer)

namespace {

// Creation order keeps the list the same whichever window is active, so the expected titles can be
// written in the order the files were opened.
QStringList Titles(CMainFrame& frame) {
    QStringList titles;
    for (QMdiSubWindow* w : frame.GetMdiArea()->subWindowList(QMdiArea::CreationOrder))
        titles << w->windowTitle();
    return titles;
}

// The item's text as the File menu shows it once opened (the recent files
// are read again then).
QString MenuText(CMainFrame& frame, int id) {
    // The File menu is found by its place, as the first one on the menu bar.
    QMenu* file = frame.menuBar()->actions().front()->menu();
    // popup() returns at once, where exec() would wait for a choice and hang the test. The text is
    // read while the menu is up, after the refresh that opening it sets off.
    file->popup(QPoint());
    const QString text = frame.GetCommandAction(id)->text();
    file->hide();
    return text;
}

bool Enabled(CMainFrame& frame, int id) { return frame.GetCommandAction(id)->isEnabled(); }

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is no test itself: it
// fills the table for the slot of the same name, which then runs once per row. The class has no
// data members, so tests hand nothing to each other through it.
class BytaraAppTest : public QObject {
    Q_OBJECT
  private slots:
    void startUpOpensEveryNamedFile_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("messages");
        QTest::newRow("no file") << QStringList{} << QStringList{} << 0;
        QTest::newRow("two files, one with a space")
            << QStringList{"a.bin", "b c.bin"} << QStringList{"a.bin", "b c.bin"} << 0;
        // A file that cannot be opened costs one message and does not stop the ones after it:
        // three names give two windows and one message.
        QTest::newRow("a missing file between them")
            << QStringList{"a.bin", "missing.bin", "b c.bin"} << QStringList{"a.bin", "b c.bin"}
            << 1;
    }
    void startUpOpensEveryNamedFile() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, titles);
        QFETCH(int, messages);
        EditorFixture ed;
        ed.Write("a.bin", "AAAA");
        ed.Write("b c.bin", "BBBB");
        QStringList paths;
        // The path of missing.bin is built like the others, but no file is written there.
        for (const QString& n : names) paths << ed.PathOf(n);

        ed.Start(paths);

        QVERIFY(ed.Frame().isMaximized());
        QCOMPARE(Titles(ed.Frame()), titles);
        QCOMPARE(static_cast<int>(ed.desk.questions.size()), messages);
        // Guarded because the list is empty in the rows without a message, and indexing it would
        // be out of range.
        if (messages) QVERIFY(ed.desk.questions[0].text.contains("missing.bin"));
        QCOMPARE(ed.App().GetDocuments().size(), titles.size());
        if (titles.isEmpty()) {
            QCOMPARE(ed.Frame().windowTitle(), QString("Corvane"));
            QVERIFY(!ed.ActiveChild());
        } else {
            // The last one opened is the active one.
            QCOMPARE(ed.ActiveChild()->windowTitle(), titles.back());
            QCOMPARE(ed.Frame().windowTitle(), "Corvane - " + titles.back());
            for (CBytaraDoc* doc : ed.App().GetDocuments()) {
                QVERIFY(!doc->IsReadOnly());
                QVERIFY(!doc->IsModified());
                // Both files were written with four bytes, so one size fits whichever documents
                // the row opens.
                QCOMPARE(doc->GetSize(), 4);
            }
        }
    }

    // Works on a CBytaraApp of its own instead of ed.Start(), to look at the moment between
    // InitInstance() returning and the started signal.
    void filesNamedAreReadOnceTheFrameIsOnTheScreen() {
        EditorFixture ed;
        const QString a = ed.Write("a.bin", "AAAA");
        CBytaraApp app;
        // Connected before InitInstance(), so that no emission can be missed.
        QSignalSpy started(&app, &CBytaraApp::started);

        QVERIFY(app.InitInstance({a}));

        // Nothing read and nothing written to the settings yet.
        QVERIFY(app.GetMainFrame()->isVisible());
        QVERIFY(app.IsStarting());
        QVERIFY(app.GetDocuments().isEmpty());
        QCOMPARE(ReadRecentFile(1), std::string());
        // Runs the event loop until the signal arrives; the reading of the files happens in that
        // time, not inside InitInstance().
        QTRY_COMPARE(started.count(), 1);
        QVERIFY(app.GetMainFrame()->windowHandle()->isExposed());
        QVERIFY(!app.IsStarting());
        QCOMPARE(Titles(*app.GetMainFrame()), QStringList{"a.bin"});
        QCOMPARE(QString::fromStdString(ReadRecentFile(1)), a);
    }

    void firstChangeAddsTheMarkToEveryWindow() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA")});
        // A second window on the same document makes both titles carry a number, the first one's
        // included.
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        QCOMPARE(Titles(ed.Frame()), (QStringList{"a.bin:1", "a.bin:2"}));
        ed.ActiveDocument()->SetModifiedFlag(true);
        // The mark belongs to the document's title, so it stands before the window's number. The
        // frame's title shows the document without the number.
        QCOMPARE(Titles(ed.Frame()), (QStringList{"a.bin*:1", "a.bin*:2"}));
        QCOMPARE(ed.Frame().windowTitle(), QString("Corvane - a.bin*"));
        // Closing one of the windows asks nothing and renumbers the other.
        ed.ActiveChild()->close();
        // Carries out the deletion that close() only posted, so the closed window is out of the
        // list before the titles are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Titles(ed.Frame()), QStringList{"a.bin*"});
        QVERIFY(ed.desk.questions.empty());
    }

    void fileOpenTakesTheReadOnlyBox_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void fileOpenTakesTheReadOnlyBox() {
        QFETCH(bool, readOnly);
        EditorFixture ed;
        ed.Start();
        // The desk stands in for the file dialog, so the path and the state of the box must be
        // queued before the command runs.
        ed.desk.openAnswers.push_back({ed.Write("r.bin", "RR"), readOnly});

        QVERIFY(ed.Run(ID_FILE_OPEN));

        CBytaraDoc* doc = ed.ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(doc->IsReadOnly(), readOnly);
        // The suffix is part of the document's title and reaches the window through it.
        QCOMPARE(doc->GetTitle(), readOnly ? QString("r.bin [Read-Only]") : QString("r.bin"));
        QCOMPARE(ed.ActiveChild()->windowTitle(), doc->GetTitle());
        // A read-only document cannot be saved over its own file, but it can still be written
        // under another name, so only Save is off.
        QCOMPARE(Enabled(ed.Frame(), ID_FILE_SAVE), !readOnly);
        QVERIFY(Enabled(ed.Frame(), ID_FILE_SAVE_AS));
        QCOMPARE(QString::fromStdString(ReadRecentFile(1)), ed.PathOf("r.bin"));
    }

    void openingAnOpenFileShowsItsWindow() {
        EditorFixture ed;
        const QString a = ed.Write("a.bin", "AAAA");
        ed.Start({a, ed.Write("b.bin", "BB")});
        // The flag makes a second reading visible: a fresh copy of the file would come up without
        // the star.
        ed.App().GetDocuments().front()->SetModifiedFlag(true);
        // The box is ticked on purpose. As the file is already open, the tick must not turn its
        // document read-only.
        ed.desk.openAnswers.push_back({a, true});

        QVERIFY(ed.Run(ID_FILE_OPEN));

        // Its changes and its title stay; no second copy is read.
        QCOMPARE(ed.App().GetDocuments().size(), 2);
        QCOMPARE(ed.ActiveChild()->windowTitle(), QString("a.bin*"));
        QVERIFY(!ed.ActiveDocument()->IsReadOnly());
    }

    void newDocumentsAreNumbered() {
        EditorFixture ed;
        ed.Start();
        // Qt delivers menu shortcuts only in the active window, so without this Ctrl+N would do
        // nothing.
        ed.Activate();
        QTest::keyClick(&ed.Frame(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(&ed.Frame(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(Titles(ed.Frame()), (QStringList{"Bytara1", "Bytara2"}));
        QCOMPARE(ed.ActiveDocument()->GetSize(), 0);
        QVERIFY(!ed.ActiveDocument()->IsModified());
    }

    void aNameChosenForAFileGoesToTheRecentList_data() {
        QTest::addColumn<bool>("untitled");   // a new document's Save asks for a name
        QTest::addColumn<QString>("chosen");  // empty: the dialog is cancelled
        QTest::addColumn<bool>("listed");
        QTest::newRow("Save As") << false << "new.bin" << true;
        QTest::newRow("first Save of a new document") << true << "new.bin" << true;
        QTest::newRow("Save As cancelled") << false << "" << false;
        // The folder "gone" is not made, so the save fails after a name was chosen. A name alone
        // is not enough to be listed; the file has to be written.
        QTest::newRow("Save As into a missing folder") << false << "gone/new.bin" << false;
    }
    void aNameChosenForAFileGoesToTheRecentList() {
        QFETCH(bool, untitled);
        QFETCH(QString, chosen);
        QFETCH(bool, listed);
        EditorFixture ed;
        const QString old = ed.Write("old.bin", "OLD");
        ed.Start(untitled ? QStringList{} : QStringList{old});
        if (untitled) QVERIFY(ed.Run(ID_FILE_NEW));
        // The state to compare with in the rows that list nothing: for Save As that is old.bin,
        // put there when the program opened it.
        const std::string before = ReadRecentFile(1);
        if (!chosen.isEmpty()) ed.desk.saveAnswers.push_back(ed.PathOf(chosen));
        // The first Save asks about a backup; a failed one is reported.
        ed.desk.messageAnswers.push_back(MsgAnswer::No);

        QVERIFY(ed.Run(untitled ? ID_FILE_SAVE : ID_FILE_SAVE_AS));

        if (listed) {
            QCOMPARE(QString::fromStdString(ReadRecentFile(1)), ed.PathOf(chosen));
            QCOMPARE(MenuText(ed.Frame(), ID_FILE_MRU_FILE1), "&1. " + ed.PathOf(chosen));
            // The new name goes on top and pushes the old one to entry 2. A new document had no
            // file before, so there is nothing to look for in that row.
            if (!untitled) QCOMPARE(QString::fromStdString(ReadRecentFile(2)), old);
        } else {
            QCOMPARE(ReadRecentFile(1), before);
        }
    }

    // As a file manager drops them: over a document window, passed up to
    // the frame.
    void filesDroppedOntoTheWindowOpen() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "A")});
        ed.Activate();
        QWidget* target = ed.ActiveChild()->GetView()->viewport();
        const QPoint at = target->rect().center();

        QMimeData web;
        web.setUrls({QUrl("https://example.org/b.bin")});
        // With only a web address on offer there is nothing to open, and the drag is turned away
        // on entering.
        QDragEnterEvent refused(at, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &refused);
        QVERIFY(!refused.isAccepted());

        // Two local files with a web address between them: the drag is accepted for the sake of
        // the files, and the address is passed over without a message.
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(ed.Write("b.bin", "BB")),
                       QUrl("https://example.org/x.bin"),
                       QUrl::fromLocalFile(ed.Write("c d.bin", "CC"))});
        // Move is offered next to copy so that the check of the drop action means something: had
        // copy been the only choice, it could not fail.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        // Sent between enter and drop, as in a real drag, where each of the three events is
        // accepted or refused by itself.
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        // Copied, never moved: the files stay where they are.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);

        // Read once the drop is over, not while the other program waits.
        QCOMPARE(Titles(ed.Frame()), QStringList{"a.bin"});
        // The files open in the order they were dropped, so the last one ends up active and on top
        // of the recent files.
        QTRY_COMPARE(Titles(ed.Frame()), (QStringList{"a.bin", "b.bin", "c d.bin"}));
        QCOMPARE(ed.ActiveChild()->windowTitle(), QString("c d.bin"));
        QCOMPARE(QString::fromStdString(ReadRecentFile(1)), ed.PathOf("c d.bin"));
        QVERIFY(ed.desk.questions.empty());
    }

    void recentFilesFollowTheSharedSettings() {
        EditorFixture ed;
        const QString a = ed.Write("a.bin", "AAAA");
        // The ampersand is in the name because a menu would take it as the mark of a shortcut
        // letter.
        const QString b = ed.Write("b&b.bin", "BB");
        ed.Start();
        // Another editor running beside this one opens two files.
        AddRecentFile(a.toStdString());
        // Added last, so b is entry 1 and a is entry 2.
        AddRecentFile(b.toStdString());

        // Each ampersand of the path is doubled for display: "b&b.bin" appears in the item's text
        // as "b&&b.bin". The single one before the 1 is the item's own shortcut mark.
        QCOMPARE(MenuText(ed.Frame(), ID_FILE_MRU_FILE1), "&1. " + QString(b).replace("&", "&&"));
        QCOMPARE(MenuText(ed.Frame(), ID_FILE_MRU_FILE2), "&2. " + a);
        // An entry without a file shows its bare number, with no shortcut mark, and is disabled.
        QCOMPARE(MenuText(ed.Frame(), ID_FILE_MRU_FILE3), QString("3."));
        QVERIFY(!Enabled(ed.Frame(), ID_FILE_MRU_FILE3));
        QVERIFY(!Enabled(ed.Frame(), ID_FILE_MRU_FILE4));

        // Entry 2 opens its file and goes to the top.
        QVERIFY(ed.Run(ID_FILE_MRU_FILE2));
        QCOMPARE(ed.ActiveChild()->windowTitle(), QString("a.bin"));
        QCOMPARE(QString::fromStdString(ReadRecentFile(1)), a);
        QCOMPARE(QString::fromStdString(ReadRecentFile(2)), b);
        // Another editor puts b on top; taking a, already open here, from
        // entry 2 again shows its window and puts it back on top.
        AddRecentFile(b.toStdString());
        QVERIFY(ed.Run(ID_FILE_MRU_FILE2));
        // Still one document: the entry led to the open window and did not read the file again.
        QCOMPARE(ed.App().GetDocuments().size(), 1);
        QCOMPARE(QString::fromStdString(ReadRecentFile(1)), a);

        // A file that is gone is reported and keeps its entry.
        QVERIFY(QFile::remove(b));
        QVERIFY(ed.Run(ID_FILE_MRU_FILE2));
        QCOMPARE(ed.desk.questions.size(), size_t{1});
        QVERIFY(ed.desk.questions[0].text.contains("b&b.bin"));
        QCOMPARE(QString::fromStdString(ReadRecentFile(2)), b);
    }

    // A settings file too large to read, or one that cannot be written, is
    // told of once in a run, naming the file, and never in silence.
    void troubleWithTheSettingsFileIsToldOnce_data() {
        QTest::addColumn<bool>("tooLarge");  // else a folder stands where the file goes
        QTest::newRow("larger than 1 MiB") << true;
        QTest::newRow("cannot be written") << false;
    }
    void troubleWithTheSettingsFileIsToldOnce() {
        QFETCH(bool, tooLarge);
        EditorFixture ed;
        if (tooLarge) {
            // The semicolons alone make 1 << 20 = 1048576 bytes, exactly 1 MiB, and the two lines
            // ahead of them take the file past the limit. ToolBar=0 shows whether the file was
            // read after all, since it would hide the bar.
            ed.WriteSettings("[Frame]\nToolBar=0\n" + QByteArray(1 << 20, ';'));
        } else {
            // A folder of that name cannot be opened as a file for writing. Start-up says nothing
            // about it; the trouble is told only by the time the program ends.
            QVERIFY(QDir().mkpath(ed.SettingsFile()));
        }
        ed.Start();
        const QString tooLargeText = "The settings file " + ed.SettingsFile() +
                                     " is larger than 1 MiB and was passed over: this run has the "
                                     "default settings, and what changes in it is not kept.";
        QCOMPARE(ed.desk.QuestionTexts(), tooLarge ? QStringList{tooLargeText} : QStringList{});
        QVERIFY(ed.Frame().IsToolBarShown());  // the file was passed over
        QVERIFY(ed.Frame().close());
        // The run is ended in full, by closing the frame and then leaving the application, so that
        // each place that may write the settings has had its turn.
        ed.App().ExitInstance();
        const QString notWritten = "The settings could not be written to " + ed.SettingsFile() +
                                   ": what changed in this run is not kept.";
        // The whole list is compared, so a repeated message fails the test. In the too-large row
        // the one from start-up must still be the only one, with no second message about writing.
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{tooLarge ? tooLargeText : notWritten});
        QCOMPARE(ed.desk.questions.back().caption, QString("Corvane"));
        QCOMPARE(ed.desk.questions.back().icon, MsgIcon::Warning);
    }

    void barsFollowTheFrameKeys() {
        EditorFixture ed;
        // StatusBar is left out of the file, so its state after the start is the default, shown.
        ed.WriteSettings("[Frame]\nToolBar=0\n");
        ed.Start();
        QVERIFY(!ed.Frame().IsToolBarShown());
        QVERIFY(ed.Frame().IsStatusBarShown());
        QVERIFY(!ed.Frame().GetCommandAction(ID_VIEW_TOOLBAR)->isChecked());
        QVERIFY(ed.Frame().GetCommandAction(ID_VIEW_STATUS_BAR)->isChecked());

        // Each command flips its bar, the status bar to hidden and the toolbar to shown. Both
        // values in the file must therefore differ from the state at the start, which a file left
        // as it was could not pass.
        QVERIFY(ed.Run(ID_VIEW_STATUS_BAR));
        QVERIFY(ed.Run(ID_VIEW_TOOLBAR));
        QVERIFY(ed.Frame().close());
        const QByteArray settings = ed.ReadSettings();
        // The third form of the check prints the whole settings file when it fails.
        QVERIFY2(settings.contains("ToolBar=1"), settings.constData());
        QVERIFY2(settings.contains("StatusBar=0"), settings.constData());
    }

    void helpAndAboutBoxes_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("file");
        // The ids are cast because Qt Test wants the type of each value in a row to match its
        // column, here int.
        QTest::newRow("topics") << int(ID_HELP_TOPICS) << "CORVANE.HLP";
        QTest::newRow("ascii") << int(ID_HELP_ASCII) << "ASCII.HLP";
        QTest::newRow("data types") << int(ID_HELP_DATA_TYPES) << "DATA.HLP";
    }
    void helpAndAboutBoxes() {
        QFETCH(int, command);
        QFETCH(QString, file);
        EditorFixture ed;
        QTemporaryDir helpDir;
        // An empty folder of the test's own is the only place searched, so help files installed on
        // the machine cannot change the result.
        SetHelpFolders({helpDir.path()});
        ed.Start();

        // Missing: the box instead of help.
        QVERIFY(ed.Run(command));
        QCOMPARE(ed.desk.modals.size(), size_t{1});
        QCOMPARE(ed.desk.modals[0].caption, QString("Cannot Find Corvane Help"));
        QVERIFY(ed.desk.modals[0].texts.contains("Corvane Version 1.00"));
        QVERIFY(ed.desk.helpFiles.isEmpty());

        // Present: the file is shown.
        QFile f(QDir(helpDir.path()).filePath(file));
        // The file stays empty: being there is enough, as the desk only notes the name it was
        // asked to show.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(ed.Run(command));
        QCOMPARE(ed.desk.helpFiles, QStringList{f.fileName()});

        QVERIFY(ed.Run(ID_APP_ABOUT));
        // The box about missing help is still first in the list, so the newest entry is the one to
        // look at.
        QCOMPARE(ed.desk.modals.back().caption, QString("About Corvane"));
        // The folders are not part of the fixture and would outlast it, so they are put back for
        // the tests that follow.
        SetHelpFolders({});
    }

    void commandLineTakesEveryArgumentAsOneName_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("files");
        // Spaces inside and in front of a name are kept, as each argument is one whole name and is
        // neither split nor trimmed.
        QTest::newRow("names with spaces")
            << QStringList{"a b.bin", "  c.bin"} << int(CommandLine::Run)
            << QStringList{"a b.bin", "  c.bin"};
        // An option after a name still counts, and the names read before it are kept.
        QTest::newRow("help") << QStringList{"a.bin", "--help"} << int(CommandLine::Help)
                              << QStringList{"a.bin"};
        QTest::newRow("version") << QStringList{"--version"} << int(CommandLine::Version)
                                 << QStringList{};
        // The "--" itself is dropped, and what follows is a name even if it looks like an option.
        QTest::newRow("after -- everything is a file")
            << QStringList{"--", "--help", "-style"} << int(CommandLine::Run)
            << QStringList{"--help", "-style"};
    }
    void commandLineTakesEveryArgumentAsOneName() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QStringList, files);
        // Parsing needs no running application, so this test has no fixture.
        const CommandLine line = ParseCommandLine(args);
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.files, files);
    }

    void closingAModifiedDocumentAsks_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel keeps it") << MsgAnswer::Cancel << false;
        QTest::newRow("no drops the changes") << MsgAnswer::No << true;
        QTest::newRow("yes saves") << MsgAnswer::Yes << true;
    }
    void closingAModifiedDocumentAsks() {
        QFETCH(MsgAnswer, answer);
        QFETCH(bool, closes);
        EditorFixture ed;
        const QString a = ed.Write("a.bin", "AAAA");
        ed.Start({a});
        // With backups off, a save raises no question about one, and the question about the
        // changes stays the only one in the list.
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.backup = 0; });
        CBytaraDoc* doc = ed.ActiveDocument();
        // Changes the document in memory from AAAA to ZAAA; the bytes on disk read below tell
        // whether it was saved.
        doc->Overwrite(0, 'Z');
        ed.desk.messageAnswers.push_back(answer);

        QVERIFY(ed.Run(ID_FILE_CLOSE));
        // The closed window is deleted by a posted event, which has to be handled before windows
        // and documents are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Save changes to a.bin?"});
        QCOMPARE(Titles(ed.Frame()).size(), closes ? 0 : 1);
        QCOMPARE(ed.App().GetDocuments().size(), closes ? 0 : 1);
        QFile f(a);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Only Yes writes. After No the change is gone, and after Cancel it lives on in the open
        // document, but the file is the same in both cases.
        QCOMPARE(f.readAll(), QByteArray(answer == MsgAnswer::Yes ? "ZAAA" : "AAAA"));
    }

    void closingTheFrameAsksForEachModifiedDocument() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA"), ed.Write("b.bin", "BB")});
        for (CBytaraDoc* doc : ed.App().GetDocuments()) doc->SetModifiedFlag(true);
        QSignalSpy closed(&ed.Frame(), &CMainFrame::frameClosed);

        // Answers are used in the order of the questions: No for a.bin, then Cancel for b.bin. One
        // Cancel is enough to keep the frame open, even after a No.
        ed.desk.messageAnswers = {MsgAnswer::No, MsgAnswer::Cancel};
        QVERIFY(!ed.Frame().close());
        QCOMPARE(ed.desk.QuestionTexts(),
                 (QStringList{"Save changes to a.bin?", "Save changes to b.bin?"}));
        QCOMPARE(closed.count(), 0);

        // Clears the questions of the first attempt, so the second starts from an empty desk.
        ed.desk.Reset();
        ed.desk.messageAnswers = {MsgAnswer::No, MsgAnswer::No};
        QVERIFY(ed.Frame().close());
        QCOMPARE(closed.count(), 1);
    }

    void comingBackOffersToReloadFilesChangedElsewhere() {
        EditorFixture ed;
        const QString a = ed.Write("a.bin", "AAAA");
        const QString b = ed.Write("b.bin", "BBBB");
        const QString c = ed.Write("c.bin", "CCCC");
        // c.bin is neither edited nor changed on disk; it must not bring up a question at any
        // point.
        ed.Start({a, b, c});
        QCOMPARE(ed.App().GetDocuments().size(), 3);
        CBytaraDoc* docA = ed.App().GetDocuments()[0];
        CBytaraDoc* docB = ed.App().GetDocuments()[1];
        // Gives b.bin changes of its own, so that reloading it would lose them. The document must
        // not be offered for reloading though its file changes too.
        docB->Overwrite(0, 'Z');
        // The file is closed, and its bytes written out, when f goes out of scope, before the
        // program looks at it. A failed check in here leaves only the lambda, not the test.
        auto append = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        append(a, "1");
        append(b, "1");
        // Plays the return from another program: the state change is emitted by hand, and the
        // events are then processed so that work queued by it is done. Called without answers, it
        // is for the cases where no question may come.
        auto comeBack = [&ed](std::deque<MsgAnswer> answers = {}) {
            ed.desk.Reset();
            ed.desk.messageAnswers = std::move(answers);
            emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
            QCoreApplication::processEvents();
        };
        auto bytesOf = [](CBytaraDoc* doc) {
            const auto bytes = doc->Bytes();
            return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<qsizetype>(bytes.size()));
        };
        // The question names the file by its absolute path, not by the title of its window.
        const QString question =
            QString("\"%1\" was changed by another program since it was opened. Reload it?")
                .arg(QFileInfo(a).absoluteFilePath());

        // Only the file changed of the document without changes of its own.
        comeBack({MsgAnswer::No});
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{question});
        QCOMPARE(ed.desk.questions.back().caption, QString("Corvane"));
        QCOMPARE(ed.desk.questions.back().buttons, MsgButtons::YesNo);
        // Shows that the one answer was enough and that no question was left without one.
        QCOMPARE(ed.desk.unanswered, 0);
        // No leaves the document with the bytes it had, though the file now holds AAAA1.
        QCOMPARE(bytesOf(docA), QByteArray("AAAA"));
        // Once answered, the same change is not asked about again.
        comeBack();
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{});

        // A new change is; Yes reads the file as it is now.
        append(a, "2");
        comeBack({MsgAnswer::Yes});
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{question});
        // Both appended bytes arrive, the 1 that was declined earlier as well as the 2, because
        // the whole file is read again.
        QCOMPARE(bytesOf(docA), QByteArray("AAAA12"));
        QVERIFY(!docA->IsModified());
        QCOMPARE(docA->GetTitle(), QString("a.bin"));
        comeBack();
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{});
        // The read file is the document's own: saved without a question.
        docA->Overwrite(0, 'Y');
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.backup = 0; });
        QVERIFY(docA->DoFileSave());
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{});
        // b.bin kept its own edit through every return, and the byte appended to its file did not
        // get in.
        QCOMPARE(bytesOf(docB), QByteArray("ZBBB"));
    }

    void termClosesAsExitDoesWithTheSettingsWrittenFirst_data() {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("No ends the program, the file as it was") << MsgAnswer::No;
        QTest::newRow("Cancel keeps it running") << MsgAnswer::Cancel;
    }
    void termClosesAsExitDoesWithTheSettingsWrittenFirst() {
        QFETCH(MsgAnswer, answer);
        EditorFixture ed;
        const QString a = ed.Write("a.bin", "AAAA");
        ed.Start({a});
        ed.ActiveDocument()->Overwrite(0, 'Z');
        QSignalSpy closed(&ed.Frame(), &CMainFrame::frameClosed);
        ed.desk.messageAnswers = {answer};

        // The program must have its handler in place by now, as SIGTERM would otherwise end the
        // test itself. The question is not expected as soon as raise() returns but from the event
        // loop, which the next line keeps running.
        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_COMPARE(ed.desk.QuestionTexts(), QStringList{"Save changes to a.bin?"});

        // Written by the signal's answer itself: the frame's close ends no
        // run here.
        QVERIFY(ed.ReadSettings().contains("[Options]"));
        QCOMPARE(closed.count(), answer == MsgAnswer::No ? 1 : 0);
        // Neither answer saves: No drops the change and Cancel keeps it in the open document only.
        QCOMPARE(ReadWholeFile(a), QByteArray("AAAA"));
        QCOMPARE(ed.App().GetDocuments().size(), answer == MsgAnswer::No ? 0 : 1);
    }

    void sessionEndAsksOnlyWhenAllowedAndOnlyOnce() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA"), ed.Write("b.bin", "BBBB")});
        CBytaraDoc* docA = ed.App().GetDocuments()[0];
        docA->Overwrite(0, 'Z');
        // Counts how often the application asks for leave to put questions, apart from the
        // questions themselves.
        int asked = 0;
        // Makes the callback handed to OnSessionEnding(): it counts the call and gives the fixed
        // answer. The counter is held by reference, so all callbacks made here add to the same
        // one.
        auto mayAsk = [&asked](bool allowed) {
            return [&asked, allowed] {
                ++asked;
                return allowed;
            };
        };

        // Without leave to ask, nothing is asked and nothing saved.
        QVERIFY(ed.App().OnSessionEnding(mayAsk(false)));
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{});
        QVERIFY(ed.ReadSettings().contains("[Options]"));
        QVERIFY(docA->IsModified());
        // Cancel asks the session not to end.
        ed.desk.messageAnswers = {MsgAnswer::Cancel};
        // False is the answer that holds the session back. Only a.bin is asked about, as b.bin has
        // no changes.
        QVERIFY(!ed.App().OnSessionEnding(mayAsk(true)));
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Save changes to a.bin?"});
        // No leaves the changes, and closing the windows asks no more.
        ed.desk.Reset();
        ed.desk.messageAnswers = {MsgAnswer::No};
        QVERIFY(ed.App().OnSessionEnding(mayAsk(true)));
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Save changes to a.bin?"});
        ed.desk.Reset();
        // The No given for the session still holds for these changes, so the close goes through
        // without a question.
        QVERIFY(ed.Frame().close());
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{});
        QCOMPARE(ReadWholeFile(ed.PathOf("a.bin")), QByteArray("AAAA"));
        // One request for leave in each of the three calls above, whatever the number of
        // documents; closing the frame adds none.
        QCOMPARE(asked, 3);
    }

    void changesLeftUnsavedAreAskedAboutAgainOnceChanged() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA")});
        CBytaraDoc* doc = ed.ActiveDocument();
        doc->Overwrite(0, 'Z');
        ed.desk.messageAnswers = {MsgAnswer::No};
        // The No here settles the change at offset 0 and lets a close pass without a question, as
        // long as nothing else changes.
        QVERIFY(ed.App().OnSessionEnding([] { return true; }));
        // The session went on after all, and so did the typing.
        doc->Overwrite(1, 'Y');
        ed.desk.Reset();
        ed.desk.messageAnswers = {MsgAnswer::Cancel};
        // The edit at offset 1 makes the earlier No void. Cancel is queued so that the result
        // shows the question had effect: the frame stays open.
        QVERIFY(!ed.Frame().close());
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Save changes to a.bin?"});
    }
};

// Makes the QApplication the widgets need and runs the slots of the class. The include after it
// brings in the meta-object code, needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(BytaraAppTest)
#include "bytara_app_test.moc"
