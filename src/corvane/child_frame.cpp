/*
 * Hosts one view as a window of the main frame, titles it after the view's document and lets
 * unsaved changes hold up its closing.
 */
#include "corvane/child_frame.h"

#include <QCloseEvent>

#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "ui/program_info.h"

namespace corvane {

CChildFrame::CChildFrame(CBytaraView* view, QWidget* parent)
    : QMdiSubWindow(parent), m_pView(view), m_pDocument(view->GetDocument()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon(Program::Corvane));
    setWidget(view);
    UpdateTitle();
}

void CChildFrame::UpdateTitle() {
    if (!m_pDocument) return;
    QString title = m_pDocument->GetTitle();
    const QList<CBytaraView*>& views = m_pDocument->GetViews();
    if (views.size() > 1 && m_pView) {
        const qsizetype index = views.indexOf(m_pView.data());
        // A view that is not in the list gives -1 and stays unnumbered; index 0 shows as ":1".
        if (index >= 0) title += QStringLiteral(":%1").arg(index + 1);
    }
    setWindowTitle(title);
}

void CChildFrame::CloseWithoutAsking() {
    // Must be set before close(), which leads to closeEvent, where the flag is read.
    m_bAsked = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // The tests run left to right, so SaveModified is reached only for a modified document's
    // single remaining view.
    if (!m_bAsked && m_pDocument && m_pDocument->IsModified() &&
        m_pDocument->GetViews().size() == 1 && !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace corvane
