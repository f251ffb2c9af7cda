/*
 * Checks the conversion between raw bytes and UTF-8 text in which the characters U+0000 to U+00FF
 * stand for the bytes of the same value. Going from bytes to text succeeds for all 256 values,
 * while the way back gives nullopt for higher characters and for malformed UTF-8. The validity
 * check and the cutting by characters are tested on the same kinds of input, including sequences
 * that are cut short or stray.
 */
#include "core/byte_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane {
namespace {

TEST(ByteText, EveryCharacterUpToFFIsItsOwnByteAndNoOtherIsOne) {
    for (char32_t c = 0; c <= 0xFF; ++c) EXPECT_EQ(CharToByte(c), static_cast<std::uint8_t>(c));
    for (const char32_t c : {0x100u, 0x20ACu, 0xFFFDu, 0x1F600u})
        EXPECT_EQ(CharToByte(c), std::nullopt);
}

TEST(ByteText, TextToBytesTakesOneByteACharacter) {
    // Both fields are std::string and not char pointers, so the row with a NUL in the middle keeps
    // its full length of 3. A refused text gives no bytes at all, even when it starts with a good
    // character, as "a" before U+20AC does.
    struct Case {
        std::string text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"", ""},
        {"Ab~", "Ab~"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
        {"\xC2\x80\xC3\xBF", "\x80\xFF"},
        {"\xC4\x80", std::nullopt},          // U+0100
        {"a\xE2\x82\xAC", std::nullopt},     // U+20AC
        {"\xF0\x9F\x98\x80", std::nullopt},  // U+1F600
        {"\xE9", std::nullopt},              // not UTF-8: a lone byte
        {"\xC3", std::nullopt},              // cut short
        {"\xC1\xA9", std::nullopt},          // overlong
    };
    for (const Case& c : cases) EXPECT_EQ(TextToBytes(c.text), c.bytes) << c.text;
}

TEST(ByteText, BytesToTextIsUndoneByTextToBytes) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string text = BytesToText(all);
    EXPECT_TRUE(IsUtf8(text));
    EXPECT_EQ(TextToBytes(text), all);
    // 0xE9 is 11101001 in binary; its top two bits go into C3 and its low six into A9.
    EXPECT_EQ(BytesToText("a\xE9"), "a\xC3\xA9");
}

// Besides the pattern of lead and continuation bytes, the value must be in range: F4 90 80 80 has
// the right shape but encodes U+110000.
TEST(ByteText, IsUtf8RefusesWhatIsNotWellFormed) {
    struct Case {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\xF4\x90\x80\x80", false},  // beyond it
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xE0\x80\xAF", false},      // overlong
        {"\x80", false},              // a continuation byte alone
        {"\xE2\x82", false},          // cut short
        {"\xE2\x28\xA1", false},      // broken in the middle
        {"caf\xE9", false},           // an 8-bit code page
    };
    for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
}

// The limit counts characters, so two of the two-byte ones keep four bytes. The split literal
// keeps the letter b from being read as another hex digit of the escape before it.
TEST(ByteText, CutCharsCountsCharactersNotBytes) {
    struct Case {
        const char* text;
        std::size_t max;
        const char* cut;
    } cases[] = {
        {"abcdef", 3, "abc"},
        {"ab", 3, "ab"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"a\xE2\x82\xAC"
         "b",
         2, "a\xE2\x82\xAC"},
        {"\xE9\xE9\xE9", 2, "\xE9\xE9"},  // a stray byte counts as one
        {"abc", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CutChars(c.text, c.max), c.cut) << c.text;
}

}  // namespace
}  // namespace corvane
