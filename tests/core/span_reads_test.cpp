/*
 * Checks FirstDifference, CopySpan and FindInSpan on spans of three kinds: mapped files, memory
 * and fills. Each function returns whether the bytes could be read and gives its result through a
 * pointer, with -1 for no difference or no match. The fixture writes files into a temporary folder
 * and keeps them mapped for the length of a test. The later tests cut a mapped file short, first
 * from the same process and then from a forked child, and expect false from reads that reach the
 * lost bytes instead of a crash.
 */
#include "core/span_reads.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/mapped_file.h"
#include "sparse_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::Pattern;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The span only points into s, so the string must outlive it and must not be resized meanwhile.
Span MemorySpan(const std::string& s) {
    return {SpanKind::Memory, reinterpret_cast<const std::uint8_t*>(s.data()),
            static_cast<std::int64_t>(s.size())};
}

// A negative n means everything from offset to the end of the mapping: with 5000 bytes and offset
// 4900 the span is 100 long. An n of 0 gives a truly empty span.
Span MappedSpan(const MappedFile& file, std::int64_t offset = 0, std::int64_t n = -1) {
    return {SpanKind::Mapped, file.Data() + offset, n < 0 ? file.Size() - offset : n};
}

// A fill has no bytes in memory, so its pointer is null and the readers must work from value and
// length alone.
Span FillSpan(std::uint8_t value, std::int64_t n) { return {SpanKind::Fill, nullptr, n, value}; }

class SpanReadsTest : public ::testing::Test {
  protected:
    // Maps a file holding bytes.
    const MappedFile& Map(const std::string& bytes, const std::string& name = "a.bin") {
        // Each file mapped in a test needs its own name, because writing to a name already in use
        // would truncate a file that is still mapped.
        const std::string path = m_dir.Path(name);
        test::WriteFile(path, bytes);
        int err = 0;
        m_files.push_back(MappedFile::Open(path, &err));
        if (!m_files.back()) {
            ADD_FAILURE() << path << ": " << err;
            // ADD_FAILURE does not leave the function, and there is no mapping to return a
            // reference to, so the run has to stop here.
            std::abort();
        }
        return *m_files.back();
    }

    test::TempFolder m_dir;
    // Adding at the end of a deque does not move its elements, so references from earlier Map
    // calls survive later ones; a vector could reallocate and leave them dangling.
    std::deque<std::optional<MappedFile>> m_files;  // where references stay valid
};

TEST_F(SpanReadsTest, FindsTheFirstDifferenceWhateverTheKinds) {
    const std::string bytes = Pattern(5000);
    const MappedFile& file = Map(bytes);
    for (const std::int64_t at : {0, 1, 255, 256, 257, 4999}) {
        std::string other = bytes;
        // Flipping one bit guarantees that this byte differs whatever its value was, and the rest
        // stay equal, so the first difference can only be at this place.
        other[static_cast<std::size_t>(at)] ^= 0x40;
        const MappedFile& changed = Map(other, "c" + std::to_string(at));
        for (const Span& b : {MemorySpan(other), MappedSpan(changed)}) {
            // -2 is neither a position nor the -1 for no difference, so a result that was never
            // written shows up as a failure.
            std::int64_t found = -2;
            EXPECT_TRUE(FirstDifference(MappedSpan(file), b, &found));
            EXPECT_EQ(found, at);
            EXPECT_TRUE(FirstDifference(b, MemorySpan(bytes), &found));
            EXPECT_EQ(found, at);
        }
    }
    const std::string zeros(3000, '\0');
    std::string zerosThenOne = zeros;
    zerosThenOne[2999] = 1;
    const std::string shorter = bytes.substr(0, 100) + "zz";
    const std::string tail = bytes.substr(4900);
    // Only the length both spans share is compared. In the second case the first 100 bytes agree,
    // and then 'z' (122) meets the pattern's byte 188, giving 100. In the fill against the file,
    // the pattern starts 0, 7, so a fill of 0 first differs at 1.
    struct Case {
        const char* what;
        Span a, b;
        std::int64_t at;
    } cases[] = {
        {"the same", MappedSpan(file), MappedSpan(Map(bytes, "copy")), -1},
        {"only the bytes both have", MappedSpan(file), MemorySpan(shorter), 100},
        {"a part", MappedSpan(file, 4900), MemorySpan(tail), -1},
        {"fills alike", FillSpan(7, 10), FillSpan(7, 1000), -1},
        {"fills unlike", FillSpan(7, 10), FillSpan(8, 1000), 0},
        {"a fill and its bytes", FillSpan(0, 3000), MemorySpan(zeros), -1},
        {"a fill and other bytes", MemorySpan(zerosThenOne), FillSpan(0, 5000), 2999},
        {"a fill and a file", FillSpan(bytes[0], 5000), MappedSpan(file), 1},
        {"nothing", MemorySpan(""), MappedSpan(file), -1},
    };
    for (const Case& c : cases) {
        std::int64_t found = -2;
        EXPECT_TRUE(FirstDifference(c.a, c.b, &found)) << c.what;
        EXPECT_EQ(found, c.at) << c.what;
    }
}

