/*
 * Computes the checksums of the selection or the whole document in a background job and shows them
 * in a dialog. OnChecksums fixes the range and its description, then gives the job a result block
 * that m_pending holds as well. The job fills the block, and Finished takes it back and opens the
 * dialog, unless the job was cancelled or the walk stopped early.
 */
#include "corvane/commands/checksum_commands.h"

#include <QWidget>

#include "corvane/commands/checksum_hashers.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/dialogs/checksum_dlg.h"
#include "corvane/dialogs/edit_answers.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/job_progress.h"
#include "ui/desktop.h"

namespace corvane {

// Shared by the job and m_pending, so it lives as long as either holds it. done turns true only
// after the last value is stored.
struct CChecksumCommands::Results {
    std::vector<std::string> values;  // in the order of kChecksums
    bool done = false;
};

CChecksumCommands::CChecksumCommands(CCommandBoard& board)
    : CDocumentJobCommand(board, ID_TOOLS_CHECKSUMS, [this] { OnChecksums(); }) {
    ShowProgressOf(Job(), QStringLiteral("Computing the checksums..."), board.Owner());
}

void CChecksumCommands::OnChecksums() {
    CCommandView* view = ViewToStart();
    if (!view) return;
    CBytaraDoc* doc = view->GetDocument();
    const Selection& selection = view->GetSelection();
    std::int64_t offset = 0;
    std::int64_t length = doc->GetSize();
    if (!selection.IsEmpty()) {
        offset = selection.Low();
        length = selection.Length();
        // The offset appears in decimal and in base 16: 255 reads "255 (0xff)".
        m_what = QStringLiteral("The %1 bytes selected from offset %2 (0x%3):")
                     .arg(length)
                     .arg(offset)
                     .arg(offset, 0, 16);
    } else {
        m_what = QStringLiteral("The whole document, %1 bytes:").arg(length);
    }
    auto results = std::make_shared<Results>();
    m_pending = results;
    const bool started = Job().Start({doc}, [results, offset, length](CDocumentJob::Context& c) {
        // owned keeps the hashers alive during the walk; the plain pointers beside it are what
        // FeedHashers takes, in the same order.
        std::vector<std::unique_ptr<CHasher>> owned;
        std::vector<CHasher*> hashers;
        for (const ChecksumInfo& info : kChecksums) {
            owned.push_back(MakeHasher(info.kind));
            hashers.push_back(owned.back().get());
        }
        const WalkEnd end = FeedHashers(
            c.Bytes(0), offset, length, hashers,
            [&c](std::int64_t done, std::int64_t total) { return c.Progress(done, total); });
        // Leaves values empty and done false, which Finished reports as unreadable unless the job
        // was cancelled.
        if (end != WalkEnd::Done) return;
        for (CHasher* hasher : hashers) results->values.push_back(ResultHex(hasher->Result()));
        results->done = true;
    });
    // Without a job nothing will fill the block, so it is dropped at once.
    if (!started) m_pending.reset();
    UpdateStates();
}

void CChecksumCommands::Finished(bool cancelled) {
    const std::shared_ptr<Results> results = std::move(m_pending);
    if (!results || cancelled) return;
    QWidget* owner = Board().ActiveView() ? Board().ActiveView()->Widget() : Board().Owner();
    if (!results->done) {
        ShowUnreadable(owner, QStringLiteral("Checksums"));
        return;
    }
    CChecksumDlg::Results shown;
    // done being true means one value for each entry of kChecksums, so i is valid in both.
    for (std::size_t i = 0; i < kChecksums.size(); ++i)
        shown.emplace_back(QString::fromLatin1(kChecksums[i].name.data(),
                                               static_cast<qsizetype>(kChecksums[i].name.size())),
                           QString::fromStdString(results->values[i]));
    CChecksumDlg dlg(m_what, shown, owner);
    desktop().RunModal(dlg);
}

}  // namespace corvane
