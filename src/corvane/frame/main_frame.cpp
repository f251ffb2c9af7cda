/*
 * Builds the editor's main window from the command table and keeps its document windows, command
 * board and title in step. Menus, keys, tool bar and context menus share one action per command,
 * and each action runs its command through m_board, whose active view is set again when another
 * document window becomes current. CreateChildWindow wires a view and its document to the board
 * and records the window in m_childWindows, where numbering, title updates and closing find a
 * document's windows. Construction follows a fixed order, and m_bDestroying mutes the handlers
 * while the last windows are deleted.
 */
#include "corvane/frame/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "core/frame_settings.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_table.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/companion_programs.h"
#include "corvane/frame/indicator_panes.h"
#include "corvane/frame/mdi_layout.h"
#include "corvane/frame/tool_pictures.h"
#include "corvane/view/bytara_view.h"
#include "ui/keyboard_menu_bar.h"
#include "ui/mnemonic_menu.h"

namespace corvane {
namespace {

// The commands that act on the document windows: there while one is.
constexpr int kWindowCommands[] = {ID_FILE_CLOSE,     ID_WINDOW_CLOSE,     ID_WINDOW_NEW,
                                   ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT,
                                   ID_WINDOW_ARRANGE};

// Calls heard(frame) when a window of the frame is destroyed. A window can
// outlive the frame's own destructor (its QWidget part deletes the last
// ones); the frame is then no CMainFrame any more, which only the QObject it
// still is can tell, and nothing is called.
template <class Heard>
void WhenDestroyed(QObject* window, CMainFrame* frame, Heard heard) {
    QObject* self = frame;
    QObject::connect(window, &QObject::destroyed, frame, [self, heard] {
        if (auto* alive = qobject_cast<CMainFrame*>(self)) heard(*alive);
    });
}

// The local files among what is being dragged; links to elsewhere are not
// files to open.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

}  // namespace

// The order matters: the MDI area comes first because keys of view scope are attached to it, the
// actions precede the menus and the tool bar that fetch them by id, and TakeCommands follows both
// bars because it reads whether they are shown.
CMainFrame::CMainFrame(CBytaraApp* app, QWidget* parent) : QMainWindow(parent), m_pApp(app) {
    setObjectName(QStringLiteral("2"));
    m_pMdiArea = new QMdiArea(this);
    m_pMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdiArea);
    setAcceptDrops(true);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    TakeCommands();

    m_strProgramFolder = QCoreApplication::applicationDirPath();

    // The signal's window is not used: each update looks up the current child itself, and when
    // there is none the board gets a null view and the window commands are disabled.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] {
        if (m_bDestroying) return;
        UpdateActiveView();
        UpdateFrameTitle();
        UpdateWindowCommands();
    });

    UpdateFrameTitle();
}

CMainFrame::~CMainFrame() {
    // The windows go first, while this frame can still take their last
    // notifications.
    m_bDestroying = true;
    // This list is a snapshot, so deleting windows does not disturb the loop. Each deletion still
    // reaches the handler set in CreateChildWindow, which drops the entry from m_childWindows and
    // then stops at m_bDestroying.
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    for (QMdiSubWindow* w : windows) delete w;
}

// ---------------------------------------------------------------------------
// Building the menu, the keys and the bars from the command table.

void CMainFrame::CreateActions() {
    // One action for each command of the table, whatever shows it.
    for (const CommandInfo& info : Commands()) {
        const int id = info.id;
        auto* action = new QAction(this);
        action->setObjectName(QString::number(id));
        action->setData(id);
        if (info.menuText || info.picture) {
            action->setText(MenuLabel(info));
            action->setStatusTip(LoadText(id));
        }
        if (info.picture) action->setIcon(MakeToolIcon(info.picture));
        // The menu shows the picture's command by its text alone.
        action->setIconVisibleInMenu(false);
        const CommandKeys keys = KeysOf(info);
        if (!keys.shortcuts.isEmpty()) {
            action->setShortcuts(keys.shortcuts);
            // Keys that entry fields use themselves count only while the
            // focus is in a document window.
            action->setShortcutContext(keys.viewScope ? Qt::WidgetWithChildrenShortcut
                                                      : Qt::WindowShortcut);
            action->setAutoRepeat(true);
        }
        for (const CommandKeys::Apart& apart : keys.apart)
            BindKey(action, apart.key, apart.viewKey);
        (keys.viewScope ? static_cast<QWidget*>(m_pMdiArea) : this)->addAction(action);
        connect(action, &QAction::triggered, &m_board, [this, id] { m_board.Run(id); });
        m_board.AddAction(id, action);
    }
}

