/*
 * Searches the active document for a pattern as a background job and keeps the hits as a list, as
 * marks and as stops to step through. Find checks the pattern and the range, clears the previous
 * search and starts the job, which fills a result shared through m_pending; Finished moves it into
 * m_hits, which the panel reads by pointer. The signals connected in Watch tell when the hits no
 * longer fit the document, and stepping is then off until the next Find.
 */
#include "corvane/commands/find_all_commands.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <algorithm>
#include <utility>

#include "core/byte_marks.h"
#include "core/find_pattern.h"
#include "core/regex_scan.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/doc_marks.h"
#include "corvane/panels/find_all_panel.h"
#include "ui/count_text.h"
#include "ui/desktop.h"

namespace corvane {

CFindAllCommands::CFindAllCommands(CCommandBoard& board)
    : CDocumentJobCommand(board, ID_EDIT_FIND_ALL, [this] { OnFindAll(); }) {
    m_dock = new QDockWidget(tr("Find All"), board.Owner());
    m_dock->setObjectName(QStringLiteral("findAll"));
    m_panel = new CFindAllPanel(m_dock);
    m_dock->setWidget(m_panel);
    if (auto* frame = qobject_cast<QMainWindow*>(board.Owner()))
        frame->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    m_dock->hide();

    board.Take(ID_EDIT_NEXT_HIT, [this] { OnNextHit(); });
    board.Take(ID_EDIT_PREVIOUS_HIT, [this] { OnPreviousHit(); });
    connect(m_panel, &CFindAllPanel::findAsked, this, &CFindAllCommands::Find);
    // Cancel only stops the job; the hits found until then are still listed by Finished.
    connect(m_panel, &CFindAllPanel::cancelAsked, &Job(), &CDocumentJob::Cancel);
    connect(m_panel, &CFindAllPanel::hitChosen, this, &CFindAllCommands::StepTo);
    connect(&Job(), &CDocumentJob::progressShown, m_panel, &CFindAllPanel::ShowProgress);
    connect(&Job(), &CDocumentJob::progressed, m_panel, &CFindAllPanel::SetProgress);
    // Closing the dock is done with the search: its list and marks go.
    connect(m_dock->toggleViewAction(), &QAction::toggled, this, [this](bool shown) {
        // (Also heard while the frame closes and takes the dock with it.)
        if (shown || !m_panel) return;
        // Works whether the job ends within Cancel or later: hits listed at once are removed by
        // Clear, and a later Finished finds m_doc empty and lists nothing.
        Job().Cancel();
        Clear();
        m_panel->SetSummary(QString());
        UpdateStates();
    });
    // The list shows its offsets in the active window's base.
    connect(&board, &CCommandBoard::contextChanged, this, &CFindAllCommands::FollowOffsetBase);
    connect(&board, &CCommandBoard::modesChanged, this, &CFindAllCommands::FollowOffsetBase);
    UpdateStates();
}

CFindAllCommands::~CFindAllCommands() {
    // The watches go before the marks, so that clearing the marks cannot come back through
    // marksChanged into GoOutOfDate.
    for (const QMetaObject::Connection& watch : m_watches) disconnect(watch);
    if (m_doc) m_doc->Marks().Clear(MarkRole::FindHits);
    // The list must not read the hits once they are gone.
    if (m_panel) m_panel->ShowHits(nullptr, {});
}

QDockWidget* CFindAllCommands::Dock() const { return m_dock; }

CFindAllPanel* CFindAllCommands::Panel() const { return m_panel; }

void CFindAllCommands::UpdateStates() {
    CDocumentJobCommand::UpdateStates();
    // Stepping needs a finished, current list with at least one hit. Whether the active window
    // shows the searched document is left to StepTo, which beeps if not.
    const bool steps = m_doc && !m_hits.empty() && !m_outOfDate && !Job().IsRunning();
    Board().SetEnabled(ID_EDIT_NEXT_HIT, steps);
    Board().SetEnabled(ID_EDIT_PREVIOUS_HIT, steps);
}

void CFindAllCommands::OnFindAll() {
    m_dock->show();
    m_dock->raise();
    m_panel->FocusPattern();
}

void CFindAllCommands::Tell(const QString& text) {
    CCommandView* view = Board().ActiveView();
    desktop().Message(view ? view->Widget() : Board().Owner(), tr("Find All"), text, MsgButtons::Ok,
                      MsgIcon::Warning);
}

void CFindAllCommands::Find() {
    CCommandView* view = ViewToStart();
    if (!view) return;
    CBytaraDoc* doc = view->GetDocument();
    // Each refusal from here down to Clear returns with the previous search's list and marks
    // untouched.
    const PatternRead read = ReadPattern(m_panel->PatternText().toStdString(), m_panel->Options());
    if (!read.pattern) {
        Tell(QString::fromStdString(read.error));
        return;
    }
    const FindPattern& pattern = *read.pattern;
    if (pattern.regex) {
        // Tried before the job starts, so a refused expression gets its message while the old list
        // is still there.
        const std::string refused = RegexError(*pattern.regex, pattern.ignoreCase);
        if (!refused.empty()) {
            Tell(tr("The expression was refused: %1").arg(QString::fromStdString(refused)));
            return;
        }
    }
    // The range is half open: a selection of 16 bytes at offset 32 gives begin 32 and end 48.
    std::int64_t begin = 0;
    std::int64_t end = doc->GetSize();
    if (m_panel->SelectionOnly()) {
        const Selection& selection = view->GetSelection();
        if (selection.IsEmpty()) {
            Tell(tr("Select the bytes to search first, or search the whole document."));
            return;
        }
        begin = selection.Low();
        end = begin + selection.Length();
    }
    // Clear has to come before m_doc is set, since it empties m_doc. It also takes the marks off
    // the document searched before and cuts its watches, so that one document at most is watched.
    Clear();
    m_doc = doc;
    Watch(doc);
    // The job captures its own reference to the result and its own copy of the pattern, so the
    // worker's memory stays valid after Find returns and even if m_pending is dropped.
    auto pending = std::make_shared<FindAllResult>();
    m_pending = pending;
    const bool started =
        Job().Start({doc}, [pending, pattern, begin, end](CDocumentJob::Context& c) {
            *pending = FindAll(
                c.Bytes(0), begin, end, pattern,
                [&c](std::int64_t done, std::int64_t total) { return c.Progress(done, total); });
        });
    if (!started) {
        m_pending.reset();
        return;
    }
    m_panel->SetRunning(true);
    m_panel->SetSummary(tr("Searching..."));
    UpdateStates();
}

void CFindAllCommands::Finished(bool cancelled) {
    // The move leaves m_pending empty, so a result is taken once; a call without one only ends the
    // panel's running state.
    const std::shared_ptr<FindAllResult> result = std::move(m_pending);
    m_panel->SetRunning(false);
    if (!result) return;
    // m_doc is empty when the document was destroyed or the dock was closed during the search; the
    // result is then dropped.
    if (!m_doc) {
        m_panel->SetSummary(QString());
        return;
    }
    if (result->status == FindAllStatus::ReadError) {
        m_panel->SetSummary(tr("The document's bytes could not be read."));
        Tell(tr("The document's bytes could not be read."));
        return;
    }
    m_hits = std::move(result->hits);
    m_more = result->more;
    // A stopped search still lists what it found, and Summary words it as cancelled.
    m_cancelled = cancelled || result->status == FindAllStatus::Stopped;
    std::vector<MarkRange> ranges;
    ranges.reserve(m_hits.size());
    // The end is the first byte after the hit: 4 bytes at 256 give the range 256 to 260.
    for (const FoundHit& hit : m_hits) ranges.push_back({hit.offset, hit.offset + hit.length});
    m_doc->Marks().Set(MarkRole::FindHits, ByteMarks(std::move(ranges)));
    QPointer<CBytaraDoc> doc = m_doc;
    // The panel keeps no hits of its own here, so m_hits must stay in place until ShowHits is
    // called again. The reader shortens a read at the end of the document: 8 bytes asked for at 97
    // of 100 give 3. It returns 0 when the read fails or the document is gone.
    m_panel->ShowHits(&m_hits, [doc](std::int64_t offset, std::uint8_t* to, int n) {
        if (!doc || offset < 0 || offset >= doc->GetSize()) return 0;
        const std::int64_t count = std::min<std::int64_t>(n, doc->GetSize() - offset);
        return doc->Read(offset, to, count) ? static_cast<int>(count) : 0;
    });
    FollowOffsetBase();
    m_panel->SetSummary(Summary());
    UpdateStates();
}

// Built in stages: the count, then the note about the cap, then the cancelled wording around both.
// One hit in a cancelled search reads "Cancelled: 1 hit before the search was stopped". Being out
// of date replaces the whole text.
QString CFindAllCommands::Summary() const {
    const auto n = static_cast<std::int64_t>(m_hits.size());
    QString text = n == 0 ? tr("No hits") : n == 1 ? tr("1 hit") : tr("%1 hits").arg(CountText(n));
    if (m_more) text += tr(" (there are more; only the first %1 are listed)").arg(CountText(n));
    if (m_cancelled)
        text = tr("Cancelled: %1 before the search was stopped").arg(n == 0 ? tr("no hits") : text);
    if (m_outOfDate)
        text =
            tr("Out of date: the document changed where the hits lie. Press Find to search "
               "again.");
    return text;
}

void CFindAllCommands::StepTo(int index) {
    if (!m_doc || m_outOfDate || index < 0 || index >= static_cast<int>(m_hits.size())) return;
    CCommandView* view = Board().ActiveView();
    // The offsets mean nothing in another document, so a hit is not selected there.
    if (!view || view->GetDocument() != m_doc) {
        desktop().Beep();
        return;
    }
    const FoundHit& hit = m_hits[static_cast<std::size_t>(index)];
    view->EndTypedByte();
    view->SelectRange(hit.offset, hit.length);
    // Set only once the hit is selected, so a refused step leaves the place in the list as it was.
    m_current = index;
    m_panel->SetCurrent(index);
}

int CFindAllCommands::FirstHitFromCaret() const {
    const CCommandView* view = Board().ActiveView();
    const std::int64_t caret = view ? view->GetSelection().Low() : 0;
    // The binary search needs m_hits in ascending order of offset. With hits at 10, 20 and 30, a
    // caret at 20 gives index 1, at 25 index 2, and at 31 index 3, which is one past the last.
    const auto at = std::lower_bound(
        m_hits.begin(), m_hits.end(), caret,
        [](const FoundHit& hit, std::int64_t offset) { return hit.offset < offset; });
    return static_cast<int>(at - m_hits.begin());
}

void CFindAllCommands::Step(int by) {
    if (m_hits.empty()) return;
    // Without a hit chosen yet, the first one from the caret on, or the
    // last one before it.
    int index = m_current + by;
    // With hits at 10, 20 and 30 and the caret at 20, next is index 1 and previous index 0. With
    // the caret at 31, next is index 3, which beeps: stepping does not wrap round.
    if (m_current < 0) index = FirstHitFromCaret() + (by < 0 ? -1 : 0);
    if (index < 0 || index >= static_cast<int>(m_hits.size())) {
        desktop().Beep();
        return;
    }
    StepTo(index);
}

void CFindAllCommands::OnNextHit() { Step(1); }

void CFindAllCommands::OnPreviousHit() { Step(-1); }

void CFindAllCommands::Watch(CBytaraDoc* doc) {
    m_watches << connect(doc, &CBytaraDoc::bytesChanged, this, &CFindAllCommands::ChangedUnder);
    // A reload takes every mark away.
    m_watches << connect(&doc->Marks(), &CDocMarks::marksChanged, this, [this](MarkRole role) {
        // A search without hits also sets an empty mark list; the test of m_hits keeps that from
        // counting as lost marks.
        if (role == MarkRole::FindHits && m_doc && !m_hits.empty() &&
            m_doc->Marks().Of(MarkRole::FindHits).Empty())
            GoOutOfDate();
    });
    m_watches << connect(doc, &QObject::destroyed, this, [this] {
        // Emptied first, so that Clear does not reach for the marks of a document that is being
        // destroyed.
        m_doc = nullptr;
        Clear();
        m_panel->SetSummary(QString());
    });
}

void CFindAllCommands::ChangedUnder(std::int64_t offset, std::int64_t removed,
                                    std::int64_t inserted) {
    // Equal lengths shift nothing, so an overwrite keeps the list even where a hit's bytes no
    // longer match. For the end test, take a last hit of 4 bytes at 100: an insertion at 104 moves
    // no hit, while one at 103 falls inside it.
    if (removed == inserted || m_hits.empty() || m_outOfDate) return;
    // A change after the last hit moves none of them.
    if (offset >= m_hits.back().offset + m_hits.back().length) return;
    GoOutOfDate();
}

void CFindAllCommands::GoOutOfDate() {
    if (m_outOfDate) return;
    // Set before the marks are cleared, because that can signal marksChanged and lead back here;
    // the test above then ends the second call.
    m_outOfDate = true;
    m_current = -1;
    if (m_doc) m_doc->Marks().Clear(MarkRole::FindHits);
    // The offsets stay listed; the bytes there are others now.
    m_panel->ShowHits(&m_hits, {});
    m_panel->SetOutOfDate(true);
    m_panel->SetCurrent(-1);
    m_panel->SetSummary(Summary());
    UpdateStates();
}

void CFindAllCommands::Clear() {
    // The watches are cut first, so that clearing the marks below is not taken for a loss of
    // marks.
    for (const QMetaObject::Connection& watch : m_watches) disconnect(watch);
    m_watches.clear();
    if (m_doc) m_doc->Marks().Clear(MarkRole::FindHits);
    m_doc = nullptr;
    // The panel lets go of the list before m_hits is emptied, as it holds a pointer to it. It may
    // itself be gone already, with the frame.
    if (m_panel) {
        m_panel->ShowHits(nullptr, {});
        m_panel->SetOutOfDate(false);
    }
    m_hits.clear();
    m_more = false;
    m_cancelled = false;
    m_outOfDate = false;
    m_current = -1;
}

void CFindAllCommands::FollowOffsetBase() {
    // Without an active window the list keeps the base it had.
    if (const CCommandView* view = Board().ActiveView())
        m_panel->SetOffsetBase(view->Modes().offsetBase);
}

}  // namespace corvane
