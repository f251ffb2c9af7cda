/*
 * Checks the editor's main window from outside: its menus, keys, tool bar and status bar, the
 * enabling of commands, the programs started from the Tools menu, and the placing and closing of
 * document windows. A test builds its own EditorFixture, queues any answers the scripted desktop
 * will need, starts the editor, runs commands or sends keys, then reads widgets and the desktop's
 * record of questions and started programs. Answers and settings have to be in place before the
 * step that uses them. Where a window closes or paints through the event loop, the checks wait for
 * the result.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <span>

#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_table.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/editor_fixture.h"
#include "ui/help_box.h"

using namespace corvane;

namespace {

// The title is matched exactly, with its & mark. The result is null when there is no such menu,
// and Items would then fail on it; the menu test therefore compares the list of titles first.
QMenu* TopMenu(CMainFrame& frame, const QString& title) {
    for (QAction* a : frame.menuBar()->actions())
        if (a->text() == title) return a->menu();
    return nullptr;
}

// The items of a menu as "text|prompt", separators as "-", submenus as
// their title followed by ">".
QStringList Items(QMenu* menu) {
    QStringList items;
    // Hidden actions are listed too, since visibility is not looked at.
    for (QAction* a : menu->actions()) {
        // Separators are sorted out first, so that one never appears as an empty text with an
        // empty prompt.
        if (a->isSeparator())
            items << "-";
        else if (a->menu())
            items << a->text() + ">";
        else
            items << a->text() + "|" + a->statusTip();
    }
    return items;
}

// Makes a small script that counts as a program and returns its full path, which the tests compare
// with what was started.
QString MakeProgram(const QString& dir, const QString& name) {
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    // QVERIFY cannot be used in a function that returns a value, so a file that cannot be written
    // ends the whole run.
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write("#!/bin/sh\n");
    f.close();
    // The execute permission is what makes the file a program; it is added to the permissions the
    // file already has.
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

}  // namespace

// Slots whose names end in _data supply the rows for the slot of the same name without the ending,
// which then runs once for each row with a new fixture.
class MainFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void menusCarryTheirTextsAndPrompts() {
        EditorFixture ed;
        ed.Start();
        CMainFrame& frame = ed.Frame();
        QStringList titles;
        for (QAction* a : frame.menuBar()->actions()) titles << a->text();
        // Comparing the titles first also guards the lookups below: a missing menu ends the test
        // here.
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Options", "&Tools", "&Window", "&Help"}));

        // The four places for recent files are there from the start, with bare numbers as their
        // texts, although no file has been opened.
        QCOMPARE(Items(TopMenu(frame, "&File")),
                 (QStringList{"&Open...|Open an existing document",
                              "&Close|Close the active document", "&Save|Save the active document",
                              "Save &As...|Save the active document with a new name", "-",
                              "&Print...|Print the active document",
                              "P&rint Preview...|Preview document to print",
                              "P&rint Setup...|Change the printer and printing options", "-",
                              "E&xit|Quit the application", "-", "1.|Open this file",
                              "2.|Open this file", "3.|Open this file", "4.|Open this file"}));
        QCOMPARE(Items(TopMenu(frame, "&Options")),
                 (QStringList{"&File Offset>", "&Data>", "-", "&Toolbar|Show or hide the toolbar",
                              "&Status Bar|Show or hide the status bar",
                              "&Inspector|Show or hide the value inspector", "-",
                              "&Display|Change document display options",
                              "&General|Change global options"}));
        // Compare Again ends in a bare "|" because it has no prompt, unlike its neighbours.
        QCOMPARE(Items(TopMenu(frame, "&Tools")),
                 (QStringList{
                     "&Radixer|Run the Radixer", "&Calquin|Run the Calquin",
                     "&Flipwise|Run the Flipwise", "-", "&Compare...|Load the compare tool",
                     "Compare &Again|", "&Differences...|List every difference of two files",
                     "&Next Difference|Show the next difference in both files",
                     "&Previous Difference|Show the previous difference in both files",
                     "&Side by Side|Show the two compared files side by side, "
                     "scrolling together",
                     "-", "C&hecksums...|Compute checksums of the selection or the whole document",
                     "Pictur&e of the File...|Draw the entropy over the file and the histogram of "
                     "its bytes"}));
        QCOMPARE(Items(TopMenu(frame, "&Help")),
                 (QStringList{"&About Corvane...|", "-", "&Topics|Display help topics", "-",
                              "A&SCII Table|Show table of ASCII codes",
                              "&Data Types|Show table of data types"}));
        // The window commands carry prompts of their own.
        const QList<QAction*> windowItems = TopMenu(frame, "&Window")->actions();
        // Checked before the loop so that the five lookups by index stay inside the list.
        QVERIFY(windowItems.size() >= 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY2(!windowItems[i]->statusTip().isEmpty(), qPrintable(windowItems[i]->text()));
        // The keys shown beside the items.
        QCOMPARE(frame.GetCommandAction(ID_EDIT_FIND)->shortcut(), QKeySequence("Alt+F3"));
        QCOMPARE(frame.GetCommandAction(ID_EDIT_INSERT_BYTES)->shortcut(),
                 QKeySequence("Ctrl+Ins"));
        // A command without a key must show none, so an empty sequence is expected here and not
        // merely a different one.
        QVERIFY(frame.GetCommandAction(ID_APP_EXIT)->shortcut().isEmpty());
    }

    void everyCommandHasOneActionAndEveryKeyOneCommand() {
        EditorFixture ed;
        ed.Start();
        // The search goes through the whole tree below the frame, so a second action for the same
        // command is found wherever it hangs.
        const QList<QAction*> actions = ed.Frame().findChildren<QAction*>();
        // A command is tied to its action by the id kept in the action's data. The lookup must
        // succeed and the count must be exactly one, since a duplicate would have a state of its
        // own to keep in step.
        for (const CommandInfo& info : Commands()) {
            QVERIFY(ed.Frame().GetCommandAction(info.id));
            QCOMPARE(std::count_if(actions.begin(), actions.end(),
                                   [&](QAction* a) { return a->data() == QVariant(info.id); }),
                     1);
        }
        // Each key once, on its command's action or bound to it apart.
        const QList<QShortcut*> apart = ed.Frame().findChildren<QShortcut*>();
        for (const Accelerator& a : Accelerators()) {
            const QKeySequence key(QString::fromLatin1(a.key));
            // Collects the name of whatever holds the key, whether an action or a separate
            // shortcut. Object names are the command ids as decimal text, so the expected list is
            // one entry with the accelerator's own id. A key bound twice gives two entries and
            // fails; Qt would treat such a key as ambiguous.
            QStringList bound;
            for (QAction* action : actions)
                if (action->shortcuts().contains(key)) bound << action->objectName();
            for (QShortcut* shortcut : apart)
                if (shortcut->key() == key) bound << shortcut->objectName();
            QCOMPARE(bound, QStringList{QString::number(a.id)});
        }
        // A menu item shows only the key of its text (Print's Ctrl+P is
        // bound apart), and a view key of a command with window keys is
        // apart too.
        QVERIFY(ed.Frame().GetCommandAction(ID_FILE_PRINT)->shortcuts().isEmpty());
        QCOMPARE(ed.Frame().GetCommandAction(ID_EDIT_CUT)->shortcuts(),
                 QList<QKeySequence>{QKeySequence("Ctrl+X")});
        QCOMPARE(ed.Frame().GetCommandAction(ID_EDIT_REDO)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    }

    void keysWorkFromTheDocumentWindow() {
        EditorFixture ed;
        // An empty folder as the only place for help makes F1 end in the message that is checked
        // below, whatever is installed on the machine.
        QTemporaryDir noHelp;
        SetHelpFolders({noHelp.path()});
        ed.Start({ed.Write("a.bin", "AAAA")});
        ed.Activate();
        QWidget* view = ed.ActiveChild()->GetView();
        view->setFocus();
        // Focus arrives through the event loop, and the point of the test is that keys work while
        // the document view holds it.
        QTRY_VERIFY(view->hasFocus());

        QTest::keyClick(view, Qt::Key_F1);
        QCOMPARE(ed.desk.modals.size(), size_t{1});
        QCOMPARE(ed.desk.modals[0].caption, QString("Cannot Find Corvane Help"));
        // Ctrl+N from the document window too.
        QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(ed.ActiveChild()->windowTitle(), QString("Bytara1"));
        // The folders are set by a free function and not through the fixture, so they are cleared
        // here for the tests that follow.
        SetHelpFolders({});
    }

    void maximisedWindowLeavesTheCaptionAsIs() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "A"), ed.Write("b.bin", "B")});
        // The window has to be on screen before a child is maximised, so that the real layout and
        // title handling take place.
        QVERIFY(QTest::qWaitForWindowExposed(&ed.Frame()));
        // Qt by itself adds a maximised child's title in brackets to the main window's title. The
        // frame's own caption has to stay free of that, also when the modified mark is added and
        // when the child goes back to normal size.
        ed.ActiveChild()->showMaximized();
        QCOMPARE(ed.Frame().windowTitle(), QString("Corvane - b.bin"));
        ed.ActiveDocument()->SetModifiedFlag(true);
        QCOMPARE(ed.Frame().windowTitle(), QString("Corvane - b.bin*"));
        ed.ActiveChild()->showNormal();
        QCOMPARE(ed.Frame().windowTitle(), QString("Corvane - b.bin*"));
    }

    void keysTypedAheadFindTheirCommandsReady() {
        EditorFixture ed;
        ed.Start();
        ed.Activate();
        ed.Settings().ChangeGeneral([&](GeneralSettings& g) { g.backup = 0; });
        // A new document has no file name, so saving asks for one. The answer is queued before the
        // keys because the question comes up inside the second key press.
        ed.desk.saveAnswers.push_back(ed.PathOf("typed.bin"));
        // Save is possible only once Ctrl+N has made a document; no idle
        // moment comes between the two keys.
        QTest::keyClick(&ed.Frame(), Qt::Key_N, Qt::ControlModifier);
        // The view is fetched after Ctrl+N and belongs to the document just made. Nothing runs the
        // event loop in between, so Save must already be enabled by the time this key arrives.
        QTest::keyClick(ed.ActiveChild()->GetView(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(ed.PathOf("typed.bin")));
    }

    void theLastWindowOfADocumentTakesItAlong() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA")});
        CBytaraDoc* doc = ed.ActiveDocument();
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        // The list is taken while both windows exist and used by index below: windows[0] is closed
        // first, and windows[1] is the one that stays.
        QList<CChildFrame*> windows = ed.Frame().GetChildWindows(doc);
        QCOMPARE(windows.size(), 2);
        QCOMPARE(windows[1]->windowTitle(), QString("a.bin:2"));
        QSignalSpy closed(&ed.Frame(), &CMainFrame::documentClosed);

        // The one left takes the plain title, and a change of the document
        // is asked about when it closes, as the last window.
        windows[0]->close();
        // The closed window may leave the list only once the event loop runs, hence the wait.
        QTRY_COMPARE(ed.Frame().GetChildWindows(doc).size(), 1);
        QCOMPARE(windows[1]->windowTitle(), QString("a.bin"));
        // The signal speaks of the document and not of a window, so closing one of two must not
        // send it.
        QCOMPARE(closed.count(), 0);
        QCOMPARE(ed.App().GetDocuments().size(), 1);
        doc->SetModifiedFlag(true);
        // No lets the close go on without saving; the answer has to be there before the close,
        // which asks at once.
        ed.desk.messageAnswers = {MsgAnswer::No};
        windows[1]->close();
        QCOMPARE(ed.desk.questions.size(), std::size_t{1});
        QCOMPARE(ed.desk.questions[0].text, QString("Save changes to a.bin?"));

        QTRY_COMPARE(closed.count(), 1);
        // By now the document has left the list, so the pointer is only compared and not used to
        // reach the object.
        QCOMPARE(closed[0][0].value<CBytaraDoc*>(), doc);
        QVERIFY(ed.App().GetDocuments().isEmpty());
    }

    void repaintCommandRepaintsEveryWindowOfTheDocument() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA")});
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        QVERIFY(QTest::qWaitForWindowExposed(&ed.Frame()));
        // Handles the paints still due from showing the windows, so that they are not counted as
        // the command's work.
        QCoreApplication::processEvents();
        // Counts paint events and returns false, so that the event still reaches the widget and
        // the drawing goes on as usual.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++paints;
                return false;
            }
        };
        QList<CChildFrame*> windows = ed.Frame().GetChildWindows(ed.ActiveDocument());
        QCOMPARE(windows.size(), 2);
        PaintCounter first, second;
        // The filter sits on the viewport because a scrolling widget receives its paint events
        // there. The counters are declared after the fixture and so go away before it does.
        windows[0]->GetView()->viewport()->installEventFilter(&first);
        windows[1]->GetView()->viewport()->installEventFilter(&second);
        // Every window of the active document repaints.
        QVERIFY(ed.Run(ID_REPAINT_ALL_VIEWS));
        // A repaint may be posted and not done at once. Both counters have to move, as painting
        // only the active window would not be enough.
        QTRY_VERIFY(first.paints > 0 && second.paints > 0);
    }

    void toolBarHasItsEntriesInOrder() {
        EditorFixture ed;
        ed.Start();
        const QList<QAction*> entries = ed.Frame().GetToolBar()->actions();
        QCOMPARE(entries.size(), 29);
        // The layout is a list of command ids with 0 for a separator; its positions match the tool
        // bar's actions one to one.
        const std::span<const int> expected = ToolBarLayout();
        QCOMPARE(static_cast<int>(expected.size()), 29);
        // A few fixed places of the order: the ends and a lone button.
        QCOMPARE(expected.front(), int(ID_FILE_OPEN));
        QCOMPARE(expected.back(), int(ID_TOOLS_FLIPWISE));
        QCOMPARE(expected[12], int(ID_EDIT_GOTO_AGAIN));
        // The zeros on both sides of position 12 show that this button stands alone between two
        // separators.
        QCOMPARE(expected[11] + expected[13], 0);
        // Seven separators among 29 entries leave 22 buttons, the number of pictures expected at
        // the end.
        QCOMPARE(std::count(expected.begin(), expected.end(), 0), 7);
        // Pictures are gathered as raw pixel bytes in a set, where equal ones fall together: two
        // buttons sharing a picture would leave 21.
        QSet<QByteArray> pictures;
        for (int i = 0; i < 29; ++i) {
            QAction* a = entries[i];
            if (expected[i] == 0) {
                QVERIFY2(a->isSeparator(), qPrintable(QString::number(i)));
                continue;
            }
            QCOMPARE(a->data().toInt(), expected[i]);
            QVERIFY(!a->icon().isNull());
            // One fixed pixel format makes the bytes comparable between icons, whatever format
            // each was drawn in.
            const QImage image =
                a->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            pictures.insert(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        // Each of the 22 buttons has a picture of its own.
        QCOMPARE(pictures.size(), 22);
    }

    void toolPicturesAreDrawnOnceAndGreyedWhenDisabled() {
        EditorFixture ed;
        ed.Start();
        const QIcon icon = ed.Frame().GetCommandAction(ID_FILE_SAVE)->icon();
        // The cache key identifies the pixmap's contents, so equal keys mean that the same drawing
        // was handed out again and not a new one that looks alike.
        const QPixmap normal = icon.pixmap(16, 16);
        // Kept once drawn, also for another frame.
        QCOMPARE(icon.pixmap(16, 16).cacheKey(), normal.cacheKey());
        // A second frame is built with no fixture of its own, to show that the drawing is shared
        // between frames.
        CMainFrame other;
        QCOMPARE(other.GetCommandAction(ID_FILE_SAVE)->icon().pixmap(16, 16).cacheKey(),
                 normal.cacheKey());
        // Drawn at the size asked for, not scaled from another.
        QCOMPARE(icon.pixmap(24, 24).size(), QSize(24, 24));
        // Compared with a smooth enlargement of the 16-pixel picture: if the two were equal, the
        // larger size would only have been stretched.
        QVERIFY(icon.pixmap(24, 24).toImage() !=
                normal.toImage().scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // A disabled button shows the picture greyed.
        const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        // The normal picture must have colour, or the grey check on the disabled one would prove
        // nothing.
        QVERIFY(!normal.toImage().allGray());
        QVERIFY(disabled.allGray());
        QCOMPARE(disabled.size(), QSize(16, 16));
    }

    void statusBarHasFivePanes() {
        EditorFixture ed;
        ed.Start();
        CMainFrame& frame = ed.Frame();
        QCOMPARE(frame.GetPane(0)->text(), QString("Ready"));
        // The texts are samples for measuring and not what the panes show now: a pane must be wide
        // enough for its sample in its own font.
        const std::pair<int, const char*> panes[] = {{ID_INDICATOR_OFFSET, "Offset:: 0000000000"},
                                                     {ID_INDICATOR_VALUE, "Value: 0000000000000"},
                                                     {ID_INDICATOR_SIZE, "000000000 bytes"},
                                                     {ID_INDICATOR_OVR, "OVR"}};
        int lastX = frame.GetPane(0)->x();
        // Positions and widths mean something only after the window has been laid out at a known
        // size, so it is resized and shown before the loop.
        frame.resize(1000, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        for (const auto& [id, sample] : panes) {
            QLabel* pane = frame.GetPane(id);
            QVERIFY(pane);
            // Each pane must lie to the right of the one before, which fixes the order of the
            // panes as well as their presence.
            QVERIFY(pane->x() > lastX);
            lastX = pane->x();
            QVERIFY(pane->contentsRect().width() >= pane->fontMetrics().horizontalAdvance(sample));
        }
        // The prompt pane takes what the others leave.
        QVERIFY(frame.GetPane(0)->width() > frame.width() / 3);
    }

    void commandsOfADocumentAreEnabledAndADisabledKeyDoesNothing() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "AAAA")});
        // These need an open document or none at all, and with a.bin open they must all be ready.
        for (int id : {ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT,
                       ID_TOOLS_RADIXER, ID_TOOLS_FLIPWISE, ID_WINDOW_TILE_HORZ, ID_APP_ABOUT,
                       ID_EDIT_FIND, ID_EDIT_FIND_AGAIN, ID_EDIT_REPLACE})
            QVERIFY2(ed.Frame().GetCommandAction(id)->isEnabled(), qPrintable(QString::number(id)));
        // A key of a disabled command does nothing (Cut, with nothing selected).
        QVERIFY(!ed.Run(ID_EDIT_CUT));
    }

    // No input event comes between these changes and the reading of the
    // states: they follow the windows and the document by themselves.
    void statesFollowTheWindowsAndTheReadOnlyMark() {
        EditorFixture ed;
        ed.Start();
        // Commands that act on a window or its view; they must be disabled both before the first
        // window opens and after the last one closes.
        const int windowCommands[] = {ID_FILE_CLOSE,    ID_FILE_SAVE_AS,   ID_WINDOW_NEW,
                                      ID_WINDOW_CLOSE,  ID_KEY_LEFT,       ID_KEY_TAB,
                                      ID_TOGGLE_INSERT, ID_EDIT_SELECT_ALL};
        // Reads the state from the frame's command board and not from an action, and sends no
        // event that could bring the states up to date on the way.
        auto enabled = [&ed](int id) { return ed.Frame().Board().IsEnabled(id); };
        for (const int id : windowCommands) QVERIFY2(!enabled(id), qPrintable(QString::number(id)));
        QVERIFY(enabled(ID_FILE_OPEN));
        QVERIFY(enabled(ID_FILE_NEW));

        QVERIFY(ed.App().OpenDocumentFile(ed.Write("a.bin", "AAAA")));
        for (const int id : windowCommands) QVERIFY2(enabled(id), qPrintable(QString::number(id)));
        QVERIFY(enabled(ID_FILE_SAVE));
        ed.ActiveDocument()->SetReadOnly(true);
        // Read-only blocks writing back to the same file but not writing a copy, so Save goes off
        // while Save As stays on.
        QVERIFY(!enabled(ID_FILE_SAVE));
        QVERIFY(enabled(ID_FILE_SAVE_AS));
        ed.ActiveDocument()->SetReadOnly(false);
        QVERIFY(enabled(ID_FILE_SAVE));

        QVERIFY(ed.Run(ID_FILE_CLOSE));
        // The window goes away through the event loop; the states are read only once no view is
        // active.
        QTRY_VERIFY(!ed.Frame().GetActiveView());
        for (const int id : windowCommands) QVERIFY2(!enabled(id), qPrintable(QString::number(id)));
        QVERIFY(!enabled(ID_FILE_SAVE));
    }

    void barItemsAreCheckedWhileTheBarsShow() {
        EditorFixture ed;
        ed.Start();
        QAction* toolBar = ed.Frame().GetCommandAction(ID_VIEW_TOOLBAR);
        QAction* statusBar = ed.Frame().GetCommandAction(ID_VIEW_STATUS_BAR);
        QVERIFY(toolBar->isChecked() && statusBar->isChecked());
        QVERIFY(ed.Run(ID_VIEW_STATUS_BAR));
        QVERIFY(!statusBar->isChecked());
        QVERIFY(ed.Frame().GetStatusBar()->isHidden());
        // The tool bar's own menu hides it too.
        ed.Frame().GetToolBar()->toggleViewAction()->trigger();
        QVERIFY(ed.Frame().GetToolBar()->isHidden());
        QVERIFY(!toolBar->isChecked());
        // The command must show the bar again although it was not the one that hid it, so its
        // state may not be out of step with the bar.
        QVERIFY(ed.Run(ID_VIEW_TOOLBAR));
        QVERIFY(toolBar->isChecked());
    }

    void toolsProgramsAreLookedForSafely_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("program");
        // Says which folder the program is put in: the editor's own, one on the PATH, the current
        // one, or none.
        QTest::addColumn<QString>("where");  // own, path, current, nowhere
        QTest::addColumn<QString>("message");
        QTest::newRow("radixer beside the editor") << int(ID_TOOLS_RADIXER) << "radixer"
                                                   << "own"
                                                   << "";
        QTest::newRow("flipwise on the PATH") << int(ID_TOOLS_FLIPWISE) << "flipwise"
                                              << "path"
                                              << "";
        QTest::newRow("flipwise nowhere") << int(ID_TOOLS_FLIPWISE) << "flipwise"
                                          << "nowhere"
                                          << "Cannot find flipwise";
        // A program lying in the current folder must not be started, so this row expects the same
        // message as one that is nowhere.
        QTest::newRow("radixer only in the current folder") << int(ID_TOOLS_RADIXER) << "radixer"
                                                            << "current"
                                                            << "Cannot find radixer";
    }
    void toolsProgramsAreLookedForSafely() {
        QFETCH(int, command);
        QFETCH(QString, program);
        QFETCH(QString, where);
        QFETCH(QString, message);
        EditorFixture ed;
        // Three separate folders, so that the path of the started program tells which place it was
        // found in.
        QTemporaryDir own, onPath, current;
        ed.Start();
        ed.Frame().SetProgramFolder(own.path());
        // The PATH and the current folder belong to the whole process, so both are kept to be put
        // back after the command.
        const QByteArray oldPath = qgetenv("PATH");
        const QString oldDir = QDir::currentPath();
        // The PATH set next names the current folder twice over, by an empty entry and by a dot,
        // so passing over only one of them would still find the program there.
        QDir::setCurrent(current.path());
        // An empty entry in PATH stands for the current folder.
        qputenv("PATH", QFile::encodeName(onPath.path() + "::."));
        QString expected;
        if (where == "own") expected = MakeProgram(own.path(), program);
        if (where == "path") expected = MakeProgram(onPath.path(), program);
        // The path is not kept in this case, because nothing is expected to start.
        if (where == "current") MakeProgram(current.path(), program);

        ed.Run(command);

        // Put back before the comparisons: a failed one leaves the function at once and would
        // carry the changed PATH into the next test.
        qputenv("PATH", oldPath);
        QDir::setCurrent(oldDir);
        if (message.isEmpty()) {
            // The full path is compared, so finding a program of the right name in the wrong
            // folder fails as well.
            QCOMPARE(ed.desk.startedPrograms, QStringList{expected});
            QVERIFY(ed.desk.questions.empty());
        } else {
            QVERIFY(ed.desk.startedPrograms.isEmpty());
            QCOMPARE(ed.desk.questions.size(), size_t{1});
            QCOMPARE(ed.desk.questions[0].caption, QString("Corvane"));
            QCOMPARE(ed.desk.questions[0].text, message);
            QCOMPARE(ed.desk.questions[0].icon, MsgIcon::Warning);
        }
    }

    // The calculator is the desktop's: the one named in the settings, else
    // the first there of the usual ones; a message names all it looked for.
    void theCalculatorIsTheDesktopsOwn_data() {
        // The word ABSOLUTE stands in for a path that is known only when the test has made its
        // folder.
        QTest::addColumn<QString>("named");     // the Calculator= value; "" for none
        QTest::addColumn<QStringList>("made");  // programs on the PATH
        QTest::addColumn<QString>("started");   // "" when none is
        // kcalc comes before xcalc in the usual order, so it is the one expected although xcalc is
        // listed first among the programs made.
        QTest::newRow("the first of the usual ones there")
            << "" << QStringList{"xcalc", "kcalc"} << "kcalc";
        // gnome-calculator heads the usual order, yet the named program is taken before it.
        QTest::newRow("the named one first")
            << "mycalc" << QStringList{"gnome-calculator", "mycalc"} << "mycalc";
        // A named program that is not there does not end the search; the usual ones are tried
        // next.
        QTest::newRow("the named one missing")
            << "mycalc" << QStringList{"galculator"} << "galculator";
        QTest::newRow("by an absolute path") << "ABSOLUTE" << QStringList{"kcalc"} << "ABSOLUTE";
        // bin/mycalc does exist below the folder that is both the program folder and the current
        // one, so it is not started because its path is relative and not because it is missing.
        QTest::newRow("a relative path is passed over") << "bin/mycalc" << QStringList{} << "";
        QTest::newRow("none there") << "" << QStringList{} << "";
    }
    void theCalculatorIsTheDesktopsOwn() {
        QFETCH(QString, named);
        QFETCH(QStringList, made);
        QFETCH(QString, started);
        EditorFixture ed;
        QTemporaryDir own, onPath, elsewhere;
        const QString absolute = MakeProgram(elsewhere.path(), "calc-here");
        if (named == "ABSOLUTE") named = absolute;
        if (started == "ABSOLUTE") started = absolute;
        QDir(own.path()).mkpath("bin");
        MakeProgram(own.path() + "/bin", "mycalc");
        // Has to be written before Start, so that the name is in the settings when the editor
        // reads them.
        if (!named.isEmpty()) ed.WriteSettings("[Settings]\nCalculator=" + named.toUtf8() + "\n");
        ed.Start();
        ed.Frame().SetProgramFolder(own.path());
        for (const QString& program : made) MakeProgram(onPath.path(), program);
        // Bare names become full paths on the test's PATH; the absolute case already starts with a
        // slash and is left alone.
        if (!started.isEmpty() && !started.startsWith('/'))
            started = QDir(onPath.path()).filePath(started);
        // The PATH is replaced by the test's folder alone, so a calculator installed on the
        // machine cannot be found. Both settings of the process go back before anything is
        // compared.
        const QByteArray oldPath = qgetenv("PATH");
        const QString oldDir = QDir::currentPath();
        QDir::setCurrent(own.path());
        qputenv("PATH", QFile::encodeName(onPath.path()));
        ed.Run(ID_TOOLS_CALQUIN);
        qputenv("PATH", oldPath);
        QDir::setCurrent(oldDir);

        if (!started.isEmpty()) {
            QCOMPARE(ed.desk.startedPrograms, QStringList{started});
            QVERIFY(ed.desk.questions.empty());
            return;
        }
        QVERIFY(ed.desk.startedPrograms.isEmpty());
        // A named program heads the list of what was looked for, even one passed over for its
        // path: the message then reads "looked for bin/mycalc, gnome-calculator, kcalc" and so on.
        const QString looked = named.isEmpty() ? "" : named + ", ";
        QCOMPARE(ed.desk.QuestionTexts(),
                 QStringList{"Cannot find a calculator: looked for " + looked +
                             "gnome-calculator, kcalc, qalculate-gtk, galculator and xcalc. "
                             "Another can be named as Calculator=program in the [Settings] "
                             "section of " +
                             ed.SettingsFile() + "."});
        QCOMPARE(ed.desk.questions[0].icon, MsgIcon::Warning);
    }

    void programThatFailsToStartIsReported() {
        EditorFixture ed;
        QTemporaryDir own;
        ed.Start();
        ed.Frame().SetProgramFolder(own.path());
        MakeProgram(own.path(), "radixer");
        // The program is there and can be found, but the desktop reports that it did not start.
        // The user gets the same message as for a missing one.
        ed.desk.startProgramResult = false;
        ed.Run(ID_TOOLS_RADIXER);
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Cannot find radixer"});
    }

    void newWindowsCascadeInsideTheArea() {
        EditorFixture ed;
        QStringList files;
        for (int i = 0; i < 12; ++i) files << ed.Write(QString("f%1.bin").arg(i), "F");
        ed.Start(files);
        QVERIFY(QTest::qWaitForWindowExposed(&ed.Frame()));
        QMdiArea* area = ed.Frame().GetMdiArea();
        // In creation order, neighbours in the list are windows opened one after the other, which
        // the comparison with the one before relies on.
        const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(windows.size(), 12);
        const QRect inside = area->viewport()->rect();
        for (qsizetype i = 0; i < windows.size(); ++i) {
            const QRect g = windows[i]->geometry();
            QVERIFY2(inside.contains(g), qPrintable(QString::number(i)));
            // A window that follows one at the corner is not compared, so the loop checks the
            // steps only from the third place of a cascade on.
            if (i > 0 && windows[i - 1]->geometry().topLeft() != QPoint(0, 0)) {
                // Either one step on from the one before, or back at the corner.
                const QPoint before = windows[i - 1]->geometry().topLeft();
                // A step must go both right and down. The only other place allowed is the corner,
                // where the cascade starts over when there is no room.
                QVERIFY(g.topLeft() == QPoint(0, 0) ||
                        (g.left() > before.x() && g.top() > before.y()));
            }
        }
        // Needed because the loop alone would also pass if all the windows lay on top of each
        // other at the corner.
        QVERIFY(windows[1]->geometry().topLeft() != windows[0]->geometry().topLeft());
        // The area needs no scroll bar for them.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
    }

    void keysCloseTheActiveDocumentWindow_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Ctrl+W") << QKeyCombination(Qt::ControlModifier, Qt::Key_W);
        QTest::newRow("Ctrl+F4") << QKeyCombination(Qt::ControlModifier, Qt::Key_F4);
    }
    void keysCloseTheActiveDocumentWindow() {
        QFETCH(QKeyCombination, key);
        // A key that two commands claim does neither.
        QTest::failOnWarning(QRegularExpression("Ambiguous shortcut"));
        // The rule that turns an ambiguity warning into a failure is set before the editor exists,
        // so it also covers the time while the keys are bound.
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "A"), ed.Write("b.bin", "B")});
        ed.Activate();
        // The file opened last is the active one, b.bin. With the extra window made next there are
        // three windows, two of them on this document.
        CBytaraDoc* b = ed.ActiveDocument();
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        QMdiArea* area = ed.Frame().GetMdiArea();
        // Sends the key to whatever holds the focus, as a keyboard would, then runs the event loop
        // so that the close is finished before the counts are read.
        const auto press = [&] {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, key.key(), key.keyboardModifiers());
            QCoreApplication::processEvents();
        };

        // One of two windows of a document: it closes, the document stays.
        b->SetModifiedFlag(true);
        press();
        QCOMPARE(area->subWindowList().size(), 2);
        QCOMPARE(ed.Frame().GetChildWindows(b).size(), 1);
        // The document is modified, but a window of it remains, so nothing would be lost and
        // nothing is asked.
        QVERIFY(ed.desk.questions.empty());

        // The last window of a changed document asks first.
        ed.Frame().ActivateChild(ed.Frame().GetChildWindows(b).front());
        // After a close another window may have become active, so the remaining window of b.bin is
        // brought forward and given the focus before the next key.
        ed.Frame().GetChildWindows(b).front()->GetView()->setFocus();
        // One answer for each of the two presses below: Cancel keeps the window open, No then
        // closes it without saving.
        ed.desk.messageAnswers = {MsgAnswer::Cancel, MsgAnswer::No};
        press();
        QCOMPARE(ed.desk.QuestionTexts(), QStringList{"Save changes to b.bin?"});
        // The question was asked and cancelled, so both windows are still there.
        QCOMPARE(area->subWindowList().size(), 2);
        press();
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(ed.ActiveChild()->windowTitle(), QString("a.bin"));
    }

    void cascadeAfterTileGivesTheNewWindowSize() {
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "A"), ed.Write("b.bin", "B"), ed.Write("c.bin", "C")});
        QVERIFY(QTest::qWaitForWindowExposed(&ed.Frame()));
        QMdiArea* area = ed.Frame().GetMdiArea();
        // Tiling gives the windows sizes of their own, which the cascade then has to undo.
        QVERIFY(ed.Run(ID_WINDOW_TILE_VERT));
        area->subWindowList().front()->showMaximized();  // one maximised, too
        // Makes a window active that is neither the first nor the last created, so that its place
        // in front can only come from being active.
        ed.Frame().ActivateChild(area->subWindowList()[1]);
        CChildFrame* active = ed.ActiveChild();

        QVERIFY(ed.Run(ID_WINDOW_CASCADE));

        // Back to front one title bar apart, the active window in front.
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stack.back(), active);
        QCOMPARE(ed.ActiveChild(), active);
        // A window opened now shows the size that new windows get, which the cascaded ones must
        // have taken.
        QVERIFY(ed.Run(ID_WINDOW_NEW));
        const QSize opened = ed.ActiveChild()->size();
        // The step is measured from the first two windows, as the height of a title bar depends on
        // the style. With a step of 25 the three would lie at 0, 25 and 50 both across and down.
        const int step = stack[1]->geometry().top() - stack[0]->geometry().top();
        QVERIFY(step > 0);
        for (qsizetype i = 0; i < stack.size(); ++i) {
            QVERIFY(!stack[i]->isMaximized());
            QCOMPARE(stack[i]->size(), opened);
            QCOMPARE(stack[i]->geometry().topLeft(), QPoint(int(i) * step, int(i) * step));
        }
    }

    void tilingCoversTheAreaInBothDirections_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("stacked");
        // Horizontal tiles lie one above the other at full width, vertical ones side by side at
        // full height; the flag tells the test which edge to follow.
        QTest::newRow("horizontally") << int(ID_WINDOW_TILE_HORZ) << true;
        QTest::newRow("vertically") << int(ID_WINDOW_TILE_VERT) << false;
    }
    void tilingCoversTheAreaInBothDirections() {
        QFETCH(int, command);
        QFETCH(bool, stacked);
        EditorFixture ed;
        ed.Start({ed.Write("a.bin", "A"), ed.Write("b.bin", "B"), ed.Write("c.bin", "C")});
        QVERIFY(QTest::qWaitForWindowExposed(&ed.Frame()));
        QMdiArea* area = ed.Frame().GetMdiArea();

        QVERIFY(ed.Run(command));

        const QRect r = area->viewport()->rect();
        QList<QRect> tiles;
        for (QMdiSubWindow* w : area->subWindowList()) tiles << w->geometry();
        // The window list is not in order of place, so the tiles are sorted by the edge along
        // which they follow each other.
        std::sort(tiles.begin(), tiles.end(), [stacked](const QRect& a, const QRect& b) {
            return stacked ? a.top() < b.top() : a.left() < b.left();
        });
        // Holds where the next tile has to begin. QRect's bottom and right are the last pixel
        // inside, hence the + 1: a tile from 0 with a height of 100 has its bottom at 99, and the
        // next must start at 100. A gap or an overlap fails at once.
        int edge = stacked ? r.top() : r.left();
        for (const QRect& t : tiles) {
            if (stacked) {
                QCOMPARE(t.top(), edge);
                QCOMPARE(t.width(), r.width());
                edge = t.bottom() + 1;
            } else {
                QCOMPARE(t.left(), edge);
                QCOMPARE(t.height(), r.height());
                edge = t.right() + 1;
            }
        }
        // The last tile must end exactly at the far side of the area, so no strip is left over
        // when the size does not divide evenly.
        QCOMPARE(edge, stacked ? r.bottom() + 1 : r.right() + 1);
        // The active window stays the active one, at the first place.
        QCOMPARE(ed.ActiveChild()->windowTitle(), QString("c.bin"));
        // c.bin was opened last and is active, yet it takes the first tile: the places go by
        // activity and not by order of creation.
        QCOMPARE(ed.ActiveChild()->geometry(), tiles.front());
    }
};

// Creates the application object the widgets need and runs the tests; the moc file is included
// below because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
