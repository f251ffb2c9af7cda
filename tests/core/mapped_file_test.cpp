/*
 * Checks that a file is opened, mapped and read, and that its holes are told from its data. A
 * file's bytes can be reached in two ways, through the mapping at Data() or with ReadAt, and the
 * first tests compare both with the pattern that was written. The sparse tests make files with
 * islands of data and compare the extents found with them; they need a file system that keeps
 * holes and are skipped elsewhere. The last ones check that the search for extents stays bounded.
 */
#include "core/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/span_reads.h"
#include "sparse_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::Island;
using test::Pattern;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

// Reads from the mapping and not with ReadAt. The caller keeps offset and n inside the file. A
// failed copy is recorded without ending the test, and the string still comes back with n bytes.
std::string CopyOut(const MappedFile& file, std::int64_t offset, std::int64_t n) {
    std::string bytes(static_cast<std::size_t>(n), '\0');
    EXPECT_TRUE(CopySpan({SpanKind::Mapped, file.Data() + offset, n},
                         reinterpret_cast<std::uint8_t*>(bytes.data())));
    return bytes;
}

std::string CopyAll(const MappedFile& file) { return CopyOut(file, 0, file.Size()); }

TEST(MappedFile, HoldsTheFileAndReadsItBothWays) {
    test::TempFolder dir;
    const std::string path = dir.Path("a.bin");
    const std::string bytes = Pattern(300000);
    test::WriteFile(path, bytes);

    // Starts at -1 so that the check for 0 below shows that Open sets it on success too.
    int err = -1;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file) << err;
    EXPECT_EQ(err, 0);
    EXPECT_EQ(file->Size(), 300000);
    EXPECT_EQ(CopyAll(*file), bytes);
    EXPECT_EQ(file->DataExtents(), (std::vector<FileExtent>{{0, 300000}}));

    std::string some(1000, '\0');
    // An odd offset, away from any page boundary, shows that ReadAt needs no alignment.
    EXPECT_EQ(file->ReadAt(123456, some.data(), 1000), 0);
    EXPECT_EQ(some, bytes.substr(123456, 1000));

    // Moved, it still holds the same mapping.
    MappedFile moved = std::move(*file);
    EXPECT_EQ(CopyAll(moved), bytes);
}

// The file is cut after it was opened, so the size taken at opening no longer holds. Touching a
// mapped page that lies wholly past the end of a file raises SIGBUS, while ReadAt can report an
// error.
TEST(MappedFile, ReadsPastANewEndAsZerosWithAnError) {
    test::TempFolder dir;
    const std::string path = dir.Path("a.bin");
    test::WriteFile(path, Pattern(8192));
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file);
    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);

    // Filled with 'x' so that zeros in the result must have been written. The read starts at 4000
    // and the file now ends at 4096, so 96 bytes are real and the other 104 are zeros. EIO is
    // returned although part of the read succeeded.
    std::string some(200, 'x');
    EXPECT_EQ(file->ReadAt(4000, some.data(), 200), EIO);
    EXPECT_EQ(some.substr(0, 96), Pattern(8192).substr(4000, 96));
    EXPECT_EQ(some.substr(96), std::string(104, '\0'));
}

TEST(MappedFile, RefusesWhatIsNoRegularFile) {
    test::TempFolder dir;
    // The error tells the cases apart: no such path, a folder, and a device, which exists and can
    // be opened but has no contents to map.
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {dir.Path("missing"), ENOENT},
        {dir.dir().string(), EISDIR},
        {"/dev/null", EINVAL},
    };
    for (const Case& c : cases) {
        int err = 0;
        EXPECT_FALSE(MappedFile::Open(c.path, &err)) << c.path;
        EXPECT_EQ(err, c.error) << c.path;
    }
}

// mmap refuses a length of zero, so an empty file is a case of its own for Open. It succeeds with
// size 0 and no extents, rather than one extent of length 0.
TEST(MappedFile, AnEmptyFileHasNoBytesAndNoData) {
    test::TempFolder dir;
    const std::string path = dir.Path("empty");
    test::WriteFile(path, "");
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file) << err;
    EXPECT_EQ(file->Size(), 0);
    EXPECT_TRUE(file->DataExtents().empty());
    EXPECT_EQ(CopyAll(*file), "");
}

