/*
 * Checks that a save with a backup leaves the old contents under the .BAK name, and that a save
 * that fails costs neither the file nor the older backup. The first tests check names and texts
 * alone. The fixture's tests run SaveFile on real files in a temporary folder, record the texts of
 * its question callback in m_questions, and then read the folder back. Failures come from a
 * counted system call made to fail or from a file-size limit.
 */
#include "core/backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "failing_posix.h"
#include "file_size_limit.h"
#include "temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::SameFile;
using test::WriteFile;

// question holds only the middle of the text, from the file name to the backup name without the
// closing bracket, since the test adds the words around it.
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

// Only what follows the last dot of the file name is replaced: a.tar.gz gives a.tar.BAK, the dot
// in /a.dir is no part of the name, and the leading dot of .profile starts no extension. X.BAK is
// its own backup name, a case with a save test further down.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupName,
    testing::Values(NameCase{"DATA", "DATA.BAK", "DATA (DATA.BAK"},
                    NameCase{"/data/PROG.EXE", "/data/PROG.BAK", "PROG.EXE (PROG.BAK"},
                    NameCase{"/x/X.BAK", "/x/X.BAK", "X.BAK (X.BAK"},
                    NameCase{"/a.dir/README", "/a.dir/README.BAK", "README (README.BAK"},
                    NameCase{"src/a.tar.gz", "src/a.tar.BAK", "a.tar.gz (a.tar.BAK"},
                    NameCase{"/home/u/.profile", "/home/u/.profile.BAK", ".profile (.profile.BAK"},
                    NameCase{"NAME.", "NAME.BAK", "NAME. (NAME.BAK"}));

TEST(BackupTexts, CaptionAndFailure) {
    EXPECT_EQ(kBackupCaption, "Make Backup");
    EXPECT_EQ(BackupFailure("/data/PROG.EXE", ENOSPC),
              "The backup PROG.BAK could not be made: No space left on device.");
}

// Saves as the editor does with the backup question answered Yes.
class Backup : public testing::Test {
  protected:
    std::string Path(const std::string& name) const { return m_folder.Path(name); }

    // saveAnyway is the answer given when the backup cannot be made. Any other question fails the
    // test, so a save that starts to ask something else is noticed here.
    SaveResult Save(const std::string& path, const std::string& bytes, bool saveAnyway = true) {
        SaveRequest request;
        request.backup = true;
        request.confirm = [this, saveAnyway](SaveQuestion q, const std::string& text) {
            EXPECT_EQ(q, SaveQuestion::kWithoutBackup);
            m_questions.push_back(text);
            return saveAnyway;
        };
        return SaveFile(path, bytes.data(), static_cast<std::int64_t>(bytes.size()), request);
    }

    test::TempFolder m_folder;
    // Grows over all the saves of one test, so a check after several saves sees the questions of
    // each unless the test clears it between them.
    std::vector<std::string> m_questions;
};

TEST_F(Backup, OldContentsGoToTheBackupAndTheFileGetsTheNew) {
    WriteFile(Path("PROG.EXE"), "old program");
    ASSERT_EQ(::chmod(Path("PROG.EXE").c_str(), 0755), 0);
    WriteFile(Path("PROG.BAK"), "older backup");
    ASSERT_TRUE(Save(Path("PROG.EXE"), "new program").ok);
    EXPECT_EQ(ReadFile(Path("PROG.EXE")), "new program");
    EXPECT_EQ(ReadFile(Path("PROG.BAK")), "old program");
    EXPECT_EQ(fs::status(Path("PROG.EXE")).permissions(), static_cast<fs::perms>(0755));
    EXPECT_FALSE(SameFile(Path("PROG.EXE"), Path("PROG.BAK")));
    // The whole listing is compared, so a temporary file left beside the two would fail the test
    // too.
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"PROG.BAK", "PROG.EXE"}));
}

TEST_F(Backup, FailedSaveLeavesTheOlderBackupAndTheNextSaveKeepsTheRightOne) {
    // A full disk, a read-only file made writable afterwards: whatever the
    // cause, a save that fails must not turn the backup into a second name
    // of the file, or the next save writes the new bytes into both.
    WriteFile(Path("A.BIN"), "first");
    ASSERT_TRUE(Save(Path("A.BIN"), "second").ok);
    for (const int error : {ENOSPC, EACCES}) {
        SCOPED_TRACE(error);
        {
            test::FailingPosix posix;
            posix.counted = {test::FailingPosix::Op::kWrite, test::FailingPosix::Op::kOpen};
            posix.failAt = 2;  // the old file, the new one, then its first write
            posix.error = error;
            EXPECT_FALSE(Save(Path("A.BIN"), "lost").ok);
        }
        EXPECT_EQ(ReadFile(Path("A.BIN")), "second");
        EXPECT_EQ(ReadFile(Path("A.BAK")), "first");
        EXPECT_FALSE(SameFile(Path("A.BIN"), Path("A.BAK")));
    }
    // The backup must now hold the contents just replaced, "second": not "first", which is one
    // save too old, and not "lost", which never reached the file.
    ASSERT_TRUE(Save(Path("A.BIN"), "third").ok);
    EXPECT_EQ(ReadFile(Path("A.BIN")), "third");
    EXPECT_EQ(ReadFile(Path("A.BAK")), "second");
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"A.BAK", "A.BIN"}));
}

