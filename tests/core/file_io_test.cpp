#include "core/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace corvane {
namespace {

namespace fs = std::filesystem;

class FileIo : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "file_io_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static CMemBlock BlockOf(const std::string& bytes) {
        CMemBlock block;
        EXPECT_TRUE(block.Insert(0, bytes.data(), static_cast<std::int32_t>(bytes.size())));
        return block;
    }
    // Names in the folder, so that a test sees a temporary file left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

TEST_F(FileIo, EmptyFileGivesEmptyBlock) {
    Write(Path("empty"), "");
    LoadResult r = LoadFile(Path("empty"));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.block.GetSize(), 0);
    EXPECT_EQ(r.block.GetUnitCount(), 0);
    EXPECT_EQ(r.error, LoadError::kNone);
}

TEST_F(FileIo, LargeFileRoundTripsByteForByte) {
    const std::string bytes = Pattern(70000);
    Write(Path("in.bin"), bytes);
    LoadResult r = LoadFile(Path("in.bin"));
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.block.GetSize(), 70000);
    SaveResult s = SaveFile(Path("out.bin"), r.block);
    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_EQ(Contents(Path("out.bin")), bytes);
    // Saving over the file it came from gives it back unchanged, too.
    ASSERT_TRUE(SaveFile(Path("in.bin"), r.block).ok);
    EXPECT_EQ(Contents(Path("in.bin")), bytes);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"in.bin", "out.bin"}));
}

TEST_F(FileIo, FileWithTheLongestNameCanBeSaved) {
    const std::string name(255, 'n');
    Write(Path(name), "old");
    ASSERT_TRUE(SaveFile(Path(name), BlockOf("new")).ok);
    EXPECT_EQ(Contents(Path(name)), "new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{name}));
}

TEST_F(FileIo, LoadFailuresNameTheFileAndTheReason) {
    Write(Path("big"), "");
    ASSERT_EQ(::truncate(Path("big").c_str(), std::int64_t{CMemBlock::kMaxSize} + 1), 0);
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_directory(Path("folder"));

    struct Case {
        std::string name;
        LoadError error;
        std::string reason;
    } cases[] = {
        {"missing", LoadError::kCannotOpen, "No such file or directory."},
        {"folder", LoadError::kCannotOpen, "Is a directory."},
        {"pipe", LoadError::kCannotOpen, "It is not a regular file."},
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

TEST_F(FileIo, UnreadableFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Write(Path("secret"), "abc");
    ASSERT_EQ(::chmod(Path("secret").c_str(), 0), 0);
    LoadResult r = LoadFile(Path("secret"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Cannot open \"" + Path("secret") + "\": Permission denied.");
}

TEST_F(FileIo, SaveKeepsPermissionBits) {
    for (mode_t mode : {0600, 0750, 0604, 0755}) {
        Write(Path("f"), "old");
        ASSERT_EQ(::chmod(Path("f").c_str(), mode), 0);
        ASSERT_TRUE(SaveFile(Path("f"), BlockOf("new")).ok);
        struct stat st;
        ASSERT_EQ(::stat(Path("f").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(Contents(Path("f")), "new");
    }
}

TEST_F(FileIo, NewFileTakesTheUmask) {
    for (mode_t mask : {022, 077, 002}) {
        const mode_t old = ::umask(mask);
        const std::string path = Path("new" + std::to_string(mask));
        const SaveResult s = SaveFile(path, BlockOf("x"));
        ::umask(old);
        ASSERT_TRUE(s.ok) << s.message;
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    }
}

TEST_F(FileIo, SaveThroughALinkKeepsTheLink) {
    fs::create_directory(Path("real"));
    Write(Path("real/data.bin"), "old");
    fs::create_symlink("real/data.bin", Path("link"));  // relative to the link's folder
    fs::create_symlink(Path("link"), Path("link2"));    // a link to a link
    ASSERT_TRUE(SaveFile(Path("link2"), BlockOf("new bytes")).ok);
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_TRUE(fs::is_symlink(Path("link2")));
    EXPECT_EQ(Contents(Path("real/data.bin")), "new bytes");
    // A link to a file that does not exist yet creates that file.
    fs::create_symlink("real/later.bin", Path("dangling"));
    ASSERT_TRUE(SaveFile(Path("dangling"), BlockOf("z")).ok);
    EXPECT_TRUE(fs::is_symlink(Path("dangling")));
    EXPECT_EQ(Contents(Path("real/later.bin")), "z");
}

TEST_F(FileIo, FailedSavesReportAndChangeNothing) {
    fs::create_directory(Path("folder"));
    Write(Path("folder/inside"), "keep");
    fs::create_symlink("loop2", Path("loop1"));
    fs::create_symlink("loop1", Path("loop2"));
    struct Case {
        std::string name, reason;
    } cases[] = {
        {"folder", "Is a directory."},
        {"gone/file", "No such file or directory."},
        {"loop1", "Too many levels of symbolic links."},
    };
    for (const Case& c : cases) {
        SaveResult s = SaveFile(Path(c.name), BlockOf("data"));
        EXPECT_FALSE(s.ok) << c.name;
        EXPECT_EQ(s.message, "Cannot save \"" + Path(c.name) + "\": " + c.reason);
    }
    EXPECT_EQ(Contents(Path("folder/inside")), "keep");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "loop1", "loop2"}));
}

TEST_F(FileIo, WriteFailureKeepsTheOldFileWhole) {
    // A file-size limit makes the write fail the way a full disk does, and it
    // holds for root as well.
    const std::string old = Pattern(10000);
    Write(Path("doc.bin"), old);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const SaveResult s = SaveFile(Path("doc.bin"), BlockOf(Pattern(20000)));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, "Cannot save \"" + Path("doc.bin") + "\": File too large.");
    EXPECT_EQ(Contents(Path("doc.bin")), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"doc.bin"});
}

TEST_F(FileIo, HardLinkedFileIsWrittenInPlace) {
    Write(Path("a"), "old bytes");
    fs::create_hard_link(Path("a"), Path("b"));
    struct stat before;
    ASSERT_EQ(::stat(Path("a").c_str(), &before), 0);
    for (const std::string bytes : {"new, and longer than before", "short", ""}) {
        const SaveResult s = SaveFile(Path("a"), BlockOf(bytes));
        ASSERT_TRUE(s.ok) << s.message;
        EXPECT_EQ(Contents(Path("a")), bytes);
        EXPECT_EQ(Contents(Path("b")), bytes);
    }
    struct stat after;
    ASSERT_EQ(::stat(Path("a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileIo, WritableFileInAFolderThatIsNotIsSavedInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    fs::create_directory(Path("locked"));
    Write(Path("locked/f"), "old");
    ASSERT_EQ(::chmod(Path("locked/f").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(Path("locked").c_str(), 0555), 0);
    const SaveResult s = SaveFile(Path("locked/f"), BlockOf("new"));
    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_EQ(Contents(Path("locked/f")), "new");
}

TEST_F(FileIo, ReadOnlyFileOrFolderRefusesTheSave) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes every file";
    Write(Path("ro"), "old");
    ASSERT_EQ(::chmod(Path("ro").c_str(), 0444), 0);
    SaveResult s = SaveFile(Path("ro"), BlockOf("new"));
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, "Cannot save \"" + Path("ro") + "\": Permission denied.");
    ASSERT_EQ(::chmod(m_dir.c_str(), 0555), 0);
    EXPECT_FALSE(SaveFile(Path("other"), BlockOf("new")).ok);
    EXPECT_EQ(Contents(Path("ro")), "old");
}

}  // namespace
}  // namespace corvane
