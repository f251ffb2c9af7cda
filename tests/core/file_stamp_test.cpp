/*
 * Compares a remembered stamp with a later one, first on hand-built stamps with no file behind
 * them and then on real files in a temporary folder. The second test is one running story: each
 * step alters what the path leads to and checks it against the same first stamp, so the steps
 * depend on their order.
 */
#include "core/file_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(FileStamp, EachPartOfTheStampTellsAChange) {
    // The pair in the inner braces is device and inode; a difference there gives kOtherFile even
    // when size and both times agree.
    const FileStamp kept{{7, 42}, 100, 5'000'000'001, 5'000'000'002};
    const struct {
        const char* name;
        std::optional<FileStamp> now;
        StampCheck expected;
    } kCases[] = {
        {"as it was", kept, StampCheck::kUnchanged},
        {"another size", FileStamp{{7, 42}, 101, kept.modifiedNs, kept.changedNs},
         StampCheck::kChanged},
        {"written a nanosecond later", FileStamp{{7, 42}, 100, 5'000'000'002, kept.changedNs},
         StampCheck::kChanged},
        {"touched (mode, links)", FileStamp{{7, 42}, 100, kept.modifiedNs, 5'000'000'003},
         StampCheck::kChanged},
        {"another inode", FileStamp{{7, 43}, 100, kept.modifiedNs, kept.changedNs},
         StampCheck::kOtherFile},
        {"another device", FileStamp{{8, 42}, 100, kept.modifiedNs, kept.changedNs},
         StampCheck::kOtherFile},
        {"gone", std::nullopt, StampCheck::kGone},
    };
    for (const auto& c : kCases) EXPECT_EQ(CompareStamp(kept, c.now), c.expected) << c.name;
}

TEST(FileStamp, APathIsCheckedAgainstTheFileItLeadsTo) {
    test::TempFolder folder;
    const std::string f = folder.Path("f");
    test::WriteFile(f, "abc");
    const std::optional<FileStamp> kept = StampOfPath(f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size, 3);
    EXPECT_EQ(CheckStamp(f, *kept), StampCheck::kUnchanged);
    fs::create_symlink(f, folder.Path("link"));
    EXPECT_EQ(CheckStamp(folder.Path("link"), *kept), StampCheck::kUnchanged);

    test::WriteFile(f, "abcd");
    EXPECT_EQ(CheckStamp(f, *kept), StampCheck::kChanged);
    // Written while f still exists, so it cannot have f's inode; after the rename the path leads
    // to three equal bytes in another file.
    test::WriteFile(folder.Path("g"), "abc");
    fs::rename(folder.Path("g"), f);
    EXPECT_EQ(CheckStamp(f, *kept), StampCheck::kOtherFile);
    fs::remove(f);
    EXPECT_EQ(CheckStamp(f, *kept), StampCheck::kGone);
    int error = 0;
    EXPECT_FALSE(StampOfPath(f, &error));
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace corvane
