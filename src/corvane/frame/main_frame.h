#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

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
class CIndicatorPanes;

// The editor's one top-level window: the menu, the keys, the tool bar and the
// status bar around the document windows.
//
// Every command is a number (corvane/command_ids.h). The menu items, keys and
// buttons all trigger actions that carry it; each runs what its taker on the
// command board gave (a controller, this frame or the application), which
// also keeps its enabled state as things change. The frame's own commands
// are the bars, Exit, the companion programs, File Close and the Window
// commands.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    // app opens the files dropped onto the frame; it may be null.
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

    // The one action of the command: its menu item, its button and its
    // keys; null for a number that the command table does not have.
    QAction* GetCommandAction(int id) const;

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

  signals:
    // A menu of the menu bar is about to open.
    void menuOpening();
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

  private:
    void CreateActions();
    // A key of the action that its menu item does not show: it triggers the
    // action while that is enabled; a view key only while the focus is in a
    // document window.
    void BindKey(QAction* action, const QKeySequence& key, bool viewKey);
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    // The frame's own commands onto the board.
    void TakeCommands();
    // The commands of a document window are there while one is.
    void UpdateWindowCommands();
    // The bars' items are checked while the bars are shown.
    void UpdateBarChecks();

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
    CIndicatorPanes* m_indicators = nullptr;
    // Who carries out each command, and the window they act on.
    CCommandBoard m_board{this};
    QList<QAction*> m_windowListActions;
    QString m_strProgramFolder;
    QString m_strTitle;  // the caption as the frame words it
    bool m_bDestroying = false;
};

}  // namespace corvane
