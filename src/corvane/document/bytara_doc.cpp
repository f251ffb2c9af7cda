#include "corvane/document/bytara_doc.h"

#include <QFileInfo>
#include <optional>

#include "core/backup.h"
#include "core/file_io.h"
#include "core/recent_files.h"
#include "core/save_pieces.h"
#include "core/string_table.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/document/document_job.h"
#include "corvane/document/file_progress_dlg.h"
#include "corvane/document/mapped_file_watch.h"
#include "ui/desktop.h"
#include "ui/native_path.h"

namespace corvane {
namespace {

// New documents are named "Bytara" and a running number from 1.
int untitledCount = 0;

// An edit that moves this many bytes shows the wait cursor, and so does the
// reading of a file of that size (a smaller one is read in a moment).
constexpr std::int64_t kLongEditBytes = 4 << 20;

// The wait cursor while an edit moves, or a read takes, bytes enough to
// take a while.
class LongEditCursor : public WaitCursorIf {
  public:
    explicit LongEditCursor(std::int64_t bytes) : WaitCursorIf(bytes >= kLongEditBytes) {}
};

// Caption of the program's own reports.
const QString kCaption = QStringLiteral("Corvane");
const QString kReadOnlySuffix = QStringLiteral(" [Read-Only]");

}  // namespace

CBytaraDoc::CBytaraDoc(const GeneralSettings& general, QObject* parent)
    : QObject(parent), m_general(general) {
    m_edits.SetUndoLimitK(general.undoBufferK);
    m_edits.SetModifiedListener([this](bool modified) {
        if (modified) SetTitle(m_szBaseTitle + QLatin1Char('*'));
    });
    m_edits.SetChangeListener([this](const ChangeNotice& n) {
        m_changesLeft = false;
        // Nobody reads the spans of the pieces before an edit any more.
        m_readFrom.reset();
        // The marks are put right before any window repaints.
        m_marks.OnBytesChanged(n.offset, n.removed, n.inserted);
        emit bytesChanged(n.offset, n.removed, n.inserted);
    });
}

// The edit layer's members go in their own order: the saved bytes of the
// undo list before the document's own. A reading still going on is stopped
// first, while the document is whole.
CBytaraDoc::~CBytaraDoc() { delete m_reading; }

bool CBytaraDoc::OnNewDocument() {
    ResetBytes(CMemBlock());
    m_path.clear();
    m_fileStamp.reset();
    m_origin.reset();
    m_bReadOnly = false;
    SetTitle(QStringLiteral("Bytara%1").arg(++untitledCount));
    SetBaseTitle(m_strTitle);
    return true;
}

void CBytaraDoc::ResetBytes(CMemBlock&& block) {
    const std::int64_t oldSize = m_edits.GetSize();
    m_edits.Reset(std::move(block));
    m_marks.ClearAll();
    emit bytesChanged(0, oldSize, m_edits.GetSize());
}

void CBytaraDoc::ResetBytes(CPieceTable&& table) {
    const std::int64_t oldSize = m_edits.GetSize();
    m_edits.Reset(std::move(table));
    m_marks.ClearAll();
    emit bytesChanged(0, oldSize, m_edits.GetSize());
}

LoadResult CBytaraDoc::Load(const std::string& path, QWidget* owner) const {
    if (const std::int64_t size = ClaimedSize(path); size < kProgressFromBytes) {
        const LongEditCursor cursor(size);
        return LoadFile(path);
    }
    CFileProgressDlg progress(
        tr("Open"), tr("Reading %1...").arg(PathForDisplay(PathFromNative(FileNameOf(path)))),
        owner);
    LoadResult r;
    const ProgressReport report = progress.Report();
    progress.Run([&] { r = LoadFile(path, report); });
    return r;
}

SaveResult CBytaraDoc::Save(const std::string& path, SaveRequest& request) const {
    // The bytes still as the file holds them are copied from it: a mapped
    // file through its own descriptor, a file read into memory while it is
    // unchanged.
    const CMappedSource* mapped = MappedSource();
    const UniqueFd from = !mapped && m_origin ? OpenIfUnchanged(*m_origin) : UniqueFd();
    const SaveBytes bytes = m_edits.Table().BytesToSave(mapped ? mapped->File().Fd() : from.get());
    if (GetSize() < kProgressFromBytes) {
        const WaitCursor wait;
        return SaveFile(path, bytes, request);
    }
    CFileProgressDlg progress(
        tr("Save"), tr("Saving %1...").arg(PathForDisplay(PathFromNative(FileNameOf(path)))),
        Owner());
    // A change of the mapped file stops the save as Cancel would: what it
    // copies would no longer be the bytes shown.
    connect(this, &CBytaraDoc::fileChanging, &progress, &CFileProgressDlg::Cancel);
    // The questions of the save are asked on the program's own thread.
    request.confirm = [&progress, confirm = request.confirm](SaveQuestion question,
                                                             const std::string& text) {
        return progress.AskFromWork([&] { return confirm(question, text); });
    };
    request.progress = progress.Report();
    // The modal window keeps every edit away: the pieces stay as they are
    // until the save has ended.
    SaveResult r;
    progress.Run([&] { r = SaveFile(path, bytes, request); });
    return r;
}

void CBytaraDoc::TellOpenFailure(const std::string& message) const {
    desktop().Message(Owner(), kCaption, NativeForDisplay(message), MsgButtons::Ok,
                      MsgIcon::Warning);
}

std::optional<LoadResult> CBytaraDoc::LoadReported(const std::string& path, QWidget* owner) const {
    LoadResult r = Load(path, owner);
    if (r.error == LoadError::kCancelled) return std::nullopt;
    if (!r.ok) {
        ReportLoadFailure(r);
        return std::nullopt;
    }
    return r;
}

void CBytaraDoc::ReportLoadFailure(const LoadResult& r) const {
    if (r.error == LoadError::kNoMemory) {
        ShowMessageById(nullptr, IDS_PROGRAM_CAPTION, IDS_NO_MEMORY);
    } else {
        TellOpenFailure(r.message);
    }
}

std::optional<CPieceTable> CBytaraDoc::MapReported(const std::string& path, FileStamp& stamp,
                                                   std::int64_t maxSize) const {
    // Mapping reads nothing but where the file's holes lie: no progress.
    MapResult r = MapFile(path);
    CPieceTable table;
    if (r.ok && !table.Reset({r.file, r.zeros}, r.pieces, maxSize, r.file.get())) {
        ShowMessageById(nullptr, IDS_PROGRAM_CAPTION, IDS_NO_MEMORY);
        return std::nullopt;
    }
    if (!r.ok) {
        TellOpenFailure(r.message);
        return std::nullopt;
    }
    stamp = r.stamp;
    return table;
}

bool CBytaraDoc::ReadFile(const QString& path, QWidget* owner) {
    const std::string native = NativeFromPath(path);
    FileStamp stamp;
    const std::int64_t readBegan = FileClockNow();
    // A regular file too large for memory is mapped; a device, or a file
    // whose size reads 0, is read to its end under today's rules.
    if (ClaimedSize(native) > CPieceTable::kInMemoryMaxSize && QFileInfo(path).isFile()) {
        std::optional<CPieceTable> table = MapReported(native, stamp, INT64_MAX);
        if (!table) return false;
        ResetBytes(std::move(*table));
        m_fileStamp = stamp;
        m_origin = FileOrigin{m_path, stamp, readBegan};
    } else {
        std::optional<LoadResult> r = LoadReported(native, owner);
        if (!r) return false;
        ResetBytes(std::move(r->block));
        m_fileStamp = r->stamp;
        m_origin = FileOrigin{m_path, r->stamp, r->readBeganNs};
    }
    // Another program may change a mapped file under the document.
    WatchMappedFile();
    return true;
}

bool CBytaraDoc::ReloadFile() {
    if (!ReadFile(PathFromNative(m_path), Owner())) return false;
    m_askedStamp.reset();
    // The changes made here are gone.
    SetTitle(m_bReadOnly ? m_szBaseTitle + kReadOnlySuffix : m_szBaseTitle);
    return true;
}

bool CBytaraDoc::OnOpenDocument(const QString& path, QWidget* owner) {
    const std::string before = m_path;
    m_path = NativeFromPath(QFileInfo(path).absoluteFilePath());
    const bool read = ReadsBehindRows(path) ? BeginReadBehindRows(path) : ReadFile(path, owner);
    if (!read) {
        m_path = before;
        return false;
    }
    m_askedStamp.reset();
    m_bReadOnly = false;
    SetTitle(PathForDisplay(QFileInfo(path).fileName()));
    SetBaseTitle(m_strTitle);
    return true;
}

void CBytaraDoc::OfferReloadIfChangedElsewhere() {
    // A mapped file's change has questions of its own, asked once.
    if (m_watch) m_watch->Check();
    if (m_mappedChanged) return;
    if (m_path.empty() || !m_fileStamp || IsModified() || EditsHeld()) return;
    const std::optional<FileStamp> now = StampOfPath(m_path);
    switch (CompareStamp(*m_fileStamp, now)) {
        case StampCheck::kUnchanged:
        case StampCheck::kGone:  // a save makes it anew
            return;
        case StampCheck::kChanged:
        case StampCheck::kOtherFile:
            break;
    }
    if (now == m_askedStamp) return;
    m_askedStamp = now;
    const QString text = tr("\"%1\" was changed by another program since it was opened. Reload it?")
                             .arg(PathForDisplay(PathFromNative(m_path)));
    if (desktop().Message(Owner(), kCaption, text, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgAnswer::Yes)
        return;
    // Read again as it is now, which may differ from what was asked about.
    ReloadFile();
}

void CBytaraDoc::SetReadOnly(bool readOnly) {
    const bool changed = m_bReadOnly != readOnly;
    m_bReadOnly = readOnly;
    if (changed) emit readOnlyChanged(readOnly);
    if (readOnly) {
        SetTitle(m_szBaseTitle + kReadOnlySuffix);
    } else if (m_strTitle == m_szBaseTitle + kReadOnlySuffix) {
        SetTitle(m_szBaseTitle);
    }
}

bool CBytaraDoc::OnSaveDocument(const QString& path) { return SaveTo(path, true); }

bool CBytaraDoc::SaveTo(const QString& path, bool askBackup) {
    const std::string native = NativeFromPath(path);
    SaveRequest request;
    request.confirm = [this](SaveQuestion question, const std::string& text) {
        const QString caption = question == SaveQuestion::kWithoutBackup
                                    ? QString::fromLatin1(kBackupCaption)
                                    : kCaption;
        return desktop().Message(Owner(), caption, NativeForDisplay(text), MsgButtons::YesNo,
                                 MsgIcon::Warning) == MsgAnswer::Yes;
    };
    // Saved under its own name, the document goes to the file it came from,
    // and asks before it writes to another one that has taken that name, or
    // over what another program wrote to it.
    const bool ownFile =
        !m_path.empty() && NativeFromPath(QFileInfo(path).absoluteFilePath()) == m_path;
    if (ownFile) request.expected = m_fileStamp;
    // A change that another program made to the file is asked about before
    // the backup: a save that is not to be made needs none. (Anything but a
    // file in its place is the save's to refuse.)
    if (ownFile && m_fileStamp && QFileInfo(path).isFile()) {
        const std::optional<FileStamp> now = StampOfPath(native);
        if (CompareStamp(*m_fileStamp, now) == StampCheck::kChanged) {
            if (!request.confirm(SaveQuestion::kChangedByOther, ChangedByOtherQuestion(native)))
                return false;
            // The save goes over the file as it is now, and asks again if
            // it changes once more meanwhile.
            request.expected = now;
        }
    }
    if (askBackup && m_general.backup) {
        const MsgAnswer answer = desktop().Message(Owner(), QString::fromLatin1(kBackupCaption),
                                                   NativeForDisplay(BackupQuestion(native)),
                                                   MsgButtons::YesNo, MsgIcon::Information);
        request.backup = answer == MsgAnswer::Yes;
    }
    const bool changedBefore = m_mappedChanged;
    m_saving = true;
    const SaveResult r = Save(native, request);
    m_saving = false;
    if (m_askAfterSave) {
        m_askAfterSave = false;
        QMetaObject::invokeMethod(
            this, [this] { AskAboutMappedChange(); }, Qt::QueuedConnection);
    }
    // A save that failed may still have touched the file the document came
    // from (old bytes put back): that is no other program's change.
    if (r.stamp && (r.ok || ownFile)) m_fileStamp = r.stamp;
    if (r.cancelled) {
        if (m_mappedChanged && !changedBefore) {
            desktop().Message(Owner(), kCaption,
                              tr("Cannot save %1: another program changed the file that the "
                                 "document is read from while it was being saved. Nothing was "
                                 "saved.")
                                  .arg(QLatin1Char('"') + PathForDisplay(path) + QLatin1Char('"')),
                              MsgButtons::Ok, MsgIcon::Warning);
        }
        return false;
    }
    if (!r.message.empty()) {
        desktop().Message(Owner(), kCaption, NativeForDisplay(r.message), MsgButtons::Ok,
                          MsgIcon::Warning);
    }
    if (!r.ok) return false;
    SetModifiedFlag(false);
    return true;
}

bool CBytaraDoc::DoSave(const QString& path, bool askBackup) {
    QString target = path;
    const bool nameChosen = target.isEmpty();
    if (nameChosen) {
        const QString suggested = m_path.empty() ? m_szBaseTitle : PathFromNative(m_path);
        target = desktop().SaveFileName(Owner(), tr("Save As"), suggested, tr("All Files (*)"));
        if (target.isEmpty()) return false;
    }
    if (!SaveTo(target, askBackup)) return false;
    m_path = NativeFromPath(QFileInfo(target).absoluteFilePath());
    SetTitle(PathForDisplay(QFileInfo(target).fileName()));
    SetBaseTitle(m_strTitle);
    // A name chosen for the file goes to the top of the shared list, as an
    // opened one does.
    if (nameChosen) AddRecentFile(m_path);
    return true;
}

bool CBytaraDoc::DoFileSave() {
    if (m_bReadOnly) return false;
    // A mapped file is not written over in place: the document is saved
    // under a name chosen for it.
    if (IsMapped()) return DoFileSaveAs();
    return DoSave(PathFromNative(m_path), true);
}

bool CBytaraDoc::DoFileSaveAs() {
    if (m_mappedChanged && !SaveAsAfterChangeConfirmed()) return false;
    // Saving under a new name never asks about a backup.
    return DoSave(QString(), false);
}

bool CBytaraDoc::SaveModified() {
    if (!IsModified() || m_changesLeft) return true;
    const QString name = m_path.empty()
                             ? m_szBaseTitle
                             : PathForDisplay(QFileInfo(PathFromNative(m_path)).fileName());
    switch (desktop().Message(Owner(), kCaption, tr("Save changes to %1?").arg(name),
                              MsgButtons::YesNoCancel, MsgIcon::Warning)) {
        case MsgAnswer::Yes:
            // Save is refused for a read-only document; its changes can still
            // be kept under another name.
            return m_bReadOnly ? DoFileSaveAs() : DoFileSave();
        case MsgAnswer::No:
            return true;
        default:
            return false;
    }
}

void CBytaraDoc::SetTitle(const QString& title) {
    m_strTitle = title;
    emit titleChanged(title);
}

void CBytaraDoc::SetBaseTitle(const QString& title) { m_szBaseTitle = title.left(255); }

void CBytaraDoc::SetModifiedFlag(bool modified) { m_edits.SetModified(modified); }

// ---------------------------------------------------------------------------
// The edits.

CEditLayer::BudgetQuestion CBytaraDoc::AskBudget(QWidget* owner) const {
    return [owner, k = m_general.undoBufferK](std::int64_t length) {
        const QString text =
            QStringLiteral("The Undo Buffer (") + QString::number(k) +
            QStringLiteral("K) is too small to hold this ") + QString::number(length) +
            QStringLiteral(" byte change to the document.\n\n Continue with Operation?");
        return desktop().Message(owner, QStringLiteral("Undo"), text, MsgButtons::OkCancel,
                                 MsgIcon::None) == MsgAnswer::Ok;
    };
}

bool CBytaraDoc::Read(std::int64_t offset, std::uint8_t* destination, std::int64_t n) const {
    const LongEditCursor cursor(n);
    return m_edits.Read(offset, destination, n);
}

EditResult CBytaraDoc::Overwrite(std::int64_t offset, std::uint8_t value) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    return m_edits.Overwrite(offset, value);
}

EditResult CBytaraDoc::Insert(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    const LongEditCursor cursor(GetSize() + static_cast<std::int64_t>(bytes.size()));
    return m_edits.Insert(offset, bytes);
}

EditResult CBytaraDoc::InsertFill(std::int64_t offset, std::uint8_t value, std::int64_t n) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    const LongEditCursor cursor(GetSize() + n);
    return m_edits.InsertFill(offset, value, n);
}

