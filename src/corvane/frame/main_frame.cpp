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
#include <QMouseEvent>
#include <QPointer>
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
#include "corvane/frame/mdi_layout.h"
#include "corvane/frame/tool_pictures.h"
#include "corvane/view/bytara_view.h"
#include "ui/keyboard_menu_bar.h"
#include "ui/mnemonic_menu.h"
#include "ui/status_pane.h"

namespace corvane {
namespace {

// The status panes after the prompt, each sized for the text of its number.
constexpr int kIndicators[] = {ID_INDICATOR_OFFSET, ID_INDICATOR_VALUE, ID_INDICATOR_SIZE,
                               ID_INDICATOR_OVR};

bool IsRecentFile(int id) { return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4; }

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

    m_strProgramFolder = QCoreApplication::applicationDirPath();

    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(0);
    // The recent-file entries are read from the settings file; they are
    // brought up to date when the File menu opens, not after every key.
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { UpdateStates(false); });
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this] {
        if (m_bDestroying) return;
        UpdateActiveView();
        UpdateFrameTitle();
        RequestIdleUpdate();
    });
    QCoreApplication::instance()->installEventFilter(this);

    UpdateFrameTitle();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The windows go first, while this frame can still take their last
    // notifications.
    m_bDestroying = true;
    QCoreApplication::instance()->removeEventFilter(this);
    m_idleTimer.stop();
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    for (QMdiSubWindow* w : windows) delete w;
}

// ---------------------------------------------------------------------------
// Building the menu, the keys and the bars from the command table.

QAction* CMainFrame::NewAction(int id, QWidget* scope, const QKeySequence& key, bool viewKey) {
    auto* action = new QAction(this);
    action->setData(id);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // Keys that entry fields use themselves count only while the focus
        // is in a document window.
        action->setShortcutContext(viewKey ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
        action->setAutoRepeat(true);
    }
    if (scope) scope->addAction(action);
    connect(action, &QAction::triggered, this, [this, id] { OnActionTriggered(id); });
    m_actions.insert(id, action);
    m_board.AddAction(id, action);
    return action;
}

void CMainFrame::CreateActions() {
    for (const CommandInfo& info : Commands()) {
        if (!info.menuText && !info.picture) continue;
        const QKeySequence key = MenuKey(info);
        const Accelerator* accelerator = FindAccelerator(key);
        const bool viewKey = accelerator && accelerator->viewKey;
        QAction* action =
            NewAction(info.id, viewKey ? static_cast<QWidget*>(m_pMdiArea) : this, key, viewKey);
        action->setObjectName(QString::number(info.id));
        action->setText(MenuLabel(info));
        m_menuLabels.insert(info.id, action->text());
        action->setStatusTip(LoadText(info.id));
        if (info.picture) action->setIcon(MakeToolIcon(info.picture));
        // The menu shows the picture's command by its text alone.
        action->setIconVisibleInMenu(false);
        m_commandActions.insert(info.id, action);
    }
    // The keys that the menu does not show beside an item.
    for (const Accelerator& a : Accelerators()) {
        const QKeySequence key = AcceleratorKey(a);
        if (QAction* shown = m_commandActions.value(a.id); shown && shown->shortcut() == key)
            continue;
        NewAction(a.id, a.viewKey ? static_cast<QWidget*>(m_pMdiArea) : this, key, a.viewKey);
    }
}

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
                connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
                open.append(menu);
                break;
            }
            case MenuEntry::End:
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
                open.back()->addAction(m_commandActions.value(e.id));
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
            m_wndToolBar->addAction(m_commandActions.value(id));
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
    m_wndStatusBar->addWidget(m_pPromptPane, 1);

    for (int id : kIndicators) {
        auto* pane = new CStatusPane(LoadText(id), m_wndStatusBar);
        pane->setObjectName(QString::number(id));
        m_wndStatusBar->addPermanentWidget(pane);
        m_panes.insert(id, pane);
    }
}

// ---------------------------------------------------------------------------
// Routing and the command states.

void CMainFrame::OnActionTriggered(int id) {
    QPointer<CMainFrame> self(this);
    RouteCommand(id);
    // At once, not when idle: a key typed ahead may be for a command that
    // this one has just made possible, and the key of a disabled action is
    // dropped.
    if (self) UpdateStates(false);
}

bool CMainFrame::RouteCommand(int id) {
    if (m_board.IsTaken(id)) return m_board.Run(id);
    // A key can arrive before the refresh has caught up with a change; a
    // command that is disabled just now is not carried out.
    CCmdUI ui;
    if (!RouteUpdate(id, ui) || !ui.enabled) return false;
    CBytaraView* view = GetActiveView();
    if (view && view->OnCommand(id)) return true;
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc && doc->OnCommand(id)) return true;
    if (OnCommand(id)) return true;
    return m_pApp && m_pApp->OnCommand(id);
}

