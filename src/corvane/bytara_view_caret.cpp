// The caret, the selection and typing of a hex view.

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/hex_format.h"
#include "core/string_table.h"
#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"
#include "corvane/command_table.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// The commands of the navigation keys.
constexpr std::pair<int, NavKey> kNavigationKeys[] = {
    {ID_KEY_LEFT, NavKey::Left},      {ID_KEY_RIGHT, NavKey::Right},
    {ID_KEY_UP, NavKey::Up},          {ID_KEY_DOWN, NavKey::Down},
    {ID_KEY_HOME, NavKey::Home},      {ID_KEY_END, NavKey::End},
    {ID_KEY_PAGE_UP, NavKey::PageUp}, {ID_KEY_PAGE_DOWN, NavKey::PageDown},
};

// The value of a hexadecimal digit, either case; -1 for anything else.
int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

// Ctrl with a letter (or one of @[\]^_) gives the control character, as
// the keyboard does on a terminal; some platforms report the letter itself.
char32_t ControlCode(char32_t code, Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return code;
    if ((code >= '@' && code <= '_') || (code >= 'a' && code <= 'z')) return code & 0x1F;
    return code;
}

}  // namespace

bool CBytaraView::IsSelected(std::int32_t offset) const {
    return SelectionRange(caretPos, selLength).Contains(offset);
}

QRect CBytaraView::CaretRect() const {
    if (caretHidden || !hasFocus()) return QRect();
    return QRect(caretPoint, QSize(2, charHeight));
}

void CBytaraView::RepaintCaret() {
    const QRect now = CaretRect();
    if (now == m_caretRect) return;
    viewport()->update(m_caretRect);
    viewport()->update(now);
    m_caretRect = now;
    // A caret that has just moved shows at once and starts a new blink.
    m_bCaretBlinkOn = true;
    if (m_caretBlink.isActive()) m_caretBlink.start();
}

void CBytaraView::UpdateCaret() {
    if (IsPosVisible(caretPos)) {
        caretPoint = PosToPoint(caretPos, pane);
        // While a byte's second digit is awaited the caret stands on it.
        if (pane == COLUMN_HEX && lowNibble) caretPoint.rx() += charWidth;
        caretHidden = false;
    } else {
        caretHidden = true;
    }
    RepaintCaret();
}

void CBytaraView::MoveCaretTo(std::int32_t offset, int column) {
    caretPos = offset;
    bool changed = false;
    if (!IsPosVisible(offset)) {
        topRow = offset / ROW_BYTES;
        if (static_cast<std::int64_t>(topRow) + visibleRows > totalRows)
            topRow = std::max(0, totalRows - visibleRows);
        changed = true;
    }
    const QPoint p = PosToPoint(offset, column);
    if (p.x() + charWidth > clientWidth) {
        // The caret's cell comes to about two cells before the right edge.
        scrollX += charWidth * ((p.x() + 3 * charWidth - clientWidth) / charWidth);
        changed = true;
    } else if (p.x() < 0) {
        // One cell from the left edge.
        scrollX -= charWidth * ((-p.x() + charWidth) / charWidth);
        changed = true;
    }
    if (changed) {
        // Keeps the new position within what the window allows before the
        // caret is placed by it.
        RecalcLayout();
        if (CBytaraDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr, HINT_REPAINT);
    }
    UpdateCaret();
    UpdateScrollBars();
}

void CBytaraView::ExtendSelection(std::int32_t n) {
    const std::int64_t from = static_cast<std::int64_t>(caretPos) + selLength;
    const std::int64_t to = from + n;
    selLength += n;
    if (std::llabs(to - from) > static_cast<std::int64_t>(ROW_BYTES) * visibleRows) {
        if (CBytaraDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr, HINT_REPAINT);
        return;
    }
    for (std::int64_t o = std::min(from, to); o <= std::max(from, to); ++o)
        InvalidateByte(static_cast<std::int32_t>(o));
}

void CBytaraView::FitSelection() {
    const std::int32_t size = DocSize();
    if (caretPos > size) caretPos = size;
    const std::int64_t other =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(caretPos) + selLength, 0, size);
    selLength = static_cast<std::int32_t>(other - caretPos);
}

void CBytaraView::ClearSelection() {
    lastDragPos = -1;
    if (selLength != 0) ExtendSelection(-selLength);
}

