#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/edit_layer.h"
#include "core/hex_format.h"
#include "core/row_layout.h"
#include "core/selection.h"
#include "core/value_format.h"
#include "core/view_scrolling.h"
#include "corvane/commands/command_view.h"
#include "corvane/frame/settings_store.h"
#include "corvane/printing/page_printer.h"
#include "corvane/view/cell_font.h"

class QAction;
class QPainter;
class QPrinter;
class QRegion;

namespace corvane {

class CBytaraDoc;

// One window onto a document: rows of offset, hex groups and characters.
//
// The row model (cells, formats, positions, the rectangles to repaint and to
// invert) lives in core; this widget measures the font, keeps the view's
// state, and paints and invalidates what core computes.
class CBytaraView : public QAbstractScrollArea, public CCommandView {
    Q_OBJECT
  public:
    // Listens to the document. Builds and measures the display font, and puts the caret
    // on offset 0 in the hex column. It paints from the display settings of
    // settings.
    CBytaraView(CBytaraDoc* doc, CSettingsStore& settings, QWidget* parent = nullptr);
    // Says closing first, while the view is still whole; then stops
    // listening to the document: what a closing window's destruction sets
    // off (the frame's word that it went, a feature clearing its marks)
    // must not reach a window half taken down.
    ~CBytaraView() override;

    // What the commands ask of the window (CCommandView).
    CBytaraDoc* GetDocument() const override { return m_pDocument; }
    QWidget* Widget() override { return this; }
    const Selection& GetSelection() const override { return m_sel; }
    std::int64_t DocSize() const override;
    const ValueModes& Modes() const override { return m_modes; }
    void SetModes(const ValueModes& modes) override;
    void EndTypedByte() override;
    Column CaretColumn() const override { return pane; }
    void CollapseSelectionAt(std::int64_t offset) override;
    void MoveCaret(std::int64_t offset) override { MoveCaretTo(offset, pane); }
    void Navigate(NavKey key) override { OnNavigate(key); }
    void ToggleColumn() override;
    void ToggleOverwrite() override;
    void SelectAll() override;
    void ClearSelection() override;
    void ShowCaret() override { MoveCaretTo(m_sel.caretPos, pane); }
    void GoToOffset(std::int64_t offset) override;
    void SelectRange(std::int64_t offset, std::int64_t length) override;
    PrintSource MakePrintSource(bool selection) const override;
    std::int64_t TopRow() const override { return m_layout.topRow; }
    void ScrollToRow(std::int64_t row) override;
    QMetaObject::Connection WhenScrolled(QObject* context,
                                         std::function<void(std::int64_t)> heard) override;
    void ShowCaretUnfocused(bool shown) override;
    bool StoreValue(std::int64_t offset, std::span<const std::uint8_t> bytes) override;

    // Called once after the view is created and attached to its window:
    // scrolled to the top.
    virtual void OnInitialUpdate();
    // The display settings changed, or every view of the document is to
    // repaint; hint is an UpdateHint. Display settings rebuild the font;
    // anything else repaints the whole window.
    virtual void OnUpdate(int hint);

    // What tests and the frame read of the view's state.
    std::int64_t CaretPos() const { return m_sel.caretPos; }
    std::int64_t SelLength() const { return m_sel.selLength; }
    Column Pane() const { return pane; }
    bool IsOverwrite() const override { return overwrite; }
    bool IsLowNibble() const { return lowNibble; }
    bool IsDragging() const { return dragging; }
    std::uint8_t ScrollTimer() const { return scrollTimer; }
    const RowLayout& Layout() const { return m_layout; }
    std::int32_t VisibleRows() const { return m_layout.visibleRows; }
    std::int32_t ScrollX() const { return m_layout.scrollX; }
    int CharWidth() const { return m_layout.charWidth; }
    int CharHeight() const { return m_layout.charHeight; }
    std::int64_t TotalRows() const { return totalRows; }
    std::int32_t LineWidth() const { return lineWidth; }
    std::int32_t ClientWidth() const { return clientWidth; }
    const QFont& ScreenFont() const { return screenFont.font; }

    // Layout. Positions are client (viewport) pixels.
    std::int32_t HexColumnX() const;
    std::int32_t AsciiColumnX() const;
    std::int32_t LineEndX() const;
    // Recounts the rows, clamps the scroll position and shows or hides the
    // scroll bars for the current window, document and font.
    void RecalcLayout();
    bool IsPosVisible(std::int64_t offset) const;
    // First hex digit (column 0) or character (column 1) of the byte; (-1, -1)
    // when it is not on the screen.
    QPoint PosToPoint(std::int64_t offset, Column column) const;
    // Repaints just the cells of one byte (with the blank of a group edge).
    void InvalidateByte(std::int64_t offset);

    // Caret and selection.
    bool IsSelected(std::int64_t offset) const;
    // Puts the caret on offset and scrolls it into view; column says which
    // column's position is checked sideways (pane is not changed).
    void MoveCaretTo(std::int64_t offset, Column column);
    // Moves the other end of the selection by n bytes and repaints what
    // changed: byte by byte within a page, the whole window beyond it.
    void ExtendSelection(std::int64_t n);
    // Puts the caret and the selection where sel says (kept inside the
    // document) and repaints what changed; nothing when nothing changes.
    void SetSelection(const Selection& sel);
    // The caret bar as it is shown; empty while hidden.
    QRect CaretRect() const;
    QPoint CaretPoint() const { return caretPoint; }
    bool IsCaretHidden() const { return caretHidden; }

