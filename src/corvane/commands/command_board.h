#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;

namespace corvane {

class CCommandView;

// Where the controllers of the commands meet the frame: the actions of
// the command table by number, the document window that the commands act
// on, and word when that, a document's read-only mark or the open documents
// change.
//
// Every command is taken by whoever carries it out (a controller, the frame
// or the application): its actions run it, and the taker keeps its enabled
// state from the signals it hears. Nothing is asked after input; a command
// nobody took stays disabled.
class CCommandBoard : public QObject {
    Q_OBJECT
  public:
    // owner: the window that the commands' dialogs belong to.
    explicit CCommandBoard(QWidget* owner) : m_owner(owner) {}

    // Registered by the frame as it builds the menu, the keys and the bars:
    // one action for each command, its menu item, button and keys.
    void AddAction(int id, QAction* action) { m_actions.insert(id, action); }
    // Null for a command without an action.
    QAction* Action(int id) const { return m_actions.value(id); }

    // The command is the caller's: run carries it out, and it starts
    // disabled.
    void Take(int id, std::function<void()> run);
    bool IsTaken(int id) const { return m_runs.contains(id); }
    // Carries out a taken command while it is enabled; false otherwise.
    bool Run(int id);
    void SetEnabled(int id, bool enabled);
    // The text of the command's items (the Undo and Redo items name their
    // change).
    void SetText(int id, const QString& text);
    // The command's items become check items, checked or not.
    void SetChecked(int id, bool checked);
    bool IsEnabled(int id) const;

    QWidget* Owner() const { return m_owner; }

    // The window the commands act on; null while there is none.
    CCommandView* ActiveView() const { return m_viewWidget ? m_view : nullptr; }
    // Set by the frame: view and the widget that it is (null for none).
    void SetActiveView(CCommandView* view, QWidget* widget);
    // Something else that the commands' states follow changed (a
    // document's read-only mark, the open documents): the frame and the
    // application say so.
    void ContextChanged() { emit contextChanged(); }
    // A view's selection, caret or modes (value modes, typing mode)
    // changed; a document's bytes or undo history changed. The frame says
    // so, for every window.
    void SelectionChanged() { emit selectionChanged(); }
    void CaretMoved() { emit caretMoved(); }
    void ModesChanged() { emit modesChanged(); }
    void DocumentChanged() { emit documentChanged(); }

  signals:
    // The active view changed, or something else the states follow:
    // enabled states are due.
    void contextChanged();
    void selectionChanged();
    void documentChanged();
    // A taken command has run: what it did may change states (a search's
    // hit, the byte clipboard, an open prompt).
    void commandRan(int id);
    void caretMoved();
    void modesChanged();

  private:
    QWidget* m_owner;
    QHash<int, QAction*> m_actions;
    QHash<int, std::function<void()>> m_runs;
    // The enabled state of each taken command, also of one without an
    // action (the replace prompt's buttons).
    QHash<int, bool> m_enabled;
    CCommandView* m_view = nullptr;
    QPointer<QWidget> m_viewWidget;
};

}  // namespace corvane