TEST_F(SpanReadsTest, CopiesEveryKind) {
    const std::string bytes = Pattern(100000);
    const MappedFile& file = Map(bytes);
    struct Case {
        Span span;
        std::string bytes;
    } cases[] = {
        {MappedSpan(file, 1000, 90000), bytes.substr(1000, 90000)},
        {MemorySpan(bytes), bytes},
        {FillSpan(0xAB, 300), std::string(300, '\xAB')},
        {MappedSpan(file, 0, 0), ""},
    };
    for (const Case& c : cases) {
        // CopySpan gets no buffer size, so the buffer must already be as long as the span.
        std::string out(c.bytes.size(), '\0');
        EXPECT_TRUE(CopySpan(c.span, reinterpret_cast<std::uint8_t*>(out.data())));
        EXPECT_EQ(out, c.bytes);
    }
}

TEST_F(SpanReadsTest, FindsAPatternBothWays) {
    std::string bytes(100000, 'a');
    bytes.replace(70, 3, "xyz");
    bytes.replace(90000, 3, "XYZ");
    const MappedFile& file = Map(bytes);
    const std::string pattern = "xyz";
    const CByteFinder exact(Bytes(pattern), false);
    const CByteFinder anyCase(Bytes(pattern), true);
    // The exact finder sees only the lower-case match at 70, so first and last agree. Ignoring
    // case, the last match is the one at 90000. Starting at 71 rules out the match at 70, which
    // leaves 90000 for any case and -1 for the exact finder.
    struct Case {
        const CByteFinder* finder;
        bool last;
        std::int64_t lo, hi, hit;
    } cases[] = {
        {&exact, false, 0, 99999, 70},     {&exact, true, 0, 99999, 70},
        {&anyCase, true, 0, 99999, 90000}, {&anyCase, false, 71, 99999, 90000},
        {&exact, false, 71, 99999, -1},
    };
    for (const Case& c : cases) {
        for (const Span& span : {MappedSpan(file), MemorySpan(bytes)}) {
            std::int64_t hit = -2;
            EXPECT_TRUE(FindInSpan(*c.finder, span, c.lo, c.hi, c.last, &hit));
            EXPECT_EQ(hit, c.hit) << c.lo << ".." << c.hi << (c.last ? " last" : " first");
        }
    }
}

TEST_F(SpanReadsTest, ReadsOfAFileMadeShorterFailWithoutACrash) {
    const std::string bytes = Pattern(static_cast<std::size_t>(kMiB));
    const MappedFile& file = Map(bytes);
    // The mapping keeps its old length of 1 MiB while the file now ends at 512 KiB. Touching a
    // mapped page wholly past the end of a file raises SIGBUS, which by default ends the process.
    ASSERT_EQ(::truncate(m_dir.Path("a.bin").c_str(), kMiB / 2), 0);

    std::string out(static_cast<std::size_t>(kMiB), '\0');
    auto* to = reinterpret_cast<std::uint8_t*>(out.data());
    const CByteFinder finder(Bytes(std::string("no such bytes")), false);
    std::int64_t at = 0;
    EXPECT_FALSE(CopySpan(MappedSpan(file), to));
    // The memory holds the same bytes the file had, so no difference can end the comparison before
    // it reaches the missing half.
    EXPECT_FALSE(FirstDifference(MappedSpan(file), MemorySpan(bytes), &at));
    // The mapped span starts exactly at the new end of the file, so not even its first byte can be
    // read.
    EXPECT_FALSE(FirstDifference(FillSpan(0, kMiB), MappedSpan(file, kMiB / 2), &at));
    EXPECT_FALSE(FirstDifference(MappedSpan(file), MappedSpan(file), &at));
    EXPECT_FALSE(FindInSpan(finder, MappedSpan(file), 0, kMiB, false, &at));
    EXPECT_FALSE(FindInSpan(finder, MappedSpan(file), 0, kMiB, true, &at));
    // What is still there reads as before.
    EXPECT_TRUE(CopySpan(MappedSpan(file, 0, 4096), to));
    EXPECT_EQ(out.substr(0, 4096), bytes.substr(0, 4096));
}

