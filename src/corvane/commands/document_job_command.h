#pragma once

#include <QObject>
#include <functional>

#include "corvane/document/document_job.h"

namespace corvane {

class CCommandBoard;
class CCommandView;

// A command carried out as work over the active window's document on a
// worker thread (a CDocumentJob, with its progress and Cancel). It is
// enabled while there is a document window and its job does not run; the
// controller that derives from this starts the job and shows the results.
class CDocumentJobCommand : public QObject {
    Q_OBJECT
  public:
    CDocumentJob& Job() { return m_job; }

  protected:
    // Takes the command id of board; run carries it out.
    CDocumentJobCommand(CCommandBoard& board, int id, std::function<void()> run);

    CCommandBoard& Board() const { return m_board; }
    // The active window, its half-typed byte ended, when it has a document
    // and no work of the job runs; null otherwise.
    CCommandView* ViewToStart();
    // The enabled states are due: the command's own, and those a derived
    // controller keeps besides.
    virtual void UpdateStates();
    // The job's work has ended (the states are up to date again).
    virtual void Finished(bool cancelled) = 0;

  private:
    CCommandBoard& m_board;
    int m_id;
    CDocumentJob m_job;
};

}  // namespace corvane
