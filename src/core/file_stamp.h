#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/posix_file.h"

struct stat;

namespace corvane {

// What a file was like when it was read or last written: which file it is
// (device and inode), its size, and the times of the last change to its
// bytes (modification) and to anything about it (change: also a rename over
// it, its mode, owner, links or attributes), both to the nanosecond. Another
// program that writes the file, truncates it or puts another file in its
// place changes at least one of them, so a stamp that still matches says
// the file holds what was read or written then.
//
// The stamp is taken from the file itself (fstat of the descriptor that
// reads or writes it), and compared with the file that a path leads to
// later on.
struct FileStamp {
    FileIdentity identity;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // st_mtim
    std::int64_t changedNs = 0;   // st_ctim
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const struct stat& st);
// The stamp of an open file; nothing, with *error set, when fstat fails.
std::optional<FileStamp> StampOfFile(int fd, int* error = nullptr);
// The stamp of the file that path leads to (symbolic links followed);
// nothing, with *error set, when there is none (ENOENT) or it cannot be told.
std::optional<FileStamp> StampOfPath(const std::string& path, int* error = nullptr);

// How the file at a path compares with a stamp kept of it.
enum class StampCheck {
    kUnchanged,  // the same file, as it was
    kChanged,    // the same file, written or touched since
    kOtherFile,  // another file has taken the name
    kGone,       // nothing has the name, or it cannot be looked at
};
StampCheck CompareStamp(const FileStamp& kept, const std::optional<FileStamp>& now);
StampCheck CheckStamp(const std::string& path, const FileStamp& kept);

}  // namespace corvane
