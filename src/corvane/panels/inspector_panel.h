#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/inspector_values.h"

class QPushButton;
class QTableWidget;

namespace corvane {

// The inspector's table: a row for each type, its value read little endian
// and big endian side by side. A value cell is edited in place (double
// click, F2 or typing); a row that reads as an offset inside the document
// offers "Go to this offset" on its context menu and the button below.
// Hovering over a row, or making it the current one, asks for the bytes it
// reads to be marked.
class CInspectorPanel : public QWidget {
    Q_OBJECT
  public:
    explicit CInspectorPanel(QWidget* parent = nullptr);

    // The values of the bytes read at an offset of a document of
    // documentSize bytes, the rows ordered for a selection of
    // selectionLength bytes.
    void ShowValues(const InspectorBytes& bytes, std::int64_t documentSize,
                    std::int64_t selectionLength);
    // Every value blank, nothing editable: no document.
    void ShowNothing();

    QTableWidget* Table() const { return m_table; }
    // The row and byte order of a table cell; nothing for a cell that shows
    // no value.
    struct Cell {
        InspectorRow row;
        Endian endian;
    };
    std::optional<Cell> CellAt(int tableRow, int column) const;
    // Where the current cell's value points inside the document, if it does.
    std::optional<std::int64_t> CurrentOffset() const;

  signals:
    void marked(InspectorRow row, Endian endian);
    void unmarked();
    void valueEntered(InspectorRow row, Endian endian, const QString& text);
    void goToOffset(std::int64_t offset);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fill(const InspectorBytes* bytes, std::int64_t selectionLength);
    void OnItemChanged(int tableRow, int column);
    void MarkCell(int tableRow, int column);
    void UpdateGoButton();
    void ShowContextMenu(const QPoint& at);

    QTableWidget* m_table;
    QPushButton* m_goButton;
    std::vector<InspectorRow> m_order;
    InspectorBytes m_bytes;
    std::int64_t m_documentSize = 0;
    bool m_hasDocument = false;
    bool m_filling = false;
};

}  // namespace corvane
