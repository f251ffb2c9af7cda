/*
 * Checks that a PendingFile removes its temporary file when it goes out of scope, unless CommitTo
 * has moved it to its target or Keep has released it.
 */
#include "core/pending_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/posix_file.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using test::ReadFile;

TEST(PendingFile, GoesUnlessPutInPlaceOrKept) {
    test::TempFolder folder;
    const std::string target = folder.Path("doc.bin");
    int error = 0;
    std::string kept;
    {
        PendingFile gone = PendingFile::Create(target, "new", 0600, &error);
        ASSERT_TRUE(gone.valid()) << error;
        EXPECT_EQ(FolderOf(gone.path()), folder.dir().string());
        EXPECT_EQ(FileNameOf(gone.path()).rfind(".doc.bin.new-", 0), 0u) << gone.path();

        // The commit must come before the link below, which needs an existing target.
        PendingFile placed = PendingFile::Create(target, "new", 0600, &error);
        ASSERT_EQ(WriteAll(placed.fd(), "abc", 3), 0);
        ASSERT_EQ(placed.CommitTo(target), 0);
        EXPECT_FALSE(placed.valid());

        PendingFile link = PendingFile::Link(target, folder.Path("doc.BAK"), "new", &error);
        ASSERT_TRUE(link.valid()) << error;
        EXPECT_TRUE(link.linked());
        EXPECT_TRUE(test::SameFile(link.path(), target));
        // Keep returns the path, which is still needed once the object is gone.
        kept = link.Keep();
    }
    EXPECT_EQ(ReadFile(target), "abc");
    EXPECT_EQ(ReadFile(kept), "abc");
    // Only the kept link and the target are left; the file of the first object went at the end of
    // the block.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{FileNameOf(kept), "doc.bin"}));
}

TEST(PendingFile, FolderThatTakesNoFileSaysWhy) {
    int error = 0;
    const PendingFile file = PendingFile::Create("/nonexistent-folder/f", "new", 0600, &error);
    EXPECT_FALSE(file.valid());
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace corvane