bool CMainFrame::RouteUpdate(int id, CCmdUI& ui) {
    if (m_board.IsTaken(id)) {
        ui.enabled = m_board.IsEnabled(id);
        return true;
    }
    CBytaraView* view = GetActiveView();
    if (view && view->OnUpdateCommand(id, ui)) return true;
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc && doc->OnUpdateCommand(id, ui)) return true;
    if (OnUpdateCommand(id, ui)) return true;
    return m_pApp && m_pApp->OnUpdateCommand(id, ui);
}

void CMainFrame::RequestIdleUpdate() {
    if (!m_bDestroying && !m_idleTimer.isActive()) m_idleTimer.start();
}

void CMainFrame::UpdateCommandStates() { UpdateStates(true); }

void CMainFrame::UpdateStates(bool withRecentFiles) {
    if (m_bDestroying) return;
    // Each command once, though several actions may carry it.
    for (const int id : m_actions.uniqueKeys()) {
        // A controller keeps the state of the commands it took.
        if (m_board.IsTaken(id)) continue;
        if (!withRecentFiles && IsRecentFile(id)) continue;
        CCmdUI ui;
        const bool handled = RouteUpdate(id, ui);
        for (QAction* action : m_actions.values(id)) {
            action->setEnabled(handled && ui.enabled);
            if (handled) {
                action->setCheckable(ui.checked.has_value());
                action->setChecked(ui.checked.value_or(false));
            }
        }
        // A text follows its handler; with none the item reads as in the
        // command table again.
        if (QAction* shown = m_commandActions.value(id)) {
            if (handled && ui.text)
                shown->setText(MenuLabel(*ui.text));
            else if (!handled)
                shown->setText(m_menuLabels.value(id));
        }
    }
    for (int id : kIndicators) {
        CCmdUI ui;
        const bool handled = RouteUpdate(id, ui);
        CStatusPane* pane = m_panes.value(id);
        if (handled && ui.text) m_paneTexts.insert(id, *ui.text);
        // A pane that nobody keeps up to date shows nothing.
        pane->SetText(handled && ui.enabled ? m_paneTexts.value(id) : QString());
    }
    m_board.PanesDue();
}

QAction* CMainFrame::GetCommandAction(int id) const { return m_commandActions.value(id); }

QList<QAction*> CMainFrame::GetActions(int id) const { return m_actions.values(id); }

QLabel* CMainFrame::GetPane(int id) const { return id == 0 ? m_pPromptPane : m_panes.value(id); }

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::WindowActivate:
            RequestIdleUpdate();
            break;
        case QEvent::MouseMove:
            // A drag moves the caret and the selection.
            if (static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton) RequestIdleUpdate();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Document windows.

void CMainFrame::ActivateChild(QMdiSubWindow* child) {
    if (child->isMinimized()) child->showNormal();
    m_pMdiArea->setActiveSubWindow(child);
}

CChildFrame* CMainFrame::CreateChildWindow(CBytaraDoc* doc) {
    auto* view = new CBytaraView(doc, m_pApp->Settings());
    auto* child = new CChildFrame(view);
    m_pMdiArea->addSubWindow(child);
    m_childWindows.append({child, doc});
    connect(doc, &CBytaraDoc::titleChanged, child, [this, doc] { OnDocumentTitleChanged(doc); });
    connect(view, &CBytaraView::caretMoved, this, &CMainFrame::RequestIdleUpdate);
    // The commands go to the active window: the one the menu was asked for
    // in.
    view->SetContextActions([this, child] {
        if (GetActiveChild() != child) ActivateChild(child);
        UpdateCommandStates();
        QList<QAction*> actions;
        for (const int id : ContextMenuLayout()) actions << (id ? GetCommandAction(id) : nullptr);
        return actions;
    });
    QPointer<CBytaraDoc> guard(doc);
    connect(doc, &CBytaraDoc::readOnlyChanged, &m_board, &CCommandBoard::ContextChanged,
            Qt::UniqueConnection);
    connect(doc, &CBytaraDoc::bytesChanged, &m_board, &CCommandBoard::DocumentChanged,
            Qt::UniqueConnection);
    connect(doc, &CBytaraDoc::historyChanged, &m_board, &CCommandBoard::DocumentChanged,
            Qt::UniqueConnection);
    connect(view, &CBytaraView::selectionChanged, &m_board, &CCommandBoard::SelectionChanged);
    // The controllers let go of the view while it is still whole (a view
    // that outlives the frame's own destructor finds no frame to tell).
    QObject* self = this;
    connect(view, &CBytaraView::closing, this, [self, view] {
        auto* frame = qobject_cast<CMainFrame*>(self);
        if (frame && frame->m_board.ActiveView() == static_cast<CCommandView*>(view))
            frame->m_board.SetActiveView(nullptr, nullptr);
    });
    WhenDestroyed(view, this, [guard, child](CMainFrame& frame) {
        frame.m_childWindows.removeIf(
            [child](const DocumentWindow& w) { return w.child == child; });
        if (frame.m_bDestroying) return;
        // The document's windows are numbered anew once one has gone.
        if (guard) {
            frame.NumberWindows(guard);
            if (frame.GetChildWindows(guard).isEmpty()) emit frame.documentClosed(guard);
        }
        frame.UpdateFrameTitle();
        frame.RequestIdleUpdate();
    });
    NumberWindows(doc);

    PlaceNewWindow(child);
    view->OnInitialUpdate();
    child->show();
    m_pMdiArea->setActiveSubWindow(child);
    UpdateActiveView();
    view->setFocus();
    UpdateFrameTitle();
    RequestIdleUpdate();
    return child;
}

