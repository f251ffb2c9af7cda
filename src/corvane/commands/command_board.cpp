/*
 * Keeps each command's function and enabled state by number, and passes states, texts and check
 * marks on to its QAction if there is one.
 */
#include "corvane/commands/command_board.h"

#include <QAction>
#include <utility>

namespace corvane {

void CCommandBoard::Take(int id, std::function<void()> run) {
    m_runs.insert(id, std::move(run));
    SetEnabled(id, false);
}

bool CCommandBoard::Run(int id) {
    const auto run = m_runs.constFind(id);
    if (run == m_runs.constEnd() || !IsEnabled(id)) return false;
    // A copy: the command may take the board's commands anew.
    const std::function<void()> command = *run;
    // The command may delete the board; the pointer then reads null and no signal is sent from a
    // dead object.
    QPointer<CCommandBoard> self(this);
    command();
    if (self) emit commandRan(id);
    return true;
}

void CCommandBoard::SetEnabled(int id, bool enabled) {
    // Stored even without an action, since Run goes by this map.
    m_enabled.insert(id, enabled);
    if (QAction* action = Action(id)) action->setEnabled(enabled);
}

void CCommandBoard::SetText(int id, const QString& text) {
    if (QAction* action = Action(id)) action->setText(text);
}

void CCommandBoard::SetChecked(int id, bool checked) {
    if (QAction* action = Action(id)) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

bool CCommandBoard::IsEnabled(int id) const { return m_enabled.value(id, false); }

void CCommandBoard::SetActiveView(CCommandView* view, QWidget* widget) {
    // A destroyed widget reads as null here, so a new view at the old address still counts as a
    // change.
    if (view == m_view && widget == m_viewWidget.data()) return;
    m_view = view;
    m_viewWidget = widget;
    emit contextChanged();
}

}  // namespace corvane
