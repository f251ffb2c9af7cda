#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMultiHash>
#include <QPointer>
#include <QTimer>

#include "corvane/commands/cmd_target.h"
#include "corvane/commands/command_board.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;

namespace corvane {

class CBytaraApp;
class CBytaraDoc;
class CBytaraView;
class CChildFrame;
class CStatusPane;

// The editor's one top-level window: the menu, the keys, the tool bar and the
// status bar around the document windows.
//
// Every command is a number (corvane/command_ids.h). The menu items, keys and
// buttons all trigger actions that carry it, and a triggered command is
// offered to the active view, its document, this frame and the application in
// turn until one handles it. After each handled input event or command one
// coalesced refresh asks the same route for every command's state; a command
// that nobody handles is disabled.
class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
  public:
    // app receives the commands that no view, document or frame handles; it
    // may be null.
    explicit CMainFrame(CBytaraApp* app = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // A new window onto doc, made the active one.
    CChildFrame* CreateChildWindow(CBytaraDoc* doc);
    // Makes the document window the active one, restoring it when it is
    // minimised.
    void ActivateChild(QMdiSubWindow* child);

    // The current document window (also while another window of the program
    // has the focus), its view and its document; null when there is none.
    CChildFrame* GetActiveChild() const;
    CBytaraView* GetActiveView() const;
    CBytaraDoc* GetActiveDocument() const;
    // Every document with a window here, in the order their first windows
    // were opened.
    QList<CBytaraDoc*> GetDocuments() const;
    // The windows of doc, in the order they were opened.
    QList<CChildFrame*> GetChildWindows(const CBytaraDoc* doc) const;
    // The document windows that hold the two widgets, side by side over the
    // whole area, left on the left.
    void PlaceSideBySide(QWidget* left, QWidget* right);
    // Where the commands' controllers take their commands.
    CCommandBoard& Board() { return m_board; }

    // Offers the command along the route; false when nobody handled it or
    // it is disabled just now.
    bool RouteCommand(int id);
    // Asks the route for the command's state; false when nobody handles it
    // (ui is then left alone).
    bool RouteUpdate(int id, CCmdUI& ui);
    // Schedules the coalesced refresh of all command states and panes.
    void RequestIdleUpdate();
    // Refreshes all command states and status panes now.
    void UpdateCommandStates();

    // The action that menu and tool bar show for the command; null for one
    // without a menu item or button.
    QAction* GetCommandAction(int id) const;
    // Every action that triggers the command (menu, button and extra keys).
    QList<QAction*> GetActions(int id) const;

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    QToolBar* GetToolBar() const { return m_wndToolBar; }
    QStatusBar* GetStatusBar() const { return m_wndStatusBar; }
    // The status pane of an indicator number (ID_INDICATOR_*), or the
    // prompt pane for 0.
    QLabel* GetPane(int id) const;

    // Shows or hides the bars and re-lays out the frame.
    void ShowToolBar(bool show);
    void ShowStatusBar(bool show);
    bool IsToolBarShown() const;
    bool IsStatusBarShown() const;

    // The folder where the Tools programs are looked for first: the
    // program's own folder unless set otherwise.
    void SetProgramFolder(const QString& dir) { m_strProgramFolder = dir; }
    QString GetProgramFolder() const { return m_strProgramFolder; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& ui) override;

  signals:
    // The frame has accepted a close request: the program is to end.
    void frameClosed();
    // The last window of doc has gone: the document is to close.
    void documentClosed(CBytaraDoc* doc);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped onto the window from a file manager open, each in its
    // own window, as from the command line, once the drop is over.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QAction* NewAction(int id, QWidget* scope, const QKeySequence& key, bool viewKey);
    void OnActionTriggered(int id);
    void UpdateStates(bool withRecentFiles);

    // Sizes and places a new document window in the cascade.
    void PlaceNewWindow(QMdiSubWindow* child);
    void OnFileClose();
    void OnWindowNew();
    void UpdateWindowList(QMenu* menu);
    void OnDocumentTitleChanged(CBytaraDoc* doc);
    void UpdateFrameTitle();

    // Numbers the windows of doc anew and keeps its question owner at the
    // first of them.
    void NumberWindows(CBytaraDoc* doc);
    // The board's window is the active document window's view.
    void UpdateActiveView();

    CBytaraApp* m_pApp;
    // Every document window with its document, in the order they were
    // opened; a window leaves as its view goes, before anything asks it.
    struct DocumentWindow {
        CChildFrame* child;
        const CBytaraDoc* doc;
    };
    QList<DocumentWindow> m_childWindows;
    QMdiArea* m_pMdiArea = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    QLabel* m_pPromptPane = nullptr;
    QHash<int, CStatusPane*> m_panes;
    QHash<int, QString> m_paneTexts;
    QHash<int, QAction*> m_commandActions;
    // The command table's label of each item, for when no handler names it.
    QHash<int, QString> m_menuLabels;
    QMultiHash<int, QAction*> m_actions;
    // The commands that controllers took, and the window they act on.
    CCommandBoard m_board{this};
    QList<QAction*> m_windowListActions;
    QTimer m_idleTimer;
    QString m_strProgramFolder;
    QString m_strTitle;  // the caption as the frame words it
    bool m_bDestroying = false;
};

}  // namespace corvane
