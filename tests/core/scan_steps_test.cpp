#include "core/scan_steps.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "mapped_document.h"
#include "sparse_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RandomAb(std::mt19937& random, std::size_t n) {
    Bytes bytes(n);
    for (std::uint8_t& b : bytes) b = random() % 3 ? 'a' : 'b';
    return bytes;
}

// Steps of any size, on either side of the seam of two pieces, find what
// one call over the whole range finds, and count the hits a counting pass
// counts; the report is told how far the scan has come, rising to the whole
// range.
TEST(ScanSteps, AnyStepFindsAndCountsWhatOneCallDoes) {
    std::mt19937 random(24);
    for (int round = 0; round < 200; ++round) {
        const Bytes first = RandomAb(random, random() % 90);
        const Bytes second = RandomAb(random, random() % 90);
        const ByteSpans doc(first, second);
        const Bytes pattern = RandomAb(random, 1 + random() % 4);
        const CByteFinder finder(pattern, false);
        const auto size = doc.Size();
        const std::int64_t lo = static_cast<std::int64_t>(random() % (size + 3)) - 1;
        const std::int64_t hi = static_cast<std::int64_t>(random() % (size + 3)) - 1;
        std::int64_t told = 0;
        ScanSteps steps;
        steps.step = 1 + static_cast<std::int64_t>(random() % 9);
        steps.report = [&](std::int64_t passed) {
            EXPECT_GT(passed, told);
            told = passed;
            return true;
        };
        const auto where = testing::Message() << "round " << round << " range " << lo << ".." << hi
                                              << " step " << steps.step;
        ASSERT_EQ(FindFirstInSteps(finder, doc, lo, hi, steps), finder.FindFirst(doc, lo, hi))
            << where;
        told = 0;
        ASSERT_EQ(FindLastInSteps(finder, doc, lo, hi, steps), finder.FindLast(doc, lo, hi))
            << where;

        told = 0;
        CountedHits counted;
        ASSERT_EQ(CountHitsInSteps(finder, doc, steps, counted), CountEnd::kDone);
        const CountedHits expected = HitScan(finder, doc).Count();
        EXPECT_EQ(counted.count, expected.count) << where;
        EXPECT_EQ(counted.lastRun, expected.lastRun) << where;
        EXPECT_EQ(counted.lastHitEnd, expected.lastHitEnd) << where;
        if (size >= finder.Length() && expected.count == 0) {
            EXPECT_EQ(told, size - finder.Length() + 1) << where;
        }
    }
}

// A report that says no ends the scan after its step, whichever way it goes.
TEST(ScanSteps, AReportThatSaysNoStopsTheScan) {
    const Bytes bytes(1000, 'a');
    const ByteSpans doc(bytes, {});
    const std::uint8_t absent[] = {'b'};
    const CByteFinder finder(absent, false);
    int steps = 0;
    ScanSteps stopping;
    stopping.step = 100;
    stopping.report = [&](std::int64_t) { return ++steps < 3; };
    EXPECT_EQ(FindFirstInSteps(finder, doc, 0, 999, stopping), kScanStopped);
    EXPECT_EQ(steps, 3);
    steps = 0;
    EXPECT_EQ(FindLastInSteps(finder, doc, 0, 999, stopping), kScanStopped);
    EXPECT_EQ(steps, 3);
    steps = 0;
    CountedHits hits;
    EXPECT_EQ(CountHitsInSteps(finder, doc, stopping, hits), CountEnd::kStopped);
    // A hit in the first step is a hit: nothing to stop.
    const std::uint8_t present[] = {'a', 'a'};
    steps = 0;
    stopping.report = [&](std::int64_t) { return ++steps, false; };
    EXPECT_EQ(FindFirstInSteps(CByteFinder(present, false), doc, 0, 999, stopping), 0);
    EXPECT_EQ(steps, 0);
}

// Pages of the file in the cache: how many of the first n bytes' pages.
std::int64_t ResidentPages(const std::string& path, std::int64_t n) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    void* map = ::mmap(nullptr, static_cast<std::size_t>(n), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return -1;
    const std::int64_t page = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> in((n + page - 1) / page);
    std::int64_t resident = -1;
    if (::mincore(map, static_cast<std::size_t>(n), in.data()) == 0) {
        resident = 0;
        for (const unsigned char c : in) resident += c & 1;
    }
    ::munmap(map, static_cast<std::size_t>(n));
    return resident;
}

// A scan that drops the pages behind it leaves the file's pages out of the
// cache, and finds the same; one that does not leaves them in.
TEST(ScanSteps, DroppingThePagesBehindLeavesTheFileOutOfTheCache) {
    test::TempFolder dir(test::DiskFolder());
    const std::string why = test::NoHolesIn(dir.dir());
    if (why.find("tmpfs") != std::string::npos) GTEST_SKIP() << why;
    constexpr std::int64_t kSize = std::int64_t{16} << 20;
    const std::string path = dir.Path("data.bin");
    test::MakeSparseFile(path, kSize, {{0, kSize}});
    // Pages just written stay in the cache until they are on the disk and
    // have been let go once; then they are read back as any file's pages.
    const int written = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::fsync(written), 0);
    ASSERT_EQ(::posix_fadvise(written, 0, 0, POSIX_FADV_DONTNEED), 0);
    ::close(written);
    const test::MappedDocument mapped(path);
    ASSERT_TRUE(mapped.tree);
    const ByteSpans doc(*mapped.tree);
    const std::uint8_t absent[] = {'n', 'o', 't', ' ', 'h', 'e', 'r', 'e'};
    const CByteFinder finder(absent, false);
    const std::int64_t pages = kSize / ::sysconf(_SC_PAGESIZE);

    ScanSteps keeping;
    keeping.step = std::int64_t{1} << 20;
    keeping.report = [](std::int64_t) { return true; };
    ASSERT_EQ(FindFirstInSteps(finder, doc, 0, kSize, keeping), -1);
    EXPECT_EQ(ResidentPages(path, kSize), pages);

    ScanSteps dropping = keeping;
    dropping.dropBehind = true;
    ASSERT_EQ(FindFirstInSteps(finder, doc, 0, kSize, dropping), -1);
    EXPECT_LT(ResidentPages(path, kSize), pages / 8);
    ASSERT_EQ(FindLastInSteps(finder, doc, 0, kSize, keeping), -1);
    ASSERT_EQ(FindLastInSteps(finder, doc, 0, kSize, dropping), -1);
    EXPECT_LT(ResidentPages(path, kSize), pages / 8);
}

}  // namespace
}  // namespace corvane
