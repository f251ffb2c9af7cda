/*
 * Builds documents as lists of pieces, saves them and compares the file that results with the
 * bytes expected. A small builder gathers spans of memory, file ranges and fills, and turns them
 * into the SaveBytes that WritePieces sends to an open descriptor and SaveFile to a path. Later
 * tests get the same kind of SaveBytes from a piece tree or a piece table. Where it matters which
 * source was read, memory and file hold different text, so the output itself tells. The rest
 * covers holes, failing copies, stops, files cut short and the check that a file is unchanged.
 */
#include "core/save_pieces.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/fill_source.h"
#include "core/mapped_file.h"
#include "core/memory_source.h"
#include "core/piece_table.h"
#include "core/unique_fd.h"
#include "failing_posix.h"
#include "sparse_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::Pattern;
using test::ReadFile;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

const std::uint8_t* Data(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// The length comes from strlen, so the text ends at its first zero byte; that suits the short
// literals passed here.
std::span<const std::uint8_t> Bytes(const char* s) {
    return {reinterpret_cast<const std::uint8_t*>(s), std::strlen(s)};
}

// Pieces over strings that the test keeps, and over one file.
struct Pieces {
    std::vector<SavePiece> list;
    // The descriptor that File pieces are copied from, or -1 for none. It is borrowed: the test
    // keeps it open for as long as pieces are saved and closes it itself.
    int file = -1;

    Pieces& Memory(const std::string& s) {
        list.push_back({{SpanKind::Memory, Data(s), static_cast<std::int64_t>(s.size())}});
        return *this;
    }
    // length bytes at offset of the file: the same bytes held in memory,
    // when data is given, or else mapped (at mapped + offset).
    Pieces& File(std::int64_t offset, std::int64_t length, const std::string* data = nullptr,
                 const std::uint8_t* mapped = nullptr) {
        // With neither data nor mapped, the span is Mapped with a null pointer, so its bytes can
        // be had from the descriptor alone. Tests use this to be sure that the file was really
        // read.
        const Span span = data ? Span{SpanKind::Memory, Data(*data) + offset, length}
                               : Span{SpanKind::Mapped, mapped ? mapped + offset : nullptr, length};
        // The offset in the file goes along even when the span points to memory, which leaves the
        // writer a choice between the two sources. Memory and Fill pieces give no offset.
        list.push_back({span, offset});
        return *this;
    }
    Pieces& Fill(std::uint8_t value, std::int64_t length) {
        list.push_back({{SpanKind::Fill, nullptr, length, value}});
        return *this;
    }
    // The size is summed now, but forEach keeps a pointer to this object and walks the list when
    // it is called. So the Pieces must outlive the result, and a piece added in between would be
    // visited without being counted in size.
    SaveBytes Bytes() const {
        SaveBytes bytes;
        for (const SavePiece& piece : list) bytes.size += piece.span.length;
        bytes.forEach = [this](const std::function<int(const SavePiece&)>& visit) {
            for (const SavePiece& piece : list) {
                // The first nonzero result ends the walk and becomes the result of forEach, so an
                // errno value from the visitor reaches the caller unchanged.
                if (const int err = visit(piece)) return err;
            }
            return 0;
        };
        bytes.file = file;
        return bytes;
    }
};

UniqueFd OpenForReading(const std::string& path) {
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

// O_TRUNC empties a file left by an earlier pass, so loops can use the same name again and again.
UniqueFd CreateFile(const std::string& path) {
    return UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

// The test framework makes a new fixture for each test, so each gets its own folder and names such
// as "a" or "out" do not clash.
class SavePiecesTest : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_dir.Path(name); }

    test::TempFolder m_dir{test::DiskFolder()};
};

TEST_F(SavePiecesTest, WritesEveryKindOfPieceInOrder) {
    const std::string original = Pattern(3 * kMiB);
    test::WriteFile(Path("original"), original);
    const UniqueFd in = OpenForReading(Path("original"));
    const std::string head = "head", tail = Pattern(100, 3);
    Pieces pieces;
    pieces.file = in.get();
    // The file piece starts 1 MiB into the original and runs to its end. In all there are 4 + 2
    // MiB + 5000 + (3 MiB + 7) + 100 = 5,247,991 bytes, with lengths that end off any round
    // boundary.
    pieces.Memory(head).File(kMiB, 2 * kMiB).Fill(0, 5000).Fill(0x5A, 3 * kMiB + 7).Memory(tail);
    const std::string expected = head + original.substr(kMiB) + std::string(5000, '\0') +
                                 std::string(3 * kMiB + 7, '\x5A') + tail;
    for (const bool fresh : {true, false}) {
        const UniqueFd out = CreateFile(Path("out"));
        std::vector<std::int64_t> told;
        ProgressMeter meter(
            [&](std::int64_t done, std::int64_t) {
                told.push_back(done);
                return true;
            },
            pieces.Bytes().size);
        // The three options are whether the output is fresh, whether the pieces' file may be read,
        // and the progress meter, which may be null.
        EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {fresh, true, &meter}), 0);
        EXPECT_EQ(ReadFile(Path("out")), expected) << fresh;
        ASSERT_FALSE(told.empty());
        // Progress must end at exactly the full size, zeros included, and may not pass it on the
        // way.
        EXPECT_EQ(told.back(), static_cast<std::int64_t>(expected.size()));
        for (const std::int64_t step : told)
            EXPECT_LE(step, static_cast<std::int64_t>(expected.size()));
    }
}

