#include "corvane/frame/bytara_app.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/frame_settings.h"
#include "core/recent_files.h"
#include "corvane/commands/caret_commands.h"
#include "corvane/commands/checksum_commands.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_table.h"
#include "corvane/commands/companion_commands.h"
#include "corvane/commands/compare_commands.h"
#include "corvane/commands/difference_commands.h"
#include "corvane/commands/edit_commands.h"
#include "corvane/commands/file_commands.h"
#include "corvane/commands/find_all_commands.h"
#include "corvane/commands/goto_commands.h"
#include "corvane/commands/insert_commands.h"
#include "corvane/commands/inspector_commands.h"
#include "corvane/commands/mode_commands.h"
#include "corvane/commands/options_commands.h"
#include "corvane/commands/picture_commands.h"
#include "corvane/commands/print_commands.h"
#include "corvane/commands/search_commands.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"
#include "corvane/frame/read_progress_line.h"
#include "ui/about_box.h"
#include "ui/desktop.h"
#include "ui/first_paint.h"
#include "ui/help_box.h"
#include "ui/native_path.h"
#include "ui/termination_watch.h"

namespace corvane {
namespace {

// How long the files named on the command line wait at most for the frame
// to be painted.
constexpr int kStartFilesAnywayMs = 2000;

std::string ToSettings(const QString& path) {
    return NativeFromPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

CBytaraApp::CBytaraApp() {
    connect(&m_settings, &CSettingsStore::displayChanged, this,
            [this] { UpdateAllDocuments(HINT_DISPLAY_OPTIONS); });
    connect(&m_settings, &CSettingsStore::generalChanged, this, &CBytaraApp::OnGeneralChanged);
    // As editors on this desktop do, coming back to the program looks for
    // files that other programs have changed meanwhile; queued, so that the
    // questions come once the activation is over.
    connect(
        qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) OfferReloadsOfChangedFiles();
        },
        Qt::QueuedConnection);
}

void CBytaraApp::OfferReloadsOfChangedFiles() {
    // A question box of its own may come and go meanwhile.
    if (m_offeringReloads) return;
    m_offeringReloads = true;
    // Walked over a copy, which nothing a question does can change.
    const QList<CBytaraDoc*> documents = m_documents;
    for (CBytaraDoc* doc : documents)
        if (m_documents.contains(doc)) doc->OfferReloadIfChangedElsewhere();
    m_offeringReloads = false;
}

CBytaraApp::~CBytaraApp() {
    m_pMainFrame.reset();
    qDeleteAll(m_documents);
    m_documents.clear();
}

bool CBytaraApp::InitInstance(const QStringList& files) {
    // The documents' views are built with the settings of this run.
    m_settings.Load();
    m_pMainFrame = std::make_unique<CMainFrame>(this);
    connect(m_pMainFrame.get(), &CMainFrame::documentClosed, this, [this](CBytaraDoc* doc) {
        if (!m_documents.removeOne(doc)) return;
        // Once its bytes are gone, a copy of its pieces may be all that
        // keeps the document's memory.
        connect(doc, &QObject::destroyed, m_editing, &CEditCommands::OnDocumentGone);
        doc->deleteLater();
        m_pMainFrame->Board().ContextChanged();
    });
    CCommandBoard& board = m_pMainFrame->Board();
    new CGotoCommands(board, m_settings);
    new CCompanionCommands(
        board, [this] { return m_pMainFrame ? m_pMainFrame->GetProgramFolder() : QString(); });
    m_inserting = new CInsertCommands(board);
    m_editing = new CEditCommands(board, m_settings);
    m_printing = new CPrintCommands(board);
    m_searching = new CSearchCommands(board, m_settings);
    new COptionsCommands(board, m_settings);
    m_inspecting = new CInspectorCommands(board, m_settings);
    m_summing = new CChecksumCommands(board);
    new CModeCommands(board);
    new CCaretCommands(board);
    new CFileCommands(board);
    TakeCommands(board);
    m_picturing = new CPictureCommands(board);
    m_findingAll = new CFindAllCommands(board);
    m_comparing = new CCompareCommands(
        board, [this] { return m_documents; },
        [this](CBytaraDoc* doc, std::int64_t offset) { ShowOffset(doc, offset); });
    m_differences = new CDifferenceCommands(
        board, [this] { return m_documents; },
        [this](CBytaraDoc* doc) {
            QList<CCommandView*> views;
            if (!m_pMainFrame) return views;  // closing down
            for (CChildFrame* window : m_pMainFrame->GetChildWindows(doc))
                views << window->GetView();
            return views;
        },
        [this](CCommandView* left, CCommandView* right) {
            if (m_pMainFrame) m_pMainFrame->PlaceSideBySide(left->Widget(), right->Widget());
        });
    // Ended by the system, the program ends as Exit ends it.
    m_terminationWatch = std::make_unique<TerminationWatch>(
        [this] { OnTerminate(); },
        [this](const std::function<bool()>& mayAsk) { return OnSessionEnding(mayAsk); });
    // The document windows are sized from the area they open in, so the
    // frame takes the size it will have maximised before they are made.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_pMainFrame->setGeometry(screen->availableGeometry());
        if (QLayout* layout = m_pMainFrame->layout()) layout->activate();
    }