// Another process cuts the file short while this one scans it stretch by
// stretch: the stretches still in the file are read, the others fail.
TEST(SpanReadsTruncation, ASecondProcessCuttingABigSparseFileShortIsAnError) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    const std::int64_t kGiB = 1024 * kMiB;
    const std::string path = dir.Path("big");
    const std::vector<test::Island> islands = {
        {0, 4 * kMiB}, {kGiB, 4 * kMiB}, {2 * kGiB, 4 * kMiB}, {3 * kGiB - 4 * kMiB, 4 * kMiB}};
    test::MakeSparseFile(path, 3 * kGiB, islands);
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file) << err;
    // One extent for each island is needed for the four expected results at the end to line up
    // with the stretches scanned.
    ASSERT_EQ(file->DataExtents().size(), islands.size());

    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t cutter = ::fork();
    ASSERT_GE(cutter, 0);
    // The child blocks in read until the parent sends a byte, then cuts the file just after the
    // second island. It leaves with _exit so that it runs none of the parent's test or cleanup,
    // and its exit status tells whether the cut worked.
    if (cutter == 0) {
        char c;
        const bool told = ::read(go[0], &c, 1) == 1;
        _exit(told && ::truncate(path.c_str(), kGiB + 4 * kMiB) == 0 ? 0 : 1);
    }
    ::close(go[0]);

    const CByteFinder finder(Bytes(std::string("not in the file")), false);
    std::vector<bool> read;
    for (const FileExtent& extent : file->DataExtents()) {
        std::int64_t hit = -2;
        read.push_back(FindInSpan(finder, MappedSpan(*file, extent.offset, extent.length), 0,
                                  extent.length, false, &hit));
        if (read.size() == 1) {
            // The cut is made after the first stretch has been scanned.
            ASSERT_EQ(::write(go[1], "x", 1), 1);
            int status = 0;
            // Waiting for the child to end makes sure that the cut is complete before the second
            // stretch is scanned.
            ASSERT_EQ(::waitpid(cutter, &status, 0), cutter);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    ::close(go[1]);
    // The file now ends at 1 GiB + 4 MiB: the islands at 0 and 1 GiB are whole, and those at 2 GiB
    // and just before 3 GiB are gone.
    EXPECT_EQ(read, (std::vector<bool>{true, true, false, false}));
}

// The cut may come at any moment of a scan; whenever it comes, a scan ends
// with an error at the latest once it has come, and nothing crashes.
TEST(SpanReadsTruncation, ACutInTheMiddleOfAScanIsAnError) {
    test::TempFolder dir(test::DiskFolder());
    const std::string path = dir.Path("data");
    test::WriteFile(path, std::string(static_cast<std::size_t>(64 * kMiB), 'a'));
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file) << err;

    const pid_t cutter = ::fork();
    ASSERT_GE(cutter, 0);
    if (cutter == 0) {
        ::usleep(20000);
        _exit(::truncate(path.c_str(), 0) == 0 ? 0 : 1);
    }
    // The file holds only 'a', so no match ends a scan early and each successful one has to read
    // all 64 MiB.
    const CByteFinder finder(Bytes(std::string("b")), false);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool read = true;
    // Scans repeat until one fails, since the cut after about 20 ms may fall within a scan or
    // between two. The deadline of 20 seconds keeps the test from running forever if none fails;
    // read is then still true and the last check reports it.
    while (read && std::chrono::steady_clock::now() < end) {
        std::int64_t hit = -2;
        read = FindInSpan(finder, MappedSpan(*file), 0, file->Size(), false, &hit);
        if (read) {
            EXPECT_EQ(hit, -1);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(cutter, &status, 0), cutter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(read);
}

}  // namespace
}  // namespace corvane
