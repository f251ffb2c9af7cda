#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <array>
#include <cstdint>

#include "core/hex_format.h"
#include "core/options.h"
#include "core/row_layout.h"
#include "core/value_format.h"
#include "core/view_scrolling.h"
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

    // Caret and selection. The selection runs from caretPos, its fixed end,
    // over selLength bytes: forwards when positive, backwards (ending just
    // before the caret) when negative.
    bool IsSelected(std::int32_t offset) const;
    // Puts the caret on offset and scrolls it into view; column says which
    // column's position is checked sideways (pane is not changed).
    void MoveCaretTo(std::int32_t offset, int column);
    // Moves the other end of the selection by n bytes and repaints what
    // changed: byte by byte within a page, the whole document beyond it.
    void ExtendSelection(std::int32_t n);
    void ClearSelection();
    // Puts the painted caret where caretPos and pane say, or hides it while
    // its row is not on the screen.
    void UpdateCaret();
    // The caret bar as it is shown; empty while hidden.
    QRect CaretRect() const;

    // Typing one character: a hex digit in the hex column, any character in
    // the character column, overwriting or inserting.
    void OnChar(char32_t code);

    // The edit commands. The selection, or the byte at the caret without
    // one, is what Delete and Backspace remove; Copy keeps the selection on
    // the editor's byte clipboard (and on the desktop's as hex pairs), which
    // Paste puts in the selection's place or at the caret.
    void OnEditDelete();
    // In overwrite mode the Left key; in insert mode deletes the byte before
    // the caret.
    void OnEditBackspace();
    // False when the bytes did not fit in memory (the clipboard is empty
    // then).
    bool OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // Takes the newest undo record's change back.
    void OnEditUndo();
    // Records a change that may be larger than the undo budget: such a
    // change asks whether to go on without a record. Returns 1 to go on, 0
    // when the person cancelled; *recorded (may be null) tells whether the
    // list now holds the change.
    int RecordUndo(CBytaraDoc* doc, int kind, std::int32_t length, std::int32_t newLength,
                   std::int32_t offset, const std::uint8_t* source, bool* recorded = nullptr);
    // Keeps the caret and the selection inside the document after it has
    // become shorter: each end that lies past the last byte comes back to
    // the document's end.
    void FitSelection();

    // The mouse, in client pixels. Shift extends the selection to the
    // clicked byte.
    void OnLButtonDown(bool shift, QPoint point);
    void OnMouseMove(QPoint point);
    void OnLButtonUp();
    // Selects the value of the data type that starts at the clicked byte.
    void OnLButtonDblClk(QPoint point);
    // A drag held above (1) or below (2) the window scrolls a line.
    void OnTimer(int id);

    // The scroll bars follow topRow and scrollX.
    void UpdateScrollBars();
    // Scroll steps; codes are ScrollCode values.
    void OnVScroll(int code, int position);
    void OnHScroll(int code, int position);
    // Shows the rows after topRow changed: moves the pixels for a step of
    // less than a page, repaints every window of the document otherwise.
    void ScrollRows();
    // One of the eight navigation keys.
    void OnNavigate(NavKey key);

    // The modes of the value pane.
    ValueModes Modes() const;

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
    std::uint8_t dataType = DATA_SHORT;    // DATA_BYTE .. DATA_DOUBLE
    std::uint8_t byteOrder = ORDER_INTEL;  // or ORDER_MOTOROLA
    std::uint8_t isUnsigned = 0;
    bool printingSelection = false;
    std::uint8_t scrollTimer = 0;  // 0 none, 1 upwards, 2 downwards
    QPoint lastMouse;

    // The position a mouse drag last reached, shared by all views; -1 none.
    static inline std::int32_t lastDragPos = -1;

  signals:
    // The caret or the selection moved without an input event (a drag held
    // outside the window scrolls on a timer), so the status panes are due.
    void caretMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Tab belongs to the caret, not to the focus chain.
    bool focusNextPrevChild(bool next) override;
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
    // The view's own commands, by topic.
    bool OnCaretCommand(int id);
    bool OnModeCommand(int id);
    bool OnEditCommand(int id);
    bool OnUpdateEditCommand(int id, CCmdUI& ui);
    bool OnUpdatePane(int id, CCmdUI& ui);
    bool OnUpdateModeCommand(int id, CCmdUI& ui);
    // Typing into one column; the character column takes any code.
    void TypeChar(std::uint8_t value);
    void TypeHexDigit(int digit);
    // Makes the typed byte's place: in overwrite mode the byte at the caret
    // with its undo record (a beep where there is none), in insert mode a new
    // byte after the insert question. False when nothing may be stored.
    bool MakeRoomForTypedByte();
    // Records a change that needs no question; true when recorded. A change
    // that goes unrecorded takes the older records with it, since they no
    // longer describe the document.
    bool PushUndo(int kind, std::int32_t length, std::int32_t newLength, std::int32_t offset,
                  const std::uint8_t* source);
    // After an edit's block operation: when it failed for lack of memory the
    // document is as it was, so its record goes again and the person is
    // told (false); when it was done without a record, the older records go.
    bool EndEdit(bool done, bool recorded);
    void ShowNoMemory();
    // The opt-out question (caption "Warning") before an insertion,
    // deletion or replacement, while warnInsDel asks for it; true to go on.
    bool ConfirmEdit(unsigned questionId);
    // An edit command ends a byte whose second digit is still awaited: the
    // caret goes back onto the first digit.
    void EndTypedByte();
    // Repaints every window of the document (each fits its caret, selection
    // and rows to it) and puts the caret where caretPos says.
    void ShowEditedDocument();
    void PushReplaceRecord();
    void StoreByte(std::uint8_t value);
    // Repaints what a typed byte changed.
    void ShowTypedByte();
    // The step after a typed byte: onto the next byte, but not past the
    // last one.
    void AdvanceCaret();
    // A press without Shift: no selection, the caret on the byte under
    // point, and a drag begins.
    void StartDrag(QPoint point);
    // Moves the drag's end of the selection to the byte under point.
    void DragTo(QPoint point);
    // While a drag holds the mouse outside the window on one side: a line
    // step that way, and the timer of that side running; back inside, that
    // timer stops.
    void HoldOutside(bool outside, std::uint8_t timerId, int lineCode);
    void StopDragScroll();
    void ConnectScrollBars();
    void RepaintCaret();
    std::int32_t DocSize() const;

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
    // Wheel movement not yet turned into rows or cells (high-resolution
    // wheels).
    int m_nWheelRemainder = 0;
    int m_nWheelRemainderX = 0;
    // Where the caret bar is drawn now (empty while not drawn), and its blink.
    QRect m_caretRect;
    bool m_bCaretBlinkOn = true;
    QTimer m_caretBlink;
    // Runs while a drag holds the mouse above or below the window.
    QTimer m_dragScroll;
};

}  // namespace corvane
