/*
 * Ties one command id to one background job and recomputes the command's enabled state when the
 * context changes or the job finishes.
 */
#include "corvane/commands/document_job_command.h"

#include <utility>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_view.h"

namespace corvane {

CDocumentJobCommand::CDocumentJobCommand(CCommandBoard& board, int id, std::function<void()> run)
    : QObject(&board), m_board(board), m_id(id) {
    board.Take(id, std::move(run));
    connect(&board, &CCommandBoard::contextChanged, this, [this] { UpdateStates(); });
    connect(&m_job, &CDocumentJob::finished, this, [this](bool cancelled) {
        UpdateStates();
        Finished(cancelled);
    });
    // A virtual call in a constructor does not reach a derived override, so a derived class with
    // further states must set them in its own constructor.
    CDocumentJobCommand::UpdateStates();
}

CCommandView* CDocumentJobCommand::ViewToStart() {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument() || m_job.IsRunning()) return nullptr;
    view->EndTypedByte();
    return view;
}

void CDocumentJobCommand::UpdateStates() {
    const CCommandView* view = m_board.ActiveView();
    m_board.SetEnabled(m_id, view && view->GetDocument() && !m_job.IsRunning());
}

}  // namespace corvane