TEST_F(Backup, BackupThatCannotBeMadeIsToldAndTheOlderOneStays) {
    WriteFile(Path("A.BIN"), "old");
    fs::create_hard_link(Path("A.BIN"), Path("OTHER"));  // written in place: a copy is needed
    WriteFile(Path("A.BAK"), "older");
    // No comes first because it leaves all three files as they were, so the round with Yes starts
    // from the same state. Yes changes A.BIN and could not be followed by another round with these
    // expectations.
    for (const bool saveAnyway : {false, true}) {
        m_questions.clear();
        test::FailingPosix posix;
        posix.counted = {test::FailingPosix::Op::kWrite};
        posix.failAt = 0;  // the backup copy's first write
        posix.error = ENOSPC;
        const SaveResult r = Save(Path("A.BIN"), "new", saveAnyway);
        EXPECT_EQ(m_questions, std::vector<std::string>{"The backup A.BAK could not be made: No "
                                                        "space left on device.\nSave anyway?"});
        EXPECT_EQ(r.ok, saveAnyway);
        EXPECT_EQ(r.cancelled, !saveAnyway);
        EXPECT_EQ(ReadFile(Path("A.BIN")), saveAnyway ? "new" : "old");
        EXPECT_EQ(ReadFile(Path("A.BAK")), "older");
        EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"A.BAK", "A.BIN", "OTHER"}));
    }
}

TEST_F(Backup, SameNameKeepsTheOldFileUntilTheSaveSucceeds) {
    WriteFile(Path("X.BAK"), "old");

    // A save that fails (here a file-size limit, as on a full disk) still
    // finds the old bytes in place.
    {
        // The limit of 16 bytes cuts the save of 100 bytes short. It lives only in this block, so
        // that the save further down runs without it.
        test::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(Save(Path("X.BAK"), std::string(100, 'n')).ok);
    }
    EXPECT_EQ(ReadFile(Path("X.BAK")), "old");

    ASSERT_TRUE(Save(Path("X.BAK"), "new").ok);
    EXPECT_EQ(ReadFile(Path("X.BAK")), "new");
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"X.BAK"});
    EXPECT_EQ(m_questions, std::vector<std::string>{});
}

TEST_F(Backup, NewFileLeavesAnOlderBackupAlone) {
    WriteFile(Path("NEW.BAK"), "unrelated");
    ASSERT_TRUE(Save(Path("NEW.BIN"), "new").ok);
    EXPECT_EQ(ReadFile(Path("NEW.BAK")), "unrelated");
}

TEST_F(Backup, LinkedFileIsBackedUpAndTheLinkKept) {
    fs::create_directory(Path("real"));
    WriteFile(Path("real/target.bin"), "old");
    fs::create_symlink("real/target.bin", Path("DATA"));
    ASSERT_TRUE(Save(Path("DATA"), "new").ok);
    EXPECT_TRUE(fs::is_symlink(Path("DATA")));
    EXPECT_EQ(ReadFile(Path("real/target.bin")), "new");
    // The backup is named after the link, not after its target, and must be a plain file that
    // holds the old bytes itself.
    EXPECT_FALSE(fs::is_symlink(Path("DATA.BAK")));
    EXPECT_EQ(ReadFile(Path("DATA.BAK")), "old");
}

TEST_F(Backup, HardLinkedFileGetsACopyAndEveryLinkTheNewBytes) {
    WriteFile(Path("A.BIN"), "old");
    fs::create_hard_link(Path("A.BIN"), Path("other name"));
    ASSERT_TRUE(Save(Path("A.BIN"), "new").ok);
    EXPECT_EQ(ReadFile(Path("A.BIN")), "new");
    EXPECT_EQ(ReadFile(Path("other name")), "new");
    EXPECT_EQ(ReadFile(Path("A.BAK")), "old");
    // Still one file under two names, which holds only when the save writes in place: a new file
    // renamed over A.BIN would leave the other name with the old bytes.
    EXPECT_TRUE(SameFile(Path("A.BIN"), Path("other name")));
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"A.BAK", "A.BIN", "other name"}));
}

TEST_F(Backup, BackupLeftAsASecondNameOfTheFileBecomesAFileOfItsOwn) {
    // What a failed save of an older version left behind.
    WriteFile(Path("A.BIN"), "old");
    fs::create_hard_link(Path("A.BIN"), Path("A.BAK"));
    ASSERT_TRUE(Save(Path("A.BIN"), "new").ok);
    EXPECT_EQ(ReadFile(Path("A.BIN")), "new");
    EXPECT_EQ(ReadFile(Path("A.BAK")), "old");
    EXPECT_FALSE(SameFile(Path("A.BIN"), Path("A.BAK")));
}

TEST_F(Backup, FileOnAnotherFileSystemIsCopied) {
    // No second name can be made across file systems; the bytes are copied.
    std::string pattern = "/dev/shm/backup_test.XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so pattern is the path from here on.
    if (::mkdtemp(pattern.data()) == nullptr) GTEST_SKIP() << "no /dev/shm";
    const fs::path other = pattern;
    struct stat a, b;
    ASSERT_EQ(::stat(other.c_str(), &a), 0);
    ASSERT_EQ(::stat(m_folder.dir().c_str(), &b), 0);
    if (a.st_dev == b.st_dev) {
        // GTEST_SKIP returns from the test, so the folder has to be removed before it.
        fs::remove_all(other);
        GTEST_SKIP() << "/dev/shm is on the same file system";
    }
    WriteFile((other / "t").string(), "old bytes");
    // The backup goes beside the link, in m_folder, while the old bytes lie on the other device,
    // and a hard link between the two is impossible.
    fs::create_symlink(other / "t", Path("L"));
    ASSERT_TRUE(Save(Path("L"), "new").ok);
    EXPECT_EQ(ReadFile(Path("L.BAK")), "old bytes");
    EXPECT_EQ(ReadFile((other / "t").string()), "new");
    fs::remove_all(other);
}

}  // namespace
}  // namespace corvane
