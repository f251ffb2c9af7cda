#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

namespace corvane {
namespace {

// Linux refuses to follow more links than this in one path, too.
constexpr int kMaxLinks = 40;
// One read or write call never asks for more than this, which keeps each
// call well inside what the kernel does in one go.
constexpr std::int64_t kChunk = std::int64_t{1} << 30;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string Reason(int err) { return std::string(std::strerror(err)) + "."; }

std::string Failure(const char* verb, const std::string& path, const std::string& reason) {
    return std::string(verb) + " " + Quoted(path) + ": " + reason;
}

std::string Folder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links; on failure returns nothing and sets err.
std::optional<std::string> Follow(const std::string& path, int& err) {
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;  // a new file
            err = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return current;
        if (hops == kMaxLinks) {
            err = ELOOP;
            return std::nullopt;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) {
            err = errno;
            return std::nullopt;
        }
        if (static_cast<size_t>(n) >= target.size()) {
            err = ENAMETOOLONG;
            return std::nullopt;
        }
        target.resize(static_cast<size_t>(n));
        if (!target.empty() && target[0] != '/') {
            const auto slash = current.rfind('/');
            if (slash != std::string::npos) target = current.substr(0, slash + 1) + target;
        }
        current = target;
    }
}

class Fd {
  public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now and reports the close's own error, which for some file
    // systems is where a failed write first shows.
    int Close() {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }

  private:
    int m_fd;
};

int WriteAll(int fd, const std::uint8_t* data, std::int64_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min(size, kChunk)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data += n;
        size -= n;
    }
    return 0;
}

// Creates an unused file beside target with the given mode (less the
// umask). Callers replacing an existing file ask for 0600 and give it the
// old file's mode afterwards, so that nobody else can open it while the
// bytes of a private file go into it.
int CreateTemporary(const std::string& target, std::string& tempPath, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    // The file's own name, cut so that the temporary name still fits the
    // 255 bytes a name may have even when the target's name is near that.
    const std::string stem = Folder(target) + "/." + BaseName(target).substr(0, 200) + ".save-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto tick = static_cast<unsigned long long>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        tempPath = stem + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                   std::to_string(tick % 1000000);
        const int fd =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes the bytes over the file itself. Room for them is claimed first, so
// that a full disk fails before a byte of the file has changed.
int WriteInPlace(const std::string& target, const CMemBlock& block) {
    Fd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) return errno;
    const off_t size = block.GetSize();
    if (size > 0) {
        const int e = ::posix_fallocate(fd.get(), 0, size);
        if (e != 0 && e != EOPNOTSUPP && e != EINVAL) return e;
    }
    if (int e = WriteAll(fd.get(), block.GetData(), block.GetSize())) return e;
    if (::ftruncate(fd.get(), size) != 0) return errno;
    if (::fsync(fd.get()) != 0) return errno;
    return fd.Close();
}

// Whether replacing the file by a new one would change more than its bytes:
// its other hard links would keep the old bytes, and a file of somebody
// else's would become the saver's own. (A folder that may not be written
// cannot take the new file at all; the save finds that out when it tries.)
bool ReplacingLosesIdentity(const struct stat& st) {
    return st.st_nlink > 1 || (::geteuid() != 0 && st.st_uid != ::geteuid());
}

}  // namespace

std::optional<std::string> FollowLinks(const std::string& path) {
    int err = 0;
    return Follow(path, err);
}

LoadResult LoadFile(const std::string& path) {
    LoadResult result;
    auto fail = [&](LoadError error, const char* verb, const std::string& reason) {
        result.block = CMemBlock();
        result.error = error;
        result.message = Failure(verb, path, reason);
        return std::move(result);
    };

    // O_NONBLOCK keeps a named pipe from hanging the open; it changes nothing
    // for a regular file.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return fail(LoadError::kCannotOpen, "Cannot open", Reason(errno));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return fail(LoadError::kCannotOpen, "Cannot open", Reason(errno));
    if (S_ISDIR(st.st_mode)) return fail(LoadError::kCannotOpen, "Cannot open", Reason(EISDIR));
    if (!S_ISREG(st.st_mode)) {
        return fail(LoadError::kCannotOpen, "Cannot open", "It is not a regular file.");
    }
    if (st.st_size > CMemBlock::kMaxSize) {
        return fail(LoadError::kTooLarge, "Cannot open",
                    "The file is larger than " + std::to_string(CMemBlock::kMaxSize) + " bytes.");
    }
    const auto size = static_cast<std::int32_t>(st.st_size);
    if (!result.block.Allocate(size)) {
        return fail(LoadError::kNoMemory, "Cannot open",
                    "Not enough memory to hold its " + std::to_string(size) + " bytes.");
    }
    std::int64_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd.get(), result.block.GetData() + done,
                                 static_cast<size_t>(std::min<std::int64_t>(size - done, kChunk)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(LoadError::kCannotRead, "Cannot read", Reason(errno));
        }
        if (n == 0) {
            return fail(LoadError::kCannotRead, "Cannot read",
                        "The file ended after " + std::to_string(done) + " of " +
                            std::to_string(size) + " bytes.");
        }
        done += n;
    }
    result.ok = true;
    return result;
}

SaveMethod ChooseSaveMethod(const std::string& path) {
    int err = 0;
    const std::optional<std::string> target = Follow(path, err);
    struct stat st;
    if (target && ::stat(target->c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ReplacingLosesIdentity(st)) {
        return SaveMethod::kInPlace;
    }
    return SaveMethod::kReplace;
}

SaveResult SaveFile(const std::string& path, const CMemBlock& block) {
    return SaveFile(path, block, ChooseSaveMethod(path));
}

SaveResult SaveFile(const std::string& path, const CMemBlock& block, SaveMethod method) {
    SaveResult result;
    auto fail = [&](const std::string& reason) {
        result.message = Failure("Cannot save", path, reason);
        return result;
    };

    int err = 0;
    const std::optional<std::string> target = Follow(path, err);
    if (!target) return fail(Reason(err));

    struct stat st;
    bool exists = ::stat(target->c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail(Reason(errno));
    if (exists && S_ISDIR(st.st_mode)) return fail(Reason(EISDIR));
    if (exists && !S_ISREG(st.st_mode)) return fail("It is not a regular file.");
    // Replacing the file needs only the folder's permission; a file that may
    // not be written stays refused, as if it were written in place.
    if (exists && ::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) {
        return fail(Reason(errno));
    }

    // Written in place, as it would have to be without a temporary file.
    auto inPlace = [&] {
        if (int e = WriteInPlace(*target, block)) return fail(Reason(e));
        result.ok = true;
        return result;
    };
    if (exists && method == SaveMethod::kInPlace) return inPlace();

    std::string tempPath;
    Fd fd(CreateTemporary(*target, tempPath, exists ? 0600 : 0666));
    if (fd.get() < 0) {
        // A folder that may not be written holds files that may be.
        if (exists && (errno == EACCES || errno == EPERM)) return inPlace();
        return fail(Reason(errno));
    }

    auto discard = [&](int error) {
        ::unlink(tempPath.c_str());
        return fail(Reason(error));
    };
    if (exists) {
        // Ownership is kept where we may (root, or the group is ours); the
        // mode is set afterwards since a change of owner clears set-id bits.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
                [[maybe_unused]] int ignored =
                    ::fchown(fd.get(), static_cast<uid_t>(-1), st.st_gid);
            }
        }
        if (::fchmod(fd.get(), st.st_mode & 07777) != 0) return discard(errno);
    }
    if (int e = WriteAll(fd.get(), block.GetData(), block.GetSize())) return discard(e);
    if (::fsync(fd.get()) != 0) return discard(errno);
    if (int e = fd.Close()) return discard(e);
    if (::rename(tempPath.c_str(), target->c_str()) != 0) return discard(errno);

    // Make the new name itself durable; the bytes are safe either way.
    Fd folder(::open(Folder(*target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());

    result.ok = true;
    return result;
}

}  // namespace corvane
