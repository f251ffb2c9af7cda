#include "core/read_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "temp_folder.h"

namespace corvane {
namespace {

// A page of a file mapped after the file was emptied: reading it raises
// SIGBUS.
class GoneBytes {
  public:
    explicit GoneBytes(const std::string& path) {
        test::WriteFile(path, std::string(8192, 'a'));
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        void* p = ::mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        EXPECT_NE(p, MAP_FAILED);
        m_bytes = static_cast<const volatile std::uint8_t*>(p);
        EXPECT_EQ(::truncate(path.c_str(), 0), 0);
    }
    ~GoneBytes() { ::munmap(const_cast<std::uint8_t*>(m_bytes), 8192); }

    std::uint8_t Read() const { return m_bytes[4096]; }

  private:
    const volatile std::uint8_t* m_bytes = nullptr;
};

TEST(ReadGuard, AFailedReadEndsTheKernelOnly) {
    test::TempFolder dir;
    GoneBytes gone(dir.Path("a"));
    int steps = 0;
    auto work = [&] {
        ++steps;
        (void)gone.Read();
        ++steps;
    };
    EXPECT_FALSE(RunGuarded(work));
    EXPECT_EQ(steps, 1);
    // And again: the guard is ready for the next read.
    EXPECT_FALSE(RunGuarded(work));
    EXPECT_EQ(steps, 2);
    auto fine = [&] { ++steps; };
    EXPECT_TRUE(RunGuarded(fine));
    EXPECT_EQ(steps, 3);
}

TEST(ReadGuard, TheInnermostKernelIsLeftAndTheOuterOneGoesOn) {
    test::TempFolder dir;
    GoneBytes gone(dir.Path("a"));
    bool innerFailed = false;
    bool outerGoesOn = false;
    auto inner = [&] { (void)gone.Read(); };
    auto outer = [&] {
        innerFailed = !RunGuarded(inner);
        outerGoesOn = true;
    };
    EXPECT_TRUE(RunGuarded(outer));
    EXPECT_TRUE(innerFailed);
    EXPECT_TRUE(outerGoesOn);
    // Then a failed read in the outer kernel leaves it.
    auto outerReads = [&] {
        innerFailed = !RunGuarded(inner);
        (void)gone.Read();
        outerGoesOn = false;
    };
    EXPECT_FALSE(RunGuarded(outerReads));
    EXPECT_TRUE(outerGoesOn);
}

void ExitThree(int) { _exit(3); }

// A SIGBUS outside every kernel, or one sent by another process, is the
// earlier handler's.
TEST(ReadGuardDeathTest, OtherSignalsGoToTheEarlierHandler) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::TempFolder dir;
    auto unguarded = [&] {
        ::signal(SIGBUS, ExitThree);
        auto nothing = [] {};
        RunGuarded(nothing);
        GoneBytes gone(dir.Path("a"));
        (void)gone.Read();
    };
    EXPECT_EXIT(unguarded(), ::testing::ExitedWithCode(3), "");
    auto sent = [&] {
        ::signal(SIGBUS, ExitThree);
        auto kernel = [] { ::kill(::getpid(), SIGBUS); };
        RunGuarded(kernel);
    };
    EXPECT_EXIT(sent(), ::testing::ExitedWithCode(3), "");
    // With no handler before it, the signal ends the process as it would
    // have without the guard.
    auto byDefault = [&] {
        auto nothing = [] {};
        RunGuarded(nothing);
        GoneBytes gone(dir.Path("d"));
        (void)gone.Read();
        _exit(0);
    };
    EXPECT_DEATH(byDefault(), "");
}

}  // namespace
}  // namespace corvane
