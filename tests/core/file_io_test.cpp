#include "core/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fill_source.h"
#include "core/typed_source.h"
#include "failing_posix.h"
#include "file_size_limit.h"
#include "private_mounts.h"
#include "temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::BlockOf;
using test::Pattern;
using test::ReadFile;
using test::SameFile;
using test::WriteFile;

// GoogleTest builds a new fixture object for each test, so the folder starts out fresh and a test
// can compare the complete list of entries with what it put there itself.
class FileIo : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_folder.Path(name); }
    std::vector<std::string> Entries() const { return m_folder.Entries(); }

    test::TempFolder m_folder;
};

TEST_F(FileIo, EmptyFileGivesEmptyBlock) {
    WriteFile(Path("empty"), "");
    LoadResult r = LoadFile(Path("empty"));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.block.GetSize(), 0);
    EXPECT_EQ(r.block.GetUnitCount(), 0);
    EXPECT_EQ(r.error, LoadError::kNone);
}

TEST_F(FileIo, AMappedFileIsReadWholeFromTheFileMappedWhateverItsNameLeadsTo) {
    const std::string bytes = Pattern(200000);
    WriteFile(Path("doc"), bytes);
    const MapResult mapped = MapFile(Path("doc"));
    ASSERT_TRUE(mapped.ok) << mapped.message;
    // Another file takes the name meanwhile.
    WriteFile(Path("other"), "not this one");
    ASSERT_EQ(::rename(Path("other").c_str(), Path("doc").c_str()), 0);

    std::int64_t told = 0;
    const LoadResult r = LoadMappedFile(
        mapped.file->File(), Path("doc"),
        [&](std::int64_t done, std::int64_t total) {
            told = done;
            return total == 200000;
        },
        1234);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.block.GetData()), 200000), bytes);
    EXPECT_EQ(told, 200000);
    // The file mapped (its change time moved as it lost its name).
    EXPECT_EQ(r.stamp.identity, mapped.stamp.identity);
    EXPECT_EQ(r.stamp.modifiedNs, mapped.stamp.modifiedNs);
    EXPECT_EQ(r.readBeganNs, 1234);

    // Stopped, nothing is kept.
    const LoadResult stopped = LoadMappedFile(
        mapped.file->File(), Path("doc"), [](std::int64_t, std::int64_t) { return false; }, 0);
    EXPECT_EQ(stopped.error, LoadError::kCancelled);
    EXPECT_EQ(stopped.block.GetSize(), 0);
}

TEST_F(FileIo, LargeFileRoundTripsByteForByte) {
    const std::string bytes = Pattern(70000);
    WriteFile(Path("in.bin"), bytes);
    LoadResult r = LoadFile(Path("in.bin"));
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.block.GetSize(), 70000);
    SaveResult s = SaveFile(Path("out.bin"), r.block);
    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_EQ(ReadFile(Path("out.bin")), bytes);
    // Saving over the file it came from gives it back unchanged, too.
    ASSERT_TRUE(SaveFile(Path("in.bin"), r.block).ok);
    EXPECT_EQ(ReadFile(Path("in.bin")), bytes);
    // The comparison covers the whole folder, so it also fails if a save leaves a temporary file
    // beside the two.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"in.bin", "out.bin"}));
}

TEST_F(FileIo, BothPiecesOfABlockWithAGapAreSavedAndTheGapStays) {
    CMemBlock block = BlockOf(Pattern(70000));
    ASSERT_TRUE(block.Insert(30000, "typed", 5));
    std::string expected = Pattern(70000);
    expected.insert(30000, "typed");
    ASSERT_FALSE(block.Spans().Second().empty());
    WriteFile(Path("linked"), "old");
    fs::create_hard_link(Path("linked"), Path("other"));
    // A new file, one replaced and one written over in place.
    for (const char* name : {"new", "linked", "new"}) {
        const SaveResult s = SaveFile(Path(name), block);
        ASSERT_TRUE(s.ok) << s.message;
        EXPECT_EQ(ReadFile(Path(name)), expected) << name;
    }
    EXPECT_EQ(block.Spans().First().size(), 30005u);
}

TEST_F(FileIo, EveryPieceOfADocumentInPiecesIsSavedFillsIncluded) {
    const auto chunk = CTypedSource::Make(16);
    ASSERT_TRUE(chunk);
    chunk->Append(std::span(reinterpret_cast<const std::uint8_t*>("abcdefgh"), 8));
    // A fill longer than the buffer it goes through, between typed bytes.
    const CFillSource fill('-');
    const std::int64_t fillLength = 3 * 1024 * 1024 + 17;
    const auto tree = CPieceTree::FromPieces(std::vector<Piece>{
        {chunk.get(), 2, 3}, {&fill, 0, fillLength}, {chunk.get(), 0, 8}, {&fill, 0, 1}});
    ASSERT_TRUE(tree);
    const std::string expected =
        "cde" + std::string(static_cast<std::size_t>(fillLength), '-') + "abcdefgh-";
    const SaveResult s = SaveFile(Path("pieces"), ByteSpans(*tree));
    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_EQ(ReadFile(Path("pieces")), expected);
}

