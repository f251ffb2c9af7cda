// The edit commands of a hex view: Delete, Backspace, Copy, Cut, Paste, Undo
// and Redo, and the byte clipboard. The document makes each change and
// records it; the view asks first and puts the caret afterwards.

#include <QByteArray>
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/clipboard_text.h"
#include "core/string_table.h"
#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"
#include "corvane/desktop_clipboard.h"
#include "corvane/notify_ask.h"
#include "corvane/show_message.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// A pasted text of this many characters shows the wait cursor while it is
// read.
constexpr qsizetype kLongTextChars = 4 << 20;

// The Undo or Redo item's text ("&Undo", "R&edo") for the kind of the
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

// The bytes that another program's text on the desktop's clipboard stands
// for; nothing when it stands for none. Throws std::bad_alloc.
std::optional<std::vector<std::uint8_t>> BytesOfText(const QString& text) {
    // Long texts take a moment to read.
    const WaitCursorIf cursor(text.size() >= kLongTextChars);
    const QByteArray utf8 = text.toUtf8();
    return ClipboardTextToBytes(std::string_view(utf8.constData(), utf8.size()));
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
            ui.enabled = !readOnly && (m_run.clipboard.HasBytes() || HasOtherProgramsText());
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
            ui.text = HistoryItemText("R&edo", next, "Ctrl+Y");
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
    return NotifyAsk(this, IDS_WARNING, questionId, m_settings, &GeneralSettings::warnInsDel);
}

void CBytaraView::EndTypedByte() {
    if (!lowNibble) return;
    lowNibble = false;
    UpdateCaret();
}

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
    ShowCaret();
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
    m_run.clipboard.Clear();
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
        ClearDesktopClipboard();
        ShowNoMemory();
        return false;
    }
    GetDocument()->Read(range.begin, clip->GetData(), n);
    m_run.clipboard.Set(clip, n);
    // A person who selected characters expects them in other programs; from
    // the hex column, the hex pairs.
    PutOnDesktopClipboard(std::span(clip->GetData(), static_cast<std::size_t>(n)),
                          pane == Column::Chars ? CopyText::Characters : CopyText::HexPairs);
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
    if (!doc || doc->IsReadOnly()) return;
    EndTypedByte();
    // Text that another program put on the desktop's clipboard since the
    // editor's last Copy or Cut comes first; else the editor's own bytes,
    // held for the paste whatever a question's answer does meanwhile.
    std::vector<std::uint8_t> fromText;
    std::shared_ptr<const CMemBlock> clipBlock;
    std::span<const std::uint8_t> clip;
    if (const std::optional<QString> text = OtherProgramsText()) {
        std::optional<std::vector<std::uint8_t>> bytes;
        try {
            bytes = BytesOfText(*text);
        } catch (const std::bad_alloc&) {
            ShowNoMemory();
            return;
        }
        if (!bytes) {
            ShowMessageById(this, IDS_PROGRAM_CAPTION, IDS_PASTE_NOT_BYTES);
            return;
        }
        fromText = std::move(*bytes);
        clip = fromText;
    } else if (m_run.clipboard.HasBytes()) {
        clipBlock = m_run.clipboard.Data();
        clip = m_run.clipboard.Bytes();
    }
    if (clip.empty()) return;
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
    ShowCaret();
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
    ShowCaret();
}

}  // namespace corvane