    // Scroll steps; codes are ScrollCode values.
    void OnVScroll(int code, int position);
    void OnHScroll(int code, int position);

    // The position a mouse drag last reached, shared by all views; -1 none.
    static inline std::int64_t lastDragPos = -1;

    // The context menu's actions, top to bottom (null for a separator),
    // made ready for the menu when it is asked for.
    using ContextActions = std::function<QList<QAction*>()>;
    void SetContextActions(ContextActions actions);

  signals:
    // The view is going: whoever keeps it as the window to act on lets go
    // now, while it can still be asked (its marks cleared).
    void closing();
    // The selection may have changed its length (the commands' states
    // follow it).
    void selectionChanged();
    // The caret stands on another byte.
    void caretMoved();
    // The value modes or the typing mode (overwrite or insert) changed.
    void modesChanged();
    // The row at the top of the window changed.
    void topRowChanged(std::int64_t topRow);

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
    // The menu of the actions that SetContextActions gave; none without.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Tab belongs to the caret, not to the focus chain.
    bool focusNextPrevChild(bool next) override;
    // Scrolling goes through OnVScroll, never through the bars' own values.
    void scrollContentsBy(int dx, int dy) override;

    // Paints the rows that the region touches.
    void OnDraw(QPainter& painter, const QRegion& region);

  private:
    // Scrolls so that offset is on the screen, in the given column.
    void ScrollIntoView(std::int64_t offset, Column column);
    // Puts the painted caret where caretPos and pane say, or hides it while
    // its row is not on the screen.
    void UpdateCaret();
    // Typing one character: a hex digit in the hex column, any character of
    // U+0000 to U+00FF (its own code) in the character column, overwriting
    // or inserting; anything else beeps.
    void OnChar(char32_t code);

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
    // Shows the rows after topRow changed: moves the pixels for a step of
    // less than a page, repaints the whole window otherwise.
    void ScrollRows();
    // One of the eight navigation keys.
    void OnNavigate(NavKey key);
    // Shift with a navigation key: the caret stays, and the selection's
    // other end moves by the key's step, as a drag moves it (Shift+Home and
    // Shift+End reach the ends of the file).
    void OnShiftNavigate(NavKey key);

    // The marked bytes of row (bytara_view_marks.cpp), each role in its
    // colour, multiplied into what is drawn so that the text stays readable.
    void DrawMarks(QPainter& painter, std::int64_t row) const;
    // Says caretMoved when the caret stands elsewhere than when last told.
    void TellCaret();
    // The document's bytes changed (in this window or another): the cells
    // of overwritten bytes, or everything after a change of length, are
    // painted again, and the caret and selection are kept inside it.
    void OnBytesChanged(std::int64_t offset, std::int64_t removed, std::int64_t inserted);
    // Keeps the caret and the selection inside the document, and the rows
    // and the thumb in step with its size.
    void FitToDocument();
    // The offset column as wide as the document's offsets need in the
    // offset base (OffsetColumnChars): anew when the window opens or the base
    // changes, else only ever wider.
    void FitOffsetColumn(bool anew);
    // Paints the whole window again, for a change of this window's own
    // (its scrolling, its selection, its offset base).
    void RepaintWindow();
    // Typing into one column.
    void TypeChar(std::uint8_t value);
    void TypeHexDigit(int digit);
    // Puts a typed byte's value at the caret: in overwrite mode over the
    // byte there (a beep where there is none), in insert mode as a new byte
    // after the insert question. False when nothing was stored.
    bool StoreTypedByte(std::uint8_t value);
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

    // Builds screenFont from the display settings and measures the cell width and
    // height.
    void CreateScreenFont();

    CBytaraDoc* m_pDocument;
    QList<QMetaObject::Connection> m_documentConnections;
    CSettingsStore& m_settings;

    // The caret (the fixed end) and the selection.
    Selection m_sel;
    Column pane = Column::Hex;  // column of the caret
    bool overwrite = true;
    // The first hex digit of the byte at the caret is typed, the second
    // awaited.
    bool lowNibble = false;
    bool dragging = false;
    bool caretHidden = true;
    QPoint caretPoint;

    // The row geometry: cell size, group size, top row, whole rows in the
    // window and the horizontal scroll position (pixels, a multiple of the
    // cell width).
    RowLayout m_layout;
    std::int64_t totalRows = 0;
    std::int64_t prevTopRow = 0;
    std::int64_t m_toldTopRow = 0;  // the top row topRowChanged last told
    std::int64_t m_toldCaret = 0;   // the offset caretMoved last told
    bool m_caretShownUnfocused = false;
    std::int32_t prevScrollX = 0;
    std::int32_t lineWidth = 0;
    std::int32_t clientWidth = 0;
    CellFont screenFont;  // fixed-pitch display font, measured on the window

    ValueModes m_modes;

    std::uint8_t scrollTimer = 0;  // 0 none, 1 upwards, 2 downwards
    QPoint lastMouse;

    // Guards against the layout pass running again while it shows or hides
    // a scroll bar.
    bool m_inLayout = false;
    // Wheel movement not yet turned into rows or cells (high-resolution
    // wheels).
    int m_wheelRemainder = 0;
    int m_wheelRemainderX = 0;
    // Where the caret bar is drawn now (empty while not drawn), and its blink.
    QRect m_caretRect;
    bool m_caretBlinkOn = true;
    QTimer m_caretBlink;
    // Runs while a drag holds the mouse above or below the window.
    QTimer m_dragScroll;
    ContextActions m_contextActions;
};

}  // namespace corvane
