// The edit commands of a hex view: Delete, Backspace, Copy, Cut, Paste and
// Undo, the byte clipboard, and what each records for undo.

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
#include "core/undo_apply.h"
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

// An edit that moves this many bytes shows the wait cursor.
constexpr std::int64_t kLongEditBytes = 4 << 20;

// Shows the wait cursor for the life of the object when an edit moves
// bytes enough to take a while.
class LongEditCursor {
  public:
    explicit LongEditCursor(std::int64_t bytes) {
        if (bytes >= kLongEditBytes) m_cursor.emplace();
    }

  private:
    std::optional<WaitCursor> m_cursor;
};

// The Undo item's text for the newest record's kind (0 for none).
QString UndoItemText(int kind) {
    switch (kind) {
        case UNDO_INSERT:
            return QStringLiteral("&Undo Insert\tCtrl+Z");
        case UNDO_DELETE:
            return QStringLiteral("&Undo Delete\tCtrl+Z");
        case UNDO_REPLACE:
            return QStringLiteral("&Undo Replace\tCtrl+Z");
        default:
            return QStringLiteral("&Undo\tCtrl+Z");
    }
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
        default:
            return false;
    }
}

bool CBytaraView::OnUpdateEditCommand(int id, CCmdUI& ui) {
    const CBytaraDoc* doc = GetDocument();
    const bool readOnly = !doc || doc->m_bReadOnly;
    switch (id) {
        case ID_EDIT_DELETE:
        case ID_EDIT_BACKSPACE:
            ui.enabled = doc != nullptr;
            return true;
        case ID_EDIT_COPY:
            ui.enabled = selLength != 0;
            return true;
        case ID_EDIT_CUT:
            ui.enabled = selLength != 0 && !readOnly;
            return true;
        case ID_EDIT_PASTE:
            ui.enabled = theOptions.clipData && theOptions.clipSize > 0 && !readOnly;
            return true;
        case ID_EDIT_UNDO: {
            CUndoRecord newest;
            ui.enabled = doc && doc->m_undo.Peek(&newest);
            ui.text = UndoItemText(ui.enabled ? newest.kind : 0);
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Undo records of the edits.

int CBytaraView::RecordUndo(CBytaraDoc* doc, int kind, std::int32_t length, std::int32_t newLength,
                            std::int32_t offset, const std::uint8_t* source, bool* recorded) {
    if (recorded) *recorded = false;
    if (theOptions.undoBufferK == 0 || !doc->m_undo.IsEnabled()) return 1;
    int result;
    {
        const LongEditCursor cursor(length);
        result = doc->m_undo.Push(kind, length, newLength, offset, source);
    }
    if (result == UNDO_RECORDED) {
        if (recorded) *recorded = true;
        return 1;
    }
    if (result != UNDO_TOO_LARGE) return 1;
    const QString text =
        QStringLiteral("The Undo Buffer (") + QString::number(theOptions.undoBufferK) +
        QStringLiteral("K) is too small to hold this ") + QString::number(length) +
        QStringLiteral(" byte change to the document.\n\n Continue with Operation?");
    const MsgAnswer answer =
        desktop().Message(this, QStringLiteral("Undo"), text, MsgButtons::OkCancel, MsgIcon::None);
    return answer == MsgAnswer::Ok ? 1 : 0;
}

bool CBytaraView::PushUndo(int kind, std::int32_t length, std::int32_t newLength,
                           std::int32_t offset, const std::uint8_t* source) {
    bool recorded = false;
    RecordUndo(GetDocument(), kind, length, newLength, offset, source, &recorded);
    // The older records describe a document without this change: taking
    // any of them back would put bytes in the wrong places.
    if (!recorded) GetDocument()->m_undo.FreeAll();
    return recorded;
}

bool CBytaraView::EndEdit(bool done, bool recorded) {
    CUndoList& undo = GetDocument()->m_undo;
    if (!done) {
        // The document is as it was, so the record of the change goes too.
        if (recorded) undo.Pop();
        ShowNoMemory();
        return false;
    }
    if (!recorded) undo.FreeAll();
    return true;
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

void CBytaraView::ShowEditedDocument() {
    GetDocument()->UpdateAllViews(nullptr, HINT_REPAINT);
    MoveCaretTo(caretPos, pane);
}

// ---------------------------------------------------------------------------
// The commands.

void CBytaraView::OnEditDelete() {
    CBytaraDoc* doc = GetDocument();
    if (!doc) return;
    EndTypedByte();
    if (!ConfirmEdit(IDS_DELETE_QUESTION)) return;
    CMemBlock& block = doc->m_block;
    const std::int32_t size = block.GetSize();
    if (size == 0) {
        ShowEditedDocument();
        return;
    }
    // The selection, or else the byte at the caret (the last one for a
    // caret after it).
    const ByteRange range =
        selLength != 0 ? SelectionRange(caretPos, selLength)
                       : ByteRange{std::min(caretPos, size - 1), std::min(caretPos, size - 1) + 1};
    const std::int32_t n = range.end - range.begin;
    bool recorded = false;
    if (!RecordUndo(doc, UNDO_DELETE, n, 0, range.begin, block.GetData() + range.begin, &recorded))
        return;
    const LongEditCursor cursor(size);
    if (!EndEdit(block.Delete(range.begin, n), recorded)) return;
    caretPos = range.begin;
    doc->SetModifiedFlag(true);
    ClearSelection();
    ShowEditedDocument();
}

void CBytaraView::OnEditBackspace() {
    if (overwrite) {
        OnNavigate(NavKey::Left);
        return;
    }
    EndTypedByte();
    ClearSelection();
    if (caretPos == 0) {
        desktop().Beep();
        return;
    }
    // The caret goes onto the byte to be deleted before the question.
    MoveCaretTo(caretPos - 1, pane);
    OnEditDelete();
}

bool CBytaraView::OnEditCopy() {
    // The previous bytes go first, so that a large copy does not need the
    // memory of both.
    theOptions.clipData.reset();
    theOptions.clipSize = 0;
    if (selLength == 0) return true;
    const ByteRange range = SelectionRange(caretPos, selLength);
    const std::int32_t n = range.end - range.begin;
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
    {
        const LongEditCursor cursor(n);
        CMemBlock::HugeCopy(clip->GetData(), GetDocument()->m_block.GetData() + range.begin, n);
    }
    theOptions.clipSize = n;
    theOptions.clipData = clip;
    PutOnDesktopClipboard(std::span(clip->GetData(), static_cast<std::size_t>(n)));
    return true;
}

void CBytaraView::OnEditCut() {
    CBytaraDoc* doc = GetDocument();
    if (!doc || doc->m_bReadOnly) return;
    // Bytes that could not be kept are not deleted either.
    if (!OnEditCopy()) return;
    OnEditDelete();
}

void CBytaraView::OnEditPaste() {
    CBytaraDoc* doc = GetDocument();
    const std::int32_t clipSize = theOptions.clipSize;
    if (!doc || doc->m_bReadOnly || !theOptions.clipData || clipSize <= 0) return;
    EndTypedByte();
    CMemBlock& block = doc->m_block;
    // Held for the paste, whatever a question's answer does meanwhile.
    const std::shared_ptr<const CMemBlock> clipBlock = theOptions.clipData;
    const std::uint8_t* clip = clipBlock->GetData();
    const std::int64_t moved = std::int64_t{block.GetSize()} + clipSize;
    if (selLength != 0) {
        if (!ConfirmEdit(IDS_REPLACE_QUESTION)) return;
        const ByteRange range = SelectionRange(caretPos, selLength);
        const std::int32_t n = range.end - range.begin;
        bool recorded = false;
        if (!RecordUndo(doc, UNDO_REPLACE, n, clipSize, range.begin, block.GetData() + range.begin,
                        &recorded))
            return;
        const LongEditCursor cursor(moved);
        if (!EndEdit(block.Replace(range.begin, n, clip, clipSize), recorded)) return;
        caretPos = range.begin;
        ClearSelection();
    } else {
        if (!ConfirmEdit(IDS_INSERT_QUESTION)) return;
        const LongEditCursor cursor(moved);
        if (!block.Insert(caretPos, clip, clipSize)) {
            ShowNoMemory();
            return;
        }
        PushUndo(UNDO_INSERT, clipSize, 0, caretPos, nullptr);
    }
    doc->SetModifiedFlag(true);
    // The caret stays on the first pasted byte.
    ShowEditedDocument();
}

void CBytaraView::OnEditUndo() {
    CBytaraDoc* doc = GetDocument();
    const CUndoRecord* newest = doc ? doc->m_undo.Newest() : nullptr;
    if (!newest) return;
    EndTypedByte();
    {
        const LongEditCursor cursor(std::int64_t{doc->m_block.GetSize()} + newest->length);
        if (!UndoOnBlock(doc->m_block, *newest)) {
            // Nothing was taken back: the record stays for another try.
            ShowNoMemory();
            return;
        }
    }
    const std::int32_t offset = newest->offset;
    doc->m_undo.Pop();
    // The bytes differ from the file's now, whatever they were before, so
    // closing must ask to save them.
    doc->SetModifiedFlag(true);
    // A selection that now runs past the end is cut back to it when every
    // window hears of the change.
    caretPos = offset;
    ShowEditedDocument();
}

}  // namespace corvane
