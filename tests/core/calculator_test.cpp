#include "core/calculator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace corvane {
namespace {

struct Outcome {
    std::string display;
    int refused = 0;
};

// Keys are written as they are labelled, separated by blanks: digits
// (several digits in one word are typed one by one), | & ^ << >> = ~ Clr,
// "base", "hex", "dec" for the base keys, rol ror sar for the rotations and
// the arithmetic shift, and w8 w16 w32 w64 for the word sizes.
Outcome Press(CCalculator& calc, const std::string& keys) {
    Outcome out;
    std::istringstream words(keys);
    std::string w;
    while (words >> w) {
        if (w == "Clr") {
            calc.Clear();
        } else if (w == "~") {
            calc.PressNot();
        } else if (w == "<<") {
            calc.PressOperator(CCalculator::OP_SHL);
        } else if (w == ">>") {
            calc.PressOperator(CCalculator::OP_SHR);
        } else if (w == "rol") {
            calc.PressOperator(CCalculator::OP_ROL);
        } else if (w == "ror") {
            calc.PressOperator(CCalculator::OP_ROR);
        } else if (w == "sar") {
            calc.PressOperator(CCalculator::OP_SAR);
        } else if (w.size() > 1 && w[0] == 'w') {
            calc.SetWordBits(std::stoi(w.substr(1)));
        } else if (w == "|" || w == "&" || w == "^" || w == "=") {
            calc.PressOperator(w[0]);
        } else if (w == "base") {
            calc.ToggleBase();
        } else if (w == "hex") {
            calc.SetBase(16);
        } else if (w == "dec") {
            calc.SetBase(10);
        } else {
            for (char c : w) {
                if (!calc.PressDigit(c)) ++out.refused;
            }
        }
    }
    out.display = calc.DisplayText();
    return out;
}

struct Case {
    const char* keys;
    const char* display;
    int refused;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class CalculatorSequence : public ::testing::TestWithParam<Case> {};

TEST_P(CalculatorSequence, ShowsTheExpectedDisplay) {
    CCalculator calc;
    const Outcome out = Press(calc, GetParam().keys);
    EXPECT_EQ(out.display, GetParam().display);
    EXPECT_EQ(out.refused, GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, CalculatorSequence,
    ::testing::Values(Case{"", "0", 0}, Case{"5 | 3 =", "7", 0}, Case{"C & 6 =", "4", 0},
                      Case{"C ^ 6 =", "A", 0}, Case{"A << 4 =", "A0", 0}, Case{"A0 >> 4 =", "A", 0},
                      Case{"FFFFFFFF << 4 =", "FFFFFFF0", 0}, Case{"1 >> 1 =", "0", 0},
                      // A new digit after "=" starts a new number.
                      Case{"5 | 3 = 9", "9", 0},
                      // An operator after "=" takes the result as its left operand.
                      Case{"5 | 3 = & F =", "7", 0}, Case{"5 | 3 = & 2 =", "2", 0},
                      // An operator right after another is ignored; the first stays.
                      Case{"F | & 1 =", "F", 0}, Case{"F << >> 1 =", "1E", 0},
                      // Chained operators compute as they go.
                      Case{"1 | 2 | 4 =", "7", 0}, Case{"1 | 2 |", "3", 0},
                      // "=" on its own passes the value through.
                      Case{"=", "0", 0}, Case{"5 =", "5", 0}, Case{"5 = =", "5", 0}));

INSTANTIATE_TEST_SUITE_P(
    ShiftCounts, CalculatorSequence,
    ::testing::Values(Case{"1 << 1F =", "80000000", 0}, Case{"80000000 >> 1F =", "1", 0},
                      // 32 or more shifts every bit out, in either direction and base.
                      Case{"1 << 20 =", "0", 0}, Case{"dec 1 << 32 =", "0", 0},
                      Case{"FFFFFFFF >> 20 =", "0", 0}, Case{"1 << FF =", "0", 0},
                      // The count is the low byte of the right operand.
                      Case{"1 << 100 =", "1", 0}, Case{"1 << 104 =", "10", 0},
                      Case{"1 << FFFFFF01 =", "2", 0}, Case{"dec 1 << 256 =", "1", 0}));

INSTANTIATE_TEST_SUITE_P(RepeatedEquals, CalculatorSequence,
                         ::testing::Values(
                             // OR and AND leave the result; XOR toggles the same bits again.
                             Case{"5 | 3 = =", "7", 0}, Case{"7 & 3 = =", "3", 0},
                             Case{"5 ^ 3 = =", "5", 0}, Case{"5 ^ 3 = = =", "6", 0},
                             // A repeated shift shifts the result once more by the same count.
                             Case{"1 << 4 =", "10", 0}, Case{"1 << 4 = =", "100", 0},
                             Case{"1 << 4 = = =", "1000", 0},
                             Case{"80000000 >> 4 = =", "800000", 0}, Case{"1 << 10 = =", "0", 0},
                             // A number typed after "=" and then "=" takes the previous result as
                             // the left operand of the repeated operator.
                             Case{"5 | 2 = 8 =", "F", 0}, Case{"1 << 4 = 2 =", "40", 0}));

INSTANTIATE_TEST_SUITE_P(
    NotKey, CalculatorSequence,
    ::testing::Values(Case{"~", "FFFFFFFF", 0}, Case{"~ ~", "0", 0}, Case{"5 | ~", "FFFFFFFA", 0},
                      Case{"5 | ~ =", "FFFFFFFF", 0}, Case{"F0 & ~ =", "0", 0},
                      // The inverted value is being typed: digits append to it.
                      Case{"FFFFFFF0 ~ 1", "F1", 0}, Case{"~ 1", "FFFFFFFF", 1},
                      // NOT after "=" inverts the result, and a following "=" repeats.
                      Case{"5 | 3 = ~", "FFFFFFF8", 0}, Case{"dec ~", "4294967295", 0}));

INSTANTIATE_TEST_SUITE_P(ClearKey, CalculatorSequence,
                         ::testing::Values(
                             // While typing, only the number goes; the pending operator stays.
                             Case{"5 | 3 Clr 4 =", "5", 0}, Case{"5 | 3 Clr", "0", 0},
                             // Right after an operator, the calculation starts afresh.
                             Case{"5 | Clr 3 =", "3", 0}, Case{"5 | 3 = Clr 2 =", "2", 0},
                             Case{"5 | 3 = Clr = =", "0", 0}, Case{"Clr", "0", 0},
                             Case{"5 | Clr Clr 1 =", "1", 0}));

INSTANTIATE_TEST_SUITE_P(
    DigitEntry, CalculatorSequence,
    ::testing::Values(Case{"FFFFFFFF", "FFFFFFFF", 0}, Case{"FFFFFFFF0", "FFFFFFFF", 1},
                      Case{"123456789", "12345678", 1}, Case{"100000000", "10000000", 1},
                      // Leading zeros are not counted.
                      Case{"000000000", "0", 0}, Case{"00000000012345678", "12345678", 0},
                      // Decimal: A to F are refused, the 32-bit limit holds at 4294967295.
                      Case{"dec ABCDEF", "0", 6}, Case{"dec 1A2", "12", 1},
                      Case{"dec 4294967295", "4294967295", 0},
                      Case{"dec 4294967296", "429496729", 1},
                      Case{"dec 4294967296 5", "4294967295", 1},
                      Case{"dec 42949672950", "4294967295", 1},
                      Case{"dec 5000000000", "500000000", 1},
                      Case{"dec 9999999999", "999999999", 1}, Case{"dec 0000000000042", "42", 0},
                      // A refused digit keeps the operator pending and the value shown.
                      Case{"dec 7 | G", "7", 1}, Case{"dec 7 | A 1 =", "7", 1}));

INSTANTIATE_TEST_SUITE_P(
    BaseChange, CalculatorSequence,
    ::testing::Values(Case{"FF base", "255", 0}, Case{"FF base base", "FF", 0},
                      Case{"FF dec", "255", 0}, Case{"FF dec dec", "255", 0},
                      Case{"FF hex", "FF", 0}, Case{"dec 255 hex", "FF", 0},
                      Case{"~ base", "4294967295", 0},
                      // The number being typed carries on in the new base.
                      Case{"F base 5", "155", 0}, Case{"dec 10 hex A", "AA", 0},
                      // The pending operator and stored operand survive the change.
                      Case{"F | base 240 =", "255", 0}, Case{"dec 16 << hex 4 =", "100", 0}));

TEST(Calculator, StartsEmptyInBase16) {
    CCalculator calc;
    EXPECT_EQ(calc.current(), 0u);
    EXPECT_EQ(calc.stored(), 0u);
    EXPECT_EQ(calc.pendingOp(), CCalculator::OP_EQUALS);
    EXPECT_EQ(calc.lastOp(), CCalculator::OP_EQUALS);
    EXPECT_TRUE(calc.newEntry());
    EXPECT_EQ(calc.base(), 16);
}

TEST(Calculator, RefusesBasesOtherThan16And10) {
    CCalculator calc;
    for (int base : {0, 2, 7, 8, 15, 17, -16}) {
        EXPECT_FALSE(calc.SetBase(base)) << base;
        EXPECT_EQ(calc.base(), 16) << base;
    }
    EXPECT_TRUE(calc.SetBase(10));
    EXPECT_EQ(calc.base(), 10);
}

TEST(Calculator, RefusesCodesThatAreNotKeys) {
    CCalculator calc;
    Press(calc, "5 | 3");
    for (int code : {int('a'), int('G'), int('/'), 0, -1, 255})
        EXPECT_FALSE(calc.PressDigit(code)) << code;
    for (int code : {int('+'), int('-'), int('*'), int('~'), 0, 1000})
        EXPECT_FALSE(calc.PressOperator(code)) << code;
    EXPECT_EQ(calc.current(), 3u);
    EXPECT_EQ(calc.stored(), 5u);
    EXPECT_EQ(calc.pendingOp(), CCalculator::OP_OR);
    EXPECT_FALSE(calc.newEntry());
}

TEST(Calculator, RefusedDigitOnAFreshNumberKeepsTheState) {
    CCalculator calc;
    Press(calc, "dec 7 |");
    EXPECT_FALSE(calc.PressDigit('A'));
    EXPECT_TRUE(calc.newEntry());
    EXPECT_EQ(calc.stored(), 7u);
    EXPECT_EQ(calc.current(), 7u);
}

TEST(Calculator, ComputeCoversEveryOperator) {
    struct Row {
        int op;
        std::uint32_t left, right, result;
    };
    const Row rows[] = {
        {CCalculator::OP_OR, 0xF0F0F0F0u, 0x0F0F0F0Fu, 0xFFFFFFFFu},
        {CCalculator::OP_AND, 0xF0F0F0F0u, 0xFF00FF00u, 0xF000F000u},
        {CCalculator::OP_XOR, 0xFFFF0000u, 0xFF00FF00u, 0x00FFFF00u},
        {CCalculator::OP_SHL, 0x80000001u, 1, 0x00000002u},
        {CCalculator::OP_SHL, 1, 31, 0x80000000u},
        {CCalculator::OP_SHL, 1, 32, 0},
        {CCalculator::OP_SHL, 1, 0x120, 0},  // low byte 0x20
        {CCalculator::OP_SHL, 5, 0x100, 5},  // low byte 0
        {CCalculator::OP_SHR, 0x80000000u, 31, 1},
        {CCalculator::OP_SHR, 0xFFFFFFFFu, 33, 0},
        {CCalculator::OP_SHR, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
        {CCalculator::OP_EQUALS, 3, 9, 9},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CCalculator::Compute(r.op, r.left, r.right), r.result)
            << r.op << " " << r.left << " " << r.right;
    }
}

// The same keys in every word size: the 32-bit column is the calculator as it
// always was. Each row: keys, then the display at 8, 16, 32 and 64 bits.
struct WordCase {
    const char* keys;
    const char* display[4];
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class CalculatorWordSizes : public ::testing::TestWithParam<WordCase> {};

TEST_P(CalculatorWordSizes, WrapSignShiftsAndRotationsAtTheEdges) {
    const int sizes[] = {8, 16, 32, 64};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(sizes[i]);
        CCalculator calc;
        ASSERT_TRUE(calc.SetWordBits(sizes[i]));
        EXPECT_EQ(Press(calc, GetParam().keys).display, GetParam().display[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CalculatorWordSizes,
    ::testing::Values(
        // NOT fills the word.
        WordCase{"~", {"FF", "FFFF", "FFFFFFFF", "FFFFFFFFFFFFFFFF"}},
        WordCase{"dec ~", {"255", "65535", "4294967295", "18446744073709551615"}},
        // Shifting the top bit out wraps to nothing.
        WordCase{"~ << 1 =", {"FE", "FFFE", "FFFFFFFE", "FFFFFFFFFFFFFFFE"}},
        WordCase{"1 << 7 =", {"80", "80", "80", "80"}},
        WordCase{"1 << 8 =", {"0", "100", "100", "100"}},
        WordCase{"1 << F =", {"0", "8000", "8000", "8000"}},
        WordCase{"1 << 10 =", {"0", "0", "10000", "10000"}},
        WordCase{"1 << 3F =", {"0", "0", "0", "8000000000000000"}},
        WordCase{"1 << 40 =", {"0", "0", "0", "0"}},
        // The count is the low byte of the right operand (8 bits hold no more).
        WordCase{"1 << 101 =", {"0", "2", "2", "2"}},
        // Logical shift right fills with zeros, the arithmetic one with the sign.
        WordCase{"~ >> 1 =", {"7F", "7FFF", "7FFFFFFF", "7FFFFFFFFFFFFFFF"}},
        WordCase{"~ sar 1 =", {"FF", "FFFF", "FFFFFFFF", "FFFFFFFFFFFFFFFF"}},
        WordCase{"80 sar 4 =", {"F8", "8", "8", "8"}},
        WordCase{"8000 sar 4 =", {"F8", "F800", "800", "800"}},
        WordCase{"~ sar 40 =", {"FF", "FFFF", "FFFFFFFF", "FFFFFFFFFFFFFFFF"}},
        WordCase{"7F sar 40 =", {"0", "0", "0", "0"}},
        // Rotations bring the bits round; whole turns leave the value.
        WordCase{"81 rol 1 =", {"3", "102", "102", "102"}},
        WordCase{"1 ror 1 =", {"80", "8000", "80000000", "8000000000000000"}},
        WordCase{"12 rol 8 =", {"12", "1200", "1200", "1200"}},
        WordCase{"12 rol 40 =", {"12", "12", "12", "12"}},
        WordCase{"12 ror 44 =", {"21", "2001", "20000001", "2000000000000001"}},
        WordCase{"dec 5 rol 0 =", {"5", "5", "5", "5"}},
        // A repeated "=" rotates again by the same count.
        WordCase{"1 ror 1 = =", {"40", "4000", "40000000", "4000000000000000"}},
        // Digits stop at the word's width.
        WordCase{"FFFFFFFFFFFFFFFFF", {"FF", "FFFF", "FFFFFFFF", "FFFFFFFFFFFFFFFF"}},
        WordCase{"dec 99999999999999999999", {"99", "9999", "999999999", "9999999999999999999"}},
        WordCase{"dec 18446744073709551615",
                 {"184", "18446", "1844674407", "18446744073709551615"}}));

TEST(CalculatorWordSize, OnlyTheFourSizes) {
    CCalculator calc;
    EXPECT_EQ(calc.wordBits(), 32);
    for (int bits : {0, 1, 7, 12, 24, 48, 65, 128, -8}) {
        EXPECT_FALSE(calc.SetWordBits(bits)) << bits;
        EXPECT_EQ(calc.wordBits(), 32) << bits;
    }
}

TEST(CalculatorWordSize, ANarrowerWordKeepsTheLowBitsAndThePendingOperator) {
    CCalculator calc;
    Press(calc, "w64 123456789A | BCDEF01234");
    ASSERT_TRUE(calc.SetWordBits(16));
    EXPECT_EQ(calc.DisplayText(), "1234");
    EXPECT_EQ(calc.stored(), 0x789Au);
    EXPECT_EQ(calc.pendingOp(), CCalculator::OP_OR);
    EXPECT_EQ(Press(calc, "=").display, "7ABE");
    // Widening again brings nothing back.
    EXPECT_EQ(Press(calc, "w64").display, "7ABE");
}

TEST(CalculatorWordSize, ComputeWrapsEveryOperatorInTheWord) {
    struct Row {
        int op, bits;
        std::uint64_t left, right, result;
    };
    const Row rows[] = {
        {CCalculator::OP_OR, 8, 0x1F0, 0x00F, 0xFF},  // operands past the word are cut
        {CCalculator::OP_SHL, 64, ~0ull, 63, 0x8000000000000000ull},
        {CCalculator::OP_SHR, 64, ~0ull, 64, 0},
        {CCalculator::OP_SAR, 64, 0x8000000000000000ull, 63, ~0ull},
        {CCalculator::OP_SAR, 16, 0x4000, 14, 1},
        {CCalculator::OP_ROL, 64, 0x8000000000000001ull, 1, 3},
        {CCalculator::OP_ROR, 8, 0x01, 0x109, 0x80},  // count 9: one bit round
        {CCalculator::OP_ROL, 32, 0x80000000u, 0xFFFFFF21u, 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CCalculator::Compute(r.op, r.left, r.right, r.bits), r.result)
            << r.op << " " << r.bits << " " << r.left << " " << r.right;
    }
}

TEST(CalculatorWordSize, FlippingABitIsTheNumberBeingTyped) {
    CCalculator calc;
    Press(calc, "5 |");
    ASSERT_TRUE(calc.FlipBit(3));
    EXPECT_EQ(calc.DisplayText(), "D");
    EXPECT_EQ(Press(calc, "=").display, "D");  // 5 | D
    EXPECT_TRUE(calc.FlipBit(31));
    EXPECT_FALSE(calc.FlipBit(32));
    EXPECT_FALSE(calc.FlipBit(-1));
    EXPECT_EQ(calc.DisplayText(), "8000000D");
    calc.SetWordBits(64);
    EXPECT_TRUE(calc.FlipBit(63));
    EXPECT_EQ(calc.DisplayText(), "800000008000000D");
}

TEST(CalculatorWordSize, AnEnteredValueIsANewNumber) {
    CCalculator calc;
    Press(calc, "5 | 2 =");
    calc.Enter(0x1F8);
    EXPECT_EQ(calc.DisplayText(), "1F8");
    // Like digits typed after "=": the last operator again on the result.
    EXPECT_EQ(Press(calc, "=").display, "1FF");
    calc.SetWordBits(8);
    calc.Enter(0x1234);
    EXPECT_EQ(calc.DisplayText(), "34");
}

TEST(CalculatorWordSize, EachComputationIsHandedOverOnce) {
    CCalculator calc;
    Press(calc, "5 | 3");
    EXPECT_FALSE(calc.TakeStep());
    Press(calc, "=");
    const auto step = calc.TakeStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->op, CCalculator::OP_OR);
    EXPECT_EQ(step->left, 5u);
    EXPECT_EQ(step->right, 3u);
    EXPECT_EQ(step->result, 7u);
    EXPECT_FALSE(calc.TakeStep());
    // "=" on a plain number computes nothing; NOT does.
    Press(calc, "Clr 9 =");
    EXPECT_FALSE(calc.TakeStep());
    Press(calc, "~");
    const auto inverted = calc.TakeStep();
    ASSERT_TRUE(inverted);
    EXPECT_EQ(inverted->op, CCalculator::OP_NOT);
    EXPECT_EQ(inverted->right, 9u);
    EXPECT_EQ(inverted->result, 0xFFFFFFF6u);
    // A key that computes nothing takes an untaken step away.
    Press(calc, "~ 1");
    EXPECT_FALSE(calc.TakeStep());
}

}  // namespace
}  // namespace corvane
