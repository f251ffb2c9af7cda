#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "core/compare_files.h"
#include "corvane/document/document_job.h"

class QWidget;

namespace corvane {

class CBytaraDoc;

// What Compare made of its offsets: the comparison begun, or an offset not
// inside its document (nothing compared).
enum class CompareStart { kStarted, kBadOffset1, kBadOffset2 };

// The two documents that Compare Files compares and Compare Again goes on
// with, and the records of the two sides for the run (name, offset, the first
// use and the offsets' base).
//
// Each side keeps its own document while that stays open, so two open files
// with the same base title are never mistaken for one another; only a
// document that has been closed is looked for again, by its base title,
// among the open ones (it may have been opened again).
class CComparePair {
  public:
    // Shows where a document differs: the caret of its first window on
    // offset.
    using ShowDifference = std::function<void(CBytaraDoc* doc, std::int64_t offset)>;

    // A long comparison shows its progress and a Cancel over progressOwner.
    CComparePair(ShowDifference showDifference, QWidget* progressOwner);

    // The Compare... command: both offsets 0, then the Compare Files
    // dialog, which compares. Nothing happens without an open document.
    void OnCompare(QWidget* owner, const QList<CBytaraDoc*>& documents);
    // Compare Again: each side one byte past its last difference (0 after
    // its last byte, or for an offset no longer inside its document), then
    // the comparison; the dialog instead before the first comparison, after
    // a match, or when a document of the pair is not open.
    void OnCompareAgain(QWidget* owner, const QList<CBytaraDoc*>& documents);

    // Compares doc1 from offset1 with doc2 from offset2 under the wait
    // cursor, on a thread of its own (a document job: both documents' edits
    // held, progress and Cancel once it takes long; a short one ends before
    // this returns). An offset outside its document changes nothing. Once
    // the comparison has ended, both sides take their document, base title
    // and offset; a match beeps, says so in a message owned by owner (the
    // frame once owner has gone) and forgets both documents; a difference
    // is shown in each document and the pair is kept. Cancelled, or with a
    // document closed meanwhile, nothing changes.
    CompareStart Compare(QWidget* owner, CBytaraDoc* doc1, std::int64_t offset1, CBytaraDoc* doc2,
                         std::int64_t offset2);
    bool IsComparing() const { return m_job.IsRunning(); }

    // Whether both sides hold a document that is open (each found again by
    // its base title when its own was closed).
    bool IsValid(const QList<CBytaraDoc*>& documents);

    // The records of the two sides, as the Compare Files dialog shows them.
    const CompareFile& File1() const { return m_file1; }
    const CompareFile& File2() const { return m_file2; }
    // The base of the offsets typed in the dialog, for both sides.
    void SetDecimalEntry(bool decimal);
    // The dialog's Go was chosen: Compare Again no longer opens it first.
    void MarkCompared();

  private:
    struct Side {
        QPointer<CBytaraDoc> doc;  // null again once it is closed
        bool held = false;         // false before the first comparison and after a match
    };
    // A comparison under way.
    struct Pending {
        std::shared_ptr<CompareResult> result;
        QPointer<QWidget> owner;
        QPointer<CBytaraDoc> doc1;
        QPointer<CBytaraDoc> doc2;
    };
    void Compared(bool cancelled);
    void Forget();

    ShowDifference m_showDifference;
    Side m_side1;
    Side m_side2;
    CompareFile m_file1;
    CompareFile m_file2;
    QWidget* m_progressOwner;
    Pending m_pending;
    CDocumentJob m_job;
};

}  // namespace corvane
