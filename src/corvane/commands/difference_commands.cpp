/*
 * Compares two documents on a worker and keeps the result, the marks, the carets and the menu
 * states in agreement. Find drops everything tied to the former comparison and starts the job;
 * Found takes over the report the worker filled, and the step commands then read it by index. The
 * two sides remember which documents and windows are meant, and TakeWindows looks the windows up
 * anew before they are used. Scrolling and stepping share one flag, m_sync.following, which keeps
 * one window's movement from echoing back from the other.
 */
#include "corvane/commands/difference_commands.h"

#include <QAction>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "core/byte_marks.h"
#include "core/hex_format.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/doc_marks.h"
#include "corvane/document/job_progress.h"
#include "corvane/panels/differences_dlg.h"
#include "ui/count_text.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// Where a window shows a run's bytes: its first byte, or for the tail of
// the other document the shorter one's last byte.
std::int64_t OffsetToShow(std::int64_t offset, std::int64_t size) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // Offset 100 in 80 bytes gives 79; in an empty document it gives 0.
    return std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(0, size - 1));
}

// The bytes of one side that the runs cover (of the other document's tail,
// none).
std::vector<MarkRange> MarkedBytes(const std::vector<DifferenceRun>& runs, bool second) {
    std::vector<MarkRange> ranges;
    ranges.reserve(runs.size());
    for (const DifferenceRun& run : runs) {
        const std::int64_t begin = second ? run.offset2 : run.offset1;
        // The end is exclusive: a run of 4 bytes at 16 becomes {16, 20}.
        ranges.push_back({begin, begin + run.length});
    }
    return ranges;
}

}  // namespace

CDifferenceCommands::CDifferenceCommands(CCommandBoard& board, Documents documents, Views views,
                                         PlaceSideBySide placeSideBySide)
    : QObject(&board),
      m_board(board),
      m_documents(std::move(documents)),
      m_views(std::move(views)),
      m_placeSideBySide(std::move(placeSideBySide)) {
    // The handlers capture this, and the board is also the QObject parent.
    board.Take(ID_TOOLS_DIFFERENCES, [this] { OnDifferences(); });
    board.Take(ID_TOOLS_NEXT_DIFFERENCE, [this] { OnNextDifference(); });
    board.Take(ID_TOOLS_PREVIOUS_DIFFERENCE, [this] { OnPreviousDifference(); });
    board.Take(ID_TOOLS_SIDE_BY_SIDE, [this] { OnSideBySide(); });
    board.SetChecked(ID_TOOLS_SIDE_BY_SIDE, false);
    connect(&board, &CCommandBoard::contextChanged, this, [this] {
        if (m_dialog) m_dialog->SetDocuments(m_documents());
        UpdateStates();
    });
    connect(&m_job, &CDocumentJob::finished, this, &CDifferenceCommands::Found);
    UpdateStates();
}

CDifferenceCommands::~CDifferenceCommands() {
    // The job is cancelled while the members that Found works with still exist. The dialog may
    // already have gone with its owner window, in which case the QPointer is null.
    m_job.Cancel();
    if (m_dialog) delete m_dialog;
}

CDifferencesDlg* CDifferenceCommands::Dialog() const { return m_dialog; }

