#include "corvane/commands/compare_pair.h"

#include <QDialog>
#include <QString>

#include "corvane/dialogs/compare_dlg.h"
#include "corvane/document/bytara_doc.h"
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

void CComparePair::OnCompare(QWidget* owner, const QList<CBytaraDoc*>& documents) {
    if (documents.isEmpty()) return;
    m_file1.offset = 0;
    m_file2.offset = 0;
    CCompareDlg dlg(*this, documents, owner);
    desktop().RunModal(dlg);
}

void CComparePair::OnCompareAgain(QWidget* owner, const QList<CBytaraDoc*>& documents) {
    CompareFile& file1 = m_file1;
    CompareFile& file2 = m_file2;
    if (file1.neverCompared || file2.neverCompared || !IsValid(documents)) {
        OnCompare(owner, documents);
        return;
    }
    // Either document may have changed since: an offset that no longer
    // lies inside its document starts again at 0.
    file1.offset = NextCompareOffset(file1.offset, m_side1.doc->GetSize());
    file2.offset = NextCompareOffset(file2.offset, m_side2.doc->GetSize());
    Compare(owner, m_side1.doc, file1.offset, m_side2.doc, file2.offset);
}

CompareStatus CComparePair::Compare(QWidget* owner, CBytaraDoc* doc1, std::int64_t offset1,
                                    CBytaraDoc* doc2, std::int64_t offset2) {
    const WaitCursor wait;
    const CompareResult r = CompareCyclic(doc1->Spans(), offset1, doc2->Spans(), offset2);
    if (r.status == CompareStatus::BadOffset1 || r.status == CompareStatus::BadOffset2)
        return r.status;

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
        return r.status;
    }
    // The same document on both sides ends on the second side's byte.
    m_showDifference(doc1, r.offset1);
    m_showDifference(doc2, r.offset2);
    return r.status;
}

bool CComparePair::IsValid(const QList<CBytaraDoc*>& documents) {
    const auto find = [&documents](Side& side, const CompareFile& file) {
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
