#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPoint>
#include <array>
#include <cstdint>

#include "core/hex_format.h"
#include "core/options.h"
#include "core/row_layout.h"
#include "corvane/cmd_target.h"

class QPainter;
class QRegion;

namespace corvane {

class CBytaraDoc;

// One window onto a document: rows of offset, hex groups and characters.
//
// The row model (cells, formats, positions, the rectangles to repaint and to
// invert) lives in core; this widget measures the font, keeps the view's
// state, and paints and invalidates what core computes.
class CBytaraView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
  public:
    // Registers itself with the document; the destructor unregisters. Builds
    // and measures the display font, and puts the caret on offset 0 in the
    // hex column.
    explicit CBytaraView(CBytaraDoc* doc, QWidget* parent = nullptr);
    ~CBytaraView() override;

    CBytaraDoc* GetDocument() const { return m_pDocument; }

    // Called once after the view is created and attached to its window: rows
    // of 16 bytes, scrolled to the top, and the document's undo budget.
    virtual void OnInitialUpdate();
    // The document (or the options) changed; hint is an UpdateHint. Display
    // options rebuild the font; the undo budget goes to the document's undo
    // list without a repaint; anything else repaints the whole window.
    virtual void OnUpdate(CBytaraView* sender, int hint);

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CCmdUI& ui) override;

    // Layout. Positions are client (viewport) pixels.
    std::int32_t HexColumnX() const;
    std::int32_t AsciiColumnX() const;
    std::int32_t LineEndX() const;
    // Recounts the rows, clamps the scroll position and shows or hides the
    // scroll bars for the current window, document and font.
    void RecalcLayout();
    bool IsPosVisible(std::int32_t offset) const;
    // First hex digit (column 0) or character (column 1) of the byte; (-1, -1)
    // when it is not on the screen.
    QPoint PosToPoint(std::int32_t offset, int column) const;
    // Repaints just the cells of one byte (with the blank of a group edge).
    void InvalidateByte(std::int32_t offset);
    bool IsSelected(std::int32_t offset) const;

    // The scroll bars follow topRow (and later scrollX).
    void UpdateScrollBars();
    // A vertical scroll step: code 0 line up, 1 line down, 2 page up, 3 page
    // down, 4 thumb released at position, 5 thumb dragged (ignored), 6 top,
    // 7 bottom.
    void OnVScroll(int code, int position);

    // The row model of the current state.
    RowLayout Layout() const;

    // The view's state. Flags are bools; widths follow the row model's.
    QFont screenFont;   // fixed-pitch display font
    QFont printerFont;  // font of a print job
    bool caretHidden = true;
    QPoint caretPoint;
    std::int32_t caretPos = 0;   // caret offset, the fixed end of the selection
    std::int32_t selLength = 0;  // signed, counted from caretPos
    int pane = COLUMN_HEX;       // column of the caret
    bool dragging = false;
    int charWidth = 0;   // average character width of screenFont
    int charHeight = 0;  // character height of screenFont: the height of a row
    int printCharWidth = 0;
    int printCharHeight = 0;
    bool overwrite = true;
    std::int32_t topRow = 0;
    std::int32_t prevTopRow = 0;
    std::int32_t visibleRows = 0;  // whole rows in the window
    std::int32_t totalRows = 0;
    std::int32_t printSelRows = 0;
    std::int32_t scrollX = 0;  // pixels, a multiple of charWidth
    std::int32_t prevScrollX = 0;
    std::int32_t lineWidth = 0;
    std::int32_t clientWidth = 0;
    bool lowNibble = false;
    std::uint8_t offsetBase = OFFSET_HEX;
    std::uint8_t dataType = 2;   // 1 Byte, 2 Short, 4 Long, 5 Float, 8 Double
    std::uint8_t byteOrder = 0;  // 0 Intel, 1 Motorola
    std::uint8_t isUnsigned = 0;
    bool printingSelection = false;
    std::uint8_t scrollTimer = 0;  // 0 none, 1 upwards, 2 downwards
    QPoint lastMouse;

    // The position a mouse drag last reached, shared by all views; -1 none.
    static inline std::int32_t lastDragPos = -1;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Scrolling goes through OnVScroll, never through the bars' own values.
    void scrollContentsBy(int dx, int dy) override;

    // Paints the rows that the region touches.
    void OnDraw(QPainter& painter, const QRegion& region);

    // Drawing of one row's pieces at (x, y), the top of the row.
    void DrawColoredText(QPainter& painter, int x, int y, const QString& text, ColorRef color);
    int DrawOffset(QPainter& painter, int x, int y, std::int32_t offset);
    int DrawHexGroups(QPainter& painter, int x, int y,
                      const std::array<std::uint8_t, ROW_BYTES>& bytes, std::int32_t offset);
    void DrawAscii(QPainter& painter, int x, int y,
                   const std::array<std::uint8_t, ROW_BYTES>& bytes, std::int32_t offset);

  private:
    // Builds screenFont from the options and measures charWidth and
    // charHeight.
    void CreateScreenFont();
    int CellWidth() const { return m_bPrinting ? printCharWidth : charWidth; }

    CBytaraDoc* m_pDocument;
    // Set while a print job draws through the row drawing operations: no
    // screen colours and no selection.
    bool m_bPrinting = false;
    // Whether text must be placed cell by cell because the font's advance
    // differs from charWidth in a way letter spacing cannot fix.
    bool m_bDrawByCell = false;
    // Guards against the layout pass running again while it shows or hides
    // a scroll bar.
    bool m_bInLayout = false;
    // Wheel movement not yet turned into rows (high-resolution wheels).
    int m_nWheelRemainder = 0;
};

}  // namespace corvane