bool CBytaraView::OnCaretCommand(int id) {
    for (const auto& [key, navKey] : kNavigationKeys) {
        if (key == id) {
            OnNavigate(navKey);
            return true;
        }
    }
    switch (id) {
        case ID_KEY_TAB:
            pane = pane == COLUMN_HEX ? COLUMN_CHARS : COLUMN_HEX;
            lowNibble = false;
            MoveCaretTo(caretPos, pane);
            return true;
        case ID_TOGGLE_INSERT:
            overwrite = !overwrite;
            return true;
        case ID_EDIT_SELECT_ALL:
            caretPos = 0;
            selLength = DocSize();
            if (CBytaraDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr, HINT_REPAINT);
            UpdateCaret();
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Typing.

void CBytaraView::OnChar(char32_t code) {
    CBytaraDoc* doc = GetDocument();
    if (!doc) return;
    if (!IsPosVisible(caretPos)) MoveCaretTo(caretPos, pane);
    if (doc->m_bReadOnly) {
        desktop().Beep();
        return;
    }
    if (pane == COLUMN_CHARS) {
        // Every code is taken, control characters too: its low 8 bits.
        TypeChar(static_cast<std::uint8_t>(code & 0xFF));
        return;
    }
    const int digit = HexDigitValue(code);
    if (digit < 0) {
        desktop().Beep();
        return;
    }
    TypeHexDigit(digit);
}

void CBytaraView::PushReplaceRecord() {
    CBytaraDoc* doc = GetDocument();
    PushUndo(UNDO_REPLACE, 1, 1, caretPos, doc->m_block.GetData() + caretPos);
}

bool CBytaraView::MakeRoomForTypedByte() {
    CBytaraDoc* doc = GetDocument();
    if (overwrite) {
        if (caretPos >= DocSize()) {
            // No byte under the caret: the document is empty or the caret
            // stands after the last byte.
            desktop().Beep();
            return false;
        }
        PushReplaceRecord();
        return true;
    }
    if (!ConfirmEdit(IDS_INSERT_QUESTION)) return false;
    if (!doc->m_block.InsertFill(caretPos, 0, 1)) {
        // The block could not grow: nothing was inserted, so nothing may be
        // stored either, or the byte at the caret would be lost.
        ShowNoMemory();
        return false;
    }
    PushUndo(UNDO_INSERT, 1, 0, caretPos, nullptr);
    return true;
}

void CBytaraView::StoreByte(std::uint8_t value) {
    CBytaraDoc* doc = GetDocument();
    doc->m_block.GetData()[caretPos] = value;
    doc->SetModifiedFlag(true);
}

void CBytaraView::ShowTypedByte() {
    // An overwritten byte changes its own cells; an inserted one moves all
    // that follows.
    if (overwrite)
        InvalidateByte(caretPos);
    else
        GetDocument()->UpdateAllViews(nullptr, HINT_REPAINT);
}

void CBytaraView::TypeChar(std::uint8_t value) {
    if (!MakeRoomForTypedByte()) return;
    StoreByte(value);
    ShowTypedByte();
    AdvanceCaret();
}

void CBytaraView::TypeHexDigit(int digit) {
    const CMemBlock& block = GetDocument()->m_block;
    if (!lowNibble) {
        if (!MakeRoomForTypedByte()) return;
        StoreByte(static_cast<std::uint8_t>((digit << 4) | (block.GetData()[caretPos] & 0x0F)));
        lowNibble = true;
        // The caret moves onto the second digit of the same byte.
        UpdateCaret();
        ShowTypedByte();
        return;
    }
    lowNibble = false;
    if (caretPos >= DocSize()) {
        // The byte of the first digit has gone (another window deleted it).
        desktop().Beep();
        UpdateCaret();
        return;
    }
    PushReplaceRecord();
    StoreByte(static_cast<std::uint8_t>((block.GetData()[caretPos] & 0xF0) | digit));
    InvalidateByte(caretPos);
    AdvanceCaret();
}

void CBytaraView::AdvanceCaret() {
    // Overwriting stops on the last byte. Inserting may pass it, so that
    // bytes typed at the end of the data follow one another instead of each
    // going in before the one typed last.
    const std::int32_t last = overwrite ? DocSize() - 1 : DocSize();
    if (caretPos < last) ++caretPos;
    MoveCaretTo(caretPos, pane);
}

// ---------------------------------------------------------------------------
// Keys and focus.

void CBytaraView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Alt with a key is a menu's business; AltGr (Ctrl+Alt) still types.
    const bool menuKey = (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier);
    // A key of the accelerator table gives its command or, while that is
    // disabled, nothing (Delete, Backspace, Ctrl+Z...).
    const bool commandKey = FindAccelerator(QKeySequence(event->keyCombination())) != nullptr;
    const QString text = event->text();
    if (menuKey || commandKey || text.isEmpty()) {
        // Not the scroll area's own key handling: the view scrolls only
        // through its commands.
        QWidget::keyPressEvent(event);
        return;
    }
    for (char32_t code : text.toUcs4()) OnChar(ControlCode(code, mods));
    event->accept();
}

void CBytaraView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    caretHidden = true;
    UpdateCaret();
    if (m_caretBlink.interval() > 0) m_caretBlink.start();
}

void CBytaraView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_caretBlink.stop();
    caretHidden = true;
    RepaintCaret();
}

bool CBytaraView::focusNextPrevChild(bool) { return false; }

}  // namespace corvane
