/*
 * Checks how typed text becomes a jump target, counted from the beginning, the caret or the end,
 * in hex or decimal, with at most one wrap past the end if the question is answered with yes.
 * PrepareGoto comes first and supplies the position and size; GotoTarget then works out the
 * offset, AcceptGoto also records the jump in GotoParams, and RepeatGoto replays the recorded
 * text. A table covers single targets. A fixture covers sequences, where each jump starts from the
 * position the last one left.
 */
#include "core/goto_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace corvane {
namespace {

// The largest document size that still counts in 32 bits; the rows with kBig go beyond it and need
// 64.
constexpr std::int32_t kMax = 2147483647;

// Joins two things in one value: whether the question is expected at all, and the reply it gets.
enum class Wrap { NotAsked, Yes, No };

struct TargetCase {
    const char* name;
    std::int64_t size, caret;
    std::uint8_t origin, hexEntry;
    std::string text;
    Wrap answer;  // NotAsked: the question must not come
    // Empty when the jump must be refused. A declined wrap is not a refusal: its target is the
    // caret itself.
    std::optional<std::int64_t> target;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of a dump of the
// struct's bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class GotoTargetRule : public testing::TestWithParam<TargetCase> {};

TEST_P(GotoTargetRule, ReadsCountsWrapsAndBounds) {
    const TargetCase& c = GetParam();
    GotoParams params;
    PrepareGoto(params, c.caret, c.size);
    // Set after PrepareGoto, so the row's own origin and base are in force whatever the call
    // leaves in them.
    params.origin = c.origin;
    params.hexEntry = c.hexEntry;
    int asked = 0;
    // The reply for NotAsked is no, but the count below fails the row if the question comes at
    // all.
    const auto target = GotoTarget(params, c.text, [&] {
        ++asked;
        return c.answer == Wrap::Yes;
    });
    EXPECT_EQ(target, c.target);
    // One question at most, also when the wrapped sum is still outside and the jump is refused.
    EXPECT_EQ(asked, c.answer == Wrap::NotAsked ? 0 : 1);
}

constexpr std::uint8_t BEG = GOTO_FROM_BEGINNING, CUR = GOTO_FROM_CURRENT, END = GOTO_FROM_END;
constexpr std::uint8_t HEX = 1, DEC = 0;
const std::optional<std::int64_t> kRefused;
// A document larger than memory, past 4 GiB.
constexpr std::int64_t kBig = std::int64_t{5} << 30;

// Valid targets run from 0 to size - 1. With 40 bytes and the caret at 35, adding 10 gives 45,
// which wraps to 45 - 40 = 5; adding 50 gives 85, which wraps to 45, still outside, and is refused
// after the question. Numbers too large are clamped, not cut: 99999999999 becomes 2147483647, and
// from 10 in a document of that size the wrap lands on 10 again. Counting back from the end, 1 is
// the last byte and 0 is the size itself, so 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, GotoTargetRule,
    testing::Values(
        TargetCase{"hex 10 from the beginning", 100, 50, BEG, HEX, "10", Wrap::NotAsked, 16},
        TargetCase{"upper-case hex digits", 100, 0, BEG, HEX, "1F", Wrap::NotAsked, 31},
        TargetCase{"hex digit in decimal", 100, 0, BEG, DEC, "1f", Wrap::NotAsked, kRefused},
        TargetCase{"blank after the number", 100, 0, BEG, DEC, "1 ", Wrap::NotAsked, kRefused},
        TargetCase{"blanks only", 100, 0, BEG, DEC, "  ", Wrap::NotAsked, kRefused},
        TargetCase{"empty text is 0", 100, 50, BEG, DEC, "", Wrap::NotAsked, 0},
        TargetCase{"1 back from the end", 100, 0, END, DEC, "1", Wrap::NotAsked, 99},
        TargetCase{"0 back from the end", 100, 0, END, DEC, "0", Wrap::NotAsked, kRefused},
        TargetCase{"past the start from the end", 100, 0, END, DEC, "101", Wrap::NotAsked,
                   kRefused},
        TargetCase{"most negative from the end", 100, 0, END, DEC, "-2147483648", Wrap::NotAsked,
                   kRefused},
        TargetCase{"10 on from 5", 40, 5, CUR, DEC, "10", Wrap::NotAsked, 15},
        TargetCase{"sum equal to the size", 40, 30, CUR, DEC, "10", Wrap::NotAsked, kRefused},
        TargetCase{"back to 0", 40, 5, CUR, DEC, "-5", Wrap::NotAsked, 0},
        TargetCase{"negative sum", 40, 5, CUR, DEC, "-6", Wrap::NotAsked, kRefused},
        TargetCase{"wrap agreed", 40, 35, CUR, DEC, "10", Wrap::Yes, 5},
        TargetCase{"wrap declined stays", 40, 35, CUR, DEC, "10", Wrap::No, 35},
        TargetCase{"one wrap only", 40, 35, CUR, DEC, "50", Wrap::Yes, kRefused},
        TargetCase{"wrap near the largest size", kMax, kMax - 47, CUR, DEC, "100", Wrap::Yes, 53},
        TargetCase{"hex wrap near the largest size", kMax, kMax - 1, CUR, HEX, "7fffffff",
                   Wrap::Yes, kMax - 1},
        TargetCase{"saturated value", kMax, 10, CUR, DEC, "99999999999", Wrap::Yes, 10},
        TargetCase{"saturated from the beginning", 100, 0, BEG, HEX, "100000010", Wrap::NotAsked,
                   kRefused},
        TargetCase{"empty document", 0, 0, BEG, DEC, "0", Wrap::NotAsked, kRefused},
        TargetCase{"empty document from here", 0, 0, CUR, DEC, "0", Wrap::NotAsked, kRefused},
        TargetCase{"255 characters", 100, 0, BEG, DEC, std::string(253, '0') + "10", Wrap::NotAsked,
                   10},
        TargetCase{"256 characters", 100, 0, BEG, DEC, std::string(254, '0') + "10", Wrap::NotAsked,
                   kRefused},
        TargetCase{"16 hex digits past 4 GiB", kBig, 0, BEG, HEX, "0000000100000010",
                   Wrap::NotAsked, 0x100000010},
        TargetCase{"decimal past 4 GiB", kBig, 0, BEG, DEC, "4294967312", Wrap::NotAsked,
                   4294967312},
        TargetCase{"back from the end of 5 GiB", kBig, 0, END, HEX, "100000000", Wrap::NotAsked,
                   std::int64_t{1} << 30},
        TargetCase{"64-bit wrap", kBig, kBig - 2, CUR, HEX, "100000000", Wrap::Yes, 0xFFFFFFFE},
        TargetCase{"saturated at 64 bits", kBig, 0, BEG, HEX, "FFFFFFFFFFFFFFFF", Wrap::NotAsked,
                   kRefused},
        TargetCase{"saturated sum", kBig, kBig - 1, CUR, HEX, "7FFFFFFFFFFFFFFF", Wrap::Yes,
                   kRefused},
        TargetCase{"least value back from the end", kBig, 0, END, DEC, "-9223372036854775808",
                   Wrap::NotAsked, kRefused},
        // Saturated at 32 bits, the wrapped sum lands inside; read in 64
        // bits it would not.
        TargetCase{"a document in memory stays 32-bit", kMax, kMax - 47, CUR, DEC, "4294967296",
                   Wrap::Yes, kMax - 47}));

// Goto from the current position, then F5 again and again in 40 bytes.
class GotoSequence : public testing::Test {
  protected:
    GotoParams params;
    std::int32_t caret = 5;
    int wrapQuestions = 0;
    bool wrapAnswer = true;
    // Reads wrapAnswer when it is called, not when it is made, so a test may change the reply
    // between jumps.
    GotoWrapQuestion ask = [this] {
        ++wrapQuestions;
        return wrapAnswer;
    };

