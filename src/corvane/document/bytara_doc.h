#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/edit_layer.h"
#include "core/file_io.h"
#include "core/general_settings.h"
#include "core/posix_file.h"
#include "corvane/document/doc_marks.h"
#include "ui/native_path.h"

class QWidget;

namespace corvane {

class CDocumentJob;
class CMappedFileWatch;
class CMappedSource;

// What a view is told when its document or the display settings change.
enum UpdateHint : int {
    HINT_REPAINT = 0,          // repaint everything
    HINT_DISPLAY_OPTIONS = 1,  // rebuild the font and re-measure
};

// A document: one file's bytes, held whole in memory, or, for a file larger
// than 2147483647 bytes, mapped (read only where they are looked at), with
// its undo list and its title. Offsets and sizes are 64-bit.
//
// Its bytes change only through its edit methods, which record the undo
// step, mark it modified and emit bytesChanged once; every view of the
// document listens. The questions an edit must ask (the undo budget) are
// owned by the window that asked for the edit.
class CBytaraDoc : public QObject {
    Q_OBJECT
  public:
    // general says whether a save asks for a backup, and the undo budget
    // that the document starts with (whoever changes it tells the
    // document through SetUndoLimitK).
    explicit CBytaraDoc(const GeneralSettings& general, QObject* parent = nullptr);
    ~CBytaraDoc() override;

    // A new untitled document ("Bytara" and a running number), empty.
    bool OnNewDocument();
    // Reads the file whole. One of 32 MiB or more is mapped first, so that
    // its windows can show its rows at once, and read on a thread of its own
    // meanwhile (IsBeingRead, readEnded). A regular file larger than
    // 2147483647 bytes is mapped instead, at once. On failure the person is
    // told why, and false is returned; the document is then to be discarded.
    bool OnOpenDocument(const QString& path, QWidget* owner = nullptr);
    // While a large file is still being read: its windows show its rows
    // through the file, its edits are held, and readEnded is to follow.
    bool IsBeingRead() const { return m_reading != nullptr; }
    // Stops the reading; readEnded(false) follows.
    void CancelRead();
    // When another program has changed the file since the document read or
    // last saved it, and the document holds no changes of its own, asks
    // whether to read the file again (once for each such change) and does
    // so on Yes. A document with changes is left as it is: its Save asks.
    void OfferReloadIfChangedElsewhere();
    // Sets the read-only mark; setting it shows the base title followed by
    // " [Read-Only]" (so call it after SetBaseTitle). Save is refused while
    // the mark is set; Save As is not.
    void SetReadOnly(bool readOnly);

    // Saves to path with the backup question in front, a large document
    // with the progress window; false when the save failed (the person has
    // been told, the old file is whole) or was cancelled (the old file is
    // as it was, and the document stays modified).
    bool OnSaveDocument(const QString& path);
    // The Save command: the current path, or the Save As dialog when the
    // document has no file yet, or when its file is mapped (it is not
    // written over in place).
    bool DoFileSave();
    // The Save As command: never asks the backup question. Warns first
    // when another program has changed the mapped file since it was opened.
    bool DoFileSaveAs();
    // Before closing: asks whether to save a modified document. False when
    // the person cancelled (or the save failed), so the close must stop.
    // A read-only document is saved under a new name.
    bool SaveModified();
    // The person chose to leave the present changes unsaved (the session is
    // ending): SaveModified lets them go without asking again, until the
    // next change.
    void LeaveChangesUnsaved() { m_changesLeft = true; }

    // The file's absolute path as the file system has it, bytes that need
    // not be UTF-8; empty for a document without a file.
    const std::string& GetNativePath() const { return m_path; }
    // The same as a QString, stray bytes kept (PathFromNative).
    QString GetPathName() const { return PathFromNative(m_path); }
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    QString GetBaseTitle() const { return m_szBaseTitle; }
    void SetBaseTitle(const QString& title);
    void SetModifiedFlag(bool modified = true);
    bool IsModified() const { return m_edits.IsModified(); }
    bool IsReadOnly() const { return m_bReadOnly; }