    const FrameBars bars = LoadFrameBars();
    if (!bars.toolBar) m_pMainFrame->ShowToolBar(false);
    if (!bars.statusBar) m_pMainFrame->ShowStatusBar(false);
    // A program started from a Linux desktop gets no show command to
    // follow; the frame always opens maximised.
    m_pMainFrame->showMaximized();

    // The files named are read once the frame is on the screen, so that it
    // comes up at once whatever they are, and a large one shows its
    // progress over it. A frame that is not shown (started on another
    // desktop) still gets its files after a while.
    m_startFiles = files;
    m_bStarting = true;
    WhenFirstPainted(m_pMainFrame.get(), [this] { OpenStartFiles(); });
    QTimer::singleShot(kStartFilesAnywayMs, this, [this] { OpenStartFiles(); });
    return true;
}

void CBytaraApp::OpenStartFiles() {
    if (!m_bStarting) return;
    m_bStarting = false;
    OpenDocumentFiles(std::exchange(m_startFiles, {}));
    // Once the frame is up and its files are open, so that a message about
    // the settings file holds up neither.
    m_settingsTrouble.TellIfAny(m_pMainFrame.get());
    emit started();
}

void CBytaraApp::OpenDocumentFiles(const QStringList& files) {
    // A file that cannot be opened has been reported; the rest still open.
    for (const QString& file : files) OpenDocumentFile(file);
    UpdateRecentFileItems();
}

int CBytaraApp::ExitInstance() {
    SaveSettings();
    m_settingsTrouble.TellIfAny(nullptr);
    return 0;
}

void CBytaraApp::SaveSettings() {
    m_settings.Save();
    if (m_printing) m_printing->SaveSettings();
}

void CBytaraApp::OnTerminate() {
    // Another SIGTERM while the questions of the first are open waits for
    // them.
    if (m_terminating) return;
    m_terminating = true;
    SaveSettings();
    if (m_pMainFrame) m_pMainFrame->close();
    m_terminating = false;
}

bool CBytaraApp::OnSessionEnding(const std::function<bool()>& mayAsk) {
    SaveSettings();
    const QList<CBytaraDoc*> documents = m_documents;
    const bool changes = std::any_of(documents.begin(), documents.end(),
                                     [](const CBytaraDoc* doc) { return doc->IsModified(); });
    // Without leave to ask, the changes stay as they are: never saved
    // behind the person's back.
    if (!changes || !mayAsk()) return true;
    for (CBytaraDoc* doc : documents) {
        if (!m_documents.contains(doc) || !doc->IsModified()) continue;
        if (!doc->SaveModified()) return false;
        if (doc->IsModified()) doc->LeaveChangesUnsaved();
    }
    return true;
}

CBytaraDoc* CBytaraApp::FindOpenDocument(const QString& path) const {
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty()) return nullptr;
    for (CBytaraDoc* doc : m_documents)
        if (!doc->GetPathName().isEmpty() &&
            QFileInfo(doc->GetPathName()).canonicalFilePath() == wanted)
            return doc;
    return nullptr;
}

void CBytaraApp::ShowOffset(CBytaraDoc* doc, std::int64_t offset) {
    if (!m_pMainFrame) return;
    const QList<CChildFrame*> windows = m_pMainFrame->GetChildWindows(doc);
    if (!windows.isEmpty()) windows.front()->GetView()->GoToOffset(offset);
}

void CBytaraApp::AddDocument(CBytaraDoc* doc) { m_documents.append(doc); }

void CBytaraApp::ShowDocument(CBytaraDoc* doc) {
    AddDocument(doc);
    m_pMainFrame->CreateChildWindow(doc);
}

