// The caret, the selection and typing of a hex view.

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/byte_text.h"
#include "core/hex_format.h"
#include "core/string_table.h"
#include "corvane/commands/command_table.h"
#include "corvane/dialogs/edit_answers.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// The value of a hexadecimal digit, either case; -1 for anything else.
int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

// The navigation key that a key with Shift alone (on the keypad too)
// stands for; nothing for any other key. Home and End go to the ends of the
// file with Ctrl too, as Ctrl+Home and Ctrl+End do.
std::optional<NavKey> ShiftedNavKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool toAnEnd = event.key() == Qt::Key_Home || event.key() == Qt::Key_End;
    if (mods != Qt::ShiftModifier &&
        !(toAnEnd && mods == (Qt::ShiftModifier | Qt::ControlModifier)))
        return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Left:
            return NavKey::Left;
        case Qt::Key_Right:
            return NavKey::Right;
        case Qt::Key_Up:
            return NavKey::Up;
        case Qt::Key_Down:
            return NavKey::Down;
        case Qt::Key_Home:
            return NavKey::Home;
        case Qt::Key_End:
            return NavKey::End;
        case Qt::Key_PageUp:
            return NavKey::PageUp;
        case Qt::Key_PageDown:
            return NavKey::PageDown;
        default:
            return std::nullopt;
    }
}

// Ctrl with a letter (or one of @[\]^_) gives the control character, as
// the keyboard does on a terminal; some platforms report the letter itself.
char32_t ControlCode(char32_t code, Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier)) return code;
    if ((code >= '@' && code <= '_') || (code >= 'a' && code <= 'z')) return code & 0x1F;
    return code;
}

}  // namespace

bool CBytaraView::IsSelected(std::int64_t offset) const { return m_sel.Contains(offset); }

QRect CBytaraView::CaretRect() const {
    if (caretHidden || !(hasFocus() || m_caretShownUnfocused)) return QRect();
    return QRect(caretPoint, QSize(2, m_layout.charHeight));
}

void CBytaraView::RepaintCaret() {
    const QRect now = CaretRect();
    if (now == m_caretRect) return;
    viewport()->update(m_caretRect);
    viewport()->update(now);
    m_caretRect = now;
    // A caret that has just moved shows at once and starts a new blink.
    m_caretBlinkOn = true;
    if (m_caretBlink.isActive()) m_caretBlink.start();
}

void CBytaraView::UpdateCaret() {
    if (IsPosVisible(m_sel.caretPos)) {
        caretPoint = PosToPoint(m_sel.caretPos, pane);
        // While a byte's second digit is awaited the caret stands on it.
        if (pane == Column::Hex && lowNibble) caretPoint.rx() += m_layout.charWidth;
        caretHidden = false;
    } else {
        caretHidden = true;
    }
    RepaintCaret();
    TellCaret();
}

void CBytaraView::TellCaret() {
    if (m_sel.caretPos == m_toldCaret) return;
    m_toldCaret = m_sel.caretPos;
    emit caretMoved();
}

void CBytaraView::MoveCaretTo(std::int64_t offset, Column column) {
    m_sel.caretPos = offset;
    ScrollIntoView(offset, column);
    UpdateCaret();
    UpdateScrollBars();
}

void CBytaraView::ScrollIntoView(std::int64_t offset, Column column) {
    bool changed = false;
    if (!IsPosVisible(offset)) {
        m_layout.topRow = offset / ROW_BYTES;
        if (m_layout.topRow + m_layout.visibleRows > totalRows)
            m_layout.topRow = std::max<std::int64_t>(0, totalRows - m_layout.visibleRows);
        changed = true;
    }
    const QPoint p = PosToPoint(offset, column);
    if (p.x() + m_layout.charWidth > clientWidth) {
        // The caret's cell comes to about two cells before the right edge.
        m_layout.scrollX += m_layout.charWidth *
                            ((p.x() + 3 * m_layout.charWidth - clientWidth) / m_layout.charWidth);
        changed = true;
    } else if (p.x() < 0) {
        // One cell from the left edge.
        m_layout.scrollX -=
            m_layout.charWidth * ((-p.x() + m_layout.charWidth) / m_layout.charWidth);
        changed = true;
    }
    if (changed) {
        // Keeps the new position within what the window allows before the
        // caret is placed by it.
        RecalcLayout();
        RepaintWindow();
    }
}