void CMainFrame::PlaceNewWindow(QMdiSubWindow* child) {
    const QSize size = NewWindowSize(m_pMdiArea);
    if (!size.isValid()) return;
    child->resize(size);
    const int n = static_cast<int>(m_pMdiArea->subWindowList().size() - 1);
    child->move(CascadePlace(m_pMdiArea, child, size, n));
}

CChildFrame* CMainFrame::GetActiveChild() const {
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
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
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

void CMainFrame::ShowToolBar(bool show) { m_wndToolBar->setVisible(show); }

void CMainFrame::ShowStatusBar(bool show) { m_wndStatusBar->setVisible(show); }

bool CMainFrame::IsToolBarShown() const { return !m_wndToolBar->isHidden(); }

bool CMainFrame::IsStatusBarShown() const { return !m_wndStatusBar->isHidden(); }

// ---------------------------------------------------------------------------
// The replace prompt.

// ---------------------------------------------------------------------------
// The frame's own commands.

bool CMainFrame::OnUpdateCommand(int id, CCmdUI& ui) {
    switch (id) {
        case ID_VIEW_TOOLBAR:
            ui.checked = IsToolBarShown();
            return true;
        case ID_VIEW_STATUS_BAR:
            ui.checked = IsStatusBarShown();
            return true;
        case ID_APP_EXIT:
        case ID_TOOLS_RADIXER:
        case ID_TOOLS_CALQUIN:
        case ID_TOOLS_FLIPWISE:
            return true;
        case ID_FILE_CLOSE:
        case ID_WINDOW_CLOSE:
        case ID_WINDOW_NEW:
        case ID_WINDOW_CASCADE:
        case ID_WINDOW_TILE_HORZ:
        case ID_WINDOW_TILE_VERT:
        case ID_WINDOW_ARRANGE:
            ui.enabled = GetActiveChild() != nullptr;
            return true;
        default:
            return false;
    }
}

bool CMainFrame::OnCommand(int id) {
    switch (id) {
        case ID_VIEW_TOOLBAR:
            ShowToolBar(!IsToolBarShown());
            return true;
        case ID_VIEW_STATUS_BAR:
            ShowStatusBar(!IsStatusBarShown());
            return true;
        case ID_APP_EXIT:
            close();
            return true;
        case ID_TOOLS_RADIXER:
        case ID_TOOLS_CALQUIN:
        case ID_TOOLS_FLIPWISE:
            StartCompanionProgram(id, this, m_strProgramFolder, qEnvironmentVariable("PATH"));
            return true;
        case ID_FILE_CLOSE:
            OnFileClose();
            return true;
        case ID_WINDOW_CLOSE:
            // Closing the last window of a modified document asks first.
            if (CChildFrame* child = GetActiveChild()) child->close();
            return true;
        case ID_WINDOW_NEW:
            OnWindowNew();
            return true;
        case ID_WINDOW_CASCADE:
            Cascade(m_pMdiArea);
            return true;
        case ID_WINDOW_TILE_HORZ:
            TileHorizontally(m_pMdiArea);
            return true;
        case ID_WINDOW_TILE_VERT:
            TileVertically(m_pMdiArea);
            return true;
        case ID_WINDOW_ARRANGE:
            ArrangeIcons(m_pMdiArea);
            return true;
        default:
            return false;
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFiles(event->mimeData()).isEmpty()) return;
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
    for (CBytaraDoc* doc : GetDocuments()) {
        if (doc->IsModified() && !doc->SaveModified()) {
            event->ignore();
            return;
        }
    }
    for (QMdiSubWindow* w : m_pMdiArea->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(w)) child->CloseWithoutAsking();
    event->accept();
    emit frameClosed();
}

}  // namespace corvane
