/*
 * Computes a byte picture of the active document in a background job and shows it in one window
 * that is reused while it stays open. OnPicture notes the size, selection and title and starts the
 * job; Finished takes the results and fills the window, building it first when there is none. The
 * two share a Pending record that the worker fills. A click in the picture comes back through
 * GoTo.
 */
#include "corvane/commands/picture_commands.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/job_progress.h"
#include "corvane/panels/byte_picture_view.h"

namespace corvane {

struct CPictureCommands::Pending {
    std::optional<BytePicture> whole;
    std::optional<BytePicture> selection;
    bool ofSelection = false;
    QString title;
};

CPictureCommands::CPictureCommands(CCommandBoard& board)
    : CDocumentJobCommand(board, ID_TOOLS_PICTURE, [this] { OnPicture(); }) {
    ShowProgressOf(Job(), QStringLiteral("Drawing the picture of the file..."), board.Owner());
}

void CPictureCommands::OnPicture() {
    CCommandView* view = ViewToStart();
    if (!view) return;
    CBytaraDoc* doc = view->GetDocument();
    auto pending = std::make_shared<Pending>();
    const Selection& selection = view->GetSelection();
    const std::int64_t size = doc->GetSize();
    // Copied now, because the worker must not look at the view's selection, which may change while
    // it runs.
    const std::int64_t from = selection.Low(), length = selection.Length();
    pending->ofSelection = !selection.IsEmpty();
    pending->title = doc->GetTitle();
    // Set before the start, so that Finished finds the record however soon the job ends.
    m_pending = pending;
    const bool started =
        Job().Start({doc}, [pending, size, from, length](CDocumentJob::Context& c) {
            // The selection's bytes are counted twice: the whole file's walk
            // comes first, the selection's after it, told as one progress.
            const std::int64_t total = size + (pending->ofSelection ? length : 0);
            pending->whole = ComputeBytePicture(
                c.Bytes(0), 0, size, kBlocks,
                [&c, total](std::int64_t done, std::int64_t) { return c.Progress(done, total); });
            if (!pending->whole || !pending->ofSelection) return;
            // One block is enough, since only the histogram of this second result is used.
            pending->selection = ComputeBytePicture(
                c.Bytes(0), from, length, 1, [&c, size, total](std::int64_t done, std::int64_t) {
                    // Goes on where the first walk ended: with 1000 bytes and 200 selected, it
                    // runs from 1000 to 1200.
                    return c.Progress(size + done, total);
                });
        });
    if (!started) m_pending.reset();
    UpdateStates();
}

void CPictureCommands::Finished(bool cancelled) {
    // Taken out of the member, so the record is used once and freed on return. A cancelled or
    // incomplete result leaves an open window as it was.
    const std::shared_ptr<Pending> pending = std::move(m_pending);
    if (!pending || cancelled || !pending->whole) return;
    if (pending->ofSelection && !pending->selection) return;
    if (!m_window) {
        m_window = new QDialog(Board().Owner());
        m_window->setObjectName(QStringLiteral("bytePicture"));
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(m_window);
        m_label = new QLabel(m_window);
        layout->addWidget(m_label);
        m_view = new CBytePictureView(m_window);
        layout->addWidget(m_view, 1);
        connect(m_view, &CBytePictureView::offsetClicked, this, &CPictureCommands::GoTo);
        // Closing deletes the window. Its QPointer clears itself, but the plain view pointer must
        // be cleared by hand.
        connect(m_window, &QObject::destroyed, this, [this] { m_view = nullptr; });
    }
    m_window->setWindowTitle(QStringLiteral("Picture of %1").arg(pending->title));
    m_label->setText(pending->ofSelection
                         ? QStringLiteral("Entropy of the file; histogram of the selection")
                         : QStringLiteral("Entropy and histogram of the file"));
    // Copied before the whole picture is moved into the view below.
    const ByteCounts histogram =
        pending->ofSelection ? pending->selection->histogram : pending->whole->histogram;
    m_view->SetPicture(std::move(pending->whole), histogram);
    m_window->show();
    m_window->raise();
}

void CPictureCommands::GoTo(std::int64_t offset) {
    CCommandView* view = Board().ActiveView();
    // The active document may be shorter than the one pictured: offset 300 is ignored in one of
    // 200 bytes.
    if (!view || offset < 0 || offset >= view->DocSize()) return;
    view->GoToOffset(offset);
}

}  // namespace corvane
