/*
 * Builds the search form and hit list of a dock and turns clicks and Enter into signals; the
 * searching is left to whoever receives them. After findAsked the form is read through
 * PatternText, Options and SelectionOnly. A search is bracketed by SetRunning(true) and
 * SetRunning(false), with ShowProgress and SetProgress in between when progress is wanted, and its
 * hits arrive through ShowHits. The kind box steers the form: ShowKindOptions shows the controls
 * that suit the kind, and Options casts list positions straight to enum values.
 */
#include "corvane/panels/find_all_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "corvane/panels/row_list.h"

namespace corvane {
namespace {

// The kinds in the order of PatternKind.
const char* const kKinds[] = {
    "Hex bytes",        "Text (Latin-1)", "Text (UTF-8)", "Text (UTF-16 LE)",
    "Text (UTF-16 BE)", "Integer",        "Float",        "Regular expression"};

// The kinds whose letters may match either case.
bool HasCase(PatternKind kind) {
    // The UTF-16 kinds are not included, so for them the box is hidden and Options reports
    // ignoreCase as false, just as for hex bytes and numbers.
    return kind == PatternKind::Latin1 || kind == PatternKind::Utf8 || kind == PatternKind::Regex;
}

}  // namespace

CFindAllPanel::CFindAllPanel(QWidget* parent)
    : QWidget(parent),
      m_pattern(new QLineEdit(this)),
      m_kind(new QComboBox(this)),
      m_bits(new QComboBox(this)),
      m_unsigned(new QCheckBox(tr("Unsigned"), this)),
      m_order(new QComboBox(this)),
      m_ignoreCase(new QCheckBox(tr("Ignore case"), this)),
      m_selectionOnly(new QCheckBox(tr("Selection only"), this)),
      m_find(new QPushButton(tr("Find"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)),
      m_progress(new QProgressBar(this)),
      m_summary(new QLabel(this)),
      m_list(new QTableView(this)),
      m_model(this) {
    m_pattern->setObjectName(QStringLiteral("pattern"));
    m_kind->setObjectName(QStringLiteral("kind"));
    m_bits->setObjectName(QStringLiteral("bits"));
    m_unsigned->setObjectName(QStringLiteral("unsigned"));
    m_order->setObjectName(QStringLiteral("order"));
    m_ignoreCase->setObjectName(QStringLiteral("ignoreCase"));
    m_selectionOnly->setObjectName(QStringLiteral("selectionOnly"));
    m_find->setObjectName(QStringLiteral("find"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_progress->setObjectName(QStringLiteral("progress"));
    m_summary->setObjectName(QStringLiteral("summary"));
    m_list->setObjectName(QStringLiteral("hits"));

    m_pattern->setPlaceholderText(tr("41 46 ?? 00"));
    // An item's position is later cast to PatternKind, so a kind added to the enum needs its name
    // at the same place in kKinds.
    for (const char* kind : kKinds) m_kind->addItem(tr(kind));
    // These positions are cast to NumberOrder in Options, so they have to follow the order of that
    // enum.
    m_order->addItems({tr("Little endian"), tr("Big endian"), tr("Both orders")});
    m_summary->setWordWrap(true);
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_cancel->hide();

    // The model is set before the widths, because the header has no sections to resize until the
    // list has columns.
    m_list->setModel(&m_model);
    SetUpRowList(m_list);
    m_list->verticalHeader()->hide();
    m_list->setWordWrap(false);
    // Each column as wide as its widest text, measured once.
    const QFontMetrics fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const int margin = 2 * fixed.averageCharWidth();
    QHeaderView* header = m_list->horizontalHeader();
    header->resizeSection(CFindHitModel::OffsetColumn,
                          fixed.horizontalAdvance(QStringLiteral("0000000000")) + margin);
    header->resizeSection(CFindHitModel::LengthColumn,
                          fixed.horizontalAdvance(QStringLiteral("Length")) + margin);
    header->resizeSection(
        CFindHitModel::HexColumn,
        fixed.horizontalAdvance(QStringLiteral("00 00 00 00 00 00 00 00")) + margin);

    auto* fields = new QGridLayout;
    fields->addWidget(m_pattern, 0, 0, 1, 3);
    fields->addWidget(m_find, 0, 3);
    fields->addWidget(m_kind, 1, 0);
    fields->addWidget(m_ignoreCase, 1, 1);
    fields->addWidget(m_selectionOnly, 1, 2, 1, 2);
    auto* number = new QHBoxLayout;
    number->addWidget(m_bits);
    number->addWidget(m_unsigned);
    number->addWidget(m_order);
    number->addStretch();
    fields->addLayout(number, 2, 0, 1, 4);
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_progress, 1);
    progress->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(progress);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);

    connect(m_find, &QPushButton::clicked, this, &CFindAllPanel::findAsked);
    connect(m_pattern, &QLineEdit::returnPressed, this, &CFindAllPanel::findAsked);
    connect(m_cancel, &QPushButton::clicked, this, &CFindAllPanel::cancelAsked);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CFindAllPanel::ShowKindOptions);
    // Enter and a double click activate a row.
    connect(m_list, &QTableView::activated, this,
            [this](const QModelIndex& index) { emit hitChosen(index.row()); });
    // The kinds were added before the signal was connected, so this call sets up the options of
    // the first one.
    ShowKindOptions();
}

void CFindAllPanel::ShowKindOptions() {
    const auto kind = static_cast<PatternKind>(m_kind->currentIndex());
    const bool integer = kind == PatternKind::Integer;
    const bool number = integer || kind == PatternKind::Float;
    // The width is remembered as text, since its position differs between the two lists: 64 bits
    // is index 3 for integers and index 1 otherwise.
    const QString bits = m_bits->currentText();
    m_bits->clear();
    m_bits->addItems(integer ? QStringList{QStringLiteral("8 bits"), QStringLiteral("16 bits"),
                                           QStringLiteral("32 bits"), QStringLiteral("64 bits")}
                             : QStringList{QStringLiteral("32 bits"), QStringLiteral("64 bits")});
    // A width missing from the new list falls back to 32 bits. Going from Integer at 16 bits to
    // any other kind gives 32, and going back keeps 32; the first call, with no text yet, also
    // ends at 32.
    const int kept = m_bits->findText(bits);
    m_bits->setCurrentIndex(kept >= 0 ? kept : m_bits->findText(QStringLiteral("32 bits")));
    m_bits->setVisible(number);
    m_order->setVisible(number);
    m_unsigned->setVisible(integer);
    m_ignoreCase->setVisible(HasCase(kind));
}

QString CFindAllPanel::PatternText() const { return m_pattern->text(); }

PatternOptions CFindAllPanel::Options() const {
    PatternOptions options;
    options.kind = static_cast<PatternKind>(m_kind->currentIndex());
    // The box keeps its check mark while hidden, so the kind is tested again here; otherwise a
    // check left from a text search would carry over to a hex one.
    options.ignoreCase = HasCase(options.kind) && m_ignoreCase->isChecked();
    // The number is the part before the space: "64 bits" gives 64. A change to the item texts must
    // keep that form.
    options.bits = m_bits->currentText().section(QLatin1Char(' '), 0, 0).toInt();
    // Width, sign and order are filled in for every kind, even from hidden controls; unlike
    // ignoreCase they are not reset for kinds that lack them.
    options.isSigned = !m_unsigned->isChecked();
    options.order = static_cast<NumberOrder>(m_order->currentIndex());
    return options;
}

bool CFindAllPanel::SelectionOnly() const { return m_selectionOnly->isChecked(); }

void CFindAllPanel::FocusPattern() {
    // With the old pattern selected, typing replaces it at once.
    m_pattern->setFocus(Qt::ShortcutFocusReason);
    m_pattern->selectAll();
}

void CFindAllPanel::SetRunning(bool running) {
    m_find->setEnabled(!running);
    // Starting only disables Find; the bar and Cancel wait for ShowProgress. Ending hides both,
    // which does no harm when they were never shown.
    if (running) return;
    m_progress->hide();
    m_cancel->hide();
}

void CFindAllPanel::ShowProgress() {
    // The bar keeps the value of the previous search, so it is set back before it shows.
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
}

void CFindAllPanel::SetProgress(int percent) { m_progress->setValue(percent); }

void CFindAllPanel::SetSummary(const QString& summary) { m_summary->setText(summary); }

void CFindAllPanel::ShowHits(const std::vector<FoundHit>* hits, CFindHitModel::Reader read) {
    // Hits and reader are replaced in one reset, so no row is read through the reader of another
    // list. The reset also clears the current row, so SetCurrent belongs after it.
    m_model.Reset(hits, std::move(read));
}

// A disabled view takes no mouse or key input, so hitChosen stays silent while the old rows remain
// readable.
void CFindAllPanel::SetOutOfDate(bool outOfDate) { m_list->setEnabled(!outOfDate); }

// The base lives in the model and outlasts ShowHits, so it need not be set again for new hits.
void CFindAllPanel::SetOffsetBase(OffsetBase base) { m_model.SetOffsetBase(base); }

void CFindAllPanel::SetCurrent(int index) { ShowCurrentRow(m_list, index); }

}  // namespace corvane
