#include "corvane/commands/edit_commands.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/clipboard_text.h"
#include "core/string_table.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_table.h"
#include "corvane/commands/command_view.h"
#include "corvane/commands/desktop_clipboard.h"
#include "corvane/dialogs/edit_answers.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/document/bytara_doc.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// A pasted text of this many characters shows the wait cursor while it is
// read.
constexpr qsizetype kLongTextChars = 4 << 20;

// A larger copy keeps the pieces of its document instead of its bytes, so
// that it costs no memory however large it is.
constexpr std::int32_t kCopyPiecesAbove = 1 << 20;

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

// A person who selected characters expects them in other programs; from
// the hex column, the hex pairs.
CopyText TextKindFor(const CCommandView& view) {
    return view.CaretColumn() == Column::Chars ? CopyText::Characters : CopyText::HexPairs;
}

}  // namespace

CEditCommands::CEditCommands(CCommandBoard& board, CSettingsStore& settings)
    : QObject(&board), m_board(board), m_settings(settings) {
    const auto take = [this, &board](int id, auto command) {
        board.Take(id, [this, command] { (this->*command)(); });
    };
    take(ID_EDIT_DELETE, &CEditCommands::OnEditDelete);
    take(ID_EDIT_BACKSPACE, &CEditCommands::OnEditBackspace);
    take(ID_EDIT_COPY, &CEditCommands::OnEditCopy);
    take(ID_EDIT_CUT, &CEditCommands::OnEditCut);
    take(ID_EDIT_PASTE, &CEditCommands::OnEditPaste);
    take(ID_EDIT_UNDO, &CEditCommands::OnEditUndo);
    take(ID_EDIT_REDO, &CEditCommands::OnEditRedo);
    for (auto signal : {&CCommandBoard::contextChanged, &CCommandBoard::selectionChanged,
                        &CCommandBoard::documentChanged})
        connect(&board, signal, this, &CEditCommands::UpdateStates);
    connect(&board, &CCommandBoard::commandRan, this, &CEditCommands::UpdateStates);
    // After the desktop clipboard's own watch, which forgets what it knew of
    // the other programs' text.
    HasOtherProgramsText();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &CEditCommands::UpdateStates);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CEditCommands::UpdateStates);
    UpdateStates();
}

void CEditCommands::UpdateStates() {
    const CCommandView* view = m_board.ActiveView();
    const CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    const bool writable = doc && !doc->IsReadOnly();
    const bool selection = view && view->GetSelection().selLength != 0;
    m_board.SetEnabled(ID_EDIT_DELETE, doc != nullptr);
    m_board.SetEnabled(ID_EDIT_BACKSPACE, doc != nullptr);
    m_board.SetEnabled(ID_EDIT_COPY, selection);
    m_board.SetEnabled(ID_EDIT_CUT, selection && writable);
    m_board.SetEnabled(ID_EDIT_PASTE,
                       writable && (m_clipboard.HasBytes() || HasOtherProgramsText()));
    const std::optional<UndoKind> newest = doc ? doc->NewestUndoKind() : std::nullopt;
    m_board.SetEnabled(ID_EDIT_UNDO, newest.has_value());
    m_board.SetText(ID_EDIT_UNDO, MenuLabel(HistoryItemText("&Undo", newest, "Ctrl+Z")));
    const std::optional<UndoKind> next = doc ? doc->NextRedoKind() : std::nullopt;
    m_board.SetEnabled(ID_EDIT_REDO, next.has_value());
    m_board.SetText(ID_EDIT_REDO, MenuLabel(HistoryItemText("R&edo", next, "Ctrl+Y")));
}

void CEditCommands::OnEditDelete() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) return;
    view->EndTypedByte();
    if (!ConfirmEdit(view->Widget(), m_settings, IDS_DELETE_QUESTION)) return;
    const std::int64_t size = doc->GetSize();
    if (size > 0) {
        // The selection, or else the byte at the caret (the last one for a
        // caret after it).
        const Selection& sel = view->GetSelection();
        const std::int64_t at = std::min(sel.caretPos, size - 1);
        const ByteRange range = sel.IsEmpty() ? ByteRange{at, at + 1} : sel.Range();
        if (!EditDone(view->Widget(), doc->Delete(range.begin, range.Length(), view->Widget())))
            return;
        view->CollapseSelectionAt(range.begin);
    }
    view->ShowCaret();
}

void CEditCommands::OnEditBackspace() {
    CCommandView* view = m_board.ActiveView();
    if (!view) return;
    if (view->IsOverwrite()) {
        view->Navigate(NavKey::Left);
        return;
    }
    view->EndTypedByte();
    view->ClearSelection();
    const std::int64_t caret = view->GetSelection().caretPos;
    if (caret == 0) {
        desktop().Beep();
        return;
    }
    // The caret goes onto the byte to be deleted before the question.
    view->MoveCaret(caret - 1);
    OnEditDelete();
}

