/*
 * Ties a job to its progress window through signals alone: each showing builds a new window, fed
 * percentages by the job and passing Cancel back to it.
 */
#include "corvane/document/job_progress.h"

#include <QPointer>
#include <QProgressDialog>

#include "corvane/document/document_job.h"

namespace corvane {

void ShowProgressOf(CDocumentJob& job, const QString& label, QWidget* owner) {
    // If the owner is destroyed before progress is shown, this reads null and the window opens
    // without a parent.
    const QPointer<QWidget> over(owner);
    QObject::connect(&job, &CDocumentJob::progressShown, &job, [&job, label, over] {
        auto* window = new QProgressDialog(label, QStringLiteral("Cancel"), 0, 100, over);
        window->setObjectName(QStringLiteral("jobProgress"));
        window->setWindowModality(Qt::NonModal);
        // Otherwise reaching 100 would reset and hide the window before the job says it has ended.
        window->setAutoClose(false);
        window->setAutoReset(false);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(&job, &CDocumentJob::progressed, window, &QProgressDialog::setValue);
        QObject::connect(window, &QProgressDialog::canceled, &job, &CDocumentJob::Cancel);
        // Hidden, not closed: a closed progress window says Cancel. Nor may
        // it say so later, when the job goes before the window does.
        QObject::connect(&job, &CDocumentJob::progressEnded, window, [&job, window] {
            QObject::disconnect(window, nullptr, &job, nullptr);
            window->hide();
            // Hiding does not set off WA_DeleteOnClose, so the window is deleted here.
            window->deleteLater();
        });
        QObject::connect(&job, &QObject::destroyed, window, &QWidget::close);
        window->setValue(job.Percent());
        window->show();
    });
}

}  // namespace corvane