EditResult CBytaraDoc::Delete(std::int64_t offset, std::int64_t n, QWidget* owner) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    const LongEditCursor cursor(GetSize());
    return m_edits.Delete(offset, n, AskBudget(owner));
}

EditResult CBytaraDoc::Replace(std::int64_t offset, std::int64_t oldLength,
                               std::span<const std::uint8_t> bytes, QWidget* owner) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    const LongEditCursor cursor(GetSize() + static_cast<std::int64_t>(bytes.size()));
    return m_edits.Replace(offset, oldLength, bytes, AskBudget(owner));
}

EditResult CBytaraDoc::PastePieces(std::int64_t offset, std::int64_t oldLength,
                                   const CPieceTable::Clip& clip, QWidget* owner) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    const LongEditCursor cursor(GetSize() + clip.size);
    return m_edits.PastePieces(offset, oldLength, clip, AskBudget(owner));
}

ReplaceAllResult CBytaraDoc::ReplaceAll(std::span<const std::uint8_t> pattern,
                                        std::span<const std::uint8_t> replacement, bool exactCase,
                                        const CountedHits* counted) {
    if (RefuseWhileHeld()) return {EditResult::Refused, 0};
    // Every replace-all scans the whole document.
    const WaitCursor cursor;
    return m_edits.ReplaceAll(pattern, replacement, exactCase, counted);
}

