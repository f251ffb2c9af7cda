/*
 * Pins which keystrokes and whole texts an input field's filter lets through in its hex, hex
 * pairs, decimal and free modes. The typing tests go through one path: the text that a keystroke
 * would leave is built first, then the character is judged together with that text. This lets a
 * limit on digits or on a number's value refuse a character that the mode otherwise takes. Whole
 * texts are checked without a keystroke.
 */
#include "core/filter_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

constexpr char kBackspace = 8;

// With only a mode given, the settings are an unsigned Long, so a decimal text may run up to
// 4294967295.
FilterSettings Mode(std::uint8_t mode, ValueType type = ValueType::Long,
                    std::uint8_t isSigned = 0) {
    FilterSettings s;
    s.mode = mode;
    s.valueType = type;
    s.isSigned = isSigned;
    return s;
}

// Whether typing ch into text with [selStart, selEnd) selected passes.
bool Types(const FilterSettings& s, const std::string& text, int selStart, int selEnd, char ch) {
    return FilterAcceptsChar(s, ch, TextAfterKeystroke(text, selStart, selEnd, ch));
}

TEST(TextAfterKeystroke, ReplacesTheSelectionWithTheCharacter) {
    EXPECT_EQ(TextAfterKeystroke("", 0, 0, 'a'), "a");
    EXPECT_EQ(TextAfterKeystroke("123", 3, 3, '4'), "1234");
    EXPECT_EQ(TextAfterKeystroke("123", 0, 0, '-'), "-123");
    EXPECT_EQ(TextAfterKeystroke("12345", 1, 4, 'x'), "1x5");
    // A selection given backwards, end before start, replaces the same characters 2 to 4.
    EXPECT_EQ(TextAfterKeystroke("12345", 4, 1, 'x'), "1x5");
    EXPECT_EQ(TextAfterKeystroke("12345", 0, 5, 'x'), "x");
    // Offsets past the end are pulled back to it, so the character is appended.
    EXPECT_EQ(TextAfterKeystroke("12", 7, 9, 'x'), "12x");
    EXPECT_EQ(TextAfterKeystroke("12", 1, 1, "ab"), "1ab2");
}

TEST(TextAfterKeystroke, JudgesOnlyTheFirst127Characters) {
    const std::string text(200, '1');
    // The 200 characters are cut to 127 before the insertion, so the result may be 128 long.
    EXPECT_EQ(TextAfterKeystroke(text, 0, 0, 'x'), "x" + std::string(127, '1'));
    // Offset 150 lies beyond the cut and moves to its end at 127.
    EXPECT_EQ(TextAfterKeystroke(text, 150, 150, 'x'), std::string(127, '1') + "x");
}

TEST(FilterHexMode, TakesHexDigitsUpTo16) {
    const FilterSettings hex = Mode(FILTER_HEX);
    for (char ch : std::string("0123456789abcdefABCDEF")) EXPECT_TRUE(Types(hex, "", 0, 0, ch));
    for (char ch : std::string("gG -+x. \t")) EXPECT_FALSE(Types(hex, "12", 2, 2, ch)) << ch;
    const std::string full(16, 'f');
    EXPECT_TRUE(Types(hex, full.substr(1), 15, 15, '0'));
    EXPECT_FALSE(Types(hex, full, 16, 16, '0'));  // the 17th digit
    EXPECT_TRUE(Types(hex, full, 0, 16, '0'));    // all selected: replaced
    // One digit replaces one, so the count stays at 16 and a full field can still be corrected.
    EXPECT_TRUE(Types(hex, full, 3, 4, '0'));
}

// A search text of hex pairs is typed as it is pasted: "48 65", "0x48 0x65".
TEST(FilterHexPairsMode, TakesBlanksAndPrefixesAndUpTo16Digits) {
    const FilterSettings pairs = Mode(FILTER_HEX_PAIRS);
    for (char ch : std::string("0123456789abcdefABCDEF xX\t"))
        EXPECT_TRUE(Types(pairs, "48", 2, 2, ch)) << ch;
    for (char ch : std::string("gG-+.,;:\x01")) EXPECT_FALSE(Types(pairs, "48", 2, 2, ch)) << ch;
    // Sixteen digits, however many blanks and prefixes stand between them.
    const std::string full = "0x48 0x65 6C 6C 6F 2C 20 77";
    // The text is 27 characters long but holds only 16 digits, as the 0 and x of a prefix are not
    // counted; a blank therefore still fits.
    EXPECT_TRUE(Types(pairs, full, 0, 0, ' '));
    EXPECT_TRUE(Types(pairs, full, 27, 27, ' '));
    EXPECT_FALSE(Types(pairs, full + " ", 28, 28, '6'));  // the 17th digit
    EXPECT_FALSE(Types(pairs, full, 0, 2, '4'));          // "0x" is no digit, a 4 is
    EXPECT_TRUE(Types(pairs, full, 0, 27, '4'));          // all selected: replaced
}

TEST(FilterDecimalMode, UnsignedLongAsTheEditorUsesIt) {
    const FilterSettings dec = Mode(FILTER_DECIMAL);
    EXPECT_TRUE(Types(dec, "429496729", 9, 9, '4'));
    EXPECT_TRUE(Types(dec, "429496729", 9, 9, '5'));   // "4294967295" itself
    EXPECT_FALSE(Types(dec, "429496729", 9, 9, '6'));  // above 4294967295
    EXPECT_FALSE(Types(dec, "4294967295", 10, 10, '0'));
    EXPECT_FALSE(Types(dec, "", 0, 0, '-'));   // a minus into an empty field
    EXPECT_TRUE(Types(dec, "12", 0, 0, '-'));  // in front of digits
    EXPECT_FALSE(Types(dec, "1", 0, 0, '-'));  // "-1" comes out as 4294967295
    EXPECT_FALSE(Types(dec, "12", 2, 2, 'a'));
    EXPECT_TRUE(Types(dec, "12", 0, 0, ' '));
}

