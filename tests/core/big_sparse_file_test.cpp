// A sparse file of 3 GiB, larger than any document held in memory, opened
// the way the editor opens such a file: mapped, its holes as fills, in a
// piece tree. Searched, edited, read and saved under another name, with the
// whole of the result checked where it was touched and by a checksum
// elsewhere. Kept small enough to run in seconds, also under the
// sanitizers.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_finder.h"
#include "core/byte_spans.h"
#include "core/file_io.h"
#include "core/fill_source.h"
#include "core/mapped_source.h"
#include "core/piece_tree.h"
#include "core/save_pieces.h"
#include "core/span_reads.h"
#include "core/typed_source.h"
#include "mapped_document.h"
#include "sparse_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::Pattern;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::int64_t kGiB = 1024 * kMiB;
constexpr std::int64_t kSize = 3 * kGiB;

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A checksum of the bytes whatever spans hold them: their sum, and their
// sum weighted by offset, a fill counted without being read.
struct Checksum {
    std::uint64_t sum = 0;
    std::uint64_t weighted = 0;
    friend bool operator==(const Checksum&, const Checksum&) = default;
};

Checksum ChecksumOf(const ByteSpans& spans) {
    Checksum c;
    std::vector<std::uint8_t> buffer;
    const bool read = spans.ForEachSpan(0, spans.Size(), [&](std::int64_t at, const Span& span) {
        const auto n = static_cast<std::uint64_t>(span.length);
        const auto a = static_cast<std::uint64_t>(at);
        if (span.IsFill()) {
            c.sum += span.value * n;
            c.weighted += span.value * (n * a + n * (n - 1) / 2);
            return true;
        }
        buffer.resize(n);
        if (!CopySpan(span, buffer.data())) return false;
        for (std::uint64_t i = 0; i < n; ++i) {
            c.sum += buffer[i];
            c.weighted += buffer[i] * (a + i);
        }
        return true;
    });
    EXPECT_TRUE(read);
    return c;
}

using test::MappedDocument;

std::string ReadAt(const ByteSpans& spans, std::int64_t offset, std::int64_t n) {
    std::string out(static_cast<std::size_t>(n), '\0');
    EXPECT_TRUE(spans.Read(offset, out.data(), n));
    return out;
}

