#include "core/color_ref.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ColorRef, RedLowAgainstBlueLow) {
    struct Case {
        ColorRef ref;
        Rgb32 rgb;
    };
    const Case cases[] = {
        {0x000000FF, 0xFFFF0000},  // red
        {0x0000FF00, 0xFF00FF00},  // green
        {16711680, 0xFF0000FF},    // blue 255, as the settings file writes it
        {8388608, 0xFF000080},     // blue 128
        {16777215, 0xFFFFFFFF},    // white
        {0x00123456, 0xFF563412},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rgb32FromColorRef(c.ref), c.rgb) << c.ref;
        EXPECT_EQ(ColorRefFromRgb32(c.rgb), c.ref) << c.ref;
    }
    // The alpha never reaches the settings file; a stray high byte there
    // never reaches the desktop.
    EXPECT_EQ(ColorRefFromRgb32(0x80563412), 0x00123456u);
    EXPECT_EQ(Rgb32FromColorRef(0x7F123456), 0xFF563412u);
}

}  // namespace
}  // namespace corvane