    // Plays one F5: passes the caret in, repeats, and takes the position back. The copy is made
    // after a refusal too, which is harmless only because a refused repeat leaves the position as
    // it was.
    bool Again() {
        PrepareGoto(params, caret, 40);
        const bool moved = RepeatGoto(params, ask);
        caret = params.position;
        return moved;
    }
};

TEST_F(GotoSequence, RepeatsTheJumpAndWrapsToTheBeginning) {
    // Decimal, so "10" moves by ten; read as hex it would move by 16. The origin keeps its
    // default, which must be the current position for 5 to become 15.
    params.hexEntry = 0;
    PrepareGoto(params, caret, 40);
    ASSERT_TRUE(AcceptGoto(params, "10", ask));
    caret = params.position;
    EXPECT_EQ(caret, 15);
    EXPECT_EQ(params.lastText, "10");
    EXPECT_EQ(params.repeatable, 1);
    for (std::int32_t expected : {25, 35}) {
        ASSERT_TRUE(Again());
        EXPECT_EQ(caret, expected);
    }
    EXPECT_EQ(wrapQuestions, 0);
    // 35 + 10 = 45 is past the 40 bytes, so this repeat is the first to ask, and it lands on 45 -
    // 40 = 5, where the sequence began.
    ASSERT_TRUE(Again());
    EXPECT_EQ(caret, 5);
    EXPECT_EQ(wrapQuestions, 1);
}

TEST_F(GotoSequence, ARefusedRepeatLeavesThePosition) {
    params.hexEntry = 0;
    // Sets up by hand what an accepted jump would have recorded. 35 + 50 = 85 wraps to 45, still
    // beyond 40, so the repeat fails although the question is answered with yes.
    params.lastText = "50";
    params.repeatable = 1;
    caret = 35;
    EXPECT_FALSE(Again());
    EXPECT_EQ(params.position, 35);
    EXPECT_EQ(wrapQuestions, 1);
}

TEST_F(GotoSequence, AcceptKeepsTheTextAndRefusalChangesNothing) {
    params.origin = GOTO_FROM_BEGINNING;
    // Set beforehand so that the check for 0 below shows AcceptGoto clearing it.
    params.repeatable = 1;
    PrepareGoto(params, caret, 40);
    ASSERT_TRUE(AcceptGoto(params, "1f", ask));
    EXPECT_EQ(params.position, 31);
    EXPECT_EQ(params.lastText, "1f");
    EXPECT_EQ(params.repeatable, 0);  // only a jump from the current position repeats

    // Comparing the whole struct shows that a refusal leaves the text, the position and the repeat
    // flag alone.
    const GotoParams before = params;
    EXPECT_FALSE(AcceptGoto(params, "28", ask));  // 40: at the end
    EXPECT_EQ(params, before);
}

TEST(GotoWrapQuestion, AnEmptyQuestionWrapsWithoutAsking) {
    GotoParams params;
    params.hexEntry = 0;
    PrepareGoto(params, 35, 40);
    // With no one to ask, the wrap counts as agreed: 35 + 10 - 40 = 5.
    EXPECT_EQ(GotoTarget(params, "10", {}), 5);
}

}  // namespace
}  // namespace corvane
