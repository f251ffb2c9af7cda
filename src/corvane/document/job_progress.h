#pragma once

class QString;
class QWidget;

namespace corvane {

class CDocumentJob;

// Shows a document job's progress and Cancel in a modeless window over
// owner (so that every other window takes keys meanwhile) each time the job
// says it is time (CDocumentJob::progressShown); the window goes as the
// work ends, before whatever `finished` brings shows. Its object name is "jobProgress".
void ShowProgressOf(CDocumentJob& job, const QString& label, QWidget* owner);

}  // namespace corvane
