/*
 * Shows one word in five bases and as a grid of bits, above a list of past results. SetWord
 * refreshes all the word's views together, so they agree on value and width. The panel changes no
 * value itself: a clicked bit or a double-clicked entry leaves as a signal. SetHistory rebuilds
 * the list and so drops the marked row, which means MarkHistoryEntry has to come after it.
 */
#include "flipwise/word_panel.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "core/calc_history.h"
#include "core/word_bases.h"
#include "flipwise/bit_grid_view.h"

namespace corvane {
namespace {

// The binary line breaks after this many digits, as the converter's does.
constexpr int kBinaryLineDigits = 32;
constexpr int kHistoryRowsShown = 3;

}  // namespace

CWordPanel::CWordPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("wordPanel");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);

    m_hex = AddLine("hex", tr("Hex:"), 0);
    m_unsigned = AddLine("unsigned", tr("Dec:"), 1);
    m_signed = AddLine("signed", tr("Signed:"), 2);
    m_octal = AddLine("octal", tr("Oct:"), 3);
    m_binary = AddLine("binary", tr("Bin:"), 4);
    const QFontMetrics fixed(m_binary->font());
    // Room for two full lines, the most a 64-bit word needs, so the panel keeps its size when the
    // word size changes.
    m_binary->setMinimumSize(fixed.horizontalAdvance(QString(kBinaryLineDigits, '0')) + 2,
                             2 * fixed.lineSpacing());
    m_binary->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_grid = new CBitGridView(this);
    m_grid->setFont(m_binary->font());
    grid->addWidget(m_grid, 5, 0, 1, 2, Qt::AlignHCenter);
    connect(m_grid, &CBitGridView::bitClicked, this, &CWordPanel::bitClicked);

    auto* caption = new QLabel(tr("History:"), this);
    grid->addWidget(caption, 6, 0, 1, 2);
    m_history = new QListWidget(this);
    m_history->setObjectName("history");
    // The keys stay the calculator's: the list is for the mouse, Ctrl+Up and
    // Ctrl+Down walk it from the keypad.
    m_history->setFocusPolicy(Qt::NoFocus);
    m_history->setFont(m_binary->font());
    m_history->setMinimumHeight(kHistoryRowsShown * QFontMetrics(m_history->font()).lineSpacing());
    // The row number serves as the history index because SetHistory adds the entries in the
    // history's own order.
    connect(m_history, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit historyChosen(m_history->row(item)); });
    grid->addWidget(m_history, 7, 0, 1, 2);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
}

QLabel* CWordPanel::AddLine(const QString& name, const QString& caption, int row) {
    // The cast is unchecked: the constructor must have installed the grid layout before the first
    // call.
    auto* layout = static_cast<QGridLayout*>(this->layout());
    layout->addWidget(new QLabel(caption, this), row, 0, Qt::AlignTop);
    auto* line = new QLabel(this);
    // LineText finds the line again by this name, so the two must agree.
    line->setObjectName(name);
    line->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    line->setTextFormat(Qt::PlainText);
    // Selectable for copying with the mouse and the line's own menu; the keys
    // stay the keypad's.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(line, row, 1);
    return line;
}

void CWordPanel::SetWord(std::uint64_t value, int bits) {
    const WordBases bases = WordInBases(value, bits);
    m_hex->setText(QString::fromStdString(bases.hex));
    m_unsigned->setText(QString::fromStdString(bases.unsignedDecimal));
    m_signed->setText(QString::fromStdString(bases.signedDecimal));
    m_octal->setText(QString::fromStdString(bases.octal));
    QString binary = QString::fromStdString(bases.binary);
    // Breaks are counted from the right, so a shorter line would come first. 64 digits get one
    // break at 32; 32 digits start at 0 and 8 digits at -24, so neither is broken. The position
    // has to be signed for this.
    for (qsizetype at = binary.size() - kBinaryLineDigits; at > 0; at -= kBinaryLineDigits)
        binary.insert(at, '\n');
    m_binary->setText(binary);
    m_grid->SetWord(value, bits);
}

void CWordPanel::SetHistory(const CCalcHistory& history) {
    m_history->clear();
    for (std::size_t i = 0; i < history.size(); ++i) {
        const CCalcHistory::Entry& entry = history.at(i);
        m_history->addItem(QString::fromStdString(entry.expression + " = " + entry.valueText));
    }
}

void CWordPanel::MarkHistoryEntry(int index) {
    m_history->setCurrentRow(index);
    // Row -1 has already cleared the mark, and there is no item to scroll to.
    if (index >= 0) m_history->scrollToItem(m_history->item(index));
}

QString CWordPanel::LineText(const QString& name) const {
    // Only labels are searched, so an unknown name, or that of the history list, gives an empty
    // string.
    const auto* line = findChild<QLabel*>(name);
    return line ? line->text() : QString();
}

}  // namespace corvane
