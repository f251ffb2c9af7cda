/*
 * Checks how ReadPattern turns typed text and a set of options into the bytes to search for, or
 * refuses the text with a reason. A table pairs text and options with the expected outcome, and a
 * helper flattens the resulting pattern into lists of ints, so one comparison covers fixed bytes,
 * wildcards and refusals. Regular expressions have their own test, because they leave the list of
 * runs empty and hand over converted text instead. The last test looks for key words in the error
 * messages.
 */
#include "core/find_pattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The runs a text reads as, "??" bytes shown as -1; nothing when refused.
std::optional<std::vector<std::vector<int>>> Runs(std::string_view text, const PatternOptions& o) {
    const PatternRead read = ReadPattern(text, o);
    // Either there is a pattern and no error, or no pattern and some error text. The table's rows
    // all pass through here, so a refusal without a message fails too.
    EXPECT_EQ(read.pattern.has_value(), read.error.empty()) << text;
    if (!read.pattern) return std::nullopt;
    std::vector<std::vector<int>> runs;
    for (const MaskedBytes& run : read.pattern->alternatives) {
        // The mask runs parallel to the bytes, since the loop below reads both with the same
        // index.
        EXPECT_EQ(run.fixed.size(), run.bytes.size());
        std::vector<int> shown;
        for (std::size_t i = 0; i < run.size(); ++i)
            shown.push_back(run.fixed[i] ? run.bytes[i] : -1);
        runs.push_back(shown);
    }
    return runs;
}

PatternOptions Kind(PatternKind kind) { return {.kind = kind}; }
// Little is the default order, so table rows that name none expect the low byte first: -2 in 32
// bits is FE FF FF FF.
PatternOptions Int(int bits, bool isSigned, NumberOrder order = NumberOrder::Little) {
    return {.kind = PatternKind::Integer, .bits = bits, .isSigned = isSigned, .order = order};
}
PatternOptions Float(int bits, NumberOrder order = NumberOrder::Little) {
    return {.kind = PatternKind::Float, .bits = bits, .order = order};
}

struct Case {
    // A plain C string, so a text ends at its first zero byte.
    const char* text;
    PatternOptions options;
    std::optional<std::vector<std::vector<int>>> runs;  // nothing: refused
};

