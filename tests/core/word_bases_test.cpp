/*
 * Checks the turning of a word into text in five notations and the reading of typed or pasted text
 * back into a word. Each test walks a table of rows and reports through EXPECT with a trace of the
 * row, so one wrong row is named and the rows after it still run. The tests share no state, and
 * either can run alone.
 */
#include "core/word_bases.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(WordInBases, EveryBaseAtEveryWidth) {
    struct Row {
        std::uint64_t value;
        int bits;
        // Hex is padded to bits / 4 digits and binary to bits digits, while octal and both
        // decimals carry no leading zeros. The signed text reads the top bit as the sign: 0x80 in
        // 8 bits is 128 - 256 = -128.
        WordBases bases;
    };
    const Row rows[] = {
        {0, 8, {"00", "0", "0", "0", "00000000"}},
        {0x7F, 8, {"7F", "127", "127", "177", "01111111"}},
        {0x80, 8, {"80", "128", "-128", "200", "10000000"}},
        {0x1FF, 8, {"FF", "255", "-1", "377", "11111111"}},  // past the word: cut
        {0x8000, 16, {"8000", "32768", "-32768", "100000", "1000000000000000"}},
        {0xFFFFFFFF,
         32,
         {"FFFFFFFF", "4294967295", "-1", "37777777777", "11111111111111111111111111111111"}},
        {0x7FFFFFFF,
         32,
         {"7FFFFFFF", "2147483647", "2147483647", "17777777777",
          "01111111111111111111111111111111"}},
        {0x8000000000000000ull,
         64,
         {"8000000000000000", "9223372036854775808", "-9223372036854775808",
          "1000000000000000000000",
          "1000000000000000000000000000000000000000000000000000000000000000"}},
        {0xFF,
         64,
         {"00000000000000FF", "255", "255", "377",
          "0000000000000000000000000000000000000000000000000000000011111111"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.value << " in " << r.bits);
        const WordBases b = WordInBases(r.value, r.bits);
        EXPECT_EQ(b.hex, r.bases.hex);
        EXPECT_EQ(b.unsignedDecimal, r.bases.unsignedDecimal);
        EXPECT_EQ(b.signedDecimal, r.bases.signedDecimal);
        EXPECT_EQ(b.octal, r.bases.octal);
        EXPECT_EQ(b.binary, r.bases.binary);
    }
}

TEST(ReadWordText, ReadsAPastedNumberInTheDisplaysBase) {
    struct Row {
        const char* text;
        int base, bits;
        std::optional<std::uint64_t> value;
    };
    // Spaces, underscores and apostrophes between digits are skipped, so "1 2" reads as 12, but a
    // separator ahead of the first digit, as in "_1", is refused.
    const Row rows[] = {
        {"ff", 16, 32, 0xFF},
        {"  0xDEAD_beef\n", 16, 32, 0xDEADBEEF},
        {"FFFF FFFF", 16, 32, 0xFFFFFFFF},
        {"1'000'000", 10, 32, 1000000},
        {"4294967295", 10, 32, 4294967295u},
        {"18446744073709551615", 10, 64, ~0ull},
        // Too large for the word: refused, not cut.
        {"100000000", 16, 32, std::nullopt},
        {"256", 10, 8, std::nullopt},
        {"18446744073709551616", 10, 64, std::nullopt},
        // Not a number of the base.
        {"ff", 10, 32, std::nullopt},
        {"0x10", 10, 32, std::nullopt},
        {"-1", 10, 32, std::nullopt},
        {"12g", 16, 32, std::nullopt},
        {"", 16, 32, std::nullopt},
        {"0x", 16, 32, std::nullopt},
        {"_1", 16, 32, std::nullopt},
        {"1 2", 10, 32, 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Comparing the optionals checks refusal and value in one step: a refused text equals only
        // nullopt, not 0.
        EXPECT_EQ(ReadWordText(r.text, r.base, r.bits), r.value);
    }
}

}  // namespace
}  // namespace corvane