TEST_F(SavePiecesTest, ZerosBecomeHolesOnlyInAFreshFile) {
    CORVANE_SKIP_WITHOUT_HOLES(m_dir.dir());
    const std::string data = Pattern(4096);
    Pieces pieces;
    pieces.Memory(data).Fill(0, 64 * kMiB).Memory(data).Fill(0, 64 * kMiB);
    for (const bool fresh : {true, false}) {
        // The output starts empty in both passes, so the fresh flag alone decides whether zeros
        // are skipped or written out.
        const UniqueFd out = CreateFile(Path("out"));
        EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {fresh, true, nullptr}), 0);
        const std::string written = ReadFile(Path("out"));
        ASSERT_EQ(written.size(), 2 * 4096 + 128 * kMiB) << "a hole at the end counts too";
        // The second block of data lies after the first 4096 bytes and 64 MiB of zeros. Finding it
        // there shows that a skipped run still moves the place of what follows.
        EXPECT_EQ(written.substr(64 * kMiB + 4096, 4096), data);
        if (fresh) {
            EXPECT_LT(test::AllocatedBytes(Path("out")), kMiB);
        } else {
            EXPECT_GE(test::AllocatedBytes(Path("out")), 128 * kMiB);
        }
    }
}

TEST_F(SavePiecesTest, CopiesThroughThisProcessWhereTheSystemWillNot) {
    const std::string original = Pattern(3 * kMiB);
    test::WriteFile(Path("original"), original);
    const UniqueFd in = OpenForReading(Path("original"));
    Pieces pieces;
    pieces.file = in.get();
    // The range leaves out five bytes at each end of the original, so a fallback that lost the
    // starting offset or copied to the end of the file would show.
    pieces.File(5, 3 * kMiB - 10);
    for (const int error :
         {EXDEV, ENOSYS, EOPNOTSUPP, EINVAL, EINTR, test::FailingPosix::kShortWrite}) {
        test::FailingPosix posix;
        // Failures are injected into the copy calls alone. The piece has no pointer to memory, so
        // the fallback has to get its bytes by reading the descriptor.
        posix.counted = {test::FailingPosix::Op::kCopy};
        posix.failAt = 0;
        posix.error = error;
        const UniqueFd out = CreateFile(Path("out"));
        EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {}), 0) << error;
        EXPECT_EQ(ReadFile(Path("out")), original.substr(5, 3 * kMiB - 10)) << error;
    }
    test::FailingPosix posix;
    posix.counted = {test::FailingPosix::Op::kCopy};
    posix.failAt = 0;
    // A full disk is no reason to try another way of copying: the error is returned as it is.
    posix.error = ENOSPC;
    const UniqueFd out = CreateFile(Path("out"));
    EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {}), ENOSPC);
}

TEST_F(SavePiecesTest, AFileShorterThanItsPiecesIsAnError) {
    test::WriteFile(Path("original"), Pattern(1000));
    const UniqueFd in = OpenForReading(Path("original"));
    Pieces pieces;
    pieces.file = in.get();
    // The piece asks for bytes 500 to 1099 of a file of 1000, so the last 100 do not exist. The
    // save must fail, not end early with success.
    pieces.File(500, 600);
    const UniqueFd out = CreateFile(Path("out"));
    EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {}), EIO);
}

