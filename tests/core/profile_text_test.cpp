/*
 * Checks ProfileText on byte strings alone, with no file involved. Each text is built from bytes
 * and searched with Find; Bytes must return the input unchanged until Set adds a key, and then
 * differ only by the new line and any break needed before it.
 */
#include "core/profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(ProfileText, ByteOrderMarkHidesNoSectionAndStays) {
    ProfileText text("\xEF\xBB\xBF[Options]\nGroupBy=8\n");
    EXPECT_EQ(text.Find("Options", "GroupBy"), "8");
    EXPECT_EQ(text.Bytes(), "\xEF\xBB\xBF[Options]\nGroupBy=8\n");
    EXPECT_TRUE(text.Set("Options", "Font", "Courier"));
    EXPECT_EQ(text.Bytes(), "\xEF\xBB\xBF[Options]\nGroupBy=8\nFont=Courier\n");
    // Only at the very start is it a mark.
    EXPECT_EQ(ProfileText("[S]\n\xEF\xBB\xBFKey=1\n").Find("S", "Key"), std::nullopt);
}

TEST(ProfileText, CarriageReturnEndingTheLastLineIsNoPartOfItsValue) {
    struct Case {
        const char* bytes;
        const char* after;  // once a key has been added
    } cases[] = {
        {"[S]\r\nKey=v\r", "[S]\r\nKey=v\r\nNew=1\r\n"},
        {"[S]\nKey=v\r", "[S]\nKey=v\r\nNew=1\n"},
        {"[S]\nKey=v\r\r", "[S]\nKey=v\r\r\nNew=1\n"},  // the first CR is the value's
        {"[S]\r\nKey=v", "[S]\r\nKey=v\r\nNew=1\r\n"},
        {"[S]\r\nKey=v\r\n", "[S]\r\nKey=v\r\nNew=1\r\n"},
    };
    // A final CR counts as half of a line break. In the LF file "Key=v\r" gets an LF behind it,
    // while the new line ends in LF alone.
    for (const Case& c : cases) {
        ProfileText text(c.bytes);
        EXPECT_EQ(text.Find("S", "Key"),
                  std::string(c.bytes).find("\r\r") == std::string::npos ? "v" : "v\r")
            << c.bytes;
        EXPECT_EQ(text.Bytes(), c.bytes);
        text.Set("S", "New", "1");
        EXPECT_EQ(text.Bytes(), c.after);
    }
}

}  // namespace
}  // namespace corvane