bool CEditCommands::OnEditCopy() {
    CCommandView* view = m_board.ActiveView();
    if (!view) return false;
    // The previous bytes go first, so that a large copy does not need the
    // memory of both.
    m_clipboard.Clear();
    const Selection& sel = view->GetSelection();
    if (sel.IsEmpty()) return true;
    const ByteRange range = sel.Range();
    if (range.Length() > kCopyPiecesAbove) return CopyPieces(*view, range);
    const std::int64_t n = range.Length();
    std::shared_ptr<CMemBlock> clip;
    try {
        clip = std::make_shared<CMemBlock>();
    } catch (const std::bad_alloc&) {
    }
    if (!clip || !clip->Allocate(n)) {
        // Other programs must not paste what was copied before either.
        ClearDesktopClipboard();
        ShowNoMemory(view->Widget());
        return false;
    }
    view->GetDocument()->Read(range.begin, clip->GetData(), n);
    m_clipboard.Set(clip, n);
    PutOnDesktopClipboard(std::span(clip->GetData(), static_cast<std::size_t>(n)),
                          TextKindFor(*view));
    return true;
}

bool CEditCommands::CopyPieces(CCommandView& view, ByteRange range) {
    const CBytaraDoc& doc = *view.GetDocument();
    const std::int64_t n = range.Length();
    std::shared_ptr<CPieceTable::Clip> clip;
    try {
        if (std::optional<CPieceTable::Clip> pieces = doc.Edits().CopyPieces(range.begin, n))
            clip = std::make_shared<CPieceTable::Clip>(std::move(*pieces));
    } catch (const std::bad_alloc&) {
    }
    if (!clip) {
        ClearDesktopClipboard();
        ShowNoMemory(view.Widget());
        return false;
    }
    m_clipboard.SetPieces(std::move(clip));
    if (n > kDesktopClipboardMax) {
        ClearDesktopClipboard();
        ShowMessageById(view.Widget(), IDS_PROGRAM_CAPTION, IDS_COPY_NOT_SHARED);
        return true;
    }
    // Only the text for other programs needs the bytes, and only for a
    // moment.
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        // The editor's own copy stands.
        ClearDesktopClipboard();
        return true;
    }
    doc.Read(range.begin, bytes.data(), n);
    PutOnDesktopClipboard(bytes, TextKindFor(view));
    return true;
}

void CEditCommands::OnEditCut() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->IsReadOnly()) return;
    // Bytes that could not be kept are not deleted either.
    if (!OnEditCopy()) return;
    OnEditDelete();
}

void CEditCommands::OnEditPaste() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->IsReadOnly()) return;
    view->EndTypedByte();
    QWidget* owner = view->Widget();
    // Text that another program put on the desktop's clipboard since the
    // editor's last Copy or Cut comes first; else the editor's own bytes,
    // held for the paste whatever a question's answer does meanwhile.
    std::vector<std::uint8_t> fromText;
    std::shared_ptr<const CMemBlock> clipBlock;
    std::shared_ptr<const CPieceTable::Clip> pieces;
    std::span<const std::uint8_t> clip;
    if (const std::optional<QString> text = OtherProgramsText()) {
        std::optional<std::vector<std::uint8_t>> bytes;
        try {
            bytes = BytesOfText(*text);
        } catch (const std::bad_alloc&) {
            ShowNoMemory(owner);
            return;
        }
        if (!bytes) {
            ShowMessageById(owner, IDS_PROGRAM_CAPTION, IDS_PASTE_NOT_BYTES);
            return;
        }
        fromText = std::move(*bytes);
        clip = fromText;
    } else if (m_clipboard.HasBytes()) {
        clipBlock = m_clipboard.Data();
        clip = m_clipboard.Bytes();
        pieces = m_clipboard.Pieces();
    }
    if (clip.empty() && !pieces) return;
    const Selection& sel = view->GetSelection();
    if (!sel.IsEmpty()) {
        if (!ConfirmEdit(owner, m_settings, IDS_REPLACE_QUESTION)) return;
        const ByteRange range = view->GetSelection().Range();
        const EditResult result =
            pieces ? doc->PastePieces(range.begin, range.Length(), *pieces, owner)
                   : doc->Replace(range.begin, range.Length(), clip, owner);
        if (!EditDone(owner, result)) return;
        view->CollapseSelectionAt(range.begin);
    } else {
        if (!ConfirmEdit(owner, m_settings, IDS_INSERT_QUESTION)) return;
        const std::int64_t caret = view->GetSelection().caretPos;
        const EditResult result =
            pieces ? doc->PastePieces(caret, 0, *pieces, owner) : doc->Insert(caret, clip);
        if (!EditDone(owner, result)) return;
    }
    // The caret stays on the first pasted byte.
    view->ShowCaret();
}

void CEditCommands::OnDocumentGone() { m_clipboard.LetGoOfLargeSources(); }

void CEditCommands::OnEditUndo() { StepThroughHistory(false); }

void CEditCommands::OnEditRedo() { StepThroughHistory(true); }

void CEditCommands::StepThroughHistory(bool forward) {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || !(forward ? doc->CanRedo() : doc->CanUndo())) return;
    view->EndTypedByte();
    std::int64_t offset = view->GetSelection().caretPos;
    // A step that cannot get the memory leaves its record for another try.
    if (!EditDone(view->Widget(), forward ? doc->Redo(&offset) : doc->Undo(&offset))) return;
    // A selection that now runs past the end was cut back to it when every
    // window heard of the change.
    view->MoveCaret(offset);
}

}  // namespace corvane