// An action has a single shortcut context for all its own keys. A separate QShortcut that triggers
// the same action lets one command have, say, one key that works in the whole window and another
// that works only inside the document area.
void CMainFrame::BindKey(QAction* action, const QKeySequence& key, bool viewKey) {
    auto* shortcut = new QShortcut(key, viewKey ? static_cast<QWidget*>(m_pMdiArea) : this);
    shortcut->setObjectName(action->objectName());
    shortcut->setContext(viewKey ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
    // The key of a disabled command goes on to the focus, as the action's own
    // keys do.
    shortcut->setEnabled(action->isEnabled());
    connect(action, &QAction::enabledChanged, shortcut, &QShortcut::setEnabled);
    connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
}

// MainMenu is a flat list, read with open as a stack of the menus not yet ended. The sequence
// Popup, Command, Popup, End, End takes the stack's size through 1, 1, 2, 1, 0, and the second
// popup becomes a submenu of the first. Commands, separators and ends need an open menu, so the
// list must start with a popup and balance its ends.
void CMainFrame::CreateMenus() {
    setMenuBar(new KeyboardMenuBar(this));
    QList<QMenu*> open;
    for (const MenuEntry& e : MainMenu()) {
        switch (e.kind) {
            case MenuEntry::Popup: {
                const QString title = QString::fromLatin1(e.title);
                QMenu* menu = nullptr;
                if (open.isEmpty()) {
                    menu = new MnemonicMenu(title, this);
                    menuBar()->addMenu(menu);
                } else {
                    menu = new MnemonicMenu(title, open.back());
                    open.back()->addMenu(menu);
                }
                connect(menu, &QMenu::aboutToShow, this, &CMainFrame::menuOpening);
                open.append(menu);
                break;
            }
            case MenuEntry::End:
                // Only a top-level menu with exactly this title gets the list of open windows, so
                // a new title in the table must be matched here. The check comes before
                // removeLast, which takes the menu off the stack.
                if (open.size() == 1 && open.back()->title() == QLatin1String("&Window")) {
                    QMenu* menu = open.back();
                    connect(menu, &QMenu::aboutToShow, this,
                            [this, menu] { UpdateWindowList(menu); });
                }
                open.removeLast();
                break;
            case MenuEntry::Separator:
                open.back()->addSeparator();
                break;
            case MenuEntry::Command:
                open.back()->addAction(GetCommandAction(e.id));
                break;
        }
    }
}

void CMainFrame::CreateToolBar() {
    m_wndToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_wndToolBar->setObjectName(QString::number(ID_VIEW_TOOLBAR));
    m_wndToolBar->setMovable(false);
    m_wndToolBar->setFloatable(false);
    m_wndToolBar->setIconSize(QSize(16, 16));
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int id : ToolBarLayout()) {
        if (id == 0)
            m_wndToolBar->addSeparator();
        else
            m_wndToolBar->addAction(GetCommandAction(id));
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
}

void CMainFrame::CreateStatusBar() {
    m_wndStatusBar = new QStatusBar(this);
    m_wndStatusBar->setObjectName(QString::number(ID_VIEW_STATUS_BAR));
    setStatusBar(m_wndStatusBar);

    // Pane 1 shows "Ready"; a menu prompt covers it while an item is
    // highlighted.
    m_pPromptPane = new QLabel(LoadText(57345, "Ready"), m_wndStatusBar);
    m_pPromptPane->setObjectName(QStringLiteral("0"));
    // Added as a normal widget, which status tips cover; the indicators are permanent widgets and
    // stay visible beside a prompt. The stretch of 1 gives this pane the spare width.
    m_wndStatusBar->addWidget(m_pPromptPane, 1);
    m_indicators = new CIndicatorPanes(m_board, m_wndStatusBar);
}

QAction* CMainFrame::GetCommandAction(int id) const { return m_board.Action(id); }

QLabel* CMainFrame::GetPane(int id) const {
    return id == 0 ? m_pPromptPane : m_indicators->Pane(id);
}

// ---------------------------------------------------------------------------
// Document windows.

void CMainFrame::ActivateChild(QMdiSubWindow* child) {
    if (child->isMinimized()) child->showNormal();
    m_pMdiArea->setActiveSubWindow(child);
}

// Opens the first or a further window on doc. The child takes the view, the MDI area takes the
// child, and the entry in m_childWindows must exist before NumberWindows runs, since the numbers
// are taken from that list.
CChildFrame* CMainFrame::CreateChildWindow(CBytaraDoc* doc) {
    auto* view = new CBytaraView(doc, m_pApp->Settings());
    auto* child = new CChildFrame(view);
    m_pMdiArea->addSubWindow(child);
    m_childWindows.append({child, doc});
    connect(doc, &CBytaraDoc::titleChanged, child, [this, doc] { OnDocumentTitleChanged(doc); });
    // The commands go to the active window: the one the menu was asked for
    // in.
    view->SetContextActions([this, child] {
        if (GetActiveChild() != child) ActivateChild(child);
        QList<QAction*> actions;
        for (const int id : ContextMenuLayout()) actions << (id ? GetCommandAction(id) : nullptr);
        return actions;
    });
    QPointer<CBytaraDoc> guard(doc);
    // A document can have several windows, and this code runs once for each. UniqueConnection
    // keeps a single connection for each of these document signals, so the board hears a signal
    // once and not once per window. The view's signals below belong to this window alone.
    connect(doc, &CBytaraDoc::readOnlyChanged, &m_board, &CCommandBoard::ContextChanged,
            Qt::UniqueConnection);
    connect(doc, &CBytaraDoc::bytesChanged, &m_board, &CCommandBoard::DocumentChanged,
            Qt::UniqueConnection);
    connect(doc, &CBytaraDoc::historyChanged, &m_board, &CCommandBoard::DocumentChanged,
            Qt::UniqueConnection);
    connect(view, &CBytaraView::selectionChanged, &m_board, &CCommandBoard::SelectionChanged);
    connect(view, &CBytaraView::caretMoved, &m_board, &CCommandBoard::CaretMoved);
    connect(view, &CBytaraView::modesChanged, &m_board, &CCommandBoard::ModesChanged);
    // The controllers let go of the view while it is still whole (a view
    // that outlives the frame's own destructor finds no frame to tell).
    QObject* self = this;
    connect(view, &CBytaraView::closing, this, [self, view] {
        auto* frame = qobject_cast<CMainFrame*>(self);
        if (frame && frame->m_board.ActiveView() == static_cast<CCommandView*>(view))
            frame->m_board.SetActiveView(nullptr, nullptr);
    });
    // child may already be in its own destructor here, so it is only compared, never used. Its
    // entry goes first, because the numbering and the test for the last window both read
    // m_childWindows.
    WhenDestroyed(view, this, [guard, child](CMainFrame& frame) {
        frame.m_childWindows.removeIf(
            [child](const DocumentWindow& w) { return w.child == child; });
        if (frame.m_bDestroying) return;
        // The document's windows are numbered anew once one has gone.
        if (guard) {
            // With windows :1 and :2, losing the first leaves one window, whose number becomes 0
            // and whose view becomes the document's owner. documentClosed follows only when no
            // window is left.
            frame.NumberWindows(guard);
            if (frame.GetChildWindows(guard).isEmpty()) emit frame.documentClosed(guard);
        }
        frame.UpdateFrameTitle();
        frame.UpdateWindowCommands();
    });
    NumberWindows(doc);

    PlaceNewWindow(child);
    view->OnInitialUpdate();
    child->show();
    m_pMdiArea->setActiveSubWindow(child);
    UpdateActiveView();
    view->setFocus();
    UpdateFrameTitle();
    UpdateWindowCommands();
    return child;
}

void CMainFrame::PlaceNewWindow(QMdiSubWindow* child) {
    const QSize size = NewWindowSize(m_pMdiArea);
    if (!size.isValid()) return;
    child->resize(size);
    // child is in the area's list already, so the count less one is the number of earlier windows:
    // 0 for the first, 2 for the third.
    const int n = static_cast<int>(m_pMdiArea->subWindowList().size() - 1);
    child->move(CascadePlace(m_pMdiArea, child, size, n));
}

CChildFrame* CMainFrame::GetActiveChild() const {
    // currentSubWindow still names the window while a dialog or another program is active;
    // activeSubWindow would then give null and leave the commands without a target.
    return qobject_cast<CChildFrame*>(m_pMdiArea->currentSubWindow());
}

CBytaraView* CMainFrame::GetActiveView() const {
    CChildFrame* child = GetActiveChild();
    return child ? child->GetView() : nullptr;
}

CBytaraDoc* CMainFrame::GetActiveDocument() const {
    CChildFrame* child = GetActiveChild();
    return child ? child->GetDocument() : nullptr;
}

// Lists each open document once, in the order of its first remaining window: windows on A, B and A
// again give A, B. closeEvent relies on this to ask once per document.
QList<CBytaraDoc*> CMainFrame::GetDocuments() const {
    QList<CBytaraDoc*> docs;
    for (QMdiSubWindow* w : m_pMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<CChildFrame*>(w))
            if (CBytaraDoc* doc = child->GetDocument(); doc && !docs.contains(doc)) docs << doc;
    return docs;
}

void CMainFrame::PlaceSideBySide(QWidget* left, QWidget* right) {
    auto windowOf = [](QWidget* w) {
        while (w && !qobject_cast<QMdiSubWindow*>(w)) w = w->parentWidget();
        return qobject_cast<QMdiSubWindow*>(w);
    };
    QMdiSubWindow* l = windowOf(left);
    QMdiSubWindow* r = windowOf(right);
    // The corvane:: prefix is needed because the member function of the same name hides the free
    // one. Nothing moves when both widgets sit in the same window.
    if (l && r && l != r) corvane::PlaceSideBySide(m_pMdiArea, l, r);
}

QList<CChildFrame*> CMainFrame::GetChildWindows(const CBytaraDoc* doc) const {
    QList<CChildFrame*> children;
    if (!doc) return children;
    for (const DocumentWindow& w : m_childWindows)
        if (w.doc == doc) children << w.child;
    return children;
}

void CMainFrame::UpdateActiveView() {
    CBytaraView* view = GetActiveView();
    m_board.SetActiveView(view, view);
}

// The number also decides who asks on closing: CChildFrame asks about unsaved changes only at
// number 0, so the numbers must be renewed whenever a window comes or goes. One window gets 0;
// three get 1, 2 and 3. The first window's view becomes the owner, or null when none is left. doc
// must not be null.
void CMainFrame::NumberWindows(CBytaraDoc* doc) {
    const QList<CChildFrame*> windows = GetChildWindows(doc);
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->SetNumber(windows.size() > 1 ? static_cast<int>(i) + 1 : 0);
    doc->SetOwner(windows.isEmpty() ? nullptr : windows.front()->GetView());
}

void CMainFrame::OnDocumentTitleChanged(CBytaraDoc* doc) {
    for (CChildFrame* c : GetChildWindows(doc)) c->UpdateTitle();
    UpdateFrameTitle();
}

void CMainFrame::UpdateFrameTitle() {
    QString title = LoadText(2, "Corvane");
    if (CBytaraDoc* doc = GetActiveDocument()) title += QStringLiteral(" - ") + doc->GetTitle();
    // Stored before setWindowTitle, which leads to changeEvent at once: with the old title still
    // in m_strTitle, changeEvent would put that one back.
    m_strTitle = title;
    setWindowTitle(title);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximised document window adds " - [its title]" to the frame's
    // caption, which already names the document.
    if (event->type() == QEvent::WindowTitleChange && !m_strTitle.isEmpty() &&
        windowTitle() != m_strTitle) {
        setWindowTitle(m_strTitle);
    }
}

void CMainFrame::OnFileClose() {
    CBytaraDoc* doc = GetActiveDocument();
    if (!doc) return;
    // The question is put once for the whole document, and a false result keeps all its windows
    // open.
    if (doc->IsModified() && !doc->SaveModified()) return;
    for (CChildFrame* c : GetChildWindows(doc)) c->CloseWithoutAsking();
}

void CMainFrame::OnWindowNew() {
    if (CBytaraDoc* doc = GetActiveDocument()) CreateChildWindow(doc);
}

void CMainFrame::UpdateWindowList(QMenu* menu) {
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    m_windowListActions << menu->addSeparator();
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        ++n;
        QString title = w->windowTitle();
        // A single & would be read as a mnemonic mark: the title A&B must go in as A&&B to show as
        // A&B.
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Windows 1 to 9 get their digit as a mnemonic; from 10 on the number is plain, as its
        // first digit is taken already.
        QAction* a = menu->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title)
                                            : QStringLiteral("%1 %2").arg(n).arg(title));
        a->setCheckable(true);
        a->setChecked(w == m_pMdiArea->currentSubWindow());
        QPointer<QMdiSubWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) ActivateChild(target);
        });
        m_windowListActions << a;
    }
}

