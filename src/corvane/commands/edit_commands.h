#pragma once

#include <QObject>

#include "core/byte_clipboard.h"
#include "core/selection.h"

namespace corvane {

class CCommandBoard;
class CCommandView;
class CSettingsStore;

// The edit commands, for the active document window: Delete, Backspace,
// Copy, Cut, Paste, Undo and Redo, with the editor's own byte clipboard of
// the run. The selection, or the byte at the caret without one, is what
// Delete and Backspace remove; Copy keeps the selection on the byte
// clipboard (and on the desktop's, as the text of the caret's column), which
// Paste puts in the selection's place or at the caret. Text that another
// program put on the desktop's clipboard since comes first: its hex pairs,
// or else its Latin-1 characters, or a message that it holds no bytes. The
// document makes each change and records it; the command asks first and
// puts the caret afterwards.
//
// The states follow the active window, its selection, its document's edits
// and history, and both clipboards; the Undo and Redo items name the change
// they take back or make again.
class CEditCommands : public QObject {
    Q_OBJECT
  public:
    CEditCommands(CCommandBoard& board, CSettingsStore& settings);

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
    // Makes the change again that the last Undo took back.
    void OnEditRedo();
    // A document has gone: a large copy of its pieces that holds little of
    // the memory it keeps alive takes bytes of its own, so that the rest
    // goes (copies of documents still open stay pieces).
    void OnDocumentGone();

    const ByteClipboard& Clipboard() const { return m_clipboard; }

  private:
    void UpdateStates();
    // Copy of a large range: its pieces, which copy no bytes.
    bool CopyPieces(CCommandView& view, ByteRange range);
    // Undo (backwards) or Redo (forwards); the caret goes where the change
    // begins.
    void StepThroughHistory(bool forward);

    CCommandBoard& m_board;
    CSettingsStore& m_settings;
    ByteClipboard m_clipboard;
};

}  // namespace corvane
