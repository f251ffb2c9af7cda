/*
 * Runs a search or a count of hits over a document as one or more legs, each a job on a worker
 * thread. Scan and CountHits fill a Legs record and call StartLeg; LegEnded reads what the worker
 * left there and either starts another leg after a wrap or calls End, which gives the outcome to
 * the caller's callback. One record serves the whole run, and a second request is refused while
 * one is running.
 */
#include "corvane/commands/search_job.h"

#include <QWidget>
#include <algorithm>

#include "core/scan_steps.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/job_progress.h"

namespace corvane {

// A scan or a count under way: what it was asked, and what its legs found.
struct CSearchJob::Legs {
    SearchRequest request;
    // Stays null for a count. The caller's state must outlive the scan, since LegEnded writes to
    // it.
    CSearchState* state = nullptr;  // the caller's
    WrapQuestion askWrap;
    Then then;
    bool counting = false;  // Replace All's counting pass instead of a scan
    ThenCounted thenCounted;
    std::int64_t passedBefore = 0;  // offsets passed by the legs before this one
    // Written by the worker, read once it has ended.
    CSearchState legState;
    LegEnd end = LegEnd::kNotFound;
    // Overwritten by each report with the distance covered in the current leg alone.
    std::int64_t passed = 0;
    CountEnd countEnd = CountEnd::kDone;
    CountedHits hits;
};

CSearchJob::CSearchJob(QWidget* progressOwner, QObject* parent) : QObject(parent) {
    connect(&m_job, &CDocumentJob::finished, this, &CSearchJob::LegEnded);
    ShowProgressOf(m_job, QStringLiteral("Searching the document..."), progressOwner);
}

CSearchJob::~CSearchJob() = default;

bool CSearchJob::Scan(CBytaraDoc& doc, const SearchRequest& request, CSearchState& state,
                      WrapQuestion askWrap, Then then) {
    // Refused before the record is replaced, because the running worker still writes to the old
    // one. The callback is not called then.
    if (IsRunning()) return false;
    m_doc = &doc;
    m_legs = std::make_unique<Legs>();
    m_legs->request = request;
    m_legs->state = &state;
    m_legs->askWrap = std::move(askWrap);
    m_legs->then = std::move(then);
    StartLeg();
    return true;
}

bool CSearchJob::CountHits(CBytaraDoc& doc, const SearchRequest& request, ThenCounted then) {
    if (IsRunning()) return false;
    m_doc = &doc;
    m_legs = std::make_unique<Legs>();
    m_legs->request = request;
    m_legs->counting = true;
    m_legs->thenCounted = std::move(then);
    StartLeg();
    return true;
}

void CSearchJob::StartLeg() {
    Legs* legs = m_legs.get();
    // The worker changes this copy, so the caller's state stays untouched until LegEnded copies
    // the result back.
    if (legs->state) legs->legState = *legs->state;
    // The worker holds a plain pointer to the record, which therefore has to stay in m_legs until
    // the leg has ended.
    const bool started = m_doc && m_job.Start({m_doc.data()}, [legs](CDocumentJob::Context& c) {
        const ByteSpans& bytes = c.Bytes(0);
        // At least 1, so an empty document does not give a total of zero.
        const std::int64_t total = std::max<std::int64_t>(1, bytes.Size());
        ScanSteps steps;
        steps.dropBehind = ScanShouldDropPages(bytes);
        steps.report = [&c, legs, total](std::int64_t passed) {
            legs->passed = passed;
            // Continues from the earlier legs: in 1000 bytes, with 400 passed before the wrap and
            // 250 since, it reports 650. The cap keeps the sum within the total.
            return c.Progress(std::min(total, legs->passedBefore + passed), total);
        };
        if (legs->counting) {
            const std::string& pattern = legs->request.pattern;
            const CByteFinder finder(
                {reinterpret_cast<const std::uint8_t*>(pattern.data()), pattern.size()},
                legs->request.ignoreCase);
            legs->countEnd = CountHitsInSteps(finder, bytes, steps, legs->hits);
        } else {
            legs->end = ScanLeg(bytes, legs->request, legs->legState, steps);
        }
    });
    if (!started) {
        End(Outcome::kNoMemory);
        return;
    }
    m_job.FinishWithin(CDocumentJob::kShowAfterMs);
}

void CSearchJob::LegEnded(bool cancelled) {
    Legs* legs = m_legs.get();
    if (!legs) return;
    // A Cancel that came as the work ended still ends the command with
    // nothing found (nothing changed, no caret moved).
    if (cancelled) {
        legs->end = LegEnd::kStopped;
        legs->countEnd = CountEnd::kStopped;
    }
    // A finished count is reported as kFound even with no hits; the number is in the hits passed
    // along.
    if (legs->counting) {
        End(legs->countEnd == CountEnd::kDone      ? Outcome::kFound
            : legs->countEnd == CountEnd::kStopped ? Outcome::kCancelled
                                                   : Outcome::kReadError);
        return;
    }
    CSearchState& state = *legs->state;
    // Copied back before the outcome is told, as the callback reads the hit's position from the
    // caller's state.
    state = legs->legState;
    switch (legs->end) {
        case LegEnd::kFound:
            End(Outcome::kFound);
            return;
        case LegEnd::kNotFound:
            End(Outcome::kNotFound);
            return;
        case LegEnd::kReadError:
            End(Outcome::kReadError);
            return;
        case LegEnd::kStopped:
            break;
        case LegEnd::kWrapDue: {
            const SearchRequest& request = legs->request;
            // The question is put only if the request wants it; otherwise the scan wraps at once.
            // A downward scan goes on from the start, an upward one from the end.
            if (m_doc && (!request.askBeforeWrap ||
                          legs->askWrap(request.down ? WrapTo::kStart : WrapTo::kEnd))) {
                WrapScan(state, request.down);
                // Added before the next leg starts, whose own count begins afresh.
                legs->passedBefore += legs->passed;
                StartLeg();
                return;
            }
            break;
        }
    }
    // Declined or cancelled: nothing found, nothing to say.
    state.searchDone = false;
    state.searchCancelled = true;
    End(Outcome::kCancelled);
}

void CSearchJob::End(Outcome outcome) {
    // Kept while the caller goes on, which may start the next scan.
    const std::unique_ptr<Legs> legs = std::move(m_legs);
    // The hits are passed from the record, which is freed when End returns, so a callback that
    // needs them later must copy them.
    if (legs->counting)
        legs->thenCounted(outcome, legs->hits);
    else
        legs->then(outcome);
    // Sent after the callback, so listeners see the state it left, including a scan it may have
    // started.
    emit ended();
}

}  // namespace corvane