// ---------------------------------------------------------------------------
// The bars.

void CMainFrame::ShowToolBar(bool show) {
    m_wndToolBar->setVisible(show);
    UpdateBarChecks();
}

void CMainFrame::ShowStatusBar(bool show) {
    m_wndStatusBar->setVisible(show);
    UpdateBarChecks();
}

void CMainFrame::UpdateBarChecks() {
    m_board.SetChecked(ID_VIEW_TOOLBAR, IsToolBarShown());
    m_board.SetChecked(ID_VIEW_STATUS_BAR, IsStatusBarShown());
}

// isHidden tells whether the bar itself was hidden; isVisible would also be false while the frame
// is off the screen, and closeEvent could then save the wrong state.
bool CMainFrame::IsToolBarShown() const { return !m_wndToolBar->isHidden(); }

bool CMainFrame::IsStatusBarShown() const { return !m_wndStatusBar->isHidden(); }

// ---------------------------------------------------------------------------
// The frame's own commands.

void CMainFrame::TakeCommands() {
    // Takes a command that can run at any time and enables it at once. The window commands further
    // down use m_board.Take alone, since UpdateWindowCommands decides when they are enabled.
    auto take = [this](int id, std::function<void()> run) {
        m_board.Take(id, std::move(run));
        m_board.SetEnabled(id, true);
    };
    take(ID_VIEW_TOOLBAR, [this] { ShowToolBar(!IsToolBarShown()); });
    take(ID_VIEW_STATUS_BAR, [this] { ShowStatusBar(!IsStatusBarShown()); });
    // The tool bar's own menu (a right click on it) hides it too.
    connect(m_wndToolBar->toggleViewAction(), &QAction::triggered, this,
            &CMainFrame::UpdateBarChecks);
    UpdateBarChecks();
    take(ID_APP_EXIT, [this] { close(); });
    for (const int id : {ID_TOOLS_RADIXER, ID_TOOLS_CALQUIN, ID_TOOLS_FLIPWISE})
        take(id, [this, id] {
            StartCompanionProgram(id, this, m_strProgramFolder, qEnvironmentVariable("PATH"));
        });

    m_board.Take(ID_FILE_CLOSE, [this] { OnFileClose(); });
    m_board.Take(ID_WINDOW_CLOSE, [this] {
        // Closing the last window of a modified document asks first.
        if (CChildFrame* child = GetActiveChild()) child->close();
    });
    m_board.Take(ID_WINDOW_NEW, [this] { OnWindowNew(); });
    m_board.Take(ID_WINDOW_CASCADE, [this] { Cascade(m_pMdiArea); });
    m_board.Take(ID_WINDOW_TILE_HORZ, [this] { TileHorizontally(m_pMdiArea); });
    m_board.Take(ID_WINDOW_TILE_VERT, [this] { TileVertically(m_pMdiArea); });
    m_board.Take(ID_WINDOW_ARRANGE, [this] { ArrangeIcons(m_pMdiArea); });
    UpdateWindowCommands();
}