TEST(BigSparseFile, IsSearchedEditedAndSavedAsAnotherFileWithItsHoles) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    const std::string path = dir.Path("big.img");
    // Data at the start, past 2 GiB and at the very end; the island at 2
    // GiB ends with the first half of a pattern whose second half is the
    // hole after it.
    const std::int64_t kIsland = 4 * kMiB;
    const std::vector<test::Island> islands = {
        {0, kIsland, 3}, {2 * kGiB + kMiB, kIsland, 5}, {kSize - kIsland, kIsland, 9}};
    test::MakeSparseFile(path, kSize, islands);
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_EQ(::pwrite(fd, "EDGE", 4, 2 * kGiB + kMiB + kIsland - 4), 4);
        ASSERT_EQ(::pwrite(fd, "LAST MARK", 9, kSize - kIsland + 1000), 9);
        ::close(fd);
    }

    MappedDocument doc(path);
    ASSERT_TRUE(doc.tree);
    std::optional<CPieceTree>& tree = doc.tree;
    CMappedSource* const source = doc.source.get();
    ASSERT_EQ(tree->Size(), kSize);
    EXPECT_EQ(tree->PieceCount(), 5u);

    // Searched: across the end of the data into the hole, and in the last
    // island, forwards and backwards over gigabytes of fill.
    const std::string across = std::string("EDGE") + std::string(3, '\0');
    const CByteFinder edgeFinder(Bytes(across), false);
    const ByteSpans spans(*tree);
    EXPECT_EQ(edgeFinder.FindFirst(spans, kIsland, kSize), 2 * kGiB + kMiB + kIsland - 4);
    const CByteFinder lastFinder(Bytes(std::string("LAST MARK")), false);
    EXPECT_EQ(lastFinder.FindLast(spans, 0, kSize), kSize - kIsland + 1000);
    EXPECT_EQ(lastFinder.FindFirst(spans, 0, kSize), kSize - kIsland + 1000);

    // Edited: bytes typed into a hole, a stretch across the data at 2 GiB
    // cut out, bytes typed at the end.
    const std::shared_ptr<CTypedSource> typed = CTypedSource::Make(64);
    ASSERT_TRUE(typed);
    const std::string words = "typed into a hole";
    const std::int64_t wordsAt = typed->Append(Bytes(words));
    ASSERT_TRUE(tree->Insert(kGiB, {typed.get(), wordsAt, 17}));
    const std::int64_t cutAt = 2 * kGiB;
    const std::int64_t cutLength = kMiB + 2 * 4096 + 17;  // ends inside the island
    ASSERT_TRUE(tree->Cut(cutAt, cutLength));
    const std::string tail = "end";
    const std::int64_t tailAt = typed->Append(Bytes(tail));
    ASSERT_TRUE(tree->Insert(tree->Size(), {typed.get(), tailAt, 3}));
    const std::int64_t newSize = kSize + 17 - cutLength + 3;
    ASSERT_EQ(tree->Size(), newSize);

    const ByteSpans edited(*tree);
    EXPECT_EQ(ReadAt(edited, kGiB - 2, 21), std::string(2, '\0') + words + std::string(2, '\0'));
    const std::string second = Pattern(static_cast<std::size_t>(kIsland), 5);
    EXPECT_EQ(ReadAt(edited, cutAt - 3, 8), std::string(3, '\0') + second.substr(2 * 4096, 5));

    // Saved under another name: the data copied from the file, the holes
    // left holes.
    const std::string copy = dir.Path("copy.img");
    const SaveResult saved = SaveFile(copy, BytesOf(*tree, source, source->File().Fd()));
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_LT(test::AllocatedBytes(copy), 64 * kMiB);

    const MappedDocument reopened(copy);
    ASSERT_TRUE(reopened.tree);
    ASSERT_EQ(reopened.tree->Size(), newSize);
    const ByteSpans written(*reopened.tree);
    // The touched places byte for byte, the rest by checksum.
    for (const std::int64_t at : {std::int64_t{0}, kGiB - 4096, cutAt - 4096, newSize - 4096})
        EXPECT_EQ(ReadAt(written, at, 4096), ReadAt(edited, at, 4096)) << at;
    EXPECT_EQ(ChecksumOf(written), ChecksumOf(edited));
}

// Another process cuts the file short while the document is searched again
// and again: a search then ends with a read error, never with a crash or a
// hit that is not there.
TEST(BigSparseFile, ASecondProcessCuttingItShortMakesTheSearchFail) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    const std::string path = dir.Path("big.img");
    test::MakeSparseFile(
        path, kSize,
        {{0, 4 * kMiB}, {kGiB, 4 * kMiB}, {2 * kGiB, 4 * kMiB}, {kSize - 4 * kMiB, 4 * kMiB}});
    const MappedDocument doc(path);
    ASSERT_TRUE(doc.tree);
    const ByteSpans spans(*doc.tree);
    const CByteFinder finder(Bytes(std::string("not there")), false);

    const pid_t cutter = ::fork();
    ASSERT_GE(cutter, 0);
    if (cutter == 0) {
        ::usleep(20000);
        _exit(::truncate(path.c_str(), kGiB) == 0 ? 0 : 1);
    }
    std::int64_t hit = -1;
    for (int i = 0; i < 100000 && hit == -1; ++i) hit = finder.FindFirst(spans, 0, kSize);
    int status = 0;
    ASSERT_EQ(::waitpid(cutter, &status, 0), cutter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(hit, CByteFinder::kReadError);
}

}  // namespace
}  // namespace corvane