TEST_F(FileIo, ProgressCountsEveryPieceUpToTheTotal) {
    // Two and a half pieces need at least three reports when a report may advance by one piece at
    // most, which is the count that check asks for. The half also covers a last piece that is not
    // full.
    constexpr std::int64_t kSize = ProgressMeter::kPiece * 5 / 2;
    const std::string bytes = Pattern(kSize);
    WriteFile(Path("f"), bytes);
    struct Report {
        std::int64_t done, total;
    };
    std::vector<Report> reports;
    auto heard = [&](std::int64_t done, std::int64_t total) {
        reports.push_back({done, total});
        return true;
    };
    // Each report comes a piece at most after the last, and the last one
    // has done it all.
    auto check = [&](std::int64_t total) {
        // An ASSERT that fails in here leaves the lambda, not the test, so the runs after it still
        // take place.
        ASSERT_GE(reports.size(), 3u);
        std::int64_t last = 0;
        for (const Report& r : reports) {
            EXPECT_GE(r.done, last);
            EXPECT_LE(r.done - last, ProgressMeter::kPiece);
            EXPECT_EQ(r.total, total);
            last = r.done;
        }
        EXPECT_EQ(last, total);
        // The same vector serves the load and both saves, and the next run has to start from an
        // empty one, as last starts from 0.
        reports.clear();
    };

    LoadResult r = LoadFile(Path("f"), heard);
    ASSERT_TRUE(r.ok) << r.message;
    check(kSize);
    SaveRequest request;
    request.progress = heard;
    ASSERT_TRUE(SaveFile(Path("f"), r.block, request).ok);
    check(kSize);
    // In place, the old bytes are copied aside first.
    fs::create_hard_link(Path("f"), Path("g"));
    ASSERT_TRUE(SaveFile(Path("f"), r.block, request).ok);
    // Two passes over the same number of bytes, one to copy the old ones aside and one to write
    // the new ones: 2 * 2.5 pieces, so the total is 5 pieces.
    check(2 * kSize);
    EXPECT_EQ(ReadFile(Path("g")), bytes);
}

TEST_F(FileIo, LoadStoppedByItsProgressGivesNoBlockAndNoMessage) {
    WriteFile(Path("f"), Pattern(ProgressMeter::kPiece * 2));
    int reports = 0;
    // The first report gives 1 < 2 and lets the load go on; the second gives 2 < 2, which is false
    // and stops it. A count above 2 at the end would mean that the load asked again after the
    // stop.
    const LoadResult r =
        LoadFile(Path("f"), [&](std::int64_t, std::int64_t) { return ++reports < 2; });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, LoadError::kCancelled);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.block.GetSize(), 0);
    // Not asked again once it said stop.
    EXPECT_EQ(reports, 2);
}

TEST_F(FileIo, LoadAndSaveTellWhichFileTheyReadAndWrote) {
    WriteFile(Path("f"), "abc");
    const LoadResult r = LoadFile(Path("f"));
    EXPECT_EQ(r.stamp, StampOfPath(Path("f")));
    EXPECT_EQ(r.stamp.size, 3);
    // A save's own steps (a backup name given and taken, links) change the
    // file's times: the stamp it gives is taken once it has done everything.
    fs::create_hard_link(Path("f"), Path("g"));
    fs::create_hard_link(Path("f"), Path("f.BAK"));
    SaveRequest request;
    request.backup = true;
    for (const char* how : {"in place", "replaced"}) {
        const SaveResult s = SaveFile(Path("f"), BlockOf("abcd"), request);
        ASSERT_TRUE(s.ok) << how << ": " << s.message;
        EXPECT_EQ(s.stamp, StampOfPath(Path("f"))) << how;
        fs::remove(Path("g"));
    }
}

TEST_F(FileIo, FilesThatMisstateTheirSizeAreReadToTheEnd) {
    // The system gives 0 as the size of these, or a guess.
    for (const char* path : {"/proc/version", "/proc/self/cmdline", "/sys/kernel/osrelease"}) {
        const std::string expected = ReadFile(path);
        if (expected == "<missing>") continue;
        const LoadResult r = LoadFile(path);
        ASSERT_TRUE(r.ok) << r.message;
        // A loader that took a stated size of 0 at its word would return an empty block. This
        // makes sure that such a block cannot match the expected bytes.
        EXPECT_FALSE(expected.empty()) << path;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.block.GetData()),
                              static_cast<std::size_t>(r.block.GetSize())),
                  expected)
            << path;
    }
}

