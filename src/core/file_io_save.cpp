#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "core/backup.h"
#include "core/file_io.h"
#include "core/pending_file.h"
#include "core/posix_calls.h"
#include "core/save_pieces.h"
#include "core/unique_fd.h"

namespace corvane {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Whether the file is a mount point of its own (a file bind-mounted into a
// container): nothing can be renamed over it.
bool IsMountPoint(const std::string& path) {
    struct statx stx;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &stx) != 0)
        return false;
    return (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
           (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

// One save, step by step. The pending files (the new bytes, the backup, the
// copy of the old bytes) are removed when the save ends, unless a step has
// put them in place or kept them on purpose.
class Saver {
  public:
    Saver(const std::string& path, const SaveBytes& bytes, const SaveRequest& request)
        : m_path(path),
          m_bytes(bytes),
          m_size(bytes.size),
          m_request(request),
          m_meter(request.progress, bytes.size) {}

    SaveResult Run();

  private:
    SaveResult RunSteps();
    SaveResult Fail(const std::string& reason) const;
    SaveResult Fail(int err) const { return Fail(ErrorText(err)); }
    static SaveResult Cancelled();
    bool Confirm(SaveQuestion question, const std::string& text) const;

    // Asks when the path has come to lead to another file than expected,
    // or the file has been changed since.
    bool SameFileOrConfirmed();
    // The new file with the old one's owner, mode and attributes. Where the
    // folder takes no new file or the attributes do not go with it, the save
    // goes on in place instead. Returns the error that ends the save.
    int CreateNewFile();
    // Makes the backup when one is asked for (a second name of the old
    // file, or a copy when the file is to be written in place), asking when
    // it cannot be made; false when the person or the progress report
    // stopped the save.
    bool PrepareBackupIfWanted();
    // Writes the new file and puts it in the old one's place; nothing when
    // the old one turns out a mount point, to be written over instead.
    std::optional<SaveResult> WriteNewFile();
    SaveResult WriteInPlace();
    // The failure of a save in place over the file that the document's
    // bytes are mapped from: they cannot be written over with themselves.
    std::optional<SaveResult> RefusedInPlace() const;
    // Writes the new bytes from offset 0 on, into a new file (fresh) or over
    // the old one.
    int WriteBytes(int fd, bool fresh);
    // Whether the bytes are copied from the file that is to be written over.
    bool CopiesFromTarget() const;
    // Writes the new bytes over the open file.
    int Overwrite(int fd);
    // Puts the old bytes from the copy back into the file.
    int Restore(const PendingFile& copy) const;
    SaveResult Finish();

    const std::string& m_path;
    const SaveBytes& m_bytes;
    std::int64_t m_size;
    const SaveRequest& m_request;
    ProgressMeter m_meter;

    std::string m_target;  // m_path once links are followed
    bool m_exists = false;
    struct stat m_st {};
    UniqueFd m_old;  // the old file, for reading
    std::string m_backupPath;
    // The backup name is already a second name of the file (left so by an
    // older save): a new file in its place leaves the old one there.
    bool m_backupIsFile = false;
    bool m_backupDeclined = false;
    bool m_inPlace = false;
    // The file was there as the request expected it.
    bool m_asExpected = false;

    PendingFile m_new;
    PendingFile m_backup;
    PendingFile m_aside;  // the old bytes while the file is written over
};

SaveResult Saver::Fail(const std::string& reason) const {
    SaveResult result;
    result.message = "Cannot save " + Quoted(m_path) + ": " + reason;
    return result;
}

SaveResult Saver::Cancelled() {
    SaveResult result;
    result.cancelled = true;
    return result;
}

bool Saver::Confirm(SaveQuestion question, const std::string& text) const {
    return m_request.confirm && m_request.confirm(question, text);
}

SaveResult Saver::Run() {
    SaveResult result = RunSteps();
    // What is still pending goes first: a second name of the file, made for
    // the backup, changes its times as it goes.
    m_new.Discard();
    m_backup.Discard();
    m_aside.Discard();
    if (result.ok || m_asExpected) {
        // Whatever the save did to the file is its own doing.
        if (std::optional<FileStamp> now = StampOfPath(m_target);
            now && (result.ok || now->identity == m_request.expected->identity))
            result.stamp = now;
    }
    return result;
}

SaveResult Saver::RunSteps() {
    int err = 0;
    const std::optional<std::string> target = FollowLinks(m_path, &err);
    if (!target) return Fail(err);
    m_target = *target;
    m_exists = ::stat(m_target.c_str(), &m_st) == 0;
    if (!m_exists && errno != ENOENT) return Fail(errno);
    if (m_exists && S_ISDIR(m_st.st_mode)) return Fail(EISDIR);
    if (m_exists && !S_ISREG(m_st.st_mode)) return Fail("It is not a regular file.");
    if (!SameFileOrConfirmed()) return Cancelled();

    if (m_exists) {
        // Replacing the file needs only the folder's permission; a file that
        // may not be written stays refused, as if it were written in place.
        if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) return Fail(errno);
        int fd = -1;
        err = RetryInterrupted([&] {
            return fd = Posix().Open(m_target.c_str(),
                                     O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
        });
        if (err) return Fail(err);
        m_old = UniqueFd(fd);

        m_backupPath = BackupPath(m_path);
        struct stat bak;
        m_backupIsFile = m_backupPath != m_path && ::lstat(m_backupPath.c_str(), &bak) == 0 &&
                         IdentityOf(bak) == IdentityOf(m_st);
        // Replacing the file would change more than its bytes: its other
        // hard links would keep the old bytes, a file of somebody else's
        // would become the saver's own, a mount point cannot be replaced.
        const nlink_t otherLinks = m_st.st_nlink - 1 - (m_backupIsFile ? 1 : 0);
        const bool foreign = ::geteuid() != 0 && m_st.st_uid != ::geteuid();
        m_inPlace = otherLinks > 0 || foreign || IsMountPoint(m_target);
    }

    if (!m_inPlace) {
        if (const int failure = CreateNewFile()) return Fail(failure);
    }
    // Before a backup copy is made for nothing.
    if (m_inPlace) {
        if (const std::optional<SaveResult> refused = RefusedInPlace()) return *refused;
    }
    if (!PrepareBackupIfWanted()) return Cancelled();
    if (!m_inPlace) {
        if (std::optional<SaveResult> result = WriteNewFile()) return *result;
        // A second name of the old file keeps nothing once it is written over.
        if (!PrepareBackupIfWanted()) return Cancelled();
    }
    return WriteInPlace();
}

bool Saver::SameFileOrConfirmed() {
    if (!m_request.expected) return true;
    const std::optional<FileStamp> now =
        m_exists ? std::optional<FileStamp>(StampOf(m_st)) : std::nullopt;
    switch (CompareStamp(*m_request.expected, now)) {
        case StampCheck::kUnchanged:
            m_asExpected = true;
            return true;
        case StampCheck::kChanged:
            return Confirm(SaveQuestion::kChangedByOther, ChangedByOtherQuestion(m_path));
        case StampCheck::kGone:
        case StampCheck::kOtherFile:
            break;
    }
    if (!m_exists && m_target == m_path) return true;  // deleted: it is made anew
    if (m_target == m_path) {
        return Confirm(SaveQuestion::kOtherFile,
                       Quoted(m_path) +
                           " is no longer the file that was opened or last saved: another file "
                           "has taken its place. Save over it anyway?");
    }
    return Confirm(SaveQuestion::kOtherFile,
                   Quoted(m_path) + " now leads to " + Quoted(m_target) +
                       ", not to the file that was opened or last saved. Save there anyway?");
}

int Saver::CreateNewFile() {
    // A new file that replaces an old one is private until it has the old
    // one's mode, so that nobody can open it while a private file's bytes go
    // into it.
    int err = 0;
    m_new = PendingFile::Create(m_target, "new", m_exists ? 0600 : 0666, &err);
    if (!m_new.valid()) {
        // A folder that may not be written holds files that may be.
        if (m_exists && (err == EACCES || err == EPERM)) {
            m_inPlace = true;
            return 0;
        }
        return err;
    }
    if (!m_exists) return 0;
    // The owner is kept where the saver may (root, or a group of the
    // saver's); the mode is set afterwards since a change of owner clears
    // the set-id bits.
    if (m_st.st_uid != ::geteuid() || m_st.st_gid != ::getegid()) {
        if (Posix().Fchown(m_new.fd(), m_st.st_uid, m_st.st_gid) != 0)
            Posix().Fchown(m_new.fd(), static_cast<uid_t>(-1), m_st.st_gid);
    }
    err = RetryInterrupted([&] { return Posix().Fchmod(m_new.fd(), m_st.st_mode & 07777); });
    if (err) return err;
    // An ACL or another attribute that the new file cannot carry would be
    // lost with the old file: then the old file is written over instead.
    if (CopyAttributes(m_old.get(), m_new.fd()) != 0) {
        m_new.Discard();
        m_inPlace = true;
    }
    return 0;
}

bool Saver::PrepareBackupIfWanted() {
    if (!m_exists || m_backupDeclined || !m_request.backup || m_backupPath == m_path) return true;
    // A new file in the old one's place leaves the old one under that name.
    if (!m_inPlace && m_backupIsFile) return true;
    if (m_backup.valid() && !m_backup.linked()) return true;
    m_backup.Discard();
    int err = 0;
    // A copy of the old bytes (where no second name will do) is part of the
    // work; a second name costs nothing.
    if (m_inPlace) m_meter.AddToTotal(m_st.st_size);
    m_backup = PrepareBackup(m_old.get(), m_target, m_backupPath, !m_inPlace, m_st.st_mode, &err,
                             &m_meter);
    if (m_backup.valid()) return true;
    if (err == ECANCELED) return false;
    if (!Confirm(SaveQuestion::kWithoutBackup, BackupFailure(m_path, err) + "\nSave anyway?"))
        return false;
    m_backupDeclined = true;
    return true;
}

int Saver::WriteBytes(int fd, bool fresh) {
    PieceWriting how;
    how.fresh = fresh;
    // Over the file they come from, pieces are written from memory: a copy
    // would read bytes already written over.
    how.fromFile = !(m_inPlace && CopiesFromTarget());
    how.meter = &m_meter;
    return WritePieces(fd, m_bytes, how);
}

bool Saver::CopiesFromTarget() const {
    struct stat st;
    return m_exists && m_bytes.file >= 0 && ::fstat(m_bytes.file, &st) == 0 &&
           IdentityOf(st) == IdentityOf(m_st);
}

std::optional<SaveResult> Saver::WriteNewFile() {
    int err = WriteBytes(m_new.fd(), true);
    if (!err) err = RetryInterrupted([&] { return Posix().Fsync(m_new.fd()); });
    // A stop asked for while the bytes went to the disk still counts: the
    // old file has not been touched.
    if (!err && !m_meter.Advance(0)) err = ECANCELED;
    if (err == ECANCELED) return Cancelled();
    if (!err) err = m_new.Close();
    if (!err) err = m_new.CommitTo(m_target);
    if (err == EBUSY && m_exists) {
        // A mount point that the check in Run did not see.
        m_new.Discard();
        m_inPlace = true;
        return std::nullopt;
    }
    if (err) return Fail(err);
    SyncFolder(FolderOf(m_target));
    return Finish();
}

SaveResult Saver::WriteInPlace() {
    if (const std::optional<SaveResult> refused = RefusedInPlace()) return *refused;
    // The old bytes stay in a copy until the new ones are on the disk; a
    // backup copy serves as that copy.
    PendingFile* aside = &m_backup;
    if (!m_backup.valid() || m_backup.linked()) {
        int err = 0;
        m_aside = PendingFile::Create(m_target, "old", 0600, &err);
        if (!m_aside.valid())
            m_aside = PendingFile::Create(TemporaryFolder() + "/" + FileNameOf(m_target), "old",
                                          0600, &err);
        if (m_aside.valid()) {
            m_meter.AddToTotal(m_st.st_size);
            err = CopyBytes(m_old.get(), m_aside.fd(), &m_meter);
            if (!err) err = RetryInterrupted([&] { return Posix().Fsync(m_aside.fd()); });
        }
        if (err == ECANCELED) return Cancelled();
        if (!m_aside.valid() || err) {
            return Fail("Its old contents could not be kept aside while it is written over: " +
                        ErrorText(err));
        }
        aside = &m_aside;
    }

    int fd = -1;
    int err = RetryInterrupted([&] {
        return fd = Posix().Open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                                 0);
    });
    if (err) return Fail(err);
    UniqueFd out(fd);
    err = Overwrite(out.get());
    if (!err) err = out.Close();
    if (!err) return Finish();

    out.Close();
    if (Restore(*aside) == 0) return err == ECANCELED ? Cancelled() : Fail(err);
    const std::string kept = " Its old contents are kept in " + Quoted(aside->Keep()) + ".";
    if (err == ECANCELED)
        return Fail("It was cancelled while being written over, and could not be put back." + kept);
    return Fail(ErrorText(err) + kept);
}

std::optional<SaveResult> Saver::RefusedInPlace() const {
    if (!CopiesFromTarget() || HeldInMemory(m_bytes)) return std::nullopt;
    return Fail(
        "It is the file that the document shows, and it cannot be written over in place. "
        "Save the document under another name.");
}

int Saver::Overwrite(int fd) {
    // Room for the bytes is claimed first, so that a full disk mostly fails
    // before a byte of the file has changed.
    if (m_size > 0) {
        const int err = RetryInterrupted([&] { return Posix().Fallocate(fd, m_size); });
        if (err && err != EOPNOTSUPP && err != EINVAL) return err;
    }
    if (const int err = WriteBytes(fd, false)) return err;
    if (const int err = RetryInterrupted([&] { return Posix().Ftruncate(fd, m_size); })) return err;
    return RetryInterrupted([&] { return Posix().Fsync(fd); });
}

int Saver::Restore(const PendingFile& copy) const {
    struct stat st;
    if (::fstat(copy.fd(), &st) != 0) return errno;
    int fd = -1;
    int err = RetryInterrupted([&] {
        return fd = Posix().Open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                                 0);
    });
    if (err) return err;
    UniqueFd out(fd);
    err = CopyBytes(copy.fd(), out.get());
    if (!err) err = RetryInterrupted([&] { return Posix().Ftruncate(out.get(), st.st_size); });
    if (!err) err = RetryInterrupted([&] { return Posix().Fsync(out.get()); });
    if (!err) err = out.Close();
    return err;
}

SaveResult Saver::Finish() {
    SaveResult result;
    result.ok = true;
    if (m_backup.valid()) {
        if (const int err = m_backup.CommitTo(m_backupPath)) {
            result.message = BackupFailure(m_path, err) + " The old contents are kept in " +
                             Quoted(m_backup.Keep()) + ".";
        } else {
            SyncFolder(FolderOf(m_backupPath));
        }
    } else if (m_inPlace && m_backupIsFile) {
        // The backup name, a second name of the file written over, now holds
        // the new bytes and is no backup; they are the file's.
        RetryInterrupted([&] { return Posix().Unlink(m_backupPath.c_str()); });
    }
    return result;
}

}  // namespace

std::string ChangedByOtherQuestion(const std::string& path) {
    return Quoted(path) +
           " was changed by another program since it was opened. Save over it "
           "anyway?";
}

SaveResult SaveFile(const std::string& path, const SaveBytes& bytes, const SaveRequest& request) {
    return Saver(path, bytes, request).Run();
}

SaveResult SaveFile(const std::string& path, const ByteSpans& bytes, const SaveRequest& request) {
    return SaveFile(path, BytesOf(bytes), request);
}

}  // namespace corvane