TEST(MappedFile, FindsTheDataOfASparseFile) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    const std::int64_t kSize = 64 * kMiB;
    // Half of the smallest hole that counts, so it must not split the data around it.
    const std::int64_t kSmallHole = MappedFile::kMinHole / 2;
    // The extents are expected to match the islands to the byte. That holds only for islands
    // aligned to the blocks of the file system, since holes are kept in whole blocks. In the last
    // case two islands of 4096 bytes and the small hole between them make one extent of 2 * 4096 +
    // kSmallHole.
    struct Case {
        const char* what;
        std::vector<Island> islands;
        std::vector<FileExtent> extents;
    } cases[] = {
        {"all holes", {}, {}},
        {"data at the start", {{0, kMiB}}, {{0, kMiB}}},
        {"data at the end", {{kSize - kMiB, kMiB}}, {{kSize - kMiB, kMiB}}},
        {"islands far apart",
         {{kMiB, kMiB}, {10 * kMiB, 2 * kMiB}},
         {{kMiB, kMiB}, {10 * kMiB, 2 * kMiB}}},
        {"a small hole counts as data",
         {{kMiB, 4096}, {kMiB + 4096 + kSmallHole, 4096}},
         {{kMiB, 2 * 4096 + kSmallHole}}},
    };
    for (const Case& c : cases) {
        // Each case writes the same path anew. The mapping belongs to the loop body, so it is gone
        // before the next case replaces the file.
        const std::string path = dir.Path("sparse");
        test::MakeSparseFile(path, kSize, c.islands);
        int err = 0;
        std::optional<MappedFile> file = MappedFile::Open(path, &err);
        ASSERT_TRUE(file) << err;
        EXPECT_EQ(file->Size(), kSize) << c.what;
        EXPECT_EQ(file->DataExtents(), c.extents) << c.what;
        // The right extents do not prove the right contents, so each island is also read back. Its
        // pattern starts over at the island's own beginning.
        for (const Island& island : c.islands) {
            EXPECT_EQ(CopyOut(*file, island.offset, island.length),
                      Pattern(static_cast<std::size_t>(island.length)))
                << c.what;
        }
    }
}

TEST(MappedFile, TellsAFinelyHoledFileInBoundedStretches) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    // Each island of 4096 bytes is followed by a hole of 2 * kMinHole - 4096 bytes, long enough to
    // count.
    const std::int64_t step = 2 * MappedFile::kMinHole;
    // Ten more islands than there may be extents, so the limit must take effect.
    const std::int64_t islands = MappedFile::kMaxExtents + 10;
    const std::string path = dir.Path("holed");
    {
        std::vector<Island> many;
        for (std::int64_t i = 0; i < islands; ++i) many.push_back({i * step, 4096});
        test::MakeSparseFile(path, islands * step, many);
    }
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file) << err;
    const std::vector<FileExtent>& extents = file->DataExtents();
    ASSERT_EQ(extents.size(), MappedFile::kMaxExtents);
    EXPECT_EQ(extents[1], (FileExtent{step, 4096}));
    // The last stretch takes in the rest of the file.
    EXPECT_EQ(extents.back().offset, (islands - 11) * step);
    // The last extent starts at island kMaxExtents - 1, which is islands - 11, and runs to the end
    // of the file. Counting the remaining holes as data loses no bytes, whereas ending early would
    // hide the last ten islands.
    EXPECT_EQ(extents.back().offset + extents.back().length, file->Size());
}

// Calls FindDataExtents directly, so that small limits can be tried on a file of only 40 islands.
TEST(MappedFile, AsksAboutAFinelyHoledFileABoundedNumberOfTimes) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    const std::int64_t step = 2 * MappedFile::kMinHole;
    const std::string path = dir.Path("holed");
    {
        std::vector<Island> many;
        for (std::int64_t i = 0; i < 40; ++i) many.push_back({i * step, 4096});
        test::MakeSparseFile(path, 40 * step, many);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::int64_t size = 40 * step;
    // Either limit can end the search. With room for 40 extents all are found, and the last keeps
    // its 4096 bytes, leaving the hole after it out. With 10 extents, or with 25 rounds, the last
    // one found is stretched to the end: from 9 * step, or from 24 * step. One round finds one
    // extent here.
    struct Case {
        std::size_t maxExtents, maxRounds;
        std::size_t extents;
        FileExtent last;  // takes in the rest of the file
    } cases[] = {
        {40, 100, 40, {39 * step, 4096}},
        {10, 100, 10, {9 * step, size - 9 * step}},
        {100, 25, 25, {24 * step, size - 24 * step}},
    };
    for (const Case& c : cases) {
        const std::vector<FileExtent> extents =
            FindDataExtents(fd, size, c.maxExtents, c.maxRounds);
        ASSERT_EQ(extents.size(), c.extents) << c.maxExtents << " " << c.maxRounds;
        EXPECT_EQ(extents[1], (FileExtent{step, 4096}));
        EXPECT_EQ(extents.back(), c.last) << c.maxExtents << " " << c.maxRounds;
    }
    ::close(fd);

    // The real limits hold for the file as a whole.
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    ASSERT_TRUE(file) << err;
    // Forty islands are within the limits Open uses, so none are joined.
    EXPECT_EQ(file->DataExtents().size(), 40u);
}

}  // namespace
}  // namespace corvane
