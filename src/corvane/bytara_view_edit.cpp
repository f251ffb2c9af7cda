// The edit commands of a hex view: Delete, Backspace, Copy, Cut, Paste and
// Undo, and the byte clipboard. The document makes each change and records
// it; the view asks first and puts the caret afterwards.

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "core/hex_format.h"
#include "core/options.h"
#include "core/string_table.h"
#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"
#include "corvane/notify_ask.h"
#include "corvane/show_message.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// A selection up to this size also goes onto the desktop's clipboard, as
// text for other programs.
constexpr std::int64_t kDesktopClipboardMax = 16 << 20;

// The Undo or Redo item's text ("&Undo", "&Redo") for the kind of the
// change it takes back or makes again: "&Undo Insert\tCtrl+Z".
QString HistoryItemText(const char* verb, std::optional<UndoKind> kind, const char* key) {
    QString text = QString::fromLatin1(verb);
    if (kind) {
        switch (*kind) {
            case UNDO_INSERT:
                text += QStringLiteral(" Insert");
                break;
            case UNDO_DELETE:
                text += QStringLiteral(" Delete");
                break;
            case UNDO_REPLACE:
                text += QStringLiteral(" Replace");
                break;
        }
    }
    return text + QLatin1Char('\t') + QString::fromLatin1(key);
}

// Copied bytes go onto the desktop's clipboard as hex pairs; a larger copy
// stays in the editor alone, and the desktop's clipboard is emptied so that
// other programs do not paste what was copied before.
void PutOnDesktopClipboard(std::span<const std::uint8_t> bytes) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    if (static_cast<std::int64_t>(bytes.size()) > kDesktopClipboardMax) {
        clipboard->clear();
        return;
    }
    try {
        clipboard->setText(QString::fromLatin1(HexPairsText(bytes)));
    } catch (const std::bad_alloc&) {
        // The text did not fit in memory; the editor's own copy stands.
        clipboard->clear();
    }
}

}  // namespace

bool CBytaraView::OnEditCommand(int id) {
    switch (id) {
        case ID_EDIT_DELETE:
            OnEditDelete();
            return true;
        case ID_EDIT_BACKSPACE:
            OnEditBackspace();
            return true;
        case ID_EDIT_COPY:
            OnEditCopy();
            return true;
        case ID_EDIT_CUT:
            OnEditCut();
            return true;
        case ID_EDIT_PASTE:
            OnEditPaste();
            return true;
        case ID_EDIT_UNDO:
            OnEditUndo();
            return true;
        case ID_EDIT_REDO:
            OnEditRedo();
            return true;
        default:
            return false;
    }
}

