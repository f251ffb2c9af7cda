/*
 * Binds the navigation keys, Tab, Insert, Select All and the repaint command to the active
 * document window. Each handler asks the board for the active view when it runs, so a change of
 * window needs no new binding. The constructor takes the commands first and then follows
 * contextChanged, which enables or disables them together.
 */
#include "corvane/commands/caret_commands.h"

#include <utility>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/document/bytara_doc.h"

namespace corvane {
namespace {

// The commands of the navigation keys.
constexpr std::pair<int, NavKey> kNavigationKeys[] = {
    {ID_KEY_LEFT, NavKey::Left},      {ID_KEY_RIGHT, NavKey::Right},
    {ID_KEY_UP, NavKey::Up},          {ID_KEY_DOWN, NavKey::Down},
    {ID_KEY_HOME, NavKey::Home},      {ID_KEY_END, NavKey::End},
    {ID_KEY_PAGE_UP, NavKey::PageUp}, {ID_KEY_PAGE_DOWN, NavKey::PageDown},
};

// A command taken in the constructor must also stand here or in kNavigationKeys: Take leaves it
// disabled, and UpdateStates enables only the listed ids.
constexpr int kOtherCommands[] = {ID_KEY_TAB, ID_TOGGLE_INSERT, ID_EDIT_SELECT_ALL,
                                  ID_REPAINT_ALL_VIEWS};

}  // namespace

CCaretCommands::CCaretCommands(CCommandBoard& board) : QObject(&board), m_board(board) {
    auto onView = [this](void (CCommandView::*act)()) {
        return [this, act] {
            if (CCommandView* view = m_board.ActiveView()) (view->*act)();
        };
    };
    // navKey is a copy, so the handler does not depend on the loop variable.
    for (const auto& [id, key] : kNavigationKeys)
        board.Take(id, [this, navKey = key] {
            if (CCommandView* view = m_board.ActiveView()) view->Navigate(navKey);
        });
    board.Take(ID_KEY_TAB, onView(&CCommandView::ToggleColumn));
    board.Take(ID_TOGGLE_INSERT, onView(&CCommandView::ToggleOverwrite));
    board.Take(ID_EDIT_SELECT_ALL, onView(&CCommandView::SelectAll));
    board.Take(ID_REPAINT_ALL_VIEWS, [this] {
        if (CCommandView* view = m_board.ActiveView())
            if (CBytaraDoc* doc = view->GetDocument()) doc->UpdateAllViews(HINT_REPAINT);
    });
    connect(&board, &CCommandBoard::contextChanged, this, &CCaretCommands::UpdateStates);
    // Take has just disabled the commands, and a view that is already active sends no signal, so
    // the first states are set here.
    UpdateStates();
}

void CCaretCommands::UpdateStates() {
    const bool shown = m_board.ActiveView() != nullptr;
    for (const auto& [id, key] : kNavigationKeys) m_board.SetEnabled(id, shown);
    for (const int id : kOtherCommands) m_board.SetEnabled(id, shown);
}

}  // namespace corvane
