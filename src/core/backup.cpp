#include "core/backup.h"

#include "core/posix_calls.h"
#include "core/posix_file.h"

namespace corvane {
namespace {

// The file name without its extension.
std::string Stem(const std::string& name) {
    const auto dot = name.rfind('.');
    return (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
}

}  // namespace

std::string BackupPath(const std::string& path) {
    const std::string name = FileNameOf(path);
    return path.substr(0, path.size() - name.size()) + Stem(name) + ".BAK";
}

std::string BackupQuestion(const std::string& path) {
    const std::string name = FileNameOf(path);
    return "Would you like to make a backup of " + name + " (" + Stem(name) + ".BAK)?";
}

std::string BackupFailure(const std::string& path, int err) {
    return "The backup " + FileNameOf(BackupPath(path)) + " could not be made: " + ErrorText(err);
}

PendingFile PrepareBackup(int fd, const std::string& file, const std::string& backupPath,
                          bool mayLink, mode_t mode, int* error, ProgressMeter* meter) {
    if (mayLink) {
        PendingFile link = PendingFile::Link(file, backupPath, "new", error);
        if (link.valid()) return link;
    }
    PendingFile copy = PendingFile::Create(backupPath, "new", mode & 0777, error);
    if (!copy.valid()) return copy;
    int err = CopyBytes(fd, copy.fd(), meter);
    // A copy keeps what the file carries besides its bytes too (its ACL and
    // other extended attributes), as a new file put in its place does.
    if (err == 0) err = CopyAttributes(fd, copy.fd());
    if (err == 0) err = RetryInterrupted([&] { return Posix().Fsync(copy.fd()); });
    if (err != 0) {
        *error = err;
        return PendingFile();
    }
    return copy;
}

}  // namespace corvane
