#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/progress_meter.h"

struct stat;

namespace corvane {

// The small pieces of POSIX file handling that the settings file, loading,
// saving and the backup share. Paths are strings of bytes, whatever their
// encoding. Errors are errno numbers, 0 for none.

// The system's sentence for err with a full stop: "No space left on device."
std::string ErrorText(int err);

// Runs call (a system call returning -1 with errno on failure) again while
// it is interrupted; returns 0 or the error.
template <class Call>
int RetryInterrupted(Call call) {
    for (;;) {
        if (call() >= 0) return 0;
        if (errno != EINTR) return errno;
    }
}

// The folder part of path: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& path);
// What follows the last '/'.
std::string FileNameOf(const std::string& path);
// $TMPDIR when it is an absolute path, else /tmp.
std::string TemporaryFolder();

// The file that path finally names once symbolic links are followed (which
// need not exist yet); nothing, with *error set, when a link cannot be read
// or links loop.
std::optional<std::string> FollowLinks(const std::string& path, int* error = nullptr);

// The size the system gives for the file that path leads to; 0 when it
// cannot be told. Only a guess for what a read will find (files below /proc
// claim 0).
std::int64_t ClaimedSize(const std::string& path);

// Which file a name leads to: the same device and inode are the same file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
FileIdentity IdentityOf(const struct stat& st);

// Writes all size bytes of data at offset on, through short writes and
// interruptions. A meter is told of every piece written; ECANCELED when it
// says stop.
int WriteAll(int fd, const void* data, std::int64_t size, std::int64_t offset = 0,
             ProgressMeter* meter = nullptr);

// Reads fd from its start to its end, whatever size the file claims (files
// below /proc and /sys claim 0 or a guess): expected is only where to start.
// room(n) makes the buffer hold at least n bytes, keeping those read so far,
// and returns its start (null: no memory, ENOMEM). More than limit bytes
// give EFBIG. *got is the number of bytes read. A meter is told of every
// piece read; ECANCELED when it says stop.
int ReadAll(int fd, std::int64_t expected, std::int64_t limit,
            const std::function<std::uint8_t*(std::int64_t n)>& room, std::int64_t* got,
            ProgressMeter* meter = nullptr);

// Copies all the bytes of from over the start of to (both from offset 0);
// to is not truncated. A meter is told of every piece copied; ECANCELED
// when it says stop.
int CopyBytes(int from, int to, ProgressMeter* meter = nullptr);

// Gives to every extended attribute of from (POSIX ACLs among them), and
// takes from it those that from does not have. Nothing to do where the file
// system keeps no attributes.
int CopyAttributes(int from, int to);

// Flushes a folder, so that a new name in it lasts; failures do not matter
// to the bytes, which are on the disk already.
void SyncFolder(const std::string& folder);

}  // namespace corvane
