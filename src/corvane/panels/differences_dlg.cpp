/*
 * Builds a modeless dialog in which two documents and their starting offsets are chosen, and
 * passes requests on as signals. Documents come in through SetDocuments and the choices are read
 * back through Document1, Document2, Offset1 and Offset2; results come in through ShowRuns,
 * SetCurrent and SetStepsEnabled. The dialog holds pointers to the documents and the runs, not
 * copies, so both have to live as long as they are listed.
 */
#include "corvane/panels/differences_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "core/filter_rules.h"
#include "core/hex_format.h"
#include "corvane/dialogs/file_pair_fields.h"
#include "corvane/dialogs/wide_offset_field.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/panels/row_list.h"
#include "ui/filter_edit.h"

namespace corvane {
namespace {

// The pointer travels in the item's data as QObject*, the form Refill stores; a list without a
// current item gives null. qobject_cast looks into the object, so a listed document must still
// exist when this runs.
CBytaraDoc* DocumentOf(const QComboBox* list) {
    return qobject_cast<CBytaraDoc*>(list->currentData().value<QObject*>());
}

// Empty text, text that is not hex, a number too large for 63 bits and a negative one all give -1,
// which keeps 0 free as a real offset.
std::int64_t HexOf(const CFilterEdit* field) {
    bool ok = false;
    const qlonglong value = field->text().toLongLong(&ok, 16);
    return ok && value >= 0 ? value : -1;
}

// Fills list with the documents, keeping the one chosen when it is still
// among them, else choosing the one at fallback (or the first).
void Refill(QComboBox* list, const QList<CBytaraDoc*>& documents, int fallback) {
    // Read before clear(), which drops the item data that holds the pointer.
    CBytaraDoc* chosen = DocumentOf(list);
    list->clear();
    for (CBytaraDoc* doc : documents)
        list->addItem(doc->GetBaseTitle(), QVariant::fromValue(static_cast<QObject*>(doc)));
    // With a single document and fallback 1, a list whose old choice is gone takes index 0, so
    // both lists then name the same document.
    const int kept = chosen ? static_cast<int>(documents.indexOf(chosen)) : -1;
    list->setCurrentIndex(kept >= 0 ? kept : (fallback < list->count() ? fallback : 0));
}

}  // namespace

CDifferencesDlg::CDifferencesDlg(QWidget* owner)
    : QDialog(owner),
      m_file1(new QComboBox(this)),
      m_file2(new QComboBox(this)),
      m_offset1(new CFilterEdit(this)),
      m_offset2(new CFilterEdit(this)),
      m_summary(new QLabel(this)),
      m_list(new QTableView(this)),
      m_model(this),
      m_next(new QPushButton(tr("&Next"), this)),
      m_previous(new QPushButton(tr("&Previous"), this)),
      m_sideBySide(new QCheckBox(tr("Side by &Side"), this)) {
    setObjectName(QStringLiteral("differences"));
    setWindowTitle(tr("Differences"));
    setModal(false);
    m_file1->setObjectName(QStringLiteral("file1"));
    m_file2->setObjectName(QStringLiteral("file2"));
    m_offset1->setObjectName(QStringLiteral("offset1"));
    m_offset2->setObjectName(QStringLiteral("offset2"));
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("runs"));
    m_sideBySide->setObjectName(QStringLiteral("sideBySide"));
    for (CFilterEdit* field : {m_offset1, m_offset2}) {
        field->SetMode(FILTER_HEX);
        field->setText(QStringLiteral("0"));
    }
    auto* find = new QPushButton(tr("&Find"), this);
    find->setObjectName(QStringLiteral("find"));
    find->setDefault(true);
    auto* close = new QPushButton(tr("Close"), this);

    m_list->setModel(&m_model);
    SetUpRowList(m_list);

    QGridLayout* const fields = FilePairFields(this, m_file1, m_offset1, m_file2, m_offset2);
    fields->addWidget(find, 0, 4);
    auto* steps = new QHBoxLayout;
    steps->addWidget(m_previous);
    steps->addWidget(m_next);
    steps->addWidget(m_sideBySide);
    steps->addStretch();
    steps->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addLayout(steps);
    // Next and Previous stay disabled until SetStepsEnabled(true) is called.
    SetStepsEnabled(false);

    connect(find, &QPushButton::clicked, this, &CDifferencesDlg::findAsked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // QDialog emits finished for Esc and the title bar as well as for the Close button's reject,
    // so one connection covers these ways out.
    connect(this, &QDialog::finished, this, &CDifferencesDlg::closed);
    connect(m_next, &QPushButton::clicked, this, &CDifferencesDlg::nextAsked);
    connect(m_previous, &QPushButton::clicked, this, &CDifferencesDlg::previousAsked);
    // The frame's keys of the two steps work here too.
    connect(new QShortcut(QKeySequence(Qt::Key_F7), this), &QShortcut::activated, m_next,
            &QPushButton::click);
    // QPushButton::click does nothing on a disabled button, so both shortcuts obey SetStepsEnabled
    // without a check of their own.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7), this), &QShortcut::activated,
            m_previous, &QPushButton::click);
    connect(m_sideBySide, &QCheckBox::toggled, this, &CDifferencesDlg::sideBySideToggled);
    connect(m_list, &QTableView::activated, this,
            [this](const QModelIndex& index) { emit runChosen(index.row()); });
    // A double click can raise both clicked and activated, so runChosen may arrive more than once
    // for the same row.
    connect(m_list, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit runChosen(index.row()); });
}

void CDifferencesDlg::SetDocuments(const QList<CBytaraDoc*>& documents) {
    Refill(m_file1, documents, 0);
    Refill(m_file2, documents, 1);
    // Offsets past 32 bits show all their digits once such a document is
    // among them.
    for (const CBytaraDoc* doc : documents) {
        // One large document is enough to widen both fields, whichever list it is chosen in, so
        // the loop stops at the first. Nothing here narrows them again.
        if (!OffsetsNeed64Bits(doc->GetSize())) continue;
        WidenTo64Bits(m_offset1);
        WidenTo64Bits(m_offset2);
        break;
    }
}

void CDifferencesDlg::ShowRuns(const std::vector<DifferenceRun>* runs, const QString& summary) {
    // The model reset clears the list's current row, so a SetCurrent for the new runs has to come
    // after this call.
    m_model.Reset(runs);
    SetSummary(summary);
}

void CDifferencesDlg::SetSummary(const QString& summary) { m_summary->setText(summary); }

void CDifferencesDlg::SetCurrent(int index) { ShowCurrentRow(m_list, index); }

void CDifferencesDlg::SetSideBySide(bool on) {
    // Without the blocker setChecked would emit toggled, and sideBySideToggled would report the
    // caller's own change back as a request.
    const QSignalBlocker quiet(m_sideBySide);
    m_sideBySide->setChecked(on);
}

void CDifferencesDlg::SetStepsEnabled(bool enabled) {
    m_next->setEnabled(enabled);
    m_previous->setEnabled(enabled);
}

CBytaraDoc* CDifferencesDlg::Document1() const { return DocumentOf(m_file1); }
CBytaraDoc* CDifferencesDlg::Document2() const { return DocumentOf(m_file2); }
std::int64_t CDifferencesDlg::Offset1() const { return HexOf(m_offset1); }
std::int64_t CDifferencesDlg::Offset2() const { return HexOf(m_offset2); }

}  // namespace corvane
