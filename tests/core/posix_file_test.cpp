/*
 * Checks the file helpers against real files in a temporary folder, with FailingPosix standing
 * between them and the system where short, interrupted or failing calls are wanted. The helpers
 * report failure as an errno value and success as 0, which is what most comparisons here rest on.
 * A FailingPosix object is set up before the calls it is to disturb, and its call counter runs on
 * across reads and writes alike.
 */
#include "core/posix_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/unique_fd.h"
#include "failing_posix.h"
#include "temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::Pattern;
using test::ReadFile;
using test::WriteFile;

class PosixFile : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_folder.Path(name); }

    UniqueFd Open(const std::string& name, int flags = O_RDONLY) const {
        return UniqueFd(::open(Path(name).c_str(), flags | O_CLOEXEC, 0600));
    }

    // ReadAll into a string, told the file has `expected` bytes.
    int Read(const std::string& name, std::int64_t expected, std::int64_t limit,
             std::string* out) const {
        UniqueFd fd = Open(name);
        std::int64_t got = 0;
        // ReadAll gets its buffer through the callback, which sizes the string to the room asked
        // for; resizing keeps the bytes already read. The string is cut to the count read
        // afterwards, as a told size above the real one can leave it too long.
        const int err = ReadAll(
            fd.get(), expected, limit,
            [out](std::int64_t n) {
                out->resize(static_cast<std::size_t>(n));
                return reinterpret_cast<std::uint8_t*>(out->data());
            },
            &got);
        out->resize(static_cast<std::size_t>(got));
        return err;
    }

    test::TempFolder m_folder;
};

TEST_F(PosixFile, ReadAllReadsToTheEndWhateverSizeItWasTold) {
    const std::string bytes = Pattern(200000);
    WriteFile(Path("f"), bytes);
    // The told size is only a hint, so it is tried at zero, too small, one short, exact and too
    // large.
    for (const std::int64_t expected : {0, 10, 65536, 199999, 200000, 500000}) {
        std::string out;
        EXPECT_EQ(Read("f", expected, 1 << 20, &out), 0) << expected;
        EXPECT_EQ(out, bytes) << expected;
    }
    // Up to the limit exactly, and not a byte beyond.
    std::string out;
    EXPECT_EQ(Read("f", 0, 200000, &out), 0);
    EXPECT_EQ(out.size(), 200000u);
    EXPECT_EQ(Read("f", 0, 199999, &out), EFBIG);
    // Here the told size alone is above the limit, while the line before has to find out by
    // reading.
    EXPECT_EQ(Read("f", 200000, 199999, &out), EFBIG);
}

TEST_F(PosixFile, ReadAllAndWriteAllRideOutShortAndInterruptedCalls) {
    const std::string bytes = Pattern(100000);
    for (const int error : {test::FailingPosix::kShortWrite, EINTR}) {
        test::FailingPosix posix;
        posix.counted = {test::FailingPosix::Op::kRead, test::FailingPosix::Op::kWrite};
        // Every call short, or the first one interrupted.
        posix.failAt = 0;
        // Short calls can go on throughout, since each still makes progress. An interruption on
        // every call would keep a retrying loop from ever ending, so only the first call gets one.
        posix.failOnward = error != EINTR;
        posix.error = error;
        UniqueFd out = Open("f", O_WRONLY | O_CREAT | O_TRUNC);
        ASSERT_EQ(WriteAll(out.get(), bytes.data(), static_cast<std::int64_t>(bytes.size())), 0);
        std::string back;
        ASSERT_EQ(Read("f", 10, 1 << 20, &back), 0);
        EXPECT_EQ(back, bytes);
        // One write and one read would make 2 calls, so a higher number shows that the work was
        // continued.
        EXPECT_GT(posix.calls, 2);
    }
}

TEST_F(PosixFile, FailedReadOrWriteReportsItsError) {
    WriteFile(Path("f"), "abc");
    test::FailingPosix posix;
    posix.failAt = 0;
    posix.error = EIO;
    posix.counted = {test::FailingPosix::Op::kRead};
    std::string out;
    EXPECT_EQ(Read("f", 3, 100, &out), EIO);
    posix.counted = {test::FailingPosix::Op::kWrite};
    // failAt is compared with the running count, so the count goes back to 0 for the first write
    // to be the one that fails.
    posix.calls = 0;
    posix.error = ENOSPC;
    UniqueFd fd = Open("f", O_WRONLY);
    EXPECT_EQ(WriteAll(fd.get(), "xyz", 3), ENOSPC);
    EXPECT_EQ(ErrorText(ENOSPC), "No space left on device.");
}

TEST_F(PosixFile, FollowLinksEndsAtTheFileOrSaysWhyNot) {
    fs::create_directory(Path("d"));
    WriteFile(Path("d/f"), "x");
    fs::create_symlink("d/f", Path("rel"));
    fs::create_symlink(Path("rel"), Path("abs"));
    fs::create_symlink("d/none", Path("dangling"));
    fs::create_symlink("loop", Path("loop"));
    // Goes from abs to rel to d/f. The target of rel is relative and is resolved from the folder
    // that holds the link, not from the working directory.
    EXPECT_EQ(FollowLinks(Path("abs")), Path("d/f"));
    // The last target need not exist, and a path that is no link comes back as it is.
    EXPECT_EQ(FollowLinks(Path("dangling")), Path("d/none"));
    EXPECT_EQ(FollowLinks(Path("new")), Path("new"));
    int error = 0;
    EXPECT_EQ(FollowLinks(Path("loop"), &error), std::nullopt);
    EXPECT_EQ(error, ELOOP);
}

TEST_F(PosixFile, PathParts) {
    // A bare name lies in ".", the root keeps its slash, and a path ending in a slash has an empty
    // name.
    struct Case {
        const char *path, *folder, *name;
    } cases[] = {
        {"/a/b/c.txt", "/a/b", "c.txt"}, {"c", ".", "c"}, {"/c", "/", "c"}, {"a/", "a", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    }
}

TEST_F(PosixFile, CopyAttributesMakesTheCopyCarryExactlyTheOriginals) {
    WriteFile(Path("from"), "");
    WriteFile(Path("to"), "");
    // Not all file systems take user attributes, so the test is skipped where the first one cannot
    // be set.
    if (::setxattr(Path("from").c_str(), "user.a", "1", 1, 0) != 0)
        GTEST_SKIP() << "no user attributes here";
    ASSERT_EQ(::setxattr(Path("from").c_str(), "user.big", Pattern(3000).data(), 3000, 0), 0);
    // An attribute that only the copy has must be gone afterwards.
    ASSERT_EQ(::setxattr(Path("to").c_str(), "user.stale", "x", 1, 0), 0);
    UniqueFd from = Open("from");
    UniqueFd to = Open("to", O_WRONLY);
    ASSERT_EQ(CopyAttributes(from.get(), to.get()), 0);
    char names[256];
    const ssize_t n = ::listxattr(Path("to").c_str(), names, sizeof names);
    std::vector<std::string> list;
    // The names come one after another, each ended by a zero byte: "user.a" takes 7 bytes and
    // "user.big" 9, so the position goes 0, 7, 16. Their order is not fixed, hence the sort.
    for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names + at)) + 1)
        list.push_back(names + at);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"user.a", "user.big"}));
    std::string big(3000, '\0');
    EXPECT_EQ(::getxattr(Path("to").c_str(), "user.big", big.data(), big.size()), 3000);
    EXPECT_EQ(big, Pattern(3000));
}

}  // namespace
}  // namespace corvane