void CBytaraView::ExtendSelection(std::int64_t n) {
    const std::int64_t from = m_sel.caretPos + m_sel.selLength;
    const std::int64_t to = from + n;
    m_sel.selLength += n;
    if (n != 0) emit selectionChanged();
    if (std::llabs(to - from) > static_cast<std::int64_t>(ROW_BYTES) * m_layout.visibleRows) {
        RepaintWindow();
        return;
    }
    for (std::int64_t o = std::min(from, to); o <= std::max(from, to); ++o) InvalidateByte(o);
}

void CBytaraView::CollapseSelectionAt(std::int64_t offset) {
    m_sel.caretPos = offset;
    ClearSelection();
    TellCaret();
}

void CBytaraView::EndTypedByte() {
    if (!lowNibble) return;
    lowNibble = false;
    UpdateCaret();
}

void CBytaraView::SetSelection(const Selection& sel) {
    const Selection fitted = sel.FittedTo(DocSize());
    if (fitted == m_sel) return;
    if (fitted.caretPos != m_sel.caretPos) {
        ClearSelection();
        MoveCaretTo(fitted.caretPos, pane);
    }
    ExtendSelection(fitted.selLength - m_sel.selLength);
}

void CBytaraView::GoToOffset(std::int64_t offset) {
    EndTypedByte();
    // A selection carried along must not reach past the end, where Copy,
    // Delete or Replace would take bytes that are not there.
    SetSelection({offset, m_sel.selLength});
    // Also when the caret was there already, but out of view.
    MoveCaretTo(m_sel.caretPos, pane);
}

void CBytaraView::SelectRange(std::int64_t offset, std::int64_t length) {
    ClearSelection();
    MoveCaretTo(offset, pane);
    ExtendSelection(length);
}

void CBytaraView::ClearSelection() {
    lastDragPos = -1;
    if (m_sel.selLength != 0) ExtendSelection(-m_sel.selLength);
}

void CBytaraView::ToggleColumn() {
    pane = pane == Column::Hex ? Column::Chars : Column::Hex;
    lowNibble = false;
    MoveCaretTo(m_sel.caretPos, pane);
}

void CBytaraView::ToggleOverwrite() {
    overwrite = !overwrite;
    emit modesChanged();
}

void CBytaraView::SelectAll() {
    m_sel = {0, DocSize()};
    emit selectionChanged();
    RepaintWindow();
    UpdateCaret();
}

// ---------------------------------------------------------------------------
// Typing.

void CBytaraView::OnChar(char32_t code) {
    CBytaraDoc* doc = GetDocument();
    if (!doc) return;
    if (!IsPosVisible(m_sel.caretPos)) MoveCaretTo(m_sel.caretPos, pane);
    if (doc->IsReadOnly()) {
        desktop().Beep();
        return;
    }
    if (pane == Column::Chars) {
        // A character stands for the byte of its code, control characters
        // too; one beyond U+00FF has no byte and is refused.
        if (const std::optional<std::uint8_t> byte = CharToByte(code)) {
            TypeChar(*byte);
        } else {
            desktop().Beep();
        }
        return;
    }
    const int digit = HexDigitValue(code);
    if (digit < 0) {
        desktop().Beep();
        return;
    }
    TypeHexDigit(digit);
}

