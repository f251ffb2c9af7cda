/*
 * Compares two documents in a background job and remembers the pair for the next run. Compare
 * checks the offsets, starts the job and fills m_pending; when the job finishes, Compared takes
 * m_pending, updates the sides and file records, and shows the outcome. OnCompareAgain goes on
 * from those records, or falls back to the dialog of OnCompare when IsValid cannot supply both
 * documents.
 */
#include "corvane/commands/compare_pair.h"

#include <QDialog>
#include <QString>
#include <utility>

#include "corvane/dialogs/compare_dlg.h"
#include "corvane/dialogs/edit_answers.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/document/job_progress.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// The first open document whose base title is name, exactly; null for none.
CBytaraDoc* FindByBaseTitle(const QList<CBytaraDoc*>& documents, const std::string& name) {
    const QString wanted = QString::fromStdString(name);
    for (CBytaraDoc* doc : documents)
        if (doc->GetBaseTitle() == wanted) return doc;
    return nullptr;
}

}  // namespace

CComparePair::CComparePair(ShowDifference showDifference, QWidget* progressOwner)
    : m_showDifference(std::move(showDifference)), m_progressOwner(progressOwner) {
    // The handler uses m_pending, the sides and the file records. m_job is declared after them
    // all, so it is destroyed first, while they still exist.
    QObject::connect(&m_job, &CDocumentJob::finished, &m_job,
                     [this](bool cancelled) { Compared(cancelled); });
    ShowProgressOf(m_job, QStringLiteral("Comparing the files..."), progressOwner);
}

void CComparePair::OnCompare(QWidget* owner, const QList<CBytaraDoc*>& documents) {
    if (documents.isEmpty() || IsComparing()) return;
    // Reset before the dialog is built, since the dialog gets this object and shows the offsets
    // from its records.
    m_file1.offset = 0;
    m_file2.offset = 0;
    CCompareDlg dlg(*this, documents, owner);
    desktop().RunModal(dlg);
}

void CComparePair::OnCompareAgain(QWidget* owner, const QList<CBytaraDoc*>& documents) {
    if (IsComparing()) return;
    CompareFile& file1 = m_file1;
    CompareFile& file2 = m_file2;
    // A match leaves neverCompared as it was; it is Forget that then makes IsValid fail, so that
    // the dialog opens. IsValid may also replace the document of a closed side, and the lines
    // below rely on it having left both pointers non-null.
    if (file1.neverCompared || file2.neverCompared || !IsValid(documents)) {
        OnCompare(owner, documents);
        return;
    }
    // Either document may have changed since: an offset that no longer
    // lies inside its document starts again at 0.
    file1.offset = NextCompareOffset(file1.offset, m_side1.doc->GetSize());
    // For example, in a document of 10 bytes offset 4 goes on at 5, and offset 9, the last byte,
    // at 0.
    file2.offset = NextCompareOffset(file2.offset, m_side2.doc->GetSize());
    Compare(owner, m_side1.doc, file1.offset, m_side2.doc, file2.offset);
}

CompareStart CComparePair::Compare(QWidget* owner, CBytaraDoc* doc1, std::int64_t offset1,
                                   CBytaraDoc* doc2, std::int64_t offset2) {
    switch (CheckCompareOffsets(doc1->GetSize(), offset1, doc2->GetSize(), offset2)) {
        case CompareStatus::BadOffset1:
            return CompareStart::kBadOffset1;
        case CompareStatus::BadOffset2:
            return CompareStart::kBadOffset2;
        default:
            break;
    }
    const WaitCursor wait;
    // Shared by the job's function, which writes it, and m_pending, through which Compared reads
    // it, so it outlives this call however long the job runs.
    auto result = std::make_shared<CompareResult>();
    const auto compare = [result, offset1, offset2](CDocumentJob::Context& c) {
        *result = CompareCyclic(
            c.Bytes(0), offset1, c.Bytes(1), offset2,
            [&c](std::int64_t done, std::int64_t total) { return c.Progress(done, total); });
    };
    if (!m_job.Start({doc1, doc2}, compare)) {
        ShowNoMemory(owner);
        return CompareStart::kStarted;
    }
    // Filled before FinishWithin, which may end a short job there and then; Compared would
    // otherwise find no result and drop the outcome.
    m_pending = {result, owner, doc1, doc2};
    m_job.FinishWithin(CDocumentJob::kShowAfterMs);
    return CompareStart::kStarted;
}

void CComparePair::Compared(bool cancelled) {
    // Emptied at once, so that no path out of here leaves an old result or document behind for the
    // next run.
    const Pending pending = std::exchange(m_pending, {});
    // Cancelled (even as it ended), or a document closed meanwhile: the
    // records stay.
    if (cancelled || !pending.result || !pending.doc1 || !pending.doc2) return;
    const CompareResult& r = *pending.result;
    QWidget* owner = pending.owner ? pending.owner.data() : m_progressOwner;
    if (r.status == CompareStatus::Stopped) return;
    if (r.status == CompareStatus::ReadError) {
        ShowUnreadable(owner, QStringLiteral("Compare Results"));
        return;
    }
    CBytaraDoc* doc1 = pending.doc1;
    CBytaraDoc* doc2 = pending.doc2;
    CompareFile& file1 = m_file1;
    CompareFile& file2 = m_file2;
    m_side1 = {doc1, true};
    m_side2 = {doc2, true};
    file1.name = doc1->GetBaseTitle().toStdString();
    file2.name = doc2->GetBaseTitle().toStdString();
    // A difference's bytes; after a match the starting offsets.
    file1.offset = r.offset1;
    file2.offset = r.offset2;
    if (r.status == CompareStatus::Match) {
        desktop().Beep();
        // Files of different sizes match when the shorter one is a stretch
        // of the longer one; the message says so, with both sizes.
        const std::string text =
            CompareMatchText(file1.name, doc1->GetSize(), file2.name, doc2->GetSize());
        desktop().Message(owner, QStringLiteral("Compare Results"), QString::fromStdString(text),
                          MsgButtons::Ok, MsgIcon::None);
        // The next Compare Again opens the dialog.
        Forget();
        return;
    }
    // The same document on both sides ends on the second side's byte.
    m_showDifference(doc1, r.offset1);
    m_showDifference(doc2, r.offset2);
}

bool CComparePair::IsValid(const QList<CBytaraDoc*>& documents) {
    const auto find = [&documents](Side& side, const CompareFile& file) {
        // Without this test a match would not lead Compare Again to the dialog: the file record
        // still holds the old title, and the search below could find that document again.
        if (!side.held) return false;
        if (!side.doc || !documents.contains(side.doc.data()))
            side.doc = FindByBaseTitle(documents, file.name);
        return !side.doc.isNull();
    };
    const bool found1 = find(m_side1, m_file1);
    const bool found2 = find(m_side2, m_file2);
    return found1 && found2;
}

void CComparePair::SetDecimalEntry(bool decimal) {
    m_file1.decimalEntry = decimal ? 1 : 0;
    m_file2.decimalEntry = decimal ? 1 : 0;
}

void CComparePair::MarkCompared() {
    m_file1.neverCompared = 0;
    m_file2.neverCompared = 0;
}

void CComparePair::Forget() {
    m_side1 = {};
    m_side2 = {};
}

}  // namespace corvane