TEST_F(FileIo, FileWithTheLongestNameCanBeSaved) {
    // 255 bytes is the longest name that the usual Linux file systems take, so a temporary name
    // made by adding to the file's own name would be refused as too long.
    const std::string name(255, 'n');
    WriteFile(Path(name), "old");
    ASSERT_TRUE(SaveFile(Path(name), BlockOf("new")).ok);
    EXPECT_EQ(ReadFile(Path(name)), "new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{name}));
}

TEST_F(FileIo, NameThatIsNotUtf8IsUsedByItsBytes) {
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, so a name that went through a
    // conversion to text and back would come out changed and lead to another file.
    const std::string name = "A\xFF\xFE.BIN";
    WriteFile(Path(name), "old");
    const LoadResult r = LoadFile(Path(name));
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(SaveFile(Path(name), BlockOf("new")).ok);
    EXPECT_EQ(ReadFile(Path(name)), "new");
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

TEST_F(FileIo, LoadFailuresNameTheFileAndTheReason) {
    WriteFile(Path("big"), "");
    // Makes the file one byte larger than the limit without writing data, so it takes next to no
    // disk space. The sum is done in 64 bits, where 2147483647 + 1 does not overflow.
    ASSERT_EQ(::truncate(Path("big").c_str(), std::int64_t{CMemBlock::kMaxSize} + 1), 0);
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_directory(Path("folder"));
    fs::create_symlink("/dev/zero", Path("zeros"));

    struct Case {
        std::string name;
        LoadError error;
        std::string reason;
    } cases[] = {
        {"missing", LoadError::kCannotOpen, "No such file or directory."},
        {"folder", LoadError::kCannotOpen, "Is a directory."},
        // Neither waits for a writer nor reads without end.
        {"pipe", LoadError::kCannotOpen, "It is not a regular file."},
        {"zeros", LoadError::kCannotOpen, "It is not a regular file."},
        {"big", LoadError::kTooLarge, "The file is larger than 2147483647 bytes."},
    };
    for (const Case& c : cases) {
        LoadResult r = LoadFile(Path(c.name));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.message, "Cannot open \"" + Path(c.name) + "\": " + c.reason);
        EXPECT_EQ(r.block.GetSize(), 0) << c.name;
    }
}

TEST_F(FileIo, LoadThatCannotGetItsMemoryNamesTheSize) {
    WriteFile(Path("f"), Pattern(100));
    // The file needs 100 bytes against a limit of 50, so the shortage can be tested without using
    // up real memory.
    CapacityLimitForTesting limit(50);
    const LoadResult r = LoadFile(Path("f"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, LoadError::kNoMemory);
    EXPECT_EQ(r.message,
              "Cannot open \"" + Path("f") + "\": Not enough memory to hold its 100 bytes.");
}

TEST_F(FileIo, UnreadableFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteFile(Path("secret"), "abc");
    ASSERT_EQ(::chmod(Path("secret").c_str(), 0), 0);
    LoadResult r = LoadFile(Path("secret"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Cannot open \"" + Path("secret") + "\": Permission denied.");
}

TEST_F(FileIo, SaveKeepsPermissionBits) {
    // Under a umask of 022 a plain new file gets 0644, which is none of these, and 0750 and 0755
    // have execute bits that 0666 lacks. The modes can therefore come out right only if they are
    // taken from the old file.
    for (mode_t mode : {0600, 0750, 0604, 0755}) {
        WriteFile(Path("f"), "old");
        ASSERT_EQ(::chmod(Path("f").c_str(), mode), 0);
        ASSERT_TRUE(SaveFile(Path("f"), BlockOf("new")).ok);
        struct stat st;
        ASSERT_EQ(::stat(Path("f").c_str(), &st), 0);
        // The mask drops the file type from st_mode and keeps the permission bits together with
        // set-user-ID, set-group-ID and sticky.
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(ReadFile(Path("f")), "new");
    }
}

TEST_F(FileIo, NewFileTakesTheUmask) {
    for (mode_t mask : {022, 077, 002}) {
        // The umask belongs to the whole process. It is put back right after the save and before
        // the first ASSERT, which could return and leave it changed for the tests that follow.
        const mode_t old = ::umask(mask);
        // The number comes out in decimal, giving new18, new63 and new2. Different names keep each
        // turn a save to a file that does not exist, as an existing one would pass on its own
        // mode.
        const std::string path = Path("new" + std::to_string(mask));
        const SaveResult s = SaveFile(path, BlockOf("x"));
        ::umask(old);
        ASSERT_TRUE(s.ok) << s.message;
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // For example, 0666 & ~022 is 0644, with 077 it is 0600, and with 002 it is 0664.
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    }
}

// An ACL that gives the owning group read access only while the mask would
// allow writing: a new file with just the mode bits would give the group
// write access.
std::string GroupReadAcl() {
    std::string acl;
    // The attribute stores its numbers with the low byte first, whatever the machine's own order.
    // The user id 12345 is 0x3039 and so becomes the bytes 39 30 00 00.
    auto put16 = [&acl](unsigned v) {
        acl += static_cast<char>(v & 0xFF);
        acl += static_cast<char>(v >> 8);
    };
    auto put32 = [&](unsigned v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put32(2);  // version
    // The kernel takes the entries in this order of tags and refuses a list that breaks it. The id
    // 0xFFFFFFFF marks an entry that names no particular user or group.
    const struct {
        unsigned tag, perm, id;
    } entries[] = {
        {0x01, 6, 0xFFFFFFFF},  // owner rw-
        {0x02, 4, 12345},       // user 12345 r--
        {0x04, 4, 0xFFFFFFFF},  // owning group r--
        {0x10, 6, 0xFFFFFFFF},  // mask rw-
        {0x20, 0, 0xFFFFFFFF},  // others ---
    };
    for (const auto& e : entries) {
        // An entry takes 2 + 2 + 4 = 8 bytes, so the five of them after the 4 bytes of the version
        // make a value of 44 bytes.
        put16(e.tag);
        put16(e.perm);
        put32(e.id);
    }
    return acl;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[256];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(n));
}

TEST_F(FileIo, SaveAndItsBackupKeepAclsAndExtendedAttributes) {
    // Replaced, the backup is the old file under a second name; written in
    // place (a second hard link), the backup is a copy.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "replaced");
        for (const std::string& name : Entries()) fs::remove(Path(name));
        const std::string f = Path("f.bin");
        WriteFile(f, "old");
        const std::string acl = GroupReadAcl();
        if (::setxattr(f.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
            ::setxattr(f.c_str(), "user.corvane.test", "kept", 4, 0) != 0)
            GTEST_SKIP() << "no ACLs or user attributes here: " << std::strerror(errno);
        if (inPlace) fs::create_hard_link(f, Path("other"));
        struct stat before;
        ASSERT_EQ(::stat(f.c_str(), &before), 0);

        SaveRequest request;
        request.backup = true;
        const SaveResult s = SaveFile(f, BlockOf("new"), request);
        ASSERT_TRUE(s.ok) << s.message;

        struct stat after;
        ASSERT_EQ(::stat(f.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, inPlace);
        EXPECT_EQ(ReadFile(f), "new");
        const std::string backup = Path("f.BAK");
        EXPECT_EQ(ReadFile(backup), "old");
        for (const std::string& path : {f, backup}) {
            EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl) << path;
            EXPECT_EQ(Attribute(path, "user.corvane.test"), "kept") << path;
            struct stat st;
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, before.st_mode & 0777) << path;
        }
    }
}

TEST_F(FileIo, FileWhoseAttributesCannotBeCopiedIsSavedInPlace) {
    const std::string f = Path("f");
    WriteFile(f, "old");
    if (::setxattr(f.c_str(), "user.corvane.test", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user attributes here";
    struct stat before;
    ASSERT_EQ(::stat(f.c_str(), &before), 0);
    // The first attribute that the new file is to be given is refused: the
    // steps of a save of a file like it tell which call that is.
    int set = -1;
    {
        WriteFile(Path("g"), "");
        ASSERT_EQ(::setxattr(Path("g").c_str(), "user.corvane.test", "kept", 4, 0), 0);
        test::FailingPosix posix;
        ASSERT_TRUE(SaveFile(Path("g"), BlockOf("x")).ok);
        // A numbered call adds one line to the log, so the index of a line is also the number that
        // failAt takes.
        for (std::size_t i = 0; i < posix.log.size() && set < 0; ++i)
            if (posix.log[i].find("fsetxattr") != std::string::npos) set = static_cast<int>(i);
        fs::remove(Path("g"));
    }
    // Without this, a save that set no attribute would leave -1 here, and -1 as failAt makes no
    // call fail: the test would pass without having tried the refusal.
    ASSERT_GE(set, 0);
    SaveResult s;
    {
        test::FailingPosix posix;
        posix.failAt = set;
        posix.error = ENOTSUP;
        s = SaveFile(f, BlockOf("new"));
    }
    ASSERT_TRUE(s.ok) << s.message;
    struct stat after;
    ASSERT_EQ(::stat(f.c_str(), &after), 0);
    // The same inode number shows that the save gave up on a new file and wrote into the old one,
    // which is how the attribute survived.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile(f), "new");
    EXPECT_EQ(Attribute(f, "user.corvane.test"), "kept");
    EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
}

TEST_F(FileIo, SaveThroughALinkKeepsTheLink) {
    fs::create_directory(Path("real"));
    WriteFile(Path("real/data.bin"), "old");
    fs::create_symlink("real/data.bin", Path("link"));  // relative to the link's folder
    fs::create_symlink(Path("link"), Path("link2"));    // a link to a link
    // A rename onto the path as given would put a plain file where the link was. The links have to
    // be followed to real/data.bin first, and the checks below look at both links and at the bytes
    // behind them.
    ASSERT_TRUE(SaveFile(Path("link2"), BlockOf("new bytes")).ok);
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_TRUE(fs::is_symlink(Path("link2")));
    EXPECT_EQ(ReadFile(Path("real/data.bin")), "new bytes");
    // A link to a file that does not exist yet creates that file.
    fs::create_symlink("real/later.bin", Path("dangling"));
    ASSERT_TRUE(SaveFile(Path("dangling"), BlockOf("z")).ok);
    EXPECT_TRUE(fs::is_symlink(Path("dangling")));
    EXPECT_EQ(ReadFile(Path("real/later.bin")), "z");
}

TEST_F(FileIo, FailedSavesReportAndChangeNothing) {
    fs::create_directory(Path("folder"));
    WriteFile(Path("folder/inside"), "keep");
    fs::create_symlink("loop2", Path("loop1"));
    fs::create_symlink("loop1", Path("loop2"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string name, reason;
    } cases[] = {
        {"folder", "Is a directory."},
        {"gone/file", "No such file or directory."},
        {"loop1", "Too many levels of symbolic links."},
        {"pipe", "It is not a regular file."},
    };
    for (const Case& c : cases) {
        SaveResult s = SaveFile(Path(c.name), BlockOf("data"));
        EXPECT_FALSE(s.ok) << c.name;
        EXPECT_EQ(s.message, "Cannot save \"" + Path(c.name) + "\": " + c.reason);
    }
    EXPECT_EQ(ReadFile(Path("folder/inside")), "keep");
    // The list also shows that the missing folder "gone" was not created to make room for the
    // file.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "loop1", "loop2", "pipe"}));
}

TEST_F(FileIo, WriteFailureKeepsTheOldFileWhole) {
    // A file-size limit makes the write fail the way a full disk does, and it
    // holds for root as well.
    const std::string old = Pattern(10000);
    WriteFile(Path("doc.bin"), old);
    SaveResult s;
    {
        // The new 20000 bytes cross the limit of 4096 partway, so some of them may already be
        // written when the failure comes. The braces end the limit before the results are read
        // back.
        test::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        s = SaveFile(Path("doc.bin"), BlockOf(Pattern(20000)));
    }

    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, "Cannot save \"" + Path("doc.bin") + "\": File too large.");
    EXPECT_EQ(ReadFile(Path("doc.bin")), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"doc.bin"});
}

TEST_F(FileIo, HardLinkedFileIsWrittenInPlace) {
    WriteFile(Path("a"), "old bytes");
    fs::create_hard_link(Path("a"), Path("b"));
    struct stat before;
    ASSERT_EQ(::stat(Path("a").c_str(), &before), 0);
    // The lengths go from 9 bytes to 27, then to 5 and to 0. Without cutting the file to its new
    // length, "short" would be followed by 22 bytes of the text before it.
    for (const std::string bytes : {"new, and longer than before", "short", ""}) {
        const SaveResult s = SaveFile(Path("a"), BlockOf(bytes));
        ASSERT_TRUE(s.ok) << s.message;
        EXPECT_EQ(ReadFile(Path("a")), bytes);
        EXPECT_EQ(ReadFile(Path("b")), bytes);
    }
    struct stat after;
    ASSERT_EQ(::stat(Path("a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileIo, WritableFileInAFolderThatIsNotIsSavedInPlace) {
    // The old bytes are kept aside in the temporary folder meanwhile.
    test::TempFolder temporary;
    const char* oldTmp = std::getenv("TMPDIR");
    // A copy is needed because setenv may overwrite or free the text that getenv pointed to.
    // Afterwards oldTmp serves only to tell whether the variable was set at all.
    const std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", temporary.dir().c_str(), 1);
    WriteFile(Path("f"), "old");
    struct stat before;
    ASSERT_EQ(::stat(Path("f").c_str(), &before), 0);
    SaveResult s;
    {
        test::FailingPosix posix;
        // Taking away the folder's real write permission would not stop root. This refuses just
        // the opens that may create a file under the folder, so opening "f" itself for writing
        // still works.
        posix.lockedFolder = m_folder.dir().string();
        s = SaveFile(Path("f"), BlockOf("new"));
    }
    // Puts the variable back before the first ASSERT, which could otherwise return and leave later
    // tests with a temporary folder that is gone.
    oldTmp ? ::setenv("TMPDIR", savedTmp.c_str(), 1) : ::unsetenv("TMPDIR");

    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_EQ(ReadFile(Path("f")), "new");
    struct stat after;
    ASSERT_EQ(::stat(Path("f").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Entries(), std::vector<std::string>{"f"});
    // An empty folder shows that the copy of the old bytes was removed once the save had
    // succeeded.
    EXPECT_EQ(temporary.Entries(), std::vector<std::string>{});
}

TEST_F(FileIo, ReadOnlyFileOrFolderRefusesTheSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every file";
    WriteFile(Path("ro"), "old");
    ASSERT_EQ(::chmod(Path("ro").c_str(), 0444), 0);
    // The folder can still be written at this point, so a rename could replace the file despite
    // its mode. The refusal has to come from the permissions of the file itself.
    SaveResult s = SaveFile(Path("ro"), BlockOf("new"));
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, "Cannot save \"" + Path("ro") + "\": Permission denied.");
    ASSERT_EQ(::chmod(m_folder.dir().c_str(), 0555), 0);
    EXPECT_FALSE(SaveFile(Path("other"), BlockOf("new")).ok);
    EXPECT_EQ(ReadFile(Path("ro")), "old");
}

TEST_F(FileIo, FileThatIsAMountPointIsSavedInPlace) {
    WriteFile(Path("real"), "old");
    WriteFile(Path("mounted"), "");
    // The body reports by its return value: an empty text for success, otherwise what went wrong.
    // No value at all means that the private mounts could not be set up, and the test is skipped.
    const std::optional<std::string> report = test::InPrivateMounts([&]() -> std::string {
        if (!test::BindMount(Path("real"), Path("mounted"))) return "bind mount failed";
        test::FailingPosix posix;
        posix.counted = {test::FailingPosix::Op::kRename};
        const SaveResult s = SaveFile(Path("mounted"), BlockOf("new"));
        if (!s.ok) return s.message;
        // Only renames are counted, so 0 shows that the save recognised the mount point beforehand
        // and did not merely fall back after a refused rename.
        if (posix.calls != 0) return "a rename was tried: the mount point was not seen";
        if (ReadFile(Path("real")) != "new") return "the file behind the mount kept its bytes";
        return {};
    });
    if (!report) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(*report, "");
    EXPECT_EQ(ReadFile(Path("real")), "new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"mounted", "real"}));

    // Where the check does not see it, the rename's refusal sends the save
    // in place all the same.
    test::FailingPosix posix;
    posix.counted = {test::FailingPosix::Op::kRename};
    posix.failAt = 0;
    // EBUSY is what Linux answers when the target of a rename is a mount point. Number 0 is the
    // first rename, and later ones would go through.
    posix.error = EBUSY;
    const SaveResult s = SaveFile(Path("real"), BlockOf("newer"));
    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_EQ(ReadFile(Path("real")), "newer");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"mounted", "real"}));
}

TEST_F(FileIo, FullDiskLeavesTheFileAndNoTemporaryFile) {
    const std::string disk = Path("disk");
    fs::create_directory(disk);
    const std::optional<std::string> report = test::InPrivateMounts([&]() -> std::string {
        // The disk holds 65536 bytes. The 20000 old and 60000 new bytes together do not fit, while
        // the new ones alone would, so a save that gave up the old file first would succeed and be
        // caught.
        if (!test::MountTmpfs(disk, 64 * 1024)) return "tmpfs mount failed";
        const std::string f = disk + "/f";
        WriteFile(f, Pattern(20000));
        for (const bool linked : {false, true}) {
            // The second turn gives the file another name, so the same shortage is met by a save
            // in place. It also relies on the first turn having left the old bytes whole.
            if (linked && ::link(f.c_str(), (disk + "/g").c_str()) != 0) return "no link";
            const SaveResult s = SaveFile(f, BlockOf(Pattern(60000, 3)));
            if (s.ok) return "a save onto a full disk succeeded";
            if (s.message.find("No space left on device.") == std::string::npos) return s.message;
            if (ReadFile(f) != Pattern(20000)) return "the file changed";
            std::vector<std::string> left;
            for (const auto& e : fs::directory_iterator(disk)) left.push_back(e.path().filename());
            if (left.size() != (linked ? 2u : 1u)) return "a temporary file was left";
        }
        return {};
    });
    if (!report) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(*report, "");
}

// ---------------------------------------------------------------------------
// Saving to a path that has come to lead to another file.

class SaveToTheDocumentsFile : public FileIo {
  protected:
    void SetUp() override {
        WriteFile(Path("doc"), "old");
        m_opened = LoadFile(Path("doc")).stamp;
        WriteFile(Path("victim"), "not yours");
    }

    // Saves "new" to doc as the document's own file, answering answer to
    // the one question expected.
    SaveResult Save(bool answer, SaveQuestion expected = SaveQuestion::kOtherFile) {
        SaveRequest request;
        request.expected = m_opened;
        request.confirm = [this, answer, expected](SaveQuestion q, const std::string& text) {
            m_questions.push_back(text);
            EXPECT_EQ(q, expected);
            return answer;
        };
        return SaveFile(Path("doc"), BlockOf("new"), request);
    }

    FileStamp m_opened;
    std::vector<std::string> m_questions;
};

TEST_F(SaveToTheDocumentsFile, AsksBeforeSavingOverAnotherProgramsChange) {
    const struct {
        const char* name;
        void (*change)(const std::string& path);
    } kChanges[] = {
        {"bytes appended", [](const std::string& p) { WriteFile(p, "oldOTHER PROGRAM"); }},
        {"written, same size, other time",
         [](const std::string& p) {
             WriteFile(p, "OLD");
             const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 123}};
             ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
         }},
    };
    for (const auto& c : kChanges) {
        SCOPED_TRACE(c.name);
        WriteFile(Path("doc"), "old");
        m_opened = LoadFile(Path("doc")).stamp;
        m_questions.clear();
        c.change(Path("doc"));
        const std::string changed = ReadFile(Path("doc"));
        const SaveResult no = Save(false, SaveQuestion::kChangedByOther);
        EXPECT_TRUE(no.cancelled);
        EXPECT_EQ(ReadFile(Path("doc")), changed);
        EXPECT_EQ(m_questions, std::vector<std::string>{"\"" + Path("doc") +
                                                        "\" was changed by another program since "
                                                        "it was opened. Save over it anyway?"});
        EXPECT_TRUE(Save(true, SaveQuestion::kChangedByOther).ok);
        EXPECT_EQ(ReadFile(Path("doc")), "new");
    }
}

TEST_F(SaveToTheDocumentsFile, AFailedSaveGivesTheStampItLeftOnlyForAFileAsExpected) {
    // Written in place, the old bytes are put back after the failure, which
    // changes the file's times.
    fs::create_hard_link(Path("doc"), Path("other"));
    m_opened = LoadFile(Path("doc")).stamp;
    test::FailingPosix posix;
    posix.counted = {test::FailingPosix::Op::kAllocate};
    posix.failOnward = true;
    posix.failAt = 0;
    posix.error = ENOSPC;
    const SaveResult own = Save(false);
    ASSERT_FALSE(own.ok);
    EXPECT_EQ(ReadFile(Path("doc")), "old");
    EXPECT_EQ(own.stamp, StampOfPath(Path("doc")));

    WriteFile(Path("doc"), "changed");
    const SaveResult agreed = Save(true, SaveQuestion::kChangedByOther);
    ASSERT_FALSE(agreed.ok);
    EXPECT_EQ(agreed.stamp, std::nullopt);
}

TEST_F(SaveToTheDocumentsFile, AsksBeforeFollowingALinkPutInItsPlace) {
    fs::remove(Path("doc"));
    fs::create_symlink(Path("victim"), Path("doc"));
    const SaveResult no = Save(false);
    EXPECT_FALSE(no.ok);
    // Answering No counts as a cancel, not as an error: ok is false, but there is no message to
    // show.
    EXPECT_TRUE(no.cancelled);
    EXPECT_EQ(no.message, "");
    EXPECT_EQ(ReadFile(Path("victim")), "not yours");
    // Compared before the second save, as the list keeps growing within a test and that save asks
    // again.
    EXPECT_EQ(m_questions,
              std::vector<std::string>{"\"" + Path("doc") + "\" now leads to \"" + Path("victim") +
                                       "\", not to the file that was opened or last "
                                       "saved. Save there anyway?"});
    EXPECT_TRUE(Save(true).ok);
    EXPECT_EQ(ReadFile(Path("victim")), "new");
    EXPECT_TRUE(fs::is_symlink(Path("doc")));
}

TEST_F(SaveToTheDocumentsFile, AsksBeforeWritingOverAnotherFileOfTheSameName) {
    // The name stays and is no link, but another file is now behind it, so a comparison of paths
    // alone would find nothing wrong.
    fs::rename(Path("victim"), Path("doc"));
    EXPECT_TRUE(Save(false).cancelled);
    EXPECT_EQ(ReadFile(Path("doc")), "not yours");
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0], "\"" + Path("doc") +
                                  "\" is no longer the file that was opened or last saved: another "
                                  "file has taken its place. Save over it anyway?");
}