bool CBytaraView::StoreTypedByte(std::uint8_t value) {
    CBytaraDoc* doc = GetDocument();
    if (overwrite) {
        if (m_sel.caretPos >= DocSize()) {
            // No byte under the caret: the document is empty or the caret
            // stands after the last byte.
            desktop().Beep();
            return false;
        }
        return EditDone(this, doc->Overwrite(m_sel.caretPos, value));
    }
    if (!ConfirmEdit(this, m_settings, IDS_INSERT_QUESTION)) return false;
    const std::uint8_t bytes[] = {value};
    return EditDone(this, doc->Insert(m_sel.caretPos, bytes));
}

bool CBytaraView::StoreValue(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    CBytaraDoc* doc = GetDocument();
    if (!doc || bytes.empty() || offset < 0 || offset > DocSize()) return false;
    EndTypedByte();
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (doc->IsReadOnly() || (overwrite && n > DocSize() - offset)) {
        desktop().Beep();
        return false;
    }
    if (overwrite) return EditDone(this, doc->Replace(offset, n, bytes, this));
    if (!ConfirmEdit(this, m_settings, IDS_INSERT_QUESTION)) return false;
    return EditDone(this, doc->Insert(offset, bytes));
}

void CBytaraView::TypeChar(std::uint8_t value) {
    if (!StoreTypedByte(value)) return;
    AdvanceCaret();
}

void CBytaraView::TypeHexDigit(int digit) {
    const CBytaraDoc* doc = GetDocument();
    if (!lowNibble) {
        // A new byte's low half is 0; an overwritten byte keeps its own.
        const std::uint8_t low = overwrite ? doc->ByteAt(m_sel.caretPos) & 0x0F : 0;
        if (!StoreTypedByte(static_cast<std::uint8_t>((digit << 4) | low))) return;
        lowNibble = true;
        // The caret moves onto the second digit of the same byte.
        UpdateCaret();
        return;
    }
    lowNibble = false;
    if (m_sel.caretPos >= DocSize()) {
        // The byte of the first digit has gone (another window deleted it).
        desktop().Beep();
        UpdateCaret();
        return;
    }
    const std::uint8_t high = doc->ByteAt(m_sel.caretPos) & 0xF0;
    GetDocument()->Overwrite(m_sel.caretPos, static_cast<std::uint8_t>(high | digit));
    AdvanceCaret();
}

void CBytaraView::AdvanceCaret() {
    // Overwriting stops on the last byte. Inserting may pass it, so that
    // bytes typed at the end of the data follow one another instead of each
    // going in before the one typed last.
    const std::int64_t last = overwrite ? DocSize() - 1 : DocSize();
    if (m_sel.caretPos < last) {
        ++m_sel.caretPos;
        // A selection keeps its length and moves with the caret: the bytes
        // it left and the one it took in are shown again.
        if (!m_sel.IsEmpty()) {
            const std::int64_t left = m_sel.selLength > 0 ? m_sel.caretPos - 1 : m_sel.Low() - 1;
            InvalidateByte(left);
            InvalidateByte(m_sel.selLength > 0 ? m_sel.High() - 1 : m_sel.caretPos - 1);
        }
    }
    MoveCaretTo(m_sel.caretPos, pane);
}

// ---------------------------------------------------------------------------
// Keys and focus.

void CBytaraView::keyPressEvent(QKeyEvent* event) {
    // Shift with a navigation key selects; the plain keys are commands.
    if (const std::optional<NavKey> key = ShiftedNavKey(*event)) {
        OnShiftNavigate(*key);
        event->accept();
        return;
    }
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
    if (m_caretShownUnfocused) {
        m_caretBlinkOn = true;
        UpdateCaret();
        viewport()->update(m_caretRect);
        return;
    }
    caretHidden = true;
    RepaintCaret();
}

void CBytaraView::ShowCaretUnfocused(bool shown) {
    m_caretShownUnfocused = shown;
    if (hasFocus()) return;
    m_caretBlinkOn = true;
    if (shown) {
        UpdateCaret();
        viewport()->update(m_caretRect);
    } else {
        caretHidden = true;
        RepaintCaret();
    }
}

bool CBytaraView::focusNextPrevChild(bool) { return false; }

}  // namespace corvane
