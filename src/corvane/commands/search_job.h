#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "core/hit_scan.h"
#include "core/search.h"
#include "corvane/document/document_job.h"

class QWidget;

namespace corvane {

class CBytaraDoc;

// The scanning of the search commands, on a thread of its own over the
// document's pieces (CDocumentJob): the document's edits are held while it
// runs, its progress and a Cancel show after CDocumentJob::kShowAfterMs,
// and every other window goes on meanwhile. A scan that ends sooner ends
// before the command returns, as if the command had scanned by itself.
//
// A scan goes in legs (ScanLeg): the wrap question is asked between them,
// on the program's thread, owned by the window the command came from.
class CSearchJob : public QObject {
    Q_OBJECT
  public:
    enum class Outcome {
        kFound,
        kNotFound,
        kCancelled,  // the wrap declined, or the person cancelled the scan
        kReadError,  // a mapped file could not be read (another program shortened it)
        kNoMemory,   // no room for the copy of the document's pieces
    };
    using Then = std::function<void(Outcome)>;
    using ThenCounted = std::function<void(Outcome, const CountedHits&)>;

    explicit CSearchJob(QWidget* progressOwner, QObject* parent = nullptr);
    // A scan still running is cancelled and waited for; its caller hears
    // nothing more.
    ~CSearchJob() override;

    bool IsRunning() const { return m_job.IsRunning() || m_legs != nullptr; }

    // Scans doc for the request from where state stands (state is the
    // caller's and must outlive the scan; it is read and written only on
    // the program's thread, at the start and at each leg's end), then calls
    // then. A person's Cancel sets searchCancelled. Nothing starts while a
    // scan runs.
    bool Scan(CBytaraDoc& doc, const SearchRequest& request, CSearchState& state,
              WrapQuestion askWrap, Then then);
    // Replace All's counting pass over the whole of doc (kFound with the
    // hits, whether there are any or not).
    bool CountHits(CBytaraDoc& doc, const SearchRequest& request, ThenCounted then);

  signals:
    // A scan or a count has ended, whatever its outcome.
    void ended();

  private:
    struct Legs;

    void StartLeg();
    void LegEnded(bool cancelled);
    void End(Outcome outcome);

    // Before the job, which waits for its worker as it goes: the worker
    // writes into the legs to the end.
    std::unique_ptr<Legs> m_legs;
    QPointer<CBytaraDoc> m_doc;
    CDocumentJob m_job;
};

}  // namespace corvane