TEST_F(SaveToTheDocumentsFile, AsksBeforeFollowingALinkToNoFile) {
    fs::remove(Path("doc"));
    fs::create_symlink(Path("elsewhere"), Path("doc"));
    EXPECT_TRUE(Save(false).cancelled);
    EXPECT_FALSE(fs::exists(Path("elsewhere")));
    EXPECT_EQ(m_questions.size(), 1u);
}

TEST_F(SaveToTheDocumentsFile, GoesOnWithoutAQuestionForItsOwnFileOrOneDeleted) {
    const SaveResult first = Save(false);
    ASSERT_TRUE(first.ok) << first.message;
    // The next save goes to the file this one wrote.
    m_opened = *first.stamp;
    EXPECT_TRUE(Save(false).ok);
    fs::remove(Path("doc"));
    EXPECT_TRUE(Save(false).ok);
    EXPECT_EQ(ReadFile(Path("doc")), "new");
    EXPECT_EQ(m_questions, std::vector<std::string>{});
}

// ---------------------------------------------------------------------------
// Every step of a save, failing in turn.

// How a save starts out.
struct Scenario {
    const char* name;
    bool exists;        // there is a file to save over
    bool linked;        // it has a second hard link, so it is written in place
    bool backup;        // a backup is asked for
    bool olderBackup;   // FILE.BAK exists beforehand
    bool backupIsFile;  // FILE.BAK is a second name of FILE (left so by an older version)
};

