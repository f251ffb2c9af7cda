#include "core/read_lease.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/unique_fd.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::TempFolder;

// A file of a few bytes with a read lease on it, or a clear skip where the
// system grants none here.
class ReadLeaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = m_folder.Path("leased.bin");
        test::WriteFile(m_path, "abcdef");
        m_fd = UniqueFd(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(m_fd.valid());
        DrainLeaseNotices();
        if (!TakeReadLease(m_fd.get())) GTEST_SKIP() << "the file system here grants no leases";
    }

    // Whether a notice came within ms milliseconds.
    static bool NoticeWithin(int ms) {
        pollfd p{LeaseNoticeFd(), POLLIN, 0};
        int ready = -1;
        // The notice's own signal interrupts the wait.
        while ((ready = ::poll(&p, 1, ms)) < 0 && errno == EINTR) {
        }
        return ready == 1;
    }

    std::int64_t SizeNow() const {
        struct stat st;
        return ::stat(m_path.c_str(), &st) == 0 ? st.st_size : -1;
    }

    TempFolder m_folder;
    std::string m_path;
    UniqueFd m_fd;
};

TEST_F(ReadLeaseTest, AWriterIsToldToWaitUntilTheLeaseIsLetGo) {
    EXPECT_FALSE(LeaseBroken(m_fd.get()));
    EXPECT_FALSE(NoticeWithin(0));
    // A writer that may not wait is refused, and the lease begins to break.
    EXPECT_EQ(::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_TRUE(NoticeWithin(5000));
    EXPECT_TRUE(LeaseBroken(m_fd.get()));
    DrainLeaseNotices();
    EXPECT_FALSE(NoticeWithin(0));

    ReleaseLease(m_fd.get());
    const UniqueFd writer(::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    EXPECT_TRUE(writer.valid());
    // While it is open for writing, no lease is granted.
    EXPECT_FALSE(TakeReadLease(m_fd.get()));
}

TEST_F(ReadLeaseTest, ATruncationWaitsForTheLeaseToGo) {
    // Another process cuts the file short.
    const pid_t cutter = ::fork();
    ASSERT_GE(cutter, 0);
    if (cutter == 0) ::_exit(::truncate(m_path.c_str(), 2) == 0 ? 0 : 1);
    ASSERT_TRUE(NoticeWithin(5000));
    // The file is still whole while this process has not let it go.
    EXPECT_EQ(SizeNow(), 6);
    DrainLeaseNotices();
    ReleaseLease(m_fd.get());
    int status = -1;
    ASSERT_EQ(::waitpid(cutter, &status, 0), cutter);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(SizeNow(), 2);
}

TEST_F(ReadLeaseTest, ALeaseLetGoTellsNoWriterToWait) {
    ReleaseLease(m_fd.get());
    ReleaseLease(m_fd.get());  // twice is harmless
    const UniqueFd writer(::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    EXPECT_TRUE(writer.valid());
    EXPECT_FALSE(NoticeWithin(100));
}

}  // namespace
}  // namespace corvane
