/*
 * Checks that Utf8CharLength gives the byte count of the well-formed character at a position, and
 * 0 where there is none.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(Utf8, CharLengthOfWellFormedCharactersOnly) {
    struct Case {
        const char* bytes;
        std::size_t length;
    } cases[] = {
        {"a", 1},
        {"\x7F", 1},
        {"\xC3\xA9", 2},
        {"\xE2\x82\xAC", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF
        {"\x80", 0},              // a continuation byte alone
        {"\xC0\xAF", 0},          // overlong '/'
        {"\xE0\x80\xAF", 0},      // overlong
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
        {"\xE2\x82", 0},  // cut off
        {"\xC3", 0},
        {"\xC3(", 0},
    };
    // The cut-off cases simply end with their string, so the missing bytes must be noticed from
    // its length.
    for (const Case& c : cases) EXPECT_EQ(Utf8CharLength(c.bytes, 0), c.length) << c.bytes;
    // A position at the end of the text holds no character.
    EXPECT_EQ(Utf8CharLength("ab", 2), 0u);
    // Counting starts at the position given, here behind the "a".
    EXPECT_EQ(Utf8CharLength("a\xC3\xA9", 1), 2u);
}

}  // namespace
}  // namespace corvane
