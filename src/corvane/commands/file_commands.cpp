/*
 * Routes Save and Save As to the document of whichever window is active when the command runs, and
 * enables each by that document's state on every context change.
 */
#include "corvane/commands/file_commands.h"

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/document/bytara_doc.h"

namespace corvane {

CFileCommands::CFileCommands(CCommandBoard& board) : QObject(&board), m_board(board) {
    // Looked up anew at each run, so the handlers hold no document pointer that could go stale;
    // without a window or a document both commands do nothing.
    auto document = [this]() -> CBytaraDoc* {
        CCommandView* view = m_board.ActiveView();
        return view ? view->GetDocument() : nullptr;
    };
    board.Take(ID_FILE_SAVE, [document] {
        if (CBytaraDoc* doc = document()) doc->DoFileSave();
    });
    board.Take(ID_FILE_SAVE_AS, [document] {
        if (CBytaraDoc* doc = document()) doc->DoFileSaveAs();
    });
    // The read-only mark comes with the context.
    connect(&board, &CCommandBoard::contextChanged, this, &CFileCommands::UpdateStates);
    UpdateStates();
}

void CFileCommands::UpdateStates() {
    const CCommandView* view = m_board.ActiveView();
    const CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    m_board.SetEnabled(ID_FILE_SAVE, doc && !doc->IsReadOnly());
    m_board.SetEnabled(ID_FILE_SAVE_AS, doc != nullptr);
}

}  // namespace corvane