// OldBytesThatCannotBePutBackAreNamed picks its entry by position, as number 2, so a new scenario
// belongs at the end. An entry may not set both olderBackup and backupIsFile: Prepare would then
// try to make a hard link under a name already taken.
const Scenario kScenarios[] = {
    {"replaced", true, false, false, true, false},
    {"replaced with backup", true, false, true, true, false},
    {"in place", true, true, false, true, false},
    {"in place with backup", true, true, true, true, false},
    {"new file with backup", false, false, true, false, false},
    {"backup name shared, replaced with backup", true, false, true, false, true},
    {"backup name shared, in place", true, true, false, false, true},
};

class SaveSteps : public FileIo {
  protected:
    // The contents differ in length as well as in bytes, so a file holding part of one or a
    // mixture of the two matches neither and shows up as damaged.
    const std::string kOld = Pattern(3000, 5);
    const std::string kNew = Pattern(5000, 11);
    const std::string kOlder = "older backup";

    void Prepare(const Scenario& s) {
        // The same folder serves thousands of saves within one test, and a run that was made to
        // fail may have left other files than it started with.
        for (const std::string& name : m_folder.Entries()) fs::remove(Path(name));
        if (s.exists) WriteFile(File(), kOld);
        if (s.linked) fs::create_hard_link(File(), Path("OTHER"));
        if (s.olderBackup) WriteFile(Backup(), kOlder);
        if (s.backupIsFile) fs::create_hard_link(File(), Backup());
        m_asked.clear();
        m_reports = 0;
    }

