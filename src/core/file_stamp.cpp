/*
 * Turns fstat and stat results into stamps through one conversion, StampOf, so that stamps taken
 * by descriptor and by path compare field by field.
 */
#include "core/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>

namespace corvane {
namespace {

std::int64_t Nanoseconds(const struct timespec& t) {
    // Widened before the multiplication; 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FileStamp StampOf(const struct stat& st) {
    return {IdentityOf(st), static_cast<std::int64_t>(st.st_size), Nanoseconds(st.st_mtim),
            Nanoseconds(st.st_ctim)};
}

std::optional<FileStamp> StampOfFile(int fd, int* error) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        if (error) *error = errno;
        return std::nullopt;
    }
    return StampOf(st);
}

std::optional<FileStamp> StampOfPath(const std::string& path, int* error) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (error) *error = errno;
        return std::nullopt;
    }
    return StampOf(st);
}

StampCheck CompareStamp(const FileStamp& kept, const std::optional<FileStamp>& now) {
    if (!now) return StampCheck::kGone;
    // Identity goes first: another inode with equal size and times is still kOtherFile.
    if (now->identity != kept.identity) return StampCheck::kOtherFile;
    return *now == kept ? StampCheck::kUnchanged : StampCheck::kChanged;
}

StampCheck CheckStamp(const std::string& path, const FileStamp& kept) {
    // The error is dropped, so a stat refused with EACCES also gives kGone.
    return CompareStamp(kept, StampOfPath(path));
}

}  // namespace corvane
