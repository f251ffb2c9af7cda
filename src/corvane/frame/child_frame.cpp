#include "corvane/frame/child_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "corvane/commands/command_table.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"
#include "ui/program_info.h"

namespace corvane {

CChildFrame::CChildFrame(CBytaraView* view, QWidget* parent)
    : QMdiSubWindow(parent), m_pView(view), m_pDocument(view->GetDocument()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(ProgramIcon(Program::Corvane));
    setWidget(view);
    UpdateTitle();
    // The window's own menu carries keys of the desktop's choosing (Close:
    // Ctrl+W, Ctrl+F4 on most); the frame's key table has its own for the
    // same work on every desktop, and a key that both claim would do nothing.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            keys.removeIf([](const QKeySequence& key) { return FindAccelerator(key) != nullptr; });
            action->setShortcuts(keys);
        }
    }
}

void CChildFrame::UpdateTitle() {
    if (!m_pDocument) return;
    QString title = m_pDocument->GetTitle();
    if (m_number > 0) title += QStringLiteral(":%1").arg(m_number);
    setWindowTitle(title);
}

void CChildFrame::SetNumber(int number) {
    m_number = number;
    UpdateTitle();
}

void CChildFrame::CloseWithoutAsking() {
    m_bAsked = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!m_bAsked && m_pDocument && m_pDocument->IsModified() && m_number == 0 &&
        !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace corvane