TEST(ReadPattern, ReadsEveryKindAsATable) {
    using R = std::vector<std::vector<int>>;
    const PatternOptions hex = Kind(PatternKind::Hex);
    // In the expected values the outer list holds the alternatives and the inner lists their
    // bytes. The comparison respects order, so NumberOrder::Both must give the little-endian run
    // first: 0x1234 gives 34 12, then 12 34. A value that reads the same both ways must give one
    // run, not two equal ones.
    const Case cases[] = {
        // Hex: blanks, 0x, either case, ??.
        {"41 46 ?? 00", hex, R{{0x41, 0x46, -1, 0x00}}},
        {"4146??00", hex, R{{0x41, 0x46, -1, 0x00}}},
        {" 0x41\t0XfF\n", hex, R{{0x41, 0xFF}}},
        {"??41", hex, R{{-1, 0x41}}},
        {"414", hex, std::nullopt},  // odd digits
        {"4 1", hex, std::nullopt},  // a blank inside a pair
        {"4?", hex, std::nullopt},
        {"GG", hex, std::nullopt},
        {"?? ??", hex, std::nullopt},  // nothing fixed
        {"", hex, std::nullopt},
        {"  ", hex, std::nullopt},
        // Text.
        {"Ab\xC3\xA9", Kind(PatternKind::Latin1), R{{'A', 'b', 0xE9}}},
        {"\xE2\x82\xAC", Kind(PatternKind::Latin1), std::nullopt},  // the euro sign
        {"\xC3\xA9", Kind(PatternKind::Utf8), R{{0xC3, 0xA9}}},
        {"\xC3", Kind(PatternKind::Utf8), std::nullopt},
        {"", Kind(PatternKind::Utf8), std::nullopt},
        {"A\xC3\xA9", Kind(PatternKind::Utf16Le), R{{'A', 0, 0xE9, 0}}},
        {"A\xC3\xA9", Kind(PatternKind::Utf16Be), R{{0, 'A', 0, 0xE9}}},
        // U+1F600 as a surrogate pair D83D DE00.
        {"\xF0\x9F\x98\x80", Kind(PatternKind::Utf16Le), R{{0x3D, 0xD8, 0x00, 0xDE}}},
        {"\xF0\x9F\x98\x80", Kind(PatternKind::Utf16Be), R{{0xD8, 0x3D, 0xDE, 0x00}}},
        {"\xED\xA0\x80", Kind(PatternKind::Utf16Le), std::nullopt},  // a lone surrogate in UTF-8
        {"a\xFF", Kind(PatternKind::Utf16Be), std::nullopt},
        // Integers: ranges, signs, hex, orders.
        {"255", Int(8, false), R{{0xFF}}},
        {"256", Int(8, false), std::nullopt},
        {"-1", Int(8, false), std::nullopt},
        {"-0", Int(8, false), R{{0}}},
        {"127", Int(8, true), R{{0x7F}}},
        {"128", Int(8, true), std::nullopt},
        {"-128", Int(8, true), R{{0x80}}},
        {"-129", Int(8, true), std::nullopt},
        {"0xFF", Int(8, true), R{{0xFF}}},  // hex gives the bits
        {"0x100", Int(8, true), std::nullopt},
        {"0x1234", Int(16, false, NumberOrder::Big), R{{0x12, 0x34}}},
        {"0x1234", Int(16, false, NumberOrder::Both), R{{0x34, 0x12}, {0x12, 0x34}}},
        {"0x0101", Int(16, false, NumberOrder::Both), R{{0x01, 0x01}}},  // the same both ways
        {"-2", Int(32, true), R{{0xFE, 0xFF, 0xFF, 0xFF}}},
        {"4294967296", Int(32, false), std::nullopt},
        {"18446744073709551615", Int(64, false), R{{255, 255, 255, 255, 255, 255, 255, 255}}},
        {"18446744073709551616", Int(64, false), std::nullopt},
        {"9223372036854775807", Int(64, true, NumberOrder::Big),
         R{{0x7F, 255, 255, 255, 255, 255, 255, 255}}},
        {"9223372036854775808", Int(64, true), std::nullopt},
        {"-9223372036854775808", Int(64, true), R{{0, 0, 0, 0, 0, 0, 0, 0x80}}},
        {" 12 ", Int(16, true), R{{12, 0}}},
        {"12a", Int(16, true), std::nullopt},
        {"", Int(16, true), std::nullopt},
        {"0x", Int(16, true), std::nullopt},
        {"1", Int(24, true), std::nullopt},
        // Floats.
        {"1.5", Float(32), R{{0x00, 0x00, 0xC0, 0x3F}}},
        {"1.5", Float(32, NumberOrder::Big), R{{0x3F, 0xC0, 0x00, 0x00}}},
        {"-2", Float(64), R{{0, 0, 0, 0, 0, 0, 0, 0xC0}}},
        {"+1e0", Float(64, NumberOrder::Big), R{{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}}},
        {"1e39", Float(32), std::nullopt},
        {"1,5", Float(32), std::nullopt},
        {"", Float(32), std::nullopt},
        {"1.5", Float(16), std::nullopt},
    };
    // A failing row does not stop the loop, so one run reports every row that differs.
    for (const Case& c : cases)
        EXPECT_EQ(Runs(c.text, c.options), c.runs) << "\"" << c.text << "\"";
}

// A regex is not expanded into runs. Its text is kept for the regex engine, with characters beyond
// ASCII brought down to single bytes.
TEST(ReadPattern, TextsKeepTheCaseRuleAndRegexesTheirBytes) {
    PatternOptions o = Kind(PatternKind::Latin1);
    o.ignoreCase = true;
    EXPECT_TRUE(ReadPattern("abc", o).pattern->ignoreCase);
    // Only the kind changes; ignoreCase stays set from the lines above.
    o.kind = PatternKind::Regex;
    // The doubled backslashes put the escape itself, such as \x03, into the pattern text, and it
    // must come out untouched. The last two bytes are the UTF-8 form of U+00FF, which must become
    // the single byte FF.
    const PatternRead re = ReadPattern("PK\\x03\\x04.{26}\xC3\xBF", o);
    ASSERT_TRUE(re.pattern);
    EXPECT_TRUE(re.pattern->alternatives.empty());
    EXPECT_EQ(re.pattern->regex, "PK\\x03\\x04.{26}\xFF");
    // The euro sign is U+20AC, above the 0xFF that one byte can hold, so a regex refuses it just
    // as Latin-1 text does.
    EXPECT_FALSE(ReadPattern("\xE2\x82\xAC", o).pattern);
    EXPECT_FALSE(ReadPattern("", o).pattern);
}

// Only a fragment of each message is matched, so the wording around it may change as long as these
// words stay.
TEST(ReadPattern, RefusalsSayWhy) {
    EXPECT_NE(ReadPattern("256", Int(8, false)).error.find("too large"), std::string::npos);
    EXPECT_NE(ReadPattern("-1", Int(8, false)).error.find("negative"), std::string::npos);
    // The first pair is complete and the second has one digit, so the message must concern the
    // leftover digit.
    EXPECT_NE(ReadPattern("41 4", Kind(PatternKind::Hex)).error.find("half a pair"),
              std::string::npos);
}

}  // namespace
}  // namespace corvane