void CDifferenceCommands::OnDifferences() {
    // The dialog is made once and its signals are connected once; later calls only bring it to the
    // front.
    if (!m_dialog) {
        m_dialog = new CDifferencesDlg(m_board.Owner());
        m_dialog->SetDocuments(m_documents());
        connect(m_dialog, &CDifferencesDlg::findAsked, this, &CDifferenceCommands::Find);
        connect(m_dialog, &CDifferencesDlg::runChosen, this, &CDifferenceCommands::StepTo);
        connect(m_dialog, &CDifferencesDlg::nextAsked, this,
                &CDifferenceCommands::OnNextDifference);
        connect(m_dialog, &CDifferencesDlg::previousAsked, this,
                &CDifferenceCommands::OnPreviousDifference);
        connect(m_dialog, &CDifferencesDlg::sideBySideToggled, this, [this](bool on) {
            // Setting the dialog's box from code may come back here as a toggle. StartSideBySide
            // and StopSideBySide change m_sync.on before they set the box, so such an echo finds
            // both equal and does nothing.
            if (on != m_sync.on) OnSideBySide();
        });
        connect(m_dialog, &CDifferencesDlg::closed, this, &CDifferenceCommands::Closed);
        ShowProgressOf(m_job, tr("Finding the differences..."), m_dialog);
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    UpdateStates();
}

void CDifferenceCommands::Find() {
    if (!m_dialog || m_job.IsRunning()) return;
    CBytaraDoc* doc1 = m_dialog->Document1();
    CBytaraDoc* doc2 = m_dialog->Document2();
    if (!doc1 || !doc2) return;
    const std::int64_t offset1 = m_dialog->Offset1();
    const std::int64_t offset2 = m_dialog->Offset2();
    // These calls work on the former sides, so they come before m_side1 and m_side2 are replaced.
    // Otherwise the old windows would be forgotten with their unfocused carets still on.
    StopSideBySide();
    TakeWindows(false);
    ClearMarks();
    // A later edit of a formerly compared document must not put the new result out of date.
    for (const QMetaObject::Connection& watch : m_watches) disconnect(watch);
    m_watches.clear();
    m_side1 = {doc1, offset1, {}, nullptr};
    m_side2 = {doc2, offset2, {}, nullptr};
    m_found = false;
    // With -1, the first Next Difference goes to run 0.
    m_current = -1;
    m_report = {};
    m_dialog->ShowRuns(nullptr, tr("Finding the differences..."));
    // The worker fills a report of its own, never m_report, which the user interface reads
    // meanwhile. The lambda's shared pointer keeps that report alive however long the work takes.
    m_pending = std::make_shared<DifferenceReport>();
    const bool started = m_job.Start(
        {doc1, doc2}, [report = m_pending, offset1, offset2](CDocumentJob::Context& context) {
            *report = FindDifferenceRuns(context.Bytes(0), offset1, context.Bytes(1), offset2,
                                         [&context](std::int64_t done, std::int64_t total) {
                                             return context.Progress(done, total);
                                         });
        });
    if (!started) m_dialog->SetSummary(tr("There is not enough memory to compare the files."));
    UpdateStates();
}

void CDifferenceCommands::Found(bool cancelled) {
    // Without a pending report there is no result to take over.
    if (!m_pending) return;
    m_report = std::move(*m_pending);
    m_pending.reset();
    m_cancelled = cancelled;
    m_found = true;
    m_outOfDate = false;
    // A document compared with itself is connected twice; ChangedUnder ignores the second call.
    for (CBytaraDoc* doc : {m_side1.doc.data(), m_side2.doc.data()})
        if (doc)
            m_watches << connect(doc, &CBytaraDoc::bytesChanged, this,
                                 &CDifferenceCommands::ChangedUnder);
    // A document closed during the work leaves its pointer null. The flag is set before Summary
    // reads it, and it also keeps ShowMarks from using the null document.
    if (!m_side1.doc || !m_side2.doc) m_outOfDate = true;
    if (m_dialog) m_dialog->ShowRuns(&m_report.runs, Summary());
    TakeWindows(true);
    if (!m_outOfDate) ShowMarks();
    UpdateStates();
}

// Both documents must still be open, since neither pointer is checked here.
void CDifferenceCommands::ShowMarks() {
    CBytaraDoc* doc1 = m_side1.doc;
    CBytaraDoc* doc2 = m_side2.doc;
    std::vector<MarkRange> ranges1 = MarkedBytes(m_report.runs, false);
    std::vector<MarkRange> ranges2 = MarkedBytes(m_report.runs, true);
    if (doc1 == doc2) {
        // One document compared with itself: both sides' bytes, merged.
        ranges1.insert(ranges1.end(), ranges2.begin(), ranges2.end());
        doc1->Marks().Set(MarkRole::Differences, ByteMarks(std::move(ranges1)));
        m_marked = {doc1};
        return;
    }
    doc1->Marks().Set(MarkRole::Differences, ByteMarks(std::move(ranges1)));
    doc2->Marks().Set(MarkRole::Differences, ByteMarks(std::move(ranges2)));
    m_marked = {doc1, doc2};
}

void CDifferenceCommands::ClearMarks() {
    // Marked documents are remembered apart from the sides, so the marks can be removed whatever
    // the sides refer to by then. Closed documents are skipped.
    for (const QPointer<CBytaraDoc>& doc : m_marked)
        if (doc) doc->Marks().Clear(MarkRole::Differences);
    m_marked.clear();
}

QString CDifferenceCommands::Summary() const {
    QString text;
    if (m_outOfDate)
        text +=
            tr("Out of date: a file has changed since it was compared. "
               "Find again to bring the list up to date.\n");
    // A bad starting offset returns its message alone, without the out-of-date notice; a read
    // failure keeps that notice in front.
    switch (m_report.status) {
        case DifferenceStatus::BadOffset1:
            return tr("The starting offset of File 1 lies past its end.");
        case DifferenceStatus::BadOffset2:
            return tr("The starting offset of File 2 lies past its end.");
        case DifferenceStatus::ReadFailed:
            return text + tr("A file could not be read to its end; the list stops there.");
        case DifferenceStatus::Stopped:
        case DifferenceStatus::Done:
            break;
    }
    if (m_cancelled || m_report.status == DifferenceStatus::Stopped)
        text += tr("Cancelled; the list shows the differences found until then.\n");
    // A cancelled search that found nothing has not shown that the files match, so it goes on to
    // report 0 runs and 0 bytes.
    if (m_report.runCount == 0 && !m_cancelled) return text + tr("The files match exactly.");
    text += tr("%1 differing runs, %2 differing bytes.")
                .arg(CountText(m_report.runCount), CountText(m_report.differingBytes));
    if (m_report.Capped())
        text += tr(" Only the first %1 runs are listed.")
                    .arg(CountText(static_cast<std::int64_t>(m_report.runs.size())));
    if (m_report.sizesDiffer)
        text += tr(" The sizes differ: the last run is the rest of the longer file.");
    return text;
}

void CDifferenceCommands::ChangedUnder() {
    // The first change is enough: the flag stays set until the next Found, and StepTo refuses the
    // listed offsets until then.
    if (m_outOfDate) return;
    m_outOfDate = true;
    ClearMarks();
    if (m_dialog) m_dialog->SetSummary(Summary());
    UpdateStates();
}

void CDifferenceCommands::TakeWindows(bool caretShown) {
    for (Side* side : {&m_side1, &m_side2}) {
        // View() gives null once the widget is gone, so a stale view pointer is not followed.
        if (CCommandView* view = side->View()) view->ShowCaretUnfocused(false);
        const QList<CCommandView*> views = side->doc ? m_views(side->doc) : QList<CCommandView*>();
        side->view = views.isEmpty() ? nullptr : views.front();
        side->widget = side->view ? side->view->Widget() : nullptr;
    }
    if (!caretShown) return;
    // Carets go on only after both sides have let go of their old windows. In a single loop, a
    // window that moved from side 2 to side 1 would be switched on and then off again.
    for (const Side* side : {&m_side1, &m_side2})
        if (CCommandView* view = side->View()) view->ShowCaretUnfocused(true);
}

void CDifferenceCommands::StepTo(int index) {
    // The index can come from the dialog's list as well as from the commands, so it is checked
    // here for both.
    if (!m_found || m_outOfDate || index < 0 || index >= static_cast<int>(m_report.runs.size()))
        return;
    m_current = index;
    const DifferenceRun& run = m_report.runs[static_cast<std::size_t>(index)];
    TakeWindows(true);
    // Each window goes to its own offset. Without the flag, the first jump would scroll the second
    // window through Follow, and the second jump would scroll the first.
    m_sync.following = true;
    if (CCommandView* view = m_side1.View())
        view->GoToOffset(OffsetToShow(run.offset1, view->DocSize()));
    if (CCommandView* view = m_side2.View())
        view->GoToOffset(OffsetToShow(run.offset2, view->DocSize()));
    m_sync.following = false;
    if (m_dialog) m_dialog->SetCurrent(index);
}

void CDifferenceCommands::OnNextDifference() {
    // Stepping does not wrap. With 3 runs and m_current at 2, 3 >= 3 beeps; an empty list beeps
    // too, as 0 >= 0.
    if (m_current + 1 >= static_cast<int>(m_report.runs.size())) {
        desktop().Beep();
        return;
    }
    StepTo(m_current + 1);
}

void CDifferenceCommands::OnPreviousDifference() {
    // Covers both the first run and -1, where no run has been chosen yet.
    if (m_current <= 0) {
        desktop().Beep();
        return;
    }
    StepTo(m_current - 1);
}

void CDifferenceCommands::OnSideBySide() {
    if (m_sync.on)
        StopSideBySide();
    else
        StartSideBySide();
    UpdateStates();
}

std::int64_t CDifferenceCommands::RowShift() const {
    // Each start is rounded down to its row before subtracting. With rows of 16 bytes, starts 32
    // and 85 give 5 - 2 = 3; the result is negative when the second start lies in an earlier row.
    return m_side2.start / ROW_BYTES - m_side1.start / ROW_BYTES;
}

void CDifferenceCommands::StartSideBySide() {
    if (!m_dialog) return;
    // A finished comparison keeps its own sides, whatever the dialog now has selected. Before one,
    // the dialog's choice is used, with negative offsets raised to 0.
    if (!m_found) {
        m_side1 = {m_dialog->Document1(), std::max<std::int64_t>(0, m_dialog->Offset1()), {}, {}};
        m_side2 = {m_dialog->Document2(), std::max<std::int64_t>(0, m_dialog->Offset2()), {}, {}};
    }
    TakeWindows(m_found);
    CCommandView* view1 = m_side1.View();
    CCommandView* view2 = m_side2.View();
    // Two different windows are needed. One document on both sides yields the same first window
    // twice, so it ends here.
    if (!view1 || !view2 || view1 == view2) {
        desktop().Beep();
        if (m_dialog) m_dialog->SetSideBySide(false);
        return;
    }
    m_placeSideBySide(view1, view2);
    // Must be set before the Follow call below, which does nothing while it is false.
    m_sync.on = true;
    m_sync.connections << view1->WhenScrolled(
        this, [this](std::int64_t row) { Follow(m_side1, m_side2, row); });
    m_sync.connections << view2->WhenScrolled(
        this, [this](std::int64_t row) { Follow(m_side2, m_side1, row); });
    for (QWidget* widget : {m_side1.widget.data(), m_side2.widget.data()})
        m_sync.connections << connect(widget, &QObject::destroyed, this, [this] {
            StopSideBySide();
            UpdateStates();
        });
    // Lines the second window up at once instead of at the first scroll.
    Follow(m_side1, m_side2, view1->TopRow());
    if (m_dialog) m_dialog->SetSideBySide(true);
}

void CDifferenceCommands::StopSideBySide() {
    for (const QMetaObject::Connection& c : m_sync.connections) disconnect(c);
    m_sync.connections.clear();
    m_sync.on = false;
    if (m_dialog) m_dialog->SetSideBySide(false);
}

void CDifferenceCommands::Follow(const Side& from, const Side& to, std::int64_t topRow) {
    CCommandView* view = to.View();
    if (m_sync.following || !m_sync.on || !view || !from.View()) return;
    // The direction is told by address, so callers must pass m_side1 and m_side2 themselves, not
    // copies. With a shift of 3, row 10 on the first side pairs with row 13 on the second.
    const std::int64_t shift = &from == &m_side1 ? RowShift() : -RowShift();
    const std::int64_t row = std::max<std::int64_t>(topRow + shift, 0);
    // Stops the scrolled window from answering. With a shift of 3, the second window at row 1 puts
    // the first at 0; an echo would then push the second to row 3.
    m_sync.following = true;
    view->ScrollToRow(row);
    m_sync.following = false;
}

void CDifferenceCommands::Closed() {
    // The report and m_found are left as they are, so a finished result can be stepped through
    // when the dialog is shown again.
    m_job.Cancel();
    StopSideBySide();
    TakeWindows(false);
    ClearMarks();
    UpdateStates();
}

void CDifferenceCommands::UpdateStates() {
    // A closed dialog may still exist hidden, so visibility decides.
    const bool open = m_dialog && m_dialog->isVisible();
    const bool steps = open && m_found && !m_outOfDate && !m_report.runs.empty();
    m_board.SetEnabled(ID_TOOLS_DIFFERENCES, !m_documents().isEmpty());
    m_board.SetEnabled(ID_TOOLS_NEXT_DIFFERENCE, steps);
    m_board.SetEnabled(ID_TOOLS_PREVIOUS_DIFFERENCE, steps);
    m_board.SetEnabled(ID_TOOLS_SIDE_BY_SIDE, open);
    // Taken from the real state, so the item is unchecked again when StartSideBySide gave up.
    m_board.SetChecked(ID_TOOLS_SIDE_BY_SIDE, m_sync.on);
    if (m_dialog) m_dialog->SetStepsEnabled(steps);
}

}  // namespace corvane
