/*
 * Checks a mapped file as a source of bytes for a document. Short copies go through the file's
 * descriptor and long ones through the mapping, and both must give the same bytes and report a
 * file that was cut short. The same is checked through a piece tree, with the reads counted to
 * show which way was taken. A sparse file is checked to become pieces of mapped data with fills of
 * zeros between them.
 */
#include "core/mapped_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/byte_spans.h"
#include "core/fill_source.h"
#include "core/piece_tree.h"
#include "failing_posix.h"
#include "sparse_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::Pattern;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

// A failure is recorded here and null is returned, because the ASSERT macros cannot be used in a
// function that returns a value. Callers have to check the pointer before they use it.
std::unique_ptr<CMappedSource> Open(const std::string& path) {
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(path, &err);
    if (!file) {
        ADD_FAILURE() << path << ": " << err;
        return nullptr;
    }
    return std::make_unique<CMappedSource>(std::move(*file));
}

// Returns the bytes and puts the success of the copy into ok, so a test can look at either. The
// contents mean nothing when ok is false.
std::string CopyOut(const CByteSource& source, std::int64_t start, std::int64_t n, bool* ok) {
    std::string out(static_cast<std::size_t>(n), '\0');
    *ok = source.CopyOut(start, n, reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

TEST(MappedSource, CopiesFewBytesThroughTheFileAndManyFromTheMapping) {
    test::TempFolder dir;
    const std::string path = dir.Path("a.bin");
    const std::string bytes = Pattern(static_cast<std::size_t>(kMiB));
    test::WriteFile(path, bytes);
    const std::unique_ptr<CMappedSource> opened = Open(path);
    ASSERT_TRUE(opened);
    const CMappedSource& source = *opened;
    EXPECT_EQ(source.Kind(), SourceKind::MappedFile);
    EXPECT_EQ(source.Size(), kMiB);
    // A mapped file counts as no memory of the document's own, whatever its size.
    EXPECT_EQ(source.MemoryBytes(), 0);
    const Span span = source.SpanAt(10, 20);
    EXPECT_EQ(span.kind, SpanKind::Mapped);
    EXPECT_EQ(span.length, 20);

    // The lengths lie below the limit for reading through the file, exactly on it, and far above
    // it. The longest one starts at 100 and ends at the last byte of the file.
    for (const std::int64_t n : {std::int64_t{16}, CMappedSource::kReadThrough, kMiB - 100}) {
        bool ok = false;
        EXPECT_EQ(CopyOut(source, 100, n, &ok), bytes.substr(100, static_cast<std::size_t>(n)));
        EXPECT_TRUE(ok);
    }
    // Made shorter, both ways fail alike.
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    for (const std::int64_t n : {std::int64_t{16}, kMiB - 100}) {
        // Starts as true, the opposite of what is expected, so the copy has to report its failure.
        // The source still has its old size, so the range itself is no reason to refuse.
        bool ok = true;
        CopyOut(source, 100, n, &ok);
        EXPECT_FALSE(ok) << n;
    }
}

TEST(MappedSource, ASparseFileIsItsDataAndFillsOfZeros) {
    test::TempFolder dir(test::DiskFolder());
    CORVANE_SKIP_WITHOUT_HOLES(dir.dir());
    // The pieces point to this source, so it has to outlive them.
    const CFillSource zeros(0);
    // A mapped piece starts at its offset in the file, but a fill starts at 0 wherever its hole
    // lies. In the last case the data ends at 3 MiB and goes on at 15 MiB, so the fill between is
    // 12 MiB long. The lengths in each case add up to 16 MiB, leaving no byte of the file out.
    struct Case {
        std::vector<test::Island> islands;
        std::vector<Piece> pieces;  // the mapped ones with a null source
    } cases[] = {
        {{}, {{&zeros, 0, 16 * kMiB}}},
        {{{0, kMiB}}, {{nullptr, 0, kMiB}, {&zeros, 0, 15 * kMiB}}},
        {{{2 * kMiB, kMiB}, {15 * kMiB, kMiB}},
         {{&zeros, 0, 2 * kMiB},
          {nullptr, 2 * kMiB, kMiB},
          {&zeros, 0, 12 * kMiB},
          {nullptr, 15 * kMiB, kMiB}}},
    };
    for (Case& c : cases) {
        const std::string path = dir.Path("sparse");
        test::MakeSparseFile(path, 16 * kMiB, c.islands);
        const std::unique_ptr<CMappedSource> source = Open(path);
        ASSERT_TRUE(source);
        for (Piece& piece : c.pieces) {
            // The source exists only once the file has been made and opened, so the table holds
            // null in its place until now.
            if (piece.source == nullptr) piece.source = source.get();
        }
        EXPECT_EQ(source->Pieces(zeros), c.pieces);
    }
}

// What a window shows of a mapped document is read through the file's
// descriptor, more than that from the mapping, and a file cut short fails
// both ways without a crash.
TEST(MappedSource, ADocumentsFewBytesAreReadThroughTheFile) {
    test::TempFolder dir;
    const std::string path = dir.Path("a.bin");
    const std::string bytes = Pattern(static_cast<std::size_t>(kMiB));
    test::WriteFile(path, bytes);
    const std::unique_ptr<CMappedSource> source = Open(path);
    ASSERT_TRUE(source);
    const std::optional<CPieceTree> tree =
        CPieceTree::FromPieces(std::vector<Piece>{{source.get(), 0, kMiB}});
    ASSERT_TRUE(tree);
    // The spans read through the tree, and the tree's piece points to the source, so both must
    // stay alive while the spans are used.
    const ByteSpans spans(*tree);
    struct Case {
        std::int64_t offset, n;
        int preads;
    } cases[] = {{100, 16, 1}, {0, CMappedSource::kReadThrough, 1}, {10, kMiB - 10, 0}};
    for (const Case& c : cases) {
        // A new counter for each case, so the calls start from zero and opening the file is not
        // counted.
        test::FailingPosix posix;
        posix.counted = {test::FailingPosix::Op::kRead};
        std::string out(static_cast<std::size_t>(c.n), '\0');
        EXPECT_TRUE(spans.Read(c.offset, out.data(), c.n));
        EXPECT_EQ(out, bytes.substr(static_cast<std::size_t>(c.offset), out.size()));
        // A read of exactly kReadThrough bytes still takes one call. The long one takes none,
        // since it comes from the mapping.
        EXPECT_EQ(posix.calls, c.preads) << c.n;
    }
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    // The tree still holds a piece of 1 MiB, so these ranges are valid for it and the failure has
    // to come from the file.
    for (const Case& c : cases) {
        std::string out(static_cast<std::size_t>(c.n), '\0');
        EXPECT_FALSE(spans.Read(c.offset, out.data(), c.n)) << c.n;
    }
}

}  // namespace
}  // namespace corvane
