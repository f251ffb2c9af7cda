#pragma once

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Where tests of big files make them, for GoogleTest and Qt Test alike.

namespace corvane::test {

// Where the tests make sparse files: a folder on the disk below the build
// tree (CORVANE_TEST_DISK_DIR, which ctest sets), never the temporary
// folder, which may be memory (tmpfs), where the holes of a mapped file
// become memory as soon as they are read.
inline std::filesystem::path DiskFolder() {
    const char* dir = std::getenv("CORVANE_TEST_DISK_DIR");
    std::filesystem::path path = dir && *dir ? dir : std::filesystem::current_path();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

// Why sparse files cannot be tried in dir, or "" when they can: the folder
// is memory, or its file system keeps no holes (a file of 1 MiB made by
// truncate alone takes room, or SEEK_DATA finds data in it).
inline std::string NoHolesIn(const std::filesystem::path& dir) {
    struct statfs fs;
    if (::statfs(dir.c_str(), &fs) != 0) return "cannot look at " + dir.string();
    if (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC)
        return dir.string() + " is memory (tmpfs), not a disk";
    const std::string probe = (dir / ("corvane-hole-probe-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot make a file in " + dir.string();
    std::string why;
    struct stat st;
    if (::ftruncate(fd, 1 << 20) != 0 || ::fstat(fd, &st) != 0 || st.st_blocks != 0 ||
        ::lseek(fd, 0, SEEK_DATA) >= 0)
        why = "the file system of " + dir.string() + " keeps no holes";
    ::close(fd);
    ::unlink(probe.c_str());
    return why;
}

}  // namespace corvane::test