    // The bytes.
    std::int64_t GetSize() const { return m_edits.GetSize(); }
    // The bytes in one piece: closes the gap at the edit point first, which
    // moves bytes. Whole-document readers that can take two pieces use
    // Spans, which moves nothing and stays valid until the next edit.
    std::span<const std::uint8_t> Bytes() const { return m_edits.Bytes(); }
    ByteSpans Spans() const { return m_edits.Spans(); }
    std::uint8_t ByteAt(std::int64_t offset) const { return m_edits.ByteAt(offset); }
    // Copies n bytes from offset (with the wait cursor when they are many);
    // false outside the document.
    bool Read(std::int64_t offset, std::uint8_t* destination, std::int64_t n) const;
    std::int64_t RowCount() const { return m_edits.RowCount(); }
    // Row `row` of 16 bytes, the last one padded with zero bytes.
    std::int64_t ReadRow(std::int64_t row, std::uint8_t* destination) const {
        return m_edits.ReadRow(row, destination);
    }
    // The edit layer's state (undo records, the block), for reading.
    const CEditLayer& Edits() const { return m_edits; }
    // Puts new bytes in place, as a file just read would: no undo records,
    // not modified. Every view hears of it.
    void ResetBytes(CMemBlock&& block);
    void ResetBytes(CPieceTable&& table);
    // Whether the bytes are those of a file mapped, not held in memory.
    bool IsMapped() const { return !m_edits.Table().HeldInMemory(); }

    // The edits, as CEditLayer's. A change that moves many bytes shows the
    // wait cursor; owner owns the budget question.
    EditResult Overwrite(std::int64_t offset, std::uint8_t value);
    EditResult Insert(std::int64_t offset, std::span<const std::uint8_t> bytes);
    EditResult InsertFill(std::int64_t offset, std::uint8_t value, std::int64_t n);
    EditResult Delete(std::int64_t offset, std::int64_t n, QWidget* owner);
    EditResult Replace(std::int64_t offset, std::int64_t oldLength,
                       std::span<const std::uint8_t> bytes, QWidget* owner);
    // Puts a copy's pieces in the place of oldLength bytes at offset: an
    // insert with none to go, else a replace.
    EditResult PastePieces(std::int64_t offset, std::int64_t oldLength,
                           const CPieceTable::Clip& clip, QWidget* owner);
    // Hits counted already over these bytes may be given (CountHitsInSteps).
    ReplaceAllResult ReplaceAll(std::span<const std::uint8_t> pattern,
                                std::span<const std::uint8_t> replacement, bool exactCase,
                                const CountedHits* counted = nullptr);
    EditResult Undo(std::int64_t* offset = nullptr);
    bool CanUndo() const { return m_edits.CanUndo(); }
    std::optional<UndoKind> NewestUndoKind() const { return m_edits.NewestUndoKind(); }
    EditResult Redo(std::int64_t* offset = nullptr);
    bool CanRedo() const { return m_edits.CanRedo(); }
    std::optional<UndoKind> NextRedoKind() const { return m_edits.NextRedoKind(); }
    void SetUndoLimitK(std::uint32_t k);

    // While work on another thread reads the bytes (CDocumentJob), their
    // edits are held: every edit above is refused (Refused, nothing changed)
    // with a message saying why, and no reload is offered. Holds nest.
    void HoldEdits() { ++m_editHolds; }
    void ReleaseEdits() { --m_editHolds; }
    bool EditsHeld() const { return m_editHolds > 0; }

    // Another program has changed the file that the bytes are mapped from,
    // since it was opened or last reloaded: the bytes shown may be partly its
    // new ones. The person has been told (or will be, once a save under way
    // has ended), and has chosen a reload or a read-only view.
    bool MappedFileChanged() const { return m_mappedChanged; }

    // The bytes that features mark in every window of the document (find
    // hits, differences); a change of length drops the marks it moves.
    CDocMarks& Marks() { return m_marks; }
    const CDocMarks& Marks() const { return m_marks; }

    // Tells every window that shows the document; hint is an UpdateHint.
    void UpdateAllViews(int hint);
    // The window that owns the questions the document asks of its own
    // (saving, the close question): whoever shows the document keeps it at
    // its first window; none while it has no window.
    void SetOwner(QWidget* owner) { m_owner = owner; }

