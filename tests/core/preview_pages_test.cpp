/*
 * Checks that the stored page count reads as 0 when absent and that saving 0 leaves the file
 * alone.
 */
#include "core/preview_pages.h"

#include <gtest/gtest.h>

#include "temp_config_home.h"

namespace corvane {
namespace {

using PreviewPagesTest = test::TempConfigHome;

TEST_F(PreviewPagesTest, ReadsZeroWhenAbsentAndWritesOnlyWhatIsNotZero) {
    EXPECT_EQ(LoadPreviewPages(), 0);
    ASSERT_TRUE(SavePreviewPages(0));
    EXPECT_EQ(ReadIni(), "");

    WriteIni("[settings]\npreviewpages=2\n");
    EXPECT_EQ(LoadPreviewPages(), 2);
    // 0 keeps what an earlier run chose.
    ASSERT_TRUE(SavePreviewPages(0));
    EXPECT_EQ(ReadIni(), "[settings]\npreviewpages=2\n");
    ASSERT_TRUE(SavePreviewPages(1));
    // The existing line is replaced, not doubled, and takes the spelling of the saved key.
    EXPECT_EQ(ReadIni(), "[settings]\nPreviewPages=1\n");
}

}  // namespace
}  // namespace corvane
