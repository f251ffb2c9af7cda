// The reading of a large file behind its first rows: the file is mapped, so
// that its windows can show any of its rows at once (each paint reads the
// few bytes it shows through the file), and read whole into memory on a
// thread of its own meanwhile. Until then its edits are held; the bytes read
// then take the place of the mapping, which shows the same bytes.

#include <QFileInfo>
#include <memory>
#include <optional>
#include <utility>

#include "core/file_io.h"
#include "core/piece_table.h"
#include "core/posix_file.h"
#include "core/save_pieces.h"
#include "core/string_table.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/document_job.h"
#include "corvane/document/file_progress_dlg.h"
#include "ui/native_path.h"

namespace corvane {

bool CBytaraDoc::ReadsBehindRows(const QString& path) {
    // A smaller file is read in a moment; one that claims no size (below
    // /proc) is read to its end, and a device refused, as they always were.
    const std::int64_t claimed = ClaimedSize(NativeFromPath(path));
    return claimed >= kProgressFromBytes && claimed <= CPieceTable::kInMemoryMaxSize &&
           QFileInfo(path).isFile();
}

bool CBytaraDoc::BeginReadBehindRows(const QString& path) {
    const std::string native = NativeFromPath(path);
    const std::int64_t began = FileClockNow();
    FileStamp stamp;
    std::optional<CPieceTable> table = MapReported(native, stamp, CPieceTable::kInMemoryMaxSize);
    if (!table) return false;
    // The file whose rows are shown meanwhile, read whole through the same
    // descriptor; the job's own copy of the pieces keeps it open while the
    // work runs. (A file grown past what memory may hold since its size was
    // asked for is refused by the reading.)
    const auto* mapped = static_cast<const CMappedSource*>(table->FileSource());
    ResetBytes(std::move(*table));
    m_fileStamp = stamp;
    m_origin.reset();

    auto* reading = new CDocumentJob(this);
    connect(reading, &CDocumentJob::progressShown, this, &CBytaraDoc::readProgressShown);
    connect(reading, &CDocumentJob::progressed, this, &CBytaraDoc::readProgressed);
    auto read = std::make_shared<LoadResult>();
    connect(reading, &CDocumentJob::finished, this,
            [this, read](bool cancelled) { OnReadFinished(cancelled, std::move(*read)); });
    const bool started =
        reading->Start({this}, [read, mapped, native, began](CDocumentJob::Context& context) {
            *read = LoadMappedFile(
                mapped->File(), native,
                [&context](std::int64_t done, std::int64_t total) {
                    return context.Progress(done, total);
                },
                began);
        });
    if (!started) {
        // No memory for the job's own copy of the pieces.
        delete reading;
        ShowMessageById(nullptr, IDS_PROGRAM_CAPTION, IDS_NO_MEMORY);
        return false;
    }
    m_reading = reading;
    return true;
}

void CBytaraDoc::CancelRead() {
    if (m_reading) m_reading->Cancel();
}

void CBytaraDoc::OnReadFinished(bool cancelled, LoadResult read) {
    // The job is inside its own signal.
    std::exchange(m_reading, nullptr)->deleteLater();
    if (cancelled || read.error == LoadError::kCancelled) {
        emit readEnded(false);
        return;
    }
    CPieceTable whole;
    if (read.ok && !whole.Reset(std::move(read.block))) {
        read.ok = false;
        read.error = LoadError::kNoMemory;
    }
    if (!read.ok) {
        ReportLoadFailure(read);
        emit readEnded(false);
        return;
    }
    const auto shownSize = GetSize();
    // Whoever reads the mapped spans just now (a question asked in the
    // middle of a scan) goes on reading them.
    m_readFrom = m_edits.ReplaceTable(std::move(whole));
    m_fileStamp = read.stamp;
    m_origin = FileOrigin{m_path, read.stamp, read.readBeganNs};
    if (GetSize() != shownSize) {
        // Another program changed the file's length meanwhile: what was
        // read is the document.
        m_marks.ClearAll();
        emit bytesChanged(0, shownSize, GetSize());
    }
    // The same bytes, unless another program wrote to the file meanwhile.
    UpdateAllViews(HINT_REPAINT);
    emit readEnded(true);
}

}  // namespace corvane