TEST_F(SavePiecesTest, WithoutTheFileBytesComeFromMemoryOrNotAtAll) {
    test::WriteFile(Path("original"), "in the file");
    const UniqueFd in = OpenForReading(Path("original"));
    // Both texts are 11 bytes long, so the second write to the same descriptor covers the first
    // completely.
    const std::string held = "in memory!!";
    Pieces pieces;
    pieces.file = in.get();
    pieces.File(0, 11, &held);
    const UniqueFd out = CreateFile(Path("out"));
    EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {false, true, nullptr}), 0);
    EXPECT_EQ(ReadFile(Path("out")), "in the file");
    EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {false, false, nullptr}), 0);
    EXPECT_EQ(ReadFile(Path("out")), "in memory!!");
    EXPECT_TRUE(HeldInMemory(pieces.Bytes()));
    // One piece without bytes in memory is enough to make the whole document not held. With the
    // file ruled out as a source, such a piece has nowhere to come from, and the write gives
    // EBUSY.
    pieces.File(0, 2);
    EXPECT_FALSE(HeldInMemory(pieces.Bytes()));
    EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {false, false, nullptr}), EBUSY);
}

TEST_F(SavePiecesTest, AStopIsHeededBetweenPieces) {
    const std::string original = Pattern(40 * kMiB);
    test::WriteFile(Path("original"), original);
    const UniqueFd in = OpenForReading(Path("original"));
    Pieces pieces;
    pieces.file = in.get();
    pieces.File(0, 40 * kMiB).Fill(1, 40 * kMiB);
    for (const std::int64_t stopAt : {std::int64_t{1}, 50 * kMiB}) {
        // Returning false asks for the stop. A limit of 1 is reached during the copy from the
        // file, and one of 50 MiB 10 MiB into the fill, so both kinds of piece are interrupted.
        ProgressMeter meter([&](std::int64_t done, std::int64_t) { return done < stopAt; },
                            80 * kMiB);
        const UniqueFd out = CreateFile(Path("out"));
        EXPECT_EQ(WritePieces(out.get(), pieces.Bytes(), {true, true, &meter}), ECANCELED);
        // The stop is noticed when progress is next told, so the output may run past the limit,
        // but by no more than about one kPiece.
        EXPECT_LT(static_cast<std::int64_t>(ReadFile(Path("out")).size()),
                  stopAt + ProgressMeter::kPiece + 1);
    }
}

// A document too large for memory, saved under another name: its data
// copied from the mapped file, its holes left holes.
TEST_F(SavePiecesTest, AMappedSparseFileSavedAsAnotherStaysSparse) {
    CORVANE_SKIP_WITHOUT_HOLES(m_dir.dir());
    const std::int64_t kSize = 64 * kMiB;
    test::MakeSparseFile(Path("big"), kSize,
                         {{kMiB, kMiB}, {30 * kMiB, 4096}, {kSize - kMiB, kMiB}});
    int err = 0;
    std::optional<MappedFile> file = MappedFile::Open(Path("big"), &err);
    ASSERT_TRUE(file) << err;
    const std::string typed = "typed";
    Pieces pieces;
    pieces.file = file->Fd();
    std::int64_t at = 0;
    for (const FileExtent& extent : file->DataExtents()) {
        // The gap between the end of the last extent and the start of this one becomes a fill of
        // zeros. The final extent reaches the end of the file, so no fill is needed after the
        // loop.
        pieces.Fill(0, extent.offset - at)
            .File(extent.offset, extent.length, nullptr, file->Data());
        at = extent.offset + extent.length;
        // After the first gap and extent the list has two pieces and 2 MiB are covered, so the
        // typed text lands at 2 MiB, where expected has it too. From there on everything is
        // shifted by five bytes against the original.
        if (pieces.list.size() == 2) pieces.Memory(typed);
    }
    std::string expected = ReadFile(Path("big"));
    expected.insert(2 * kMiB, typed);
    // Copied within the system from the file, or out of the mapping.
    for (const int from : {file->Fd(), -1}) {
        pieces.file = from;
        const SaveResult saved = SaveFile(Path("copy"), pieces.Bytes());
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(ReadFile(Path("copy")), expected);
        // The data comes to 2 MiB + 4096 + 5 bytes, far below the limit, while the file is over 64
        // MiB long.
        EXPECT_LT(test::AllocatedBytes(Path("copy")), 8 * kMiB);
    }
    // The loop above ended with -1; the next save needs the descriptor again.
    pieces.file = file->Fd();

    // Written over in place (it has a second name), the file cannot take
    // its own bytes.
    std::filesystem::create_hard_link(Path("big"), Path("second name"));
    SaveRequest withBackup;
    withBackup.backup = true;
    std::int64_t copied = 0;
    withBackup.progress = [&](std::int64_t done, std::int64_t) {
        copied = done;
        return true;
    };
    // Listed after the second name was made, so that any backup or temporary file left by the
    // refused save would show as a difference.
    const std::vector<std::string> before = m_dir.Entries();
    const SaveResult over = SaveFile(Path("big"), pieces.Bytes(), withBackup);
    EXPECT_FALSE(over.ok);
    EXPECT_NE(over.message.find("another name"), std::string::npos) << over.message;
    EXPECT_EQ(ReadFile(Path("big")).size(), static_cast<std::size_t>(kSize));
    EXPECT_EQ(m_dir.Entries(), before);
    EXPECT_EQ(copied, 0) << "no backup copy made first";

    // Made shorter meanwhile, the file fails the save either way.
    ASSERT_EQ(::truncate(Path("big").c_str(), 20 * kMiB), 0);
    for (const int from : {file->Fd(), -1}) {
        pieces.file = from;
        // A copy from the descriptor comes up short, and a read of the mapping there raises
        // SIGBUS. Both have to end as an ordinary EIO in the message, not as the end of the
        // process.
        const SaveResult cut = SaveFile(Path("copy"), pieces.Bytes());
        EXPECT_FALSE(cut.ok);
        EXPECT_NE(cut.message.find(ErrorText(EIO)), std::string::npos) << cut.message;
    }
    // The failed saves went to a name that already held a good copy, and that copy must be left
    // whole.
    EXPECT_EQ(ReadFile(Path("copy")), expected);
}

