/*
 * Checks that the visibility of the tool bar and status bar survives the trip through an ini file,
 * with the fixture's WriteIni and ReadIni standing on the other side of LoadFrameBars and
 * SaveFrameBars.
 */
#include "core/frame_settings.h"

#include <gtest/gtest.h>

#include "temp_config_home.h"

namespace corvane {
namespace {

using FrameSettingsTest = test::TempConfigHome;

// A missing key leaves its bar shown, and section and key names match in any letter case.
TEST_F(FrameSettingsTest, OnlyZeroHidesABar) {
    struct Case {
        const char* ini;
        bool toolBar;
        bool statusBar;
    };
    const Case cases[] = {
        {"", true, true},
        {"[Frame]\nToolBar=0\n", false, true},
        {"[frame]\nstatusbar=0\nToolBar=1\n", true, false},
        {"[Frame]\nToolBar=2\nStatusBar=yes\n", true, false},  // letters read as 0
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        const FrameBars bars = LoadFrameBars();
        EXPECT_EQ(bars.toolBar, c.toolBar) << c.ini;
        EXPECT_EQ(bars.statusBar, c.statusBar) << c.ini;
    }
}

TEST_F(FrameSettingsTest, WritesStatusBarThenToolBar) {
    ASSERT_TRUE(SaveFrameBars({.toolBar = true, .statusBar = false}));
    EXPECT_EQ(ReadIni(), "[Frame]\nStatusBar=0\nToolBar=1\n");
    // The second save must replace both values, not add another section, since the whole file is
    // compared.
    ASSERT_TRUE(SaveFrameBars({.toolBar = false, .statusBar = true}));
    EXPECT_EQ(ReadIni(), "[Frame]\nStatusBar=1\nToolBar=0\n");
    const FrameBars bars = LoadFrameBars();
    EXPECT_FALSE(bars.toolBar);
    EXPECT_TRUE(bars.statusBar);
}

}  // namespace
}  // namespace corvane