void CMainFrame::UpdateWindowCommands() {
    if (m_bDestroying) return;
    const bool any = GetActiveChild() != nullptr;
    for (const int id : kWindowCommands) m_board.SetEnabled(id, any);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFiles(event->mimeData()).isEmpty()) return;
    // Copy is set whatever the source proposes, so that a source offering a move does not take its
    // files as moved away.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedFiles(event->mimeData()).isEmpty()) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty() || !m_pApp) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Read once the drop is over, so that the program the files came from
    // need not wait for them (a large file shows its progress meanwhile).
    QMetaObject::invokeMethod(
        this, [this, files] { m_pApp->OpenDocumentFiles(files); }, Qt::QueuedConnection);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The bars are remembered as they are now, even if a document then
    // stops the close.
    SaveFrameBars({IsToolBarShown(), IsStatusBarShown()});
    // Every document is asked before any window closes, so a Cancel at the third leaves all
    // windows open; what was saved for the first two stays saved.
    for (CBytaraDoc* doc : GetDocuments()) {
        if (doc->IsModified() && !doc->SaveModified()) {
            event->ignore();
            return;
        }
    }
    // The children must not ask again: a document whose changes were not saved may still count as
    // modified, and its window would put the question a second time.
    for (QMdiSubWindow* w : m_pMdiArea->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(w)) child->CloseWithoutAsking();
    event->accept();
    emit frameClosed();
}

}  // namespace corvane