    // Saves kNew; the progress report numbered stopAt (from 0) says stop.
    SaveResult Save(const Scenario& s, bool answer, int stopAt = -1) {
        SaveRequest request;
        request.backup = s.backup;
        request.progress = [this, stopAt](std::int64_t, std::int64_t) {
            // False, which means stop, comes out just for the report whose number equals stopAt.
            // The count starts at 0, so the default of -1 lets the save run to its end.
            return m_reports++ != stopAt;
        };
        request.confirm = [this, answer](SaveQuestion q, const std::string& text) {
            // The request names no expected file, so a question about another file at the path
            // would be out of place here.
            EXPECT_EQ(q, SaveQuestion::kWithoutBackup);
            m_asked.push_back(text);
            return answer;
        };
        return SaveFile(File(), kNew.data(), static_cast<std::int64_t>(kNew.size()), request);
    }

    // What the rule says after a save that was made to fail with error:
    // either it succeeded, or the old file is whole (or said to be kept
    // elsewhere); FILE.BAK holds the contents from before the last save that
    // succeeded with a backup; nothing else is left.
    void Check(const Scenario& s, const SaveResult& r, int error) {
        const std::string before = s.exists ? "old" : "<missing>";
        const std::string olderBackup = s.backupIsFile  ? "old"
                                        : s.olderBackup ? "older backup"
                                                        : "<missing>";
        // What FILE.BAK holds after a save that made no backup: an older
        // backup stays; a backup name that was a second name of the file
        // keeps the old file when a new one takes its place, and goes when
        // the file is written over (it would hold the new bytes).
        const std::string untouched = s.backupIsFile && s.linked ? "<missing>" : olderBackup;
        std::string kept;  // a name the message gives for the old contents
        if (const auto at = r.message.find("kept in \""); at != std::string::npos) {
            // The 9 skipped characters are the phrase searched for with its opening quote, and the
            // name runs up to the last quote in the message.
            kept = r.message.substr(at + 9, r.message.rfind('"') - at - 9);
            EXPECT_EQ(What(kept), "old") << r.message;
        }
        const std::string reason =
            std::strerror(error == test::FailingPosix::kShortWrite ? EIO : error);
        for (const std::string& q : m_asked) {
            // A search from the end that is limited to position 0 tests whether the text begins
            // with the phrase, leaving the rest of the question open.
            EXPECT_EQ(q.rfind("The backup FILE.BAK could not be made: " + reason, 0), 0u) << q;
        }

        // An interrupted call can be repeated and a short one continued, so neither may make the
        // save fail or cost it the backup.
        if (error == EINTR || error == test::FailingPosix::kShortWrite) {
            EXPECT_TRUE(r.ok) << r.message;
            EXPECT_TRUE(m_asked.empty());
        }
        if (r.ok) {
            EXPECT_EQ(What(File()), "new");
            if (s.linked) {
                EXPECT_EQ(What(Path("OTHER")), "new");
            }
            // A backup is expected where one was asked for, there was an old file to keep, nobody
            // had to agree to go without it, and the message does not name another place for the
            // old contents. If one of these fails, FILE.BAK has to be as untouched says.
            const bool backupMade = s.backup && s.exists && m_asked.empty() && kept.empty();
            EXPECT_EQ(What(Backup()), backupMade ? "old" : untouched) << r.message;
            if (!kept.empty()) {
                EXPECT_EQ(r.message.rfind("The backup FILE.BAK could not be made: " + reason, 0),
                          0u);
            }
            // If both names led to one file, a later save in place would write the new bytes into
            // the backup as well.
            EXPECT_FALSE(SameFile(File(), Backup()));
        } else {
            if (!r.cancelled) {
                EXPECT_EQ(r.message.rfind("Cannot save \"" + File() + "\": ", 0), 0u) << r.message;
                EXPECT_NE(r.message.find(reason), std::string::npos) << r.message;
            }
            // When the message names a copy, the file itself may be damaged, and the old contents
            // were checked through that copy above. Without one, the file must be as it was before
            // the save.
            if (kept.empty()) {
                EXPECT_EQ(What(File()), before);
                if (s.linked) {
                    EXPECT_EQ(What(Path("OTHER")), "old");
                }
            }
            EXPECT_EQ(What(Backup()), olderBackup);
            if (!s.backupIsFile) {
                EXPECT_FALSE(SameFile(File(), Backup()));
            }
        }
        std::vector<std::string> names;
        // A failed save to a file that did not exist may not leave a first, partly written one
        // behind.
        if (r.ok || s.exists) names.push_back("FILE");
        if (s.linked) names.push_back("OTHER");
        if (ReadFile(Backup()) != "<missing>") names.push_back("FILE.BAK");
        // The copy may lie in another folder, and then it does not belong in the list of this one.
        if (!kept.empty() && kept.find(m_folder.dir().string()) == 0)
            names.push_back(fs::path(kept).filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(Entries(), names) << r.message;
    }

    std::string File() const { return Path("FILE"); }
    std::string Backup() const { return Path("FILE.BAK"); }

    // Which of the contents a file holds, in a word.
    std::string What(const std::string& path) const {
        const std::string bytes = ReadFile(path);
        if (bytes == kOld) return "old";
        if (bytes == kNew) return "new";
        if (bytes == kOlder) return "older backup";
        if (bytes == "<missing>") return bytes;
        return std::to_string(bytes.size()) + " other bytes";
    }

    std::vector<std::string> m_asked;
    int m_reports = 0;
};

TEST_F(SaveSteps, EachStepThatFailsLeavesTheFilesAsTheRuleSays) {
    const int errors[] = {ENOSPC, EIO, EBUSY, EINTR, test::FailingPosix::kShortWrite};
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        // The clean run tells how many numbered calls the scenario takes, and so how far the loop
        // below has to go. Its posix object ends with the block, before the first failing run sets
        // up its own.
        int steps = 0;
        {
            Prepare(s);
            test::FailingPosix posix;
            const SaveResult r = Save(s, true);
            ASSERT_TRUE(r.ok) << r.message;
            Check(s, r, 0);
            steps = posix.calls;
        }
        for (const int error : errors) {
            for (const bool answer : {true, false}) {
                // The answer matters only when a question is asked, so No is tried with one error.
                // That makes 5 + 1 = 6 passes over the steps for a scenario.
                if (!answer && error != ENOSPC) continue;
                for (int step = 0; step < steps; ++step) {
                    Prepare(s);
                    test::FailingPosix posix;
                    // Half a transfer makes sense for reads and writes alone; other calls would
                    // fail with EIO, while Check expects success for this kind. With fewer calls
                    // numbered, the higher steps are not reached, and those runs simply succeed.
                    if (error == test::FailingPosix::kShortWrite)
                        posix.counted = {test::FailingPosix::Op::kRead,
                                         test::FailingPosix::Op::kWrite};
                    posix.failAt = step;
                    posix.error = error;
                    const SaveResult r = Save(s, answer);
                    // Set after the save because the text comes from its log, where line number
                    // step is the call that failed.
                    SCOPED_TRACE(std::string(std::strerror(error < 0 ? EIO : error)) + " at " +
                                 (step < static_cast<int>(posix.log.size()) ? posix.log[step]
                                                                            : "(no such step)") +
                                 (answer ? "" : ", answering No"));
                    Check(s, r, error);
                    // Stops at the first broken combination, as the same mistake would likely show
                    // up again at many other steps.
                    if (HasFailure()) return;
                }
            }
        }
    }
}

