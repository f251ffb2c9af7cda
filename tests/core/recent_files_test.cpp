/*
 * Checks the list of four recent paths, newest first, that is kept in the settings file under
 * File1 to File4. Paths go in through AddRecentFile or SaveRecentFiles and are read back as a
 * list, singly by number, or as the file's bytes.
 */
#include "core/recent_files.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_config_home.h"

namespace corvane {
namespace {

using RecentFilesTest = test::TempConfigHome;

TEST_F(RecentFilesTest, NoFileGivesAnEmptyList) {
    EXPECT_EQ(LoadRecentFiles(), RecentFiles{});
    EXPECT_EQ(ReadRecentFile(1), "");
    // Numbers run from 1 to 4; those outside give an empty path.
    EXPECT_EQ(ReadRecentFile(0), "");
    EXPECT_EQ(ReadRecentFile(5), "");
}

TEST_F(RecentFilesTest, AddingPutsThePathOnTop) {
    struct Step {
        const char* added;
        RecentFiles after;
    };
    const Step steps[] = {
        {"/a", {"/a", "", "", ""}},
        {"/b", {"/b", "/a", "", ""}},
        {"/c", {"/c", "/b", "/a", ""}},
        {"/d", {"/d", "/c", "/b", "/a"}},
        {"/e", {"/e", "/d", "/c", "/b"}},  // the oldest drops off
        {"/c", {"/c", "/e", "/d", "/b"}},  // a listed path moves up
        {"/c", {"/c", "/e", "/d", "/b"}},
        {"/B", {"/B", "/c", "/e", "/d"}},  // paths are told apart by case
    };
    // Each step starts from the list the one before it left, so their order matters.
    for (const Step& s : steps) {
        ASSERT_TRUE(AddRecentFile(s.added));
        EXPECT_EQ(LoadRecentFiles(), s.after) << "after " << s.added;
    }
    EXPECT_EQ(ReadIni(), "[Recent File List]\nFile1=/B\nFile2=/c\nFile3=/e\nFile4=/d\n");
}

TEST_F(RecentFilesTest, PathsAreKeptWhole) {
    // Both the length and the blanks inside the name must survive.
    const std::string longPath = "/" + std::string(300, 'x') + "/ data file .bin";
    ASSERT_TRUE(AddRecentFile(longPath));
    EXPECT_EQ(ReadRecentFile(1), longPath);
}

TEST_F(RecentFilesTest, PathThatCannotBeStoredLeavesTheList) {
    ASSERT_TRUE(AddRecentFile("/kept"));
    EXPECT_FALSE(AddRecentFile("/odd\nname"));
    EXPECT_FALSE(AddRecentFile(""));
    EXPECT_EQ(LoadRecentFiles(), (RecentFiles{"/kept", "", "", ""}));
}

TEST_F(RecentFilesTest, SavingWritesAllFourKeys) {
    WriteIni("[Recent File List]\nFile1=/old1\nFile2=/old2\nFile3=/old3\n");
    ASSERT_TRUE(SaveRecentFiles({"/new", "", "", ""}));
    // Unused places are written as empty values; otherwise /old2 and /old3 would return at the
    // next load.
    EXPECT_EQ(ReadIni(), "[Recent File List]\nFile1=/new\nFile2=\nFile3=\nFile4=\n");
    EXPECT_EQ(LoadRecentFiles(), (RecentFiles{"/new", "", "", ""}));
}

}  // namespace
}  // namespace corvane