TEST(FilterDecimalMode, FollowsTheWidthAndSignedSettings) {
    const FilterSettings sbyte = Mode(FILTER_DECIMAL, ValueType::Byte, 1);
    EXPECT_TRUE(Types(sbyte, "", 0, 0, '-'));
    EXPECT_TRUE(Types(sbyte, "-12", 3, 3, '7'));
    EXPECT_FALSE(Types(sbyte, "-12", 3, 3, '8'));
    const FilterSettings ushort = Mode(FILTER_DECIMAL, ValueType::Short, 0);
    EXPECT_TRUE(Types(ushort, "6553", 4, 4, '5'));
    // 65536 is one above the largest unsigned 16-bit value.
    EXPECT_FALSE(Types(ushort, "6553", 4, 4, '6'));
    const FilterSettings flt = Mode(FILTER_DECIMAL, ValueType::Float, 1);
    // The unfinished "1e" and "1e-" must pass, or a negative exponent could never be typed one
    // character at a time.
    EXPECT_TRUE(Types(flt, "1", 1, 1, 'e'));
    EXPECT_TRUE(Types(flt, "1e", 2, 2, '-'));
    // 1e999 is too large for a float.
    EXPECT_FALSE(Types(flt, "1e99", 4, 4, '9'));
}

TEST(FilterFreeMode, EveryCharacterPasses) {
    // Modes 0 and 17 act like FILTER_FREE here, letting through control characters and lengths
    // that the hex mode refuses.
    for (std::uint8_t mode : {std::uint8_t{FILTER_FREE}, std::uint8_t{0}, std::uint8_t{17}}) {
        const FilterSettings free = Mode(mode);
        for (char ch : std::string("gG -+x.\t\x01")) EXPECT_TRUE(Types(free, "", 0, 0, ch));
        EXPECT_TRUE(Types(free, std::string(200, 'a'), 0, 0, 'z'));
    }
}

TEST(FilterBackspace, AlwaysPasses) {
    for (std::uint8_t mode : {std::uint8_t{FILTER_HEX}, std::uint8_t{FILTER_DECIMAL}}) {
        // Both texts would be refused if a letter were typed, yet backspace passes whatever the
        // text; without that, an overlong entry could not be shortened.
        EXPECT_TRUE(FilterAcceptsChar(Mode(mode), kBackspace, "not a number"));
        EXPECT_TRUE(FilterAcceptsChar(Mode(mode), kBackspace, std::string(40, 'f')));
    }
}

TEST(FilterAcceptsChars, EachTypedCharacterMustPass) {
    const FilterSettings hex = Mode(FILTER_HEX);
    EXPECT_TRUE(FilterAcceptsChars(hex, "ab", "12ab"));
    EXPECT_FALSE(FilterAcceptsChars(hex, "ag", "12ag"));
    // Each typed character is a digit, but the resulting number is 17 above the limit of
    // 4294967295.
    EXPECT_FALSE(FilterAcceptsChars(Mode(FILTER_DECIMAL), "12", "4294967312"));
}

TEST(FilterAcceptsText, WholeTextCheckOfEachMode) {
    const FilterSettings hex = Mode(FILTER_HEX);
    EXPECT_TRUE(FilterAcceptsText(hex, ""));
    EXPECT_TRUE(FilterAcceptsText(hex, "1A"));
    EXPECT_TRUE(FilterAcceptsText(hex, std::string(16, 'F')));
    EXPECT_FALSE(FilterAcceptsText(hex, std::string(17, 'F')));
    // Plain hex refuses the blank that the hex pairs mode takes.
    EXPECT_FALSE(FilterAcceptsText(hex, "12 34"));
    const FilterSettings dec = Mode(FILTER_DECIMAL);
    EXPECT_FALSE(FilterAcceptsText(dec, "1A"));  // a hex text switched to decimal
    EXPECT_TRUE(FilterAcceptsText(dec, "123"));
    EXPECT_TRUE(FilterAcceptsText(dec, ""));
    EXPECT_FALSE(FilterAcceptsText(Mode(FILTER_DECIMAL, ValueType::Byte, 0), "300"));
    EXPECT_TRUE(FilterAcceptsText(Mode(FILTER_FREE), "12 34 anything"));
    const FilterSettings pairs = Mode(FILTER_HEX_PAIRS);
    EXPECT_TRUE(FilterAcceptsText(pairs, "48 65 6C 6C"));
    EXPECT_TRUE(FilterAcceptsText(pairs, "0x48\n0X65\t"));
    EXPECT_TRUE(FilterAcceptsText(pairs, "0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08"));
    // The ninth pair brings the count to 18 digits.
    EXPECT_FALSE(FilterAcceptsText(pairs, "0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 09"));
    EXPECT_FALSE(FilterAcceptsText(pairs, "hello"));
    EXPECT_FALSE(FilterAcceptsText(pairs, "48,65"));
}

TEST(FilterSettings, StartsInHexModeWidth4Unsigned) {
    const FilterSettings s;
    EXPECT_EQ(s.mode, FILTER_HEX);
    EXPECT_EQ(s.valueType, ValueType::Long);
    EXPECT_EQ(s.isSigned, 0);
}

}  // namespace
}  // namespace corvane
