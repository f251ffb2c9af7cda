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
// and "base", "hex", "dec" for the base keys.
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

}  // namespace
}  // namespace corvane
