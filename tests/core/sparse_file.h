#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "disk_folder.h"
#include "temp_folder.h"

namespace corvane::test {

// Skips the test, saying why, where sparse files cannot be made.
#define CORVANE_SKIP_WITHOUT_HOLES(dir)                          \
    do {                                                         \
        const std::string why = ::corvane::test::NoHolesIn(dir); \
        if (!why.empty()) GTEST_SKIP() << why;                   \
    } while (0)

// A stretch of data in a sparse file: the bytes Pattern(length, seed).
struct Island {
    std::int64_t offset;
    std::int64_t length;
    unsigned seed = 7;
};

// Makes path a file of size bytes that are holes but for the islands, the
// way such files are made (truncate, then pwrite).
inline void MakeSparseFile(const std::string& path, std::int64_t size,
                           const std::vector<Island>& islands) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, size), 0);
    for (const Island& island : islands) {
        const std::string bytes = Pattern(static_cast<std::size_t>(island.length), island.seed);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), island.offset),
                  static_cast<ssize_t>(bytes.size()));
    }
    ::close(fd);
}

// The room the file takes on the disk, in bytes.
inline std::int64_t AllocatedBytes(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? std::int64_t{st.st_blocks} * 512 : -1;
}

}  // namespace corvane::test
