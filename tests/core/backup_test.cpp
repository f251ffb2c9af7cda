#include "core/backup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "core/file_io.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    std::string path, backup, question;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.path; }

class BackupName : public testing::TestWithParam<NameCase> {};

TEST_P(BackupName, PathAndQuestion) {
    EXPECT_EQ(BackupPath(GetParam().path), GetParam().backup);
    EXPECT_EQ(BackupQuestion(GetParam().path),
              "Would you like to make a backup of " + GetParam().question + ")?");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupName,
    testing::Values(NameCase{"DATA", "DATA.BAK", "DATA (DATA.BAK"},
                    NameCase{"/data/PROG.EXE", "/data/PROG.BAK", "PROG.EXE (PROG.BAK"},
                    NameCase{"/x/X.BAK", "/x/X.BAK", "X.BAK (X.BAK"},
                    NameCase{"/a.dir/README", "/a.dir/README.BAK", "README (README.BAK"},
                    NameCase{"src/a.tar.gz", "src/a.tar.BAK", "a.tar.gz (a.tar.BAK"},
                    NameCase{"/home/u/.profile", "/home/u/.profile.BAK", ".profile (.profile.BAK"},
                    NameCase{"NAME.", "NAME.BAK", "NAME. (NAME.BAK"}));

TEST(BackupQuestion, Caption) { EXPECT_EQ(kBackupCaption, "Make Backup"); }

class Backup : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "backup_test.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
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
    // A save with a backup as the editor does it: the way of saving is
    // chosen before the backup gives the file a second name.
    bool BackUp(const std::string& path) {
        m_method = ChooseSaveMethod(path);
        return MakeBackup(path, *m_method);
    }
    bool Save(const std::string& path, const std::string& bytes) {
        CMemBlock block;
        block.Insert(0, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        return SaveFile(path, block, m_method.value_or(ChooseSaveMethod(path))).ok;
    }

    fs::path m_dir;
    std::optional<SaveMethod> m_method;
};

TEST_F(Backup, OldContentsGoToTheBackupAndTheFileGetsTheNew) {
    Write(Path("PROG.EXE"), "old program");
    ASSERT_EQ(::chmod(Path("PROG.EXE").c_str(), 0755), 0);
    Write(Path("PROG.BAK"), "older backup");
    EXPECT_TRUE(BackUp(Path("PROG.EXE")));
    // Until the save, the file is still there, whole.
    EXPECT_EQ(Contents(Path("PROG.EXE")), "old program");
    ASSERT_TRUE(Save(Path("PROG.EXE"), "new program"));
    EXPECT_EQ(Contents(Path("PROG.EXE")), "new program");
    EXPECT_EQ(Contents(Path("PROG.BAK")), "old program");
    EXPECT_EQ(fs::status(Path("PROG.EXE")).permissions(), static_cast<fs::perms>(0755));
}

TEST_F(Backup, SameNameKeepsTheOldFileUntilTheSaveSucceeds) {
    Write(Path("X.BAK"), "old");
    EXPECT_FALSE(BackUp(Path("X.BAK")));
    EXPECT_EQ(Contents(Path("X.BAK")), "old");

    // A save that fails (here a file-size limit, as on a full disk) still
    // finds the old bytes in place.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool failedSave = Save(Path("X.BAK"), std::string(100, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(failedSave);
    EXPECT_EQ(Contents(Path("X.BAK")), "old");

    ASSERT_TRUE(Save(Path("X.BAK"), "new"));
    EXPECT_EQ(Contents(Path("X.BAK")), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(Backup, NewFileLeavesAnOlderBackupAlone) {
    Write(Path("NEW.BAK"), "unrelated");
    EXPECT_FALSE(BackUp(Path("NEW.BIN")));
    EXPECT_EQ(Contents(Path("NEW.BAK")), "unrelated");
}

TEST_F(Backup, LinkedFileIsBackedUpAndTheLinkKept) {
    fs::create_directory(Path("real"));
    Write(Path("real/target.bin"), "old");
    fs::create_symlink("real/target.bin", Path("DATA"));
    EXPECT_TRUE(BackUp(Path("DATA")));
    ASSERT_TRUE(Save(Path("DATA"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("DATA")));
    EXPECT_EQ(Contents(Path("real/target.bin")), "new");
    EXPECT_FALSE(fs::is_symlink(Path("DATA.BAK")));
    EXPECT_EQ(Contents(Path("DATA.BAK")), "old");
}

TEST_F(Backup, HardLinkedFileGetsACopyAndEveryLinkTheNewBytes) {
    Write(Path("A.BIN"), "old");
    fs::create_hard_link(Path("A.BIN"), Path("other name"));
    EXPECT_TRUE(BackUp(Path("A.BIN")));
    ASSERT_TRUE(Save(Path("A.BIN"), "new"));
    EXPECT_EQ(Contents(Path("A.BIN")), "new");
    EXPECT_EQ(Contents(Path("other name")), "new");
    EXPECT_EQ(Contents(Path("A.BAK")), "old");
}

TEST_F(Backup, FileOnAnotherFileSystemIsCopied) {
    // No second name can be made across file systems; the bytes are copied.
    std::string pattern = "/dev/shm/backup_test.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
    const fs::path other = pattern;
    struct stat a, b;
    ASSERT_EQ(::stat(other.c_str(), &a), 0);
    ASSERT_EQ(::stat(m_dir.c_str(), &b), 0);
    if (a.st_dev == b.st_dev) {
        fs::remove_all(other);
        GTEST_SKIP() << "/dev/shm is on the same file system";
    }
    Write((other / "t").string(), "old bytes");
    fs::create_symlink(other / "t", Path("L"));
    EXPECT_TRUE(BackUp(Path("L")));
    ASSERT_TRUE(Save(Path("L"), "new"));
    EXPECT_EQ(Contents(Path("L.BAK")), "old bytes");
    EXPECT_EQ(Contents((other / "t").string()), "new");
    fs::remove_all(other);
}

}  // namespace
}  // namespace corvane
