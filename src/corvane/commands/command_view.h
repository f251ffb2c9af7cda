#pragma once

#include <QMetaObject>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/display_settings.h"
#include "core/row_layout.h"
#include "core/selection.h"
#include "core/value_format.h"
#include "core/view_scrolling.h"
#include "corvane/printing/page_printer.h"

class QObject;
class QWidget;

namespace corvane {

class CBytaraDoc;

// What a command may ask of the document window it acts on: its document,
// the widget (the owner of the command's questions), the caret and
// selection, the byte half typed, and what a printout of it shows. The
// hex view is the one that the editor has.
class CCommandView {
  public:
    virtual CBytaraDoc* GetDocument() const = 0;
    virtual QWidget* Widget() = 0;
    virtual const Selection& GetSelection() const = 0;
    // The document's size; 0 without one.
    virtual std::int64_t DocSize() const = 0;
    // The modes of the value pane, the offset base among them; a new
    // offset base shows the window's offsets again.
    virtual const ValueModes& Modes() const = 0;
    virtual void SetModes(const ValueModes& modes) = 0;
    // The column the caret is in, and whether typing overwrites.
    virtual Column CaretColumn() const = 0;
    virtual bool IsOverwrite() const = 0;

    // A byte whose second digit is still awaited is ended: the caret goes
    // back onto its first digit. Every command that moves the caret or
    // changes bytes does this first.
    virtual void EndTypedByte() = 0;
    // No selection; the caret stays.
    virtual void ClearSelection() = 0;
    // What an edit leaves: the caret on offset, no selection (not yet
    // scrolled to: ShowCaret does that).
    virtual void CollapseSelectionAt(std::int64_t offset) = 0;
    // The caret on offset in its own column, scrolled into view; the
    // selection keeps its length.
    virtual void MoveCaret(std::int64_t offset) = 0;
    // One of the navigation keys, as the key itself moves the caret.
    virtual void Navigate(NavKey key) = 0;
    // The caret goes over to the other column (a byte half typed is
    // ended), at the same offset.
    virtual void ToggleColumn() = 0;
    // Typing overwrites, or inserts, from now on.
    virtual void ToggleOverwrite() = 0;
    // Every byte selected, the caret at the start.
    virtual void SelectAll() = 0;
    // The caret on offset in its own column, scrolled into view, and length
    // bytes selected from there.
    virtual void SelectRange(std::int64_t offset, std::int64_t length) = 0;
    // The caret where the selection says, scrolled into view, after the
    // document changed under it.
    virtual void ShowCaret() = 0;
    // The caret on offset in its own column, scrolled into view, as a jump
    // puts it: a byte half typed is ended first, and the selection keeps its
    // length where that still fits in the document.
    virtual void GoToOffset(std::int64_t offset) = 0;

    // Writes a value's bytes at offset as typing writes a byte: over the
    // bytes there in overwrite mode (all of them inside the document), else
    // inserted after the insert question; refused with a beep for a
    // read-only document. One undo step; the caret stays. False when nothing
    // was written.
    virtual bool StoreValue(std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;

    // Marks in the rows go to the document (GetDocument()->Marks()), so
    // that every window of it shows them.

    // The row at the top of the window, and scrolling so that row is
    // there (kept inside the rows the document has).
    virtual std::int64_t TopRow() const = 0;
    virtual void ScrollToRow(std::int64_t row) = 0;
    // heard(topRow) after every change of the top row, for as long as
    // context lives (or until the connection is broken).
    virtual QMetaObject::Connection WhenScrolled(QObject* context,
                                                 std::function<void(std::int64_t)> heard) = 0;
    // While shown is true the caret shows even while another window has
    // the focus (without blinking), as when two windows are compared.
    virtual void ShowCaretUnfocused(bool shown) = 0;

    // What a printout of the window shows: the selection (when selection
    // is asked for and there is one), or the whole document.
    virtual PrintSource MakePrintSource(bool selection) const = 0;

  protected:
    ~CCommandView() = default;
};

}  // namespace corvane
