/*
 * Runs work on a thread over copies of the documents' pieces. Start takes the copies, holds the
 * edits and launches the thread, whose last act is to queue Finish on the job's own thread; Finish
 * joins it, releases the edits and signals the end. When a document is still being read,
 * WaitForReading parks the work instead, and OnReadingEnded hands it back to Start. Progress and
 * cancelling cross between the threads through atomics alone.
 */
#include "corvane/document/document_job.h"

#include <QWidget>
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "core/piece_table.h"
#include "core/piece_tree.h"
#include "corvane/document/bytara_doc.h"

namespace corvane {

// One document's pieces as they stood at the start, with their sources.
struct CDocumentJob::Snapshot {
    // Filled in this order: the tree is built from the clip's pieces, and the spans from the tree.
    CPieceTable::Clip clip;
    std::optional<CPieceTree> tree;
    ByteSpans spans;
};

namespace {

constexpr int kProgressEveryMs = 100;

CDocumentJob::Gate& TestGate() {
    static CDocumentJob::Gate gate;
    return gate;
}

}  // namespace

// Read on the worker without a lock: the snapshots are complete before the thread starts and are
// cleared only after it is joined.
const ByteSpans& CDocumentJob::Context::Bytes(std::size_t i) const {
    return m_job.m_snapshots.at(i)->spans;
}

std::size_t CDocumentJob::Context::Count() const { return m_job.m_snapshots.size(); }

bool CDocumentJob::Context::Progress(std::int64_t done, std::int64_t total) {
    // The two values are not stored as a pair, so a reader may briefly mix old and new; they feed
    // nothing but the percentage.
    m_job.m_total.store(total, std::memory_order_relaxed);
    m_job.m_done.store(done, std::memory_order_relaxed);
    return !Cancelled();
}

bool CDocumentJob::Context::Cancelled() const {
    return m_job.m_cancel.load(std::memory_order_relaxed);
}

CDocumentJob::CDocumentJob(QObject* parent) : QObject(parent) {
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kShowAfterMs);
    connect(&m_showTimer, &QTimer::timeout, this, [this] {
        emit progressShown();
        emit progressed(Percent());
        m_progressTimer.start();
    });
    m_progressTimer.setInterval(kProgressEveryMs);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { emit progressed(Percent()); });
}

CDocumentJob::~CDocumentJob() {
    // The worker uses this object's members, so it must be joined before they go; destroying a
    // joinable std::thread would also end the program. No finished signal comes from here.
    m_cancel = true;
    if (m_thread.joinable()) m_thread.join();
    ReleaseEdits();
}

bool CDocumentJob::Start(const QList<CBytaraDoc*>& documents, Work work) {
    if (IsRunning()) return false;
    // The work is moved from only when this returns true, so it is still intact for the thread
    // below.
    if (WaitForReading(documents, work)) return true;
    m_snapshots.clear();
    for (CBytaraDoc* doc : documents) {
        auto snapshot = std::make_unique<Snapshot>();
        const CPieceTable& table = doc->Edits().Table();
        std::optional<CPieceTable::Clip> clip = table.CopyPieces(0, table.GetSize());
        if (!clip) return false;
        snapshot->clip = std::move(*clip);
        snapshot->tree = CPieceTree::FromPieces(snapshot->clip.pieces);
        if (!snapshot->tree) return false;
        snapshot->spans = ByteSpans(*snapshot->tree);
        m_snapshots.push_back(std::move(snapshot));
    }
    // Edits are held only once every document has been copied, so a failed copy returns with none
    // held.
    for (CBytaraDoc* doc : documents) {
        doc->HoldEdits();
        m_held.append(doc);
        // Its mapped file is about to change under the work: it stops now.
        m_stops.append(connect(doc, &CBytaraDoc::fileChanging, this, &CDocumentJob::Cancel));
    }
    m_cancel = false;
    m_done = 0;
    m_total = 0;
    m_workEnded = false;
    // If FinishWithin ends run 1 and run 2 starts before the queued call of run 1 arrives, the
    // numbers differ and that call does nothing.
    const std::uint64_t run = ++m_run;
    m_showTimer.start();
    m_thread = std::thread([this, run, work = std::move(work), gate = TestGate()] {
        Context context(*this);
        if (gate) gate(context);
        work(context);
        {
            // Setting the flag under the mutex keeps FinishWithin from missing the wake-up between
            // its test and its sleep.
            const std::lock_guard<std::mutex> lock(m_endMutex);
            m_workEnded = true;
        }
        m_ended.notify_all();
        // Dropped unheard when the job is gone by then.
        QMetaObject::invokeMethod(
            this, [this, run] { Finish(run); }, Qt::QueuedConnection);
    });
    return true;
}