bool CBytaraView::OnUpdateEditCommand(int id, CCmdUI& ui) {
    const CBytaraDoc* doc = GetDocument();
    const bool readOnly = !doc || doc->IsReadOnly();
    switch (id) {
        case ID_EDIT_DELETE:
        case ID_EDIT_BACKSPACE:
            ui.enabled = doc != nullptr;
            return true;
        case ID_EDIT_COPY:
            ui.enabled = m_sel.selLength != 0;
            return true;
        case ID_EDIT_CUT:
            ui.enabled = m_sel.selLength != 0 && !readOnly;
            return true;
        case ID_EDIT_PASTE:
            ui.enabled = theOptions.clipData && theOptions.clipSize > 0 && !readOnly;
            return true;
        case ID_EDIT_UNDO: {
            const std::optional<UndoKind> newest = doc ? doc->NewestUndoKind() : std::nullopt;
            ui.enabled = newest.has_value();
            ui.text = HistoryItemText("&Undo", newest, "Ctrl+Z");
            return true;
        }
        case ID_EDIT_REDO: {
            const std::optional<UndoKind> next = doc ? doc->NextRedoKind() : std::nullopt;
            ui.enabled = next.has_value();
            ui.text = HistoryItemText("&Redo", next, "Ctrl+Y");
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Around the edits.

bool CBytaraView::EditDone(EditResult result) {
    if (result == EditResult::NoMemory) ShowNoMemory();
    return result == EditResult::Done;
}

void CBytaraView::ShowNoMemory() { ShowMessageById(this, IDS_PROGRAM_CAPTION, IDS_NO_MEMORY); }

bool CBytaraView::ConfirmEdit(unsigned questionId) {
    return !theOptions.warnInsDel ||
           NotifyAsk(this, IDS_WARNING, questionId, &theOptions.warnInsDel);
}

void CBytaraView::EndTypedByte() {
    if (!lowNibble) return;
    lowNibble = false;
    UpdateCaret();
}

void CBytaraView::ShowEditedDocument() { MoveCaretTo(m_sel.caretPos, pane); }

// ---------------------------------------------------------------------------
// The commands.

void CBytaraView::OnEditDelete() {
    CBytaraDoc* doc = GetDocument();
    if (!doc) return;
    EndTypedByte();
    if (!ConfirmEdit(IDS_DELETE_QUESTION)) return;
    const std::int32_t size = doc->GetSize();
    if (size > 0) {
        // The selection, or else the byte at the caret (the last one for a
        // caret after it).
        const std::int32_t at = std::min(m_sel.caretPos, size - 1);
        const ByteRange range = m_sel.IsEmpty() ? ByteRange{at, at + 1} : m_sel.Range();
        if (!EditDone(doc->Delete(range.begin, range.Length(), this))) return;
        m_sel.caretPos = range.begin;
        ClearSelection();
    }
    ShowEditedDocument();
}

void CBytaraView::OnEditBackspace() {
    if (overwrite) {
        OnNavigate(NavKey::Left);
        return;
    }
    EndTypedByte();
    ClearSelection();
    if (m_sel.caretPos == 0) {
        desktop().Beep();
        return;
    }
    // The caret goes onto the byte to be deleted before the question.
    MoveCaretTo(m_sel.caretPos - 1, pane);
    OnEditDelete();
}

bool CBytaraView::OnEditCopy() {
    // The previous bytes go first, so that a large copy does not need the
    // memory of both.
    theOptions.clipData.reset();
    theOptions.clipSize = 0;
    if (m_sel.IsEmpty()) return true;
    const ByteRange range = m_sel.Range();
    const std::int32_t n = range.Length();
    std::shared_ptr<CMemBlock> clip;
    try {
        clip = std::make_shared<CMemBlock>();
    } catch (const std::bad_alloc&) {
    }
    if (!clip || !clip->Allocate(n)) {
        // Other programs must not paste what was copied before either.
        if (QClipboard* desktopClipboard = QGuiApplication::clipboard()) desktopClipboard->clear();
        ShowNoMemory();
        return false;
    }
    GetDocument()->Read(range.begin, clip->GetData(), n);
    theOptions.clipSize = n;
    theOptions.clipData = clip;
    PutOnDesktopClipboard(std::span(clip->GetData(), static_cast<std::size_t>(n)));
    return true;
}

void CBytaraView::OnEditCut() {
    CBytaraDoc* doc = GetDocument();
    if (!doc || doc->IsReadOnly()) return;
    // Bytes that could not be kept are not deleted either.
    if (!OnEditCopy()) return;
    OnEditDelete();
}

void CBytaraView::OnEditPaste() {
    CBytaraDoc* doc = GetDocument();
    const std::int32_t clipSize = theOptions.clipSize;
    if (!doc || doc->IsReadOnly() || !theOptions.clipData || clipSize <= 0) return;
    EndTypedByte();
    // Held for the paste, whatever a question's answer does meanwhile.
    const std::shared_ptr<const CMemBlock> clipBlock = theOptions.clipData;
    const std::span<const std::uint8_t> clip(clipBlock->GetData(),
                                             static_cast<std::size_t>(clipSize));
    if (!m_sel.IsEmpty()) {
        if (!ConfirmEdit(IDS_REPLACE_QUESTION)) return;
        const ByteRange range = m_sel.Range();
        if (!EditDone(doc->Replace(range.begin, range.Length(), clip, this))) return;
        m_sel.caretPos = range.begin;
        ClearSelection();
    } else {
        if (!ConfirmEdit(IDS_INSERT_QUESTION)) return;
        if (!EditDone(doc->Insert(m_sel.caretPos, clip))) return;
    }
    // The caret stays on the first pasted byte.
    ShowEditedDocument();
}

void CBytaraView::OnEditUndo() { StepThroughHistory(false); }

void CBytaraView::OnEditRedo() { StepThroughHistory(true); }

void CBytaraView::StepThroughHistory(bool forward) {
    CBytaraDoc* doc = GetDocument();
    if (!doc || !(forward ? doc->CanRedo() : doc->CanUndo())) return;
    EndTypedByte();
    std::int32_t offset = m_sel.caretPos;
    // A step that cannot get the memory leaves its record for another try.
    if (!EditDone(forward ? doc->Redo(&offset) : doc->Undo(&offset))) return;
    // A selection that now runs past the end was cut back to it when every
    // window heard of the change.
    m_sel.caretPos = offset;
    ShowEditedDocument();
}

}  // namespace corvane
