#include "core/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/file_io.h"

namespace corvane {
namespace {

struct NameParts {
    std::string folder;  // with its trailing slash, or empty
    std::string stem;    // the file name without its extension
    std::string name;    // the file name with its extension
};

NameParts Split(const std::string& path) {
    NameParts parts;
    const auto slash = path.rfind('/');
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    parts.folder = path.substr(0, start);
    parts.name = path.substr(start);
    const auto dot = parts.name.rfind('.');
    parts.stem = (dot == std::string::npos || dot == 0) ? parts.name : parts.name.substr(0, dot);
    return parts;
}

// Copies the bytes of from into a new file to, for when a second name for the
// same file cannot be made (another file system). The copy gets the mode of
// the original; a copy that fails half way is removed.
bool CopyFile(const std::string& from, const std::string& to, mode_t mode) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    constexpr size_t kBuffer = 1 << 20;
    auto* buffer = static_cast<char*>(std::malloc(kBuffer));
    bool ok = buffer != nullptr;
    while (ok) {
        const ssize_t n = ::read(in, buffer, kBuffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += w;
        }
    }
    std::free(buffer);
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(to.c_str());
    return ok;
}

}  // namespace

std::string BackupPath(const std::string& path) {
    const NameParts parts = Split(path);
    return parts.folder + parts.stem + ".BAK";
}

std::string BackupQuestion(const std::string& path) {
    const NameParts parts = Split(path);
    return "Would you like to make a backup of " + parts.name + " (" + parts.stem + ".BAK)?";
}

bool MakeBackup(const std::string& path, SaveMethod method) {
    const std::string backup = BackupPath(path);
    if (backup == path) return false;
    // A linked file is backed up, not the link; the link stays and the save
    // writes through it.
    const std::optional<std::string> file = FollowLinks(path);
    if (!file) return false;
    struct stat st;
    if (::stat(file->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    struct stat old;
    if (::stat(backup.c_str(), &old) == 0 && old.st_dev == st.st_dev && old.st_ino == st.st_ino) {
        return false;  // the backup name already is this file
    }
    const bool replaced = method == SaveMethod::kReplace;
    ::unlink(backup.c_str());
    // A second name keeps the old contents without copying them when the
    // save puts a new file under the first name and leaves this one alone; a
    // file that the save writes over needs a copy of its own.
    if (replaced && ::link(file->c_str(), backup.c_str()) == 0) return true;
    return CopyFile(*file, backup, st.st_mode);
}

}  // namespace corvane
