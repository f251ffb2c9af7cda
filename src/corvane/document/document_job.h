#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/byte_spans.h"

namespace corvane {

class CBytaraDoc;

// Work over the bytes of one or more documents on a thread of its own, so
// that painting and typing in every other document go on meanwhile.
//
// While it runs, the documents' edits are held (each refuses them with a
// message, CBytaraDoc::HoldEdits); another program's change of a document's
// mapped file cancels it (CBytaraDoc::fileChanging). The work reads its own copy of each
// document's pieces, which keeps their sources alive even when a document is
// closed meanwhile; it must touch no widget and no document. When it has
// ended, or has been cancelled, `finished` comes on the program's thread,
// with the edits released: what the work stored may be read from then on.
//
// About kShowAfterMs after the start, while the work still runs,
// `progressShown` says that it is time to show its progress and a Cancel
// (where is the caller's choice; CJobProgressDlg is a ready one), and
// `progressed` tells the percentage done from then on.
//
// Work over a document whose file is still being read (a large file just
// opened) waits, with the edits held, until it is whole, and then begins
// over the bytes read; should that reading be cancelled or fail, or the
// document close, the work ends cancelled without having begun.
class CDocumentJob : public QObject {
    Q_OBJECT
  public:
    static constexpr int kShowAfterMs = 300;

    // What the work is given on its thread.
    class Context {
      public:
        // The bytes of the i-th document as they stood at the start.
        const ByteSpans& Bytes(std::size_t i) const;
        std::size_t Count() const;
        // Tells how far the work is; false once Cancel was asked for, and
        // the work should then end soon.
        bool Progress(std::int64_t done, std::int64_t total);
        bool Cancelled() const;

      private:
        friend class CDocumentJob;
        explicit Context(CDocumentJob& job) : m_job(job) {}
        CDocumentJob& m_job;
    };
    using Work = std::function<void(Context&)>;

    explicit CDocumentJob(QObject* parent = nullptr);
    // Cancels work still running and waits for it to end.
    ~CDocumentJob() override;

    // Starts work over the documents' bytes, or has it wait until they
    // have been read whole; false (nothing started) while another work of
    // this job runs or waits.
    bool Start(const QList<CBytaraDoc*>& documents, Work work);
    // Waits up to ms for the work to end. When it has, `finished` has come
    // before this returns, and true comes back: a command whose work is
    // short goes on at once, as though it had done the work itself, and
    // shows nothing (the progress is due only after kShowAfterMs). False at
    // once for work that waits for its documents to be read whole.
    bool FinishWithin(int ms);
    // Asks the work to end; `finished` follows with cancelled true.
    void Cancel();
    bool IsRunning() const { return m_thread.joinable() || m_waiting; }
    // The percentage of the work done, as last told.
    int Percent() const;

    // For tests: runs on the worker before every work of every job from
    // now on (none: nothing), to hold the work back until the test lets it
    // go, or is cancelled.
    using Gate = std::function<void(Context&)>;
    static void SetGateForTesting(Gate gate);

  signals:
    void progressShown();
    void progressed(int percent);
    // The work has ended: its progress goes, before `finished` comes (which
    // may ask a question or show the results).
    void progressEnded();
    void finished(bool cancelled);

  private:
    struct Snapshot;

    // When a document is still being read: holds the work back until every
    // one is whole (true), else false at once.
    bool WaitForReading(const QList<CBytaraDoc*>& documents, Work& work);
    // A document's reading ended: the held work begins once none is being
    // read, or ends cancelled when one went without being read whole.
    void OnReadingEnded(bool whole);
    // The end of the work of run number run, on the program's thread; once
    // only.
    void Finish(std::uint64_t run);
    void ReleaseEdits();

    std::vector<std::unique_ptr<Snapshot>> m_snapshots;
    QList<QPointer<CBytaraDoc>> m_held;
    QList<QMetaObject::Connection> m_stops;
    std::thread m_thread;
    std::uint64_t m_run = 0;  // counts the starts
    std::mutex m_endMutex;
    std::condition_variable m_ended;
    bool m_workEnded = false;  // under m_endMutex
    // Work held back until its documents are whole (see WaitForReading).
    bool m_waiting = false;
    Work m_waitingWork;
    std::atomic<bool> m_cancel{false};
    std::atomic<std::int64_t> m_done{0};
    std::atomic<std::int64_t> m_total{0};
    QTimer m_showTimer;
    QTimer m_progressTimer;
};

}  // namespace corvane