CBytaraDoc* CBytaraApp::OpenDocumentFile(const QString& path, bool readOnly) {
    if (!m_pMainFrame) return nullptr;
    // A file already open is shown, not read a second time: its unsaved
    // changes, title and read-only mark stay as they are.
    if (CBytaraDoc* doc = FindOpenDocument(path)) {
        const QList<CChildFrame*> windows = m_pMainFrame->GetChildWindows(doc);
        if (!windows.isEmpty()) m_pMainFrame->ActivateChild(windows.front());
        AddRecentFile(ToSettings(path));
        return doc;
    }
    auto* doc = new CBytaraDoc(m_settings.General(), this);
    if (!doc->OnOpenDocument(path, m_pMainFrame.get())) {
        delete doc;
        return nullptr;
    }
    ShowDocument(doc);
    if (readOnly) doc->SetReadOnly(true);
    if (doc->IsBeingRead()) {
        FollowReading(doc, path);
    } else {
        AddRecentFile(ToSettings(path));
    }
    return doc;
}

void CBytaraApp::FollowReading(CBytaraDoc* doc, const QString& path) {
    new CReadProgressLine(doc, m_pMainFrame->GetStatusBar());
    // A file that was not read whole leaves nothing behind, not even its
    // name in the list.
    connect(doc, &CBytaraDoc::readEnded, this, [this, doc, path](bool whole) {
        if (whole) {
            AddRecentFile(ToSettings(path));
        } else if (m_pMainFrame) {
            for (CChildFrame* window : m_pMainFrame->GetChildWindows(doc))
                window->CloseWithoutAsking();
        }
        UpdateRecentFileItems();
    });
}

CBytaraDoc* CBytaraApp::OnFileNew() {
    if (!m_pMainFrame) return nullptr;
    auto* doc = new CBytaraDoc(m_settings.General(), this);
    if (!doc->OnNewDocument()) {
        delete doc;
        return nullptr;
    }
    ShowDocument(doc);
    return doc;
}

void CBytaraApp::OnFileOpen() {
    bool readOnly = false;
    // "*" is every file here; "*.*" would leave out names without a dot.
    const QString path =
        desktop().OpenFileName(m_pMainFrame.get(), QStringLiteral("Open"), QString(),
                               QStringLiteral("All Files (*)"), &readOnly);
    if (path.isEmpty()) return;
    if (!OpenDocumentFile(path, readOnly)) return;
    // OpenDocumentFile has put the path at the top of the shared list; the
    // File menu reads it from there the next time it opens.
    UpdateRecentFileItems();
}

void CBytaraApp::OnOpenRecentFile(int n) {
    const QString path = PathFromNative(ReadRecentFile(n));
    if (path.isEmpty()) return;
    OpenDocumentFile(path);
    UpdateRecentFileItems();
}

void CBytaraApp::TakeCommands(CCommandBoard& board) {
    auto take = [&board](int id, std::function<void()> run) {
        board.Take(id, std::move(run));
        board.SetEnabled(id, true);
    };
    take(ID_FILE_NEW, [this] { OnFileNew(); });
    take(ID_FILE_OPEN, [this] { OnFileOpen(); });
    for (int n = 1; n <= RECENT_FILE_COUNT; ++n)
        board.Take(ID_FILE_MRU_FILE1 + n - 1, [this, n] { OnOpenRecentFile(n); });
    auto help = [this](const char* file) {
        return [this, file] {
            ShowHelpFile(Program::Corvane, m_pMainFrame.get(), QString::fromLatin1(file));
        };
    };
    take(ID_HELP_TOPICS, help(kCorvaneHelp));
    take(ID_HELP_ASCII, help(kAsciiHelp));
    take(ID_HELP_DATA_TYPES, help(kDataHelp));
    take(ID_APP_ABOUT, [this] { ShowAboutBox(Program::Corvane, m_pMainFrame.get()); });
    // The list is shared with the other instances of the program, so it is
    // read again whenever a menu opens.
    connect(m_pMainFrame.get(), &CMainFrame::menuOpening, this, &CBytaraApp::UpdateRecentFileItems);
    UpdateRecentFileItems();
}

void CBytaraApp::UpdateRecentFileItems() {
    if (!m_pMainFrame) return;
    CCommandBoard& board = m_pMainFrame->Board();
    const RecentFiles list = LoadRecentFiles();
    for (int n = 1; n <= RECENT_FILE_COUNT; ++n) {
        const int id = ID_FILE_MRU_FILE1 + n - 1;
        QString path = PathForDisplay(PathFromNative(list[static_cast<std::size_t>(n - 1)]));
        board.SetEnabled(id, !path.isEmpty());
        if (path.isEmpty()) {
            board.SetText(id, QStringLiteral("%1.").arg(n));
        } else {
            path.replace(QLatin1Char('&'), QLatin1String("&&"));
            board.SetText(id, MenuLabel(QStringLiteral("&%1. %2").arg(n).arg(path)));
        }
    }
}

}  // namespace corvane