// A document held in memory whose file is unchanged: the save copies the
// unchanged bytes from the file, unless it writes over that very file.
TEST_F(SavePiecesTest, BytesFromTheFileAreTakenFromMemoryWhenTheFileIsWrittenOver) {
    test::WriteFile(Path("a"), "0123456789");
    const UniqueFd in = OpenForReading(Path("a"));
    // Memory that differs from the file shows which of the two was read.
    const std::string held = "ABCDEFGHIJ";
    const std::string typed = "--";
    Pieces pieces;
    pieces.file = in.get();
    pieces.File(0, 5, &held).Memory(typed).File(5, 5, &held);

    // The save puts a new file under the name, while the open descriptor still refers to the old
    // one, so its bytes can be read throughout.
    const SaveResult replaced = SaveFile(Path("a"), pieces.Bytes());
    ASSERT_TRUE(replaced.ok) << replaced.message;
    EXPECT_EQ(ReadFile(Path("a")), "01234--56789");

    std::filesystem::create_hard_link(Path("a"), Path("b"));
    // The name now belongs to the file made by the first save, so it is opened again. The earlier
    // descriptor would not be the file that is about to be written over.
    const UniqueFd now = OpenForReading(Path("a"));
    pieces.file = now.get();
    const SaveResult inPlace = SaveFile(Path("a"), pieces.Bytes());
    ASSERT_TRUE(inPlace.ok) << inPlace.message;
    // Reading through the other name shows that the file was written in place: a replaced file
    // would have left this name with the old bytes.
    EXPECT_EQ(ReadFile(Path("b")), "ABCDE--FGHIJ");
}