TEST_F(SaveSteps, ASaveStoppedAtAnyReportLeavesTheFilesAsTheyWere) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        ASSERT_TRUE(Save(s, true).ok);
        // Prepare sets the counter back to 0, so the number has to be kept aside before the loop
        // starts.
        const int reports = m_reports;
        // The new bytes at least, and the copy of the old ones in place.
        EXPECT_GE(reports, s.linked ? 2 : 1);
        for (int stop = 0; stop < reports; ++stop) {
            SCOPED_TRACE("stopped at report " + std::to_string(stop));
            Prepare(s);
            // In place, a late stop can come when the file already holds some of the new bytes.
            // Check then requires that the old ones are back, under the second name too.
            const SaveResult r = Save(s, true, stop);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.cancelled);
            EXPECT_EQ(r.message, "");
            EXPECT_TRUE(m_asked.empty());
            Check(s, r, 0);
            if (HasFailure()) return;
        }
    }
}

TEST_F(SaveSteps, OldBytesThatCannotBePutBackAreNamed) {
    // In place, the write fails and so does every write after it, also the
    // one that would put the old bytes back.
    const Scenario& s = kScenarios[2];
    Prepare(s);
    test::FailingPosix posix;
    posix.counted = {test::FailingPosix::Op::kWrite};
    posix.failAt = 1;  // 0 is the copy of the old bytes
    posix.failOnward = true;
    posix.error = EIO;
    const SaveResult r = Save(s, true);
    EXPECT_FALSE(r.ok);
    const auto at = r.message.find("Its old contents are kept in \"");
    ASSERT_NE(at, std::string::npos) << r.message;
    EXPECT_EQ(r.message.substr(0, at), "Cannot save \"" + File() + "\": Input/output error. ");
    // The 30 characters in front are the phrase searched for with its opening quote. The 32 taken
    // off the length are those 30 and the two that end the message after the name.
    const std::string kept = r.message.substr(at + 30, r.message.size() - at - 32);
    EXPECT_EQ(ReadFile(kept), kOld);
    EXPECT_EQ(fs::path(kept).parent_path(), m_folder.dir());
}