EditResult CBytaraDoc::Undo(std::int64_t* offset) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    const CUndoRecord* newest = m_edits.UndoList().Newest();
    const LongEditCursor cursor(GetSize() + (newest ? newest->length : 0));
    return m_edits.Undo(offset);
}

EditResult CBytaraDoc::Redo(std::int64_t* offset) {
    if (RefuseWhileHeld()) return EditResult::Refused;
    const CUndoRecord* next = m_edits.UndoList().NextRedo();
    const LongEditCursor cursor(GetSize() + (next ? next->length : 0));
    return m_edits.Redo(offset);
}

bool CBytaraDoc::RefuseWhileHeld() const {
    if (!EditsHeld()) return false;
    desktop().Message(Owner(), LoadText(IDS_PROGRAM_CAPTION, kUnknownErrorCaption),
                      IsBeingRead()
                          ? QStringLiteral("This file is still being read. It can be changed "
                                           "once it has been read whole.")
                          : QStringLiteral("This file is being read by an operation that is "
                                           "still running. It can be changed once that has "
                                           "ended or been cancelled."),
                      MsgButtons::Ok, MsgIcon::Information);
    return true;
}

void CBytaraDoc::SetUndoLimitK(std::uint32_t k) {
    m_edits.SetUndoLimitK(k);
    emit historyChanged();
}

void CBytaraDoc::UpdateAllViews(int hint) { emit viewsHinted(hint); }

}  // namespace corvane