TEST_F(SavePiecesTest, AFileIsTakenAsUnchangedOnlyWhenItsStampSaysSoBeyondDoubt) {
    test::WriteFile(Path("a"), "bytes");
    const std::int64_t beforeLoad = FileClockNow();
    const LoadResult loaded = LoadFile(Path("a"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_LE(beforeLoad, loaded.readBeganNs);
    EXPECT_LE(loaded.readBeganNs, FileClockNow());
    const std::optional<FileStamp> stamp = loaded.stamp;
    // A read that began long after the file was last changed.
    const std::int64_t later = FileClockNow() + 3'000'000'000;
    EXPECT_TRUE(OpenIfUnchanged(Path("a"), *stamp, later).valid());
    // One that began right after it: a change in the same tick would leave
    // the same stamp.
    EXPECT_FALSE(OpenIfUnchanged(Path("a"), *stamp, FileClockNow()).valid());

    // Each change gets the path of the file and a spare one. The text "other" is as long as
    // "bytes", and the file put in its place has the same content, so neither size nor content
    // alone can give the change away.
    struct Case {
        const char* what;
        void (*change)(const std::string& a, const std::string& b);
    } cases[] = {
        {"written", [](const std::string& a, const std::string&) { test::WriteFile(a, "other"); }},
        {"another file in its place",
         [](const std::string& a, const std::string& b) {
             test::WriteFile(b, "bytes");
             std::filesystem::rename(b, a);
         }},
        {"gone", [](const std::string& a, const std::string&) { std::filesystem::remove(a); }},
    };
    for (const Case& c : cases) {
        // Made anew in each pass, since the change before may have altered, replaced or removed
        // it.
        test::WriteFile(Path("a"), "bytes");
        const std::optional<FileStamp> before = StampOfPath(Path("a"));
        ASSERT_TRUE(before);
        c.change(Path("a"), Path("b"));
        EXPECT_FALSE(OpenIfUnchanged(Path("a"), *before, later).valid()) << c.what;
    }
}

// A document in pieces over the file it was read from: the pieces of that
// file are copied from it while it is open, the others written as they are.
TEST_F(SavePiecesTest, APieceTreeIsSavedWithItsFilesPiecesCopiedFromTheFile) {
    test::WriteFile(Path("a"), "0123456789");
    // Memory that differs from the file shows which of the two was read.
    CMemBlock block;
    ASSERT_TRUE(block.Insert(0, "ABCDEFGHIJ", 10));
    // The pieces below hold plain pointers to the two sources, so both are declared before the
    // tree and outlive it.
    const CMemorySource original(std::move(block));
    const CFillSource fill('=');
    // Each piece is a source, an offset in it and a length: four bytes from 6, three fill bytes,
    // then two bytes from 0. The file's bytes come out of order, so each must be copied from its
    // own offset.
    const std::optional<CPieceTree> tree = CPieceTree::FromPieces(
        std::vector<Piece>{{&original, 6, 4}, {&fill, 0, 3}, {&original, 0, 2}});
    ASSERT_TRUE(tree);
    const UniqueFd file = OpenForReading(Path("a"));
    struct Case {
        int fd;
        const char* bytes;
    } cases[] = {{file.get(), "6789===01"}, {-1, "GHIJ===AB"}};
    for (const Case& c : cases) {
        // The second argument names the source that stands for the file. With -1 as descriptor,
        // its pieces are written from memory instead.
        const SaveResult saved = SaveFile(Path("out"), BytesOf(*tree, &original, c.fd));
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(ReadFile(Path("out")), c.bytes);
    }
}

// A document's table, opened from a file held in memory or mapped: the
// pieces of that file are saved from it while it is open.
TEST_F(SavePiecesTest, ADocumentsTableSavesItsFilesPiecesFromTheFile) {
    test::WriteFile(Path("a"), "0123456789");
    CMemBlock block;  // differs from the file, to show which was read
    ASSERT_TRUE(block.Insert(0, "ABCDEFGHIJ", 10));
    CPieceTable table;
    ASSERT_TRUE(table.Reset(std::move(block)));
    ASSERT_NE(table.FileSource(), nullptr);
    // Inserting at 5 splits the one original piece in two, and the second half must still be
    // copied from offset 5 of the file, although it goes to offset 7 of the output.
    ASSERT_TRUE(table.Insert(5, Bytes("--")));
    const UniqueFd file = OpenForReading(Path("a"));
    for (const auto& [fd, bytes] : {std::pair{file.get(), "01234--56789"}, {-1, "ABCDE--FGHIJ"}}) {
        const SaveResult saved = SaveFile(Path("out"), table.BytesToSave(fd));
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(ReadFile(Path("out")), bytes);
    }

    // Placed here and not at the top, so that the part above runs even where the file system has
    // no holes.
    CORVANE_SKIP_WITHOUT_HOLES(m_dir.dir());
    test::MakeSparseFile(Path("big"), 32 * kMiB, {{kMiB, kMiB}});
    const MapResult mapped = MapFile(Path("big"));
    ASSERT_TRUE(mapped.ok) << mapped.message;
    EXPECT_EQ(mapped.stamp, StampOfPath(Path("big")));
    ASSERT_TRUE(
        table.Reset({mapped.file, mapped.zeros}, mapped.pieces, INT64_MAX, mapped.file.get()));
    ASSERT_EQ(table.GetSize(), 32 * kMiB);
    // Two bytes at the front shift the whole file, yet the long runs of zeros must still be saved
    // as holes.
    ASSERT_TRUE(table.Insert(0, Bytes("++")));
    // The descriptor belongs to the mapped file, which mapped keeps alive until the save is done.
    const SaveResult saved = SaveFile(Path("copy"), table.BytesToSave(mapped.file->File().Fd()));
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(ReadFile(Path("copy")), "++" + ReadFile(Path("big")));
    EXPECT_LT(test::AllocatedBytes(Path("copy")), 4 * kMiB);

    const MapResult missing = MapFile(Path("missing"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "Cannot open \"" + Path("missing") + "\": " + ErrorText(ENOENT));
}

}  // namespace
}  // namespace corvane