TEST_F(SaveSteps, AnySequenceOfFailedAndGoodSavesKeepsTheLastBackup) {
    // A model of what FILE and FILE.BAK must hold, against saves of which
    // some fail at one step or another.
    for (const bool linked : {false, true}) {
        // The table's scenarios are not used here: the file exists, there is no backup yet, and
        // linked alone decides between replacing and writing in place.
        Prepare({"", true, linked, false, false, false});
        std::string file = kOld, backup = "<missing>";
        for (int i = 0; i < 40; ++i) {
            const std::string bytes = "version " + std::to_string(i);
            test::FailingPosix posix;
            // Every third save runs cleanly and the others fail at a step from 0 to 24, if they
            // get that far: save 1 at step 7, save 2 at step 14, save 4 at 28 % 25 = 3.
            posix.failAt = i % 3 == 0 ? -1 : (i * 7) % 25;
            posix.error = i % 2 ? ENOSPC : EIO;
            SaveRequest request;
            request.backup = true;
            bool asked = false;
            // The assignment is also the answer: it notes that the question came and says Yes.
            request.confirm = [&](SaveQuestion, const std::string&) { return asked = true; };
            const SaveResult r =
                SaveFile(File(), bytes.data(), static_cast<std::int64_t>(bytes.size()), request);
            SCOPED_TRACE("save " + std::to_string(i) + (r.ok ? " ok " : " failed ") + r.message);
            if (r.ok) {
                // The backup takes the contents from before this save, so it is set before file
                // changes. Save 0 meets no failure and leaves kOld as the backup and "version 0"
                // as the file. A question or a note in the message means that FILE.BAK was not
                // renewed.
                if (!asked && r.message.empty()) backup = file;
                file = bytes;
            }
            if (const auto at = r.message.find("kept in \""); at != std::string::npos) {
                // The backup could not take its name; its bytes are where
                // the note says, and go.
                const std::string kept = r.message.substr(at + 9, r.message.size() - at - 11);
                // Removing gives false when there is no such file, so this also proves that the
                // copy is where the message says.
                ASSERT_TRUE(fs::remove(kept)) << kept;
            }
            ASSERT_EQ(ReadFile(File()), file);
            ASSERT_EQ(ReadFile(Backup()), backup);  // short texts, shown whole
            ASSERT_FALSE(SameFile(File(), Backup()));
        }
    }
}

}  // namespace
}  // namespace corvane
