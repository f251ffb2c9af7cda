/*
 * Lets the person pick two open documents and a start offset in each, and hands them to the
 * compare pair, which outlives the dialog's choices and supplies them again at the next opening.
 * The constructor fills both lists from one sorted order and restores the last names, offsets and
 * number base. The base radio buttons change both offset fields and the pair together. On Go,
 * accept reads the offsets in the pair's base and lets the pair judge them; a refused offset keeps
 * the dialog open.
 */
#include "corvane/dialogs/compare_dlg.h"
#include "corvane/dialogs/dialog_buttons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/conversion.h"
#include "core/filter_rules.h"
#include "core/hex_format.h"
#include "corvane/commands/compare_pair.h"
#include "corvane/dialogs/file_pair_fields.h"
#include "corvane/dialogs/wide_offset_field.h"
#include "corvane/document/bytara_doc.h"
#include "ui/desktop.h"
#include "ui/filter_edit.h"

namespace corvane {
namespace {

// The documents in the order of their base titles, as a sorted list box
// holds them: case aside, and in the order they were opened for equal
// titles.
std::vector<CBytaraDoc*> SortedByBaseTitle(const QList<CBytaraDoc*>& documents) {
    std::vector<CBytaraDoc*> sorted(documents.begin(), documents.end());
    // The stable sort keeps the opening order for titles that differ in case only: "b", "A", "a"
    // come out as "A", "a", "b".
    std::stable_sort(sorted.begin(), sorted.end(), [](CBytaraDoc* a, CBytaraDoc* b) {
        return QString::compare(a->GetBaseTitle(), b->GetBaseTitle(), Qt::CaseInsensitive) < 0;
    });
    return sorted;
}

// The entry a list box's select-string finds for name: the first one that
// begins with it (case aside), looked for from the second entry to the last
// and then the first; -1 for none.
int SelectString(const QComboBox* list, const std::string& name) {
    const QString prefix = QString::fromStdString(name);
    // With an empty list the loop does not run, so the remainder below never divides by zero.
    const int n = list->count();
    for (int k = 1; k <= n; ++k) {
        // With three entries k runs 1, 2, 3 and i runs 1, 2, 0, which puts the first entry last.
        const int i = k % n;
        if (list->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

// Null when the list has no current entry; accept then compares nothing.
CBytaraDoc* SelectedDocument(const QComboBox* list) {
    if (list->currentIndex() < 0) return nullptr;
    return qobject_cast<CBytaraDoc*>(list->currentData().value<QObject*>());
}

// Latin-1 is enough here, since the digits of both bases lie within it.
std::string Narrow(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

CCompareDlg::CCompareDlg(CComparePair& pair, const QList<CBytaraDoc*>& documents, QWidget* parent)
    : QDialog(parent),
      m_pair(pair),
      m_file1(new QComboBox(this)),
      m_file2(new QComboBox(this)),
      m_offset1(new CFilterEdit(this)),
      m_offset2(new CFilterEdit(this)) {
    setObjectName(QStringLiteral("112"));
    setWindowTitle(tr("Compare Files"));
    m_file1->setObjectName(QStringLiteral("1006"));
    m_file2->setObjectName(QStringLiteral("1007"));
    m_offset1->setObjectName(QStringLiteral("1023"));
    m_offset2->setObjectName(QStringLiteral("1011"));
    QRadioButton* const dec = NewRadioButton(tr("&Dec"), "1012", this);
    QRadioButton* const hex = NewRadioButton(tr("&Hex"), "1013", this);
    QPushButton* const go = NewPushButton(tr("&Go"), "1", this);
    // NewPushButton turns auto-default off, so Enter presses Go only because of this line.
    go->setDefault(true);
    QPushButton* const cancel = NewPushButton(tr("&Cancel"), "2", this);

    QGridLayout* const fields = FilePairFields(this, m_file1, m_offset1, m_file2, m_offset2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(dec);
    bottom->addWidget(hex);
    bottom->addStretch();
    bottom->addWidget(go);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(bottom);

    const CompareFile& file1 = m_pair.File1();
    const CompareFile& file2 = m_pair.File2();
    // The first file's flag sets the base for both offset fields; there is no separate base for
    // the second.
    const bool decimal = file1.decimalEntry != 0;
    (decimal ? dec : hex)->setChecked(true);
    const int base = decimal ? 10 : 16;
    m_offset1->SetMode(decimal ? FILTER_DECIMAL : FILTER_HEX);
    m_offset2->SetMode(decimal ? FILTER_DECIMAL : FILTER_HEX);
    // An offset of 255 shows as "255" in decimal and as "ff" in hexadecimal.
    m_offset1->setText(QString::number(file1.offset, base));
    m_offset2->setText(QString::number(file2.offset, base));

    for (CBytaraDoc* doc : SortedByBaseTitle(documents)) {
        const QVariant data = QVariant::fromValue(static_cast<QObject*>(doc));
        m_file1->addItem(doc->GetBaseTitle(), data);
        m_file2->addItem(doc->GetBaseTitle(), data);
        // One large document widens both fields, as either list can select it. m_wide keeps a
        // second large document from widening them again.
        if (OffsetsNeed64Bits(doc->GetSize()) && !m_wide) {
            m_wide = true;
            WidenTo64Bits(m_offset1);
            WidenTo64Bits(m_offset2);
        }
    }
    if (file1.neverCompared) {
        m_file1->setCurrentIndex(0);
        m_file2->setCurrentIndex(m_file2->count() > 1 ? 1 : 0);
    } else {
        // A name that no entry begins with gives -1, which leaves that list without a selection.
        m_file1->setCurrentIndex(SelectString(m_file1, file1.name));
        m_file2->setCurrentIndex(SelectString(m_file2, file2.name));
    }

    // Connected after setChecked above, so setting the first state does not run SetDecimal. A
    // change of base toggles both buttons, one off and one on; the test for on makes it count
    // once.
    connect(dec, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetDecimal(true);
    });
    connect(hex, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SetDecimal(false);
    });
    connect(go, &QPushButton::clicked, this, &CCompareDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCompareDlg::reject);
}

// The pair hears of the new base at once and not on Go, and accept reads the base from there.
// Cancel does not take it back.
void CCompareDlg::SetDecimal(bool decimal) {
    // An offset that does not read in the new base is emptied.
    m_offset1->SetMode(decimal ? FILTER_DECIMAL : FILTER_HEX);
    m_offset2->SetMode(decimal ? FILTER_DECIMAL : FILTER_HEX);
    m_pair.SetDecimalEntry(decimal);
}

void CCompareDlg::Refuse(CFilterEdit* offset) {
    desktop().Beep();
    offset->setFocus();
    offset->selectAll();
}

// QDialog::accept, which closes the dialog, comes last: a refused offset returns before it, with
// the focus on the field to correct.
void CCompareDlg::accept() {
    m_pair.MarkCompared();
    CBytaraDoc* doc1 = SelectedDocument(m_file1);
    CBytaraDoc* doc2 = SelectedDocument(m_file2);
    if (doc1 && doc2) {
        // Read as far as the digits go; a value past the range stops at its
        // limit, which no document reaches. Only a document larger than
        // memory has offsets past 32 bits.
        const int base = m_pair.File1().decimalEntry ? 10 : 16;
        // The two selected documents decide this, not m_wide, which is also set when a large
        // document is merely listed.
        const bool wide = OffsetsNeed64Bits(doc1->GetSize()) || OffsetsNeed64Bits(doc2->GetSize());
        const auto read = [base, wide](const CFilterEdit* field) -> std::int64_t {
            const std::string text = Narrow(field->text());
            return wide ? StrToLongLong(text, base).value : StrToLong(text, base).value;
        };
        const std::int64_t offset1 = read(m_offset1);
        const std::int64_t offset2 = read(m_offset2);
        // The pair tells which offset it refused, so that Refuse goes to the matching field.
        switch (m_pair.Compare(this, doc1, offset1, doc2, offset2)) {
            case CompareStart::kBadOffset1:
                Refuse(m_offset1);
                return;
            case CompareStart::kBadOffset2:
                Refuse(m_offset2);
                return;
            case CompareStart::kStarted:
                break;
        }
    }
    // Reached when the comparison has started, and also when a list has no document selected; the
    // dialog then closes without comparing.
    QDialog::accept();
}

}  // namespace corvane