bool CDocumentJob::FinishWithin(int ms) {
    // Work that waits for its documents has not begun.
    if (!m_thread.joinable()) return false;
    {
        std::unique_lock<std::mutex> lock(m_endMutex);
        if (!m_ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_workEnded; }))
            return false;
    }
    Finish(m_run);
    return true;
}

bool CDocumentJob::WaitForReading(const QList<CBytaraDoc*>& documents, Work& work) {
    if (std::none_of(documents.begin(), documents.end(),
                     [](const CBytaraDoc* doc) { return doc->IsBeingRead(); }))
        return false;
    m_cancel = false;
    m_done = 0;
    m_total = 0;
    m_waiting = true;
    m_waitingWork = std::move(work);
    for (CBytaraDoc* doc : documents) {
        doc->HoldEdits();
        m_held.append(doc);
        connect(doc, &CBytaraDoc::readEnded, this, &CDocumentJob::OnReadingEnded);
        connect(doc, &QObject::destroyed, this, [this] { OnReadingEnded(false); });
    }
    // Its Cancel shows meanwhile, too.
    m_showTimer.start();
    return true;
}

void CDocumentJob::OnReadingEnded(bool whole) {
    if (!m_waiting) return;
    QList<CBytaraDoc*> documents;
    bool gone = !whole || m_cancel;
    for (const QPointer<CBytaraDoc>& doc : m_held) {
        if (!doc) {
            gone = true;
        } else if (doc->IsBeingRead()) {
            // With one document whole and another still being read, the work goes on waiting; once
            // one is gone, the others no longer delay the end.
            if (!gone) return;  // the others wait for it
        } else {
            documents << doc;
        }
    }
    // Cleared before Start is called again, since IsRunning counts waiting work and Start would
    // refuse.
    m_waiting = false;
    for (const QPointer<CBytaraDoc>& doc : m_held)
        if (doc) disconnect(doc, nullptr, this, nullptr);
    // Start takes its own holds, so those of the wait are given back first.
    ReleaseEdits();
    // A progress already shown goes on as it is, not a second time.
    const bool shown = m_progressTimer.isActive();
    if (!gone && Start(documents, std::exchange(m_waitingWork, {}))) {
        if (shown) m_showTimer.stop();
        return;
    }
    m_waitingWork = {};
    m_cancel = true;
    m_showTimer.stop();
    m_progressTimer.stop();
    // Told from the event loop, as the end of work that ran is.
    QMetaObject::invokeMethod(
        this, [this] { emit finished(true); }, Qt::QueuedConnection);
}

void CDocumentJob::Cancel() {
    // Running work notices this only at its next call of Progress or Cancelled.
    m_cancel = true;
    // Work still held back ends without having begun.
    OnReadingEnded(false);
}

void CDocumentJob::SetGateForTesting(Gate gate) { TestGate() = std::move(gate); }

int CDocumentJob::Percent() const {
    const std::int64_t total = m_total.load(std::memory_order_relaxed);
    const std::int64_t done = m_done.load(std::memory_order_relaxed);
    // 3 of 8 gives 300 / 8 = 37; before the first report the total is 0 and so is the percentage.
    return total <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(100, done * 100 / total));
}

void CDocumentJob::Finish(std::uint64_t run) {
    // Finished already (FinishWithin), or a later run has begun since.
    if (run != m_run || !m_thread.joinable()) return;
    m_thread.join();
    m_showTimer.stop();
    m_progressTimer.stop();
    m_snapshots.clear();
    ReleaseEdits();
    emit progressEnded();
    // The thread is joined by now, so a slot may call Start again. A Cancel that came after the
    // work's last look at the flag still reports true.
    emit finished(m_cancel.load());
}

// Each entry of m_held stands for one HoldEdits call; emptying the list makes a second call
// harmless.
void CDocumentJob::ReleaseEdits() {
    for (const QMetaObject::Connection& stop : m_stops) disconnect(stop);
    m_stops.clear();
    for (const QPointer<CBytaraDoc>& doc : m_held)
        if (doc) doc->ReleaseEdits();
    m_held.clear();
}

}  // namespace corvane