  signals:
    void titleChanged(const QString& title);
    // The undo history changed without a change of bytes (a new budget).
    void historyChanged();
    // SetReadOnly changed the mark.
    void readOnlyChanged(bool readOnly);
    // The bytes changed: at offset, removed bytes went and inserted bytes
    // took their place.
    void bytesChanged(std::int64_t offset, std::int64_t removed, std::int64_t inserted);
    // Every window that shows the document is to act on the hint.
    void viewsHinted(int hint);
    // The reading of a large file has gone on for a while: time to show its
    // progress and a Cancel; then how far it is, in percent.
    void readProgressShown();
    void readProgressed(int percent);
    // The reading has ended: the document is whole, or else the reading was
    // cancelled or failed (the person has been told why) and the document
    // is to close.
    void readEnded(bool whole);
    // Another program is changing the file that the bytes are mapped from:
    // work that reads them on another thread stops now, within the signal
    // (CDocumentJob cancels), before that program goes on.
    void fileChanging();

  private:
    // Saves to path, or to a name asked for when path is empty; on success
    // the document takes the path and its file name as title and base title.
    bool DoSave(const QString& path, bool askBackup);
    // OnSaveDocument, with or without the backup question.
    bool SaveTo(const QString& path, bool askBackup);
    // Reads or maps the file as OnOpenDocument does and puts its bytes in
    // place: false when it could not be read (the person has been told why)
    // or the reading was cancelled, the document then as it was.
    bool ReadFile(const QString& path, QWidget* owner);
    // Reads the document's file again, as it is now; the changes made here
    // are lost. False as ReadFile.
    bool ReloadFile();
    // Reads the file whole: nothing when it could not be read (the person
    // has been told why) or the reading was cancelled.
    std::optional<LoadResult> LoadReported(const std::string& path, QWidget* owner) const;
    // Maps the file for a document of at most maxSize bytes: nothing when it
    // could not be (the person has been told why).
    std::optional<CPieceTable> MapReported(const std::string& path, FileStamp& stamp,
                                           std::int64_t maxSize) const;
    void TellOpenFailure(const std::string& message) const;
    // Tells the person why a file could not be read.
    void ReportLoadFailure(const LoadResult& r) const;
    // Whether the file at path is one to be shown at once and read whole
    // behind its rows: a regular file that takes a while to read and still
    // fits in memory.
    static bool ReadsBehindRows(const QString& path);
    // Maps the file, puts its rows in place and starts reading it whole on
    // a thread; false when it could not be mapped (the person has been told
    // why).
    bool BeginReadBehindRows(const QString& path);
    // The reading's end, on the program's thread.
    void OnReadFinished(bool cancelled, LoadResult read);
    // Reads or writes the file, with the progress window when it is large.
    LoadResult Load(const std::string& path, QWidget* owner) const;
    SaveResult Save(const std::string& path, SaveRequest& request) const;
    QWidget* Owner() const { return m_owner; }

    // The budget question of an edit asked for by owner.
    CEditLayer::BudgetQuestion AskBudget(QWidget* owner) const;

    // True, after telling the person why, while the edits are held.
    bool RefuseWhileHeld() const;

    // The file mapped for the bytes, when they are not held in memory.
    const CMappedSource* MappedSource() const;
    // Watches the mapped file, once it has been opened or read again; none
    // for a document held in memory.
    void WatchMappedFile();
    // The watch's news: work over the mapping stops, the person is asked.
    void OnMappedFileChanged();
    // Reload (the changes made here lost) or a read-only view.
    void AskAboutMappedChange();
    // The warning of Save As after such a change; false to stop.
    bool SaveAsAfterChangeConfirmed() const;

    CEditLayer m_edits;
    int m_editHolds = 0;
    // The reading of a large file while it goes on (a child of the
    // document), and the mapped pieces that showed the file until then,
    // kept until the next edit for whoever still reads their spans.
    CDocumentJob* m_reading = nullptr;
    std::optional<CPieceTable> m_readFrom;
    bool m_bReadOnly = false;
    QString m_szBaseTitle;
    std::string m_path;
    // The file the document was read from or last saved to, as it was then.
    std::optional<FileStamp> m_fileStamp;
    // The file the document was read from, as it was read: while it is
    // unchanged, a save copies the bytes still as they were from it.
    std::optional<FileOrigin> m_origin;
    // The last change of another program that the person was asked about.
    std::optional<FileStamp> m_askedStamp;
    // See LeaveChangesUnsaved.
    bool m_changesLeft = false;
    QString m_strTitle;
    const GeneralSettings& m_general;
    QPointer<QWidget> m_owner;
    CDocMarks m_marks;
    std::unique_ptr<CMappedFileWatch> m_watch;
    bool m_mappedChanged = false;
    // A save under way: the question about a change waits for its end.
    bool m_saving = false;
    bool m_askAfterSave = false;
};

}  // namespace corvane
