/*
 * Fills the inspector's table from the bytes it is given and turns what the user does there into
 * signals. ShowValues and ShowNothing store the state and hand over to Fill, which writes the
 * cells; hovering, moving the current cell, typing and the go commands come back through the
 * table's and button's signals. CellAt translates a table position into a row type and byte order
 * by way of m_order, so the handlers stay right however Fill last ordered the rows. Nothing here
 * writes to the document: an edit goes out as valueEntered with the typed text.
 */
#include "corvane/panels/inspector_panel.h"

#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {
namespace {

constexpr int kNameColumn = 0;
constexpr int kLittleColumn = 1;
constexpr int kBigColumn = 2;
constexpr const char* kGoText = "Go to this offset";

}  // namespace

CInspectorPanel::CInspectorPanel(QWidget* parent) : QWidget(parent) {
    m_table = new QTableWidget(kInspectorRowCount, 3, this);
    m_table->setObjectName(QStringLiteral("inspectorTable"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Type"), QStringLiteral("Little endian"), QStringLiteral("Big endian")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // cellEntered fires without a pressed button only while mouse tracking is on; without it,
    // hovering would mark nothing.
    m_table->setMouseTracking(true);
    // The viewport gets Leave even when the pointer only moves on to the header or a scroll bar,
    // so the filter sits there and not on the table.
    m_table->viewport()->installEventFilter(this);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_goButton = new QPushButton(QString::fromLatin1(kGoText), this);
    m_goButton->setObjectName(QStringLiteral("inspectorGo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    layout->addWidget(m_goButton);

    connect(m_table, &QTableWidget::cellChanged, this, &CInspectorPanel::OnItemChanged);
    connect(m_table, &QTableWidget::cellEntered, this, &CInspectorPanel::MarkCell);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        MarkCell(row, column);
        UpdateGoButton();
    });
    connect(m_table, &QWidget::customContextMenuRequested, this, &CInspectorPanel::ShowContextMenu);
    connect(m_goButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<std::int64_t> offset = CurrentOffset()) emit goToOffset(*offset);
    });
    // Wide enough for both byte orders of a 64-bit number side by side.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0")) * 60);
    // Runs last: Fill needs the table and the button, and it gives m_order its first rows and the
    // cells their items.
    ShowNothing();
}

void CInspectorPanel::ShowValues(const InspectorBytes& bytes, std::int64_t documentSize,
                                 std::int64_t selectionLength) {
    m_bytes = bytes;
    m_documentSize = documentSize;
    m_hasDocument = true;
    Fill(&bytes, selectionLength);
}

void CInspectorPanel::ShowNothing() {
    m_bytes = {};
    m_documentSize = 0;
    m_hasDocument = false;
    Fill(nullptr, 0);
}

void CInspectorPanel::Fill(const InspectorBytes* bytes, std::int64_t selectionLength) {
    // setText and setFlags can raise cellChanged. While this is set OnItemChanged ignores it;
    // otherwise a refill would go out as if the user had typed the values.
    m_filling = true;
    m_order = InspectorRowOrder(selectionLength);
    for (int i = 0; i < kInspectorRowCount; ++i) {
        const InspectorRow row = m_order[static_cast<std::size_t>(i)];
        const InspectorRowInfo& info = InspectorRowInfoOf(row);
        const auto put = [&](int column, const QString& text, bool editable) {
            QTableWidgetItem* item = m_table->item(i, column);
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(i, column, item);
            }
            item->setText(text);
            item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        };
        put(kNameColumn, QString::fromUtf8(info.name.data(), static_cast<int>(info.name.size())),
            false);
        for (const Endian endian : {Endian::Little, Endian::Big}) {
            // A row without twoOrders shows its value as little endian only; its big endian cell
            // stays blank and cannot be edited.
            const bool shown = endian == Endian::Little || info.twoOrders;
            const std::string text =
                bytes && shown ? FormatInspectorRow(row, *bytes, endian) : std::string();
            // A value the document holds can be typed over; a blank one
            // (past the end) only where insert mode could add it, which the
            // view decides when it is written.
            const bool editable = shown && m_hasDocument && !text.empty();
            put(endian == Endian::Little ? kLittleColumn : kBigColumn, QString::fromStdString(text),
                editable);
        }
    }
    m_filling = false;
    // The value in the current cell may have changed without currentCellChanged firing, so the
    // button is brought up to date here.
    UpdateGoButton();
}

// Row -1, which Qt gives when there is no current cell, yields nothing. The name column reads as
// little endian.
std::optional<CInspectorPanel::Cell> CInspectorPanel::CellAt(int tableRow, int column) const {
    if (tableRow < 0 || tableRow >= static_cast<int>(m_order.size())) return std::nullopt;
    const InspectorRow row = m_order[static_cast<std::size_t>(tableRow)];
    if (column == kBigColumn && !InspectorRowInfoOf(row).twoOrders) return std::nullopt;
    return Cell{row, column == kBigColumn ? Endian::Big : Endian::Little};
}

// Works from the stored bytes, not from the cell's text, so a typed value counts only once
// ShowValues brings the new bytes.
std::optional<std::int64_t> CInspectorPanel::CurrentOffset() const {
    const std::optional<Cell> cell = CellAt(m_table->currentRow(), m_table->currentColumn());
    if (!cell || !m_hasDocument) return std::nullopt;
    return InspectorOffset(cell->row, m_bytes, cell->endian, m_documentSize);
}

void CInspectorPanel::OnItemChanged(int tableRow, int column) {
    if (m_filling || column == kNameColumn) return;
    const std::optional<Cell> cell = CellAt(tableRow, column);
    if (!cell) return;
    emit valueEntered(cell->row, cell->endian, m_table->item(tableRow, column)->text());
}

// With no current row, no document or a blank big endian cell, unmarked goes out, so the marks of
// the cell before do not linger.
void CInspectorPanel::MarkCell(int tableRow, int column) {
    const std::optional<Cell> cell =
        CellAt(tableRow, column == kNameColumn ? kLittleColumn : column);
    if (cell && m_hasDocument)
        emit marked(cell->row, cell->endian);
    else
        emit unmarked();
}

void CInspectorPanel::UpdateGoButton() { m_goButton->setEnabled(CurrentOffset().has_value()); }

void CInspectorPanel::ShowContextMenu(const QPoint& at) {
    const QModelIndex index = m_table->indexAt(at);
    if (!index.isValid()) return;
    // CurrentOffset reads the current cell, so the clicked one has to become current first; the
    // marks and the button follow through currentCellChanged.
    m_table->setCurrentCell(index.row(), index.column());
    // Taken before the menu opens: exec runs an event loop in which the bytes could change, and
    // the jump still goes where the value pointed when the menu appeared.
    const std::optional<std::int64_t> offset = CurrentOffset();
    if (!offset) return;
    QMenu menu(this);
    QAction* go = menu.addAction(QString::fromLatin1(kGoText));
    if (menu.exec(m_table->viewport()->mapToGlobal(at)) == go) emit goToOffset(*offset);
}

bool CInspectorPanel::eventFilter(QObject* watched, QEvent* event) {
    // When the pointer leaves the table, the marks go back to the current row.
    if (watched == m_table->viewport() && event->type() == QEvent::Leave)
        MarkCell(m_table->currentRow(), m_table->currentColumn());
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvane
