/*
 * Builds whole-file operations out of single system calls that may be interrupted or fall short.
 * Reads, writes and attribute calls go through Posix(), while lstat, stat and readlink are called
 * directly. CopyBytes passes each piece it reads to WriteAll; CopyAttributes lists the names
 * first, then fetches and sets one value at a time. Every read and write states its offset, so a
 * descriptor's own file position is neither used nor moved.
 */
#include "core/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/posix_calls.h"
#include "core/unique_fd.h"

namespace corvane {
namespace {

// Linux refuses to follow more links than this in one path, too.
constexpr int kMaxLinks = 40;
// One read or write call never asks for more than this, which keeps each
// call well inside what the kernel does in one go.
constexpr std::int64_t kChunk = std::int64_t{1} << 30;
// How much a buffer grows at least when a file turns out longer than it said.
constexpr std::int64_t kMinGrowth = 64 * 1024;

// The names of a file's extended attributes; none where the file system
// keeps none.
int ListAttributes(int fd, std::vector<std::string>& names) {
    names.clear();
    for (;;) {
        // A size of 0 asks only for the length. The list can change before the second call fetches
        // it, so a list that grew starts the round again.
        const ssize_t size = Posix().Flistxattr(fd, nullptr, 0);
        if (size < 0) {
            if (errno == EINTR) continue;
            return errno == ENOTSUP ? 0 : errno;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        // An empty list needs no second call: with a size of 0 it would ask for the length again,
        // and n could then count bytes that were never fetched.
        const ssize_t n = size == 0 ? 0 : Posix().Flistxattr(fd, list.data(), list.size());
        if (n < 0) {
            if (errno == EINTR || errno == ERANGE) continue;  // ERANGE: it grew meanwhile
            return errno;
        }
        list.resize(static_cast<std::size_t>(n));
        // The names stand one after another, each ended by a zero byte: "user.a\0user.b\0" is 14
        // bytes, with names at 0 and 7, and the loop ends at 14.
        for (std::size_t at = 0; at < list.size();) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            // Without an end byte the rest is the last name; going on would wrap end + 1 to 0 and
            // read the list again for ever.
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return 0;
    }
}

// The attribute's value; ENODATA when it has gone meanwhile.
int GetAttribute(int fd, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = Posix().Fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        value.assign(static_cast<std::size_t>(size), '\0');
        // The same two steps as in ListAttributes. An empty value is a valid one and gives 0 with
        // value empty.
        const ssize_t n =
            size == 0 ? 0 : Posix().Fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (n < 0) {
            if (errno == EINTR || errno == ERANGE) continue;
            return errno;
        }
        // The value may have shrunk since its length was asked; the unused zero bytes are cut off.
        value.resize(static_cast<std::size_t>(n));
        return 0;
    }
}

}  // namespace

std::string ErrorText(int err) { return std::string(std::strerror(err)) + "."; }

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // The general case would turn "/x" into an empty string.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // A path that ends in '/' gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp == '/' ? std::string(tmp) : std::string("/tmp");
}

std::optional<std::string> FollowLinks(const std::string& path, int* error) {
    auto fail = [error](int err) -> std::optional<std::string> {
        if (error) *error = err;
        return std::nullopt;
    };
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) {
            // A missing folder on the way gives ENOENT too, so the path returned may lack more
            // than its last part.
            if (errno == ENOENT) return current;  // a new file
            return fail(errno);
        }
        if (!S_ISLNK(st.st_mode)) return current;
        // hops is the number of links followed so far: 40 are followed, and a further one gives
        // ELOOP.
        if (hops == kMaxLinks) return fail(ELOOP);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) return fail(errno);
        // readlink cuts a long target without saying so; a full buffer may hold a cut one and is
        // refused.
        if (static_cast<std::size_t>(n) >= target.size()) return fail(ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "/a/b" leading to "../c" becomes
        // "/a/../c", which is left for the system to resolve.
        if (!target.empty() && target[0] != '/') {
            const auto slash = current.rfind('/');
            if (slash != std::string::npos) target = current.substr(0, slash + 1) + target;
        }
        current = target;
    }
}

std::int64_t ClaimedSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

FileIdentity IdentityOf(const struct stat& st) {
    // Both numbers are needed, as an inode number is unique only within its device.
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

int WriteAll(int fd, const void* data, std::int64_t size, std::int64_t offset,
             ProgressMeter* meter) {
    ProgressMeter none;
    if (meter == nullptr) meter = &none;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = Posix().PWrite(
            fd, bytes, static_cast<std::size_t>(meter->Piece(std::min(size, kChunk))),
            static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress and no error: trying again could go on for ever.
        if (n == 0) return EIO;
        bytes += n;
        size -= n;
        offset += n;
        // The meter is asked after the last piece too, so ECANCELED can come back with all the
        // bytes written.
        if (!meter->Advance(n)) return ECANCELED;
    }
    return 0;
}

int ReadAll(int fd, std::int64_t expected, std::int64_t limit,
            const std::function<std::uint8_t*(std::int64_t n)>& room, std::int64_t* got,
            ProgressMeter* meter) {
    ProgressMeter none;
    if (meter == nullptr) meter = &none;
    *got = 0;
    // limit must not be negative. A claim above it starts at limit, a negative one at 0.
    std::int64_t capacity = std::clamp<std::int64_t>(expected, 0, limit);
    std::uint8_t* buffer = room(capacity);
    // Null is fine for 0 bytes: nothing is stored before room is asked for more.
    if (buffer == nullptr && capacity > 0) return ENOMEM;
    for (;;) {
        if (*got == capacity) {
            // Full: one byte more tells whether the file goes on.
            std::uint8_t probe;
            // The probe has a place of its own, so a file of just the claimed size is read without
            // growing the buffer.
            const ssize_t n = Posix().PRead(fd, &probe, 1, static_cast<off_t>(*got));
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (n == 0) return 0;
            // The end was ruled out above, so a file of exactly limit bytes passes and one byte
            // more fails.
            if (capacity >= limit) return EFBIG;
            // From 0 the capacity goes to 64 KiB, 128 KiB, 256 KiB and so on, cut to limit;
            // doubling keeps the number of calls to room small.
            capacity = std::min(limit, std::max(capacity * 2, capacity + kMinGrowth));
            // room may move the buffer, so the old pointer must not be used after this.
            buffer = room(capacity);
            if (buffer == nullptr) return ENOMEM;
            buffer[(*got)++] = probe;
            continue;
        }
        const ssize_t n =
            Posix().PRead(fd, buffer + *got,
                          static_cast<std::size_t>(meter->Piece(std::min(capacity - *got, kChunk))),
                          static_cast<off_t>(*got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // The buffer stays larger than *got here; the caller has to cut it.
        if (n == 0) return 0;  // shorter than it claimed
        *got += n;
        if (!meter->Advance(n)) return ECANCELED;
    }
}

int CopyBytes(int from, int to, ProgressMeter* meter) {
    constexpr std::size_t kBuffer = 1 << 20;
    std::vector<std::uint8_t> buffer(kBuffer);
    for (std::int64_t offset = 0;;) {
        const ssize_t n =
            Posix().PRead(from, buffer.data(), buffer.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        // WriteAll gets no meter, since the piece is reported below and would otherwise count
        // twice.
        if (const int err = WriteAll(to, buffer.data(), n, offset)) return err;
        offset += n;
        if (meter && !meter->Advance(n)) return ECANCELED;
    }
}

int CopyAttributes(int from, int to) {
    std::vector<std::string> names;
    // New values are set before surplus ones are removed. An error on the way leaves the target
    // with part of the changes.
    if (const int err = ListAttributes(from, names)) return err;
    for (const std::string& name : names) {
        std::string value;
        if (const int err = GetAttribute(from, name, value)) {
            if (err == ENODATA) continue;  // removed meanwhile
            return err;
        }
        if (const int err = RetryInterrupted(
                [&] { return Posix().Fsetxattr(to, name.c_str(), value.data(), value.size()); }))
            return err;
    }
    // A new file may have been given attributes of its own (a folder's
    // default ACL); the copy is to have only the original's.
    std::vector<std::string> present;
    if (const int err = ListAttributes(to, present)) return err;
    for (const std::string& name : present) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        const int err = RetryInterrupted([&] { return Posix().Fremovexattr(to, name.c_str()); });
        // ENODATA means that the attribute is gone already, which is what was wanted.
        if (err != 0 && err != ENODATA) return err;
    }
    return 0;
}

void SyncFolder(const std::string& folder) {
    // Call this after the new name is made, as only entries present by then are flushed.
    // O_DIRECTORY makes the open fail on anything but a folder.
    UniqueFd fd(Posix().Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (fd.valid()) RetryInterrupted([&] { return Posix().Fsync(fd.get()); });
}

}  // namespace corvane
