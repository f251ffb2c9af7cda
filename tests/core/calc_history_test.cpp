/*
 * Checks how finished calculator steps are recorded as text and how many are kept. Adding a step
 * formats its operands and result in the base passed along, and the numeric result stays available
 * beside the text. Index 0 is the latest entry.
 */
#include "core/calc_history.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Step = CCalculator::Step;

TEST(CalcHistory, WritesEachComputationInTheBaseShown) {
    // A step lists operator, left, right and result. The base applies to shift counts too, and NOT
    // prints its right operand alone, so the left 0 doesn't appear.
    struct Row {
        Step step;
        int base;
        const char* expression;
        const char* value;
    };
    const Row rows[] = {
        {{CCalculator::OP_OR, 5, 3, 7}, 16, "5 | 3", "7"},
        {{CCalculator::OP_AND, 0xFF, 0x0F, 0x0F}, 10, "255 & 15", "15"},
        {{CCalculator::OP_XOR, 0xA, 0xF, 0x5}, 16, "A ^ F", "5"},
        {{CCalculator::OP_SHL, 1, 4, 16}, 16, "1 << 4", "10"},
        {{CCalculator::OP_SHR, 16, 4, 1}, 16, "10 >> 4", "1"},
        {{CCalculator::OP_ROL, 1, 4, 16}, 16, "1 rol 4", "10"},
        {{CCalculator::OP_ROR, 1, 1, 0x80}, 16, "1 ror 1", "80"},
        {{CCalculator::OP_SAR, 0x80, 4, 0xF8}, 16, "80 sar 4", "F8"},
        {{CCalculator::OP_NOT, 0, 5, 0xFFFFFFFA}, 16, "~ 5", "FFFFFFFA"},
    };
    for (const Row& r : rows) {
        CCalcHistory history;
        history.Add(r.step, r.base);
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history.at(0).expression, r.expression);
        EXPECT_EQ(history.at(0).valueText, r.value);
        EXPECT_EQ(history.at(0).value, r.step.result);
    }
}

TEST(CalcHistory, NewestFirstAndTheOldestGoesAtTheLimit) {
    CCalcHistory history;
    // Values run from 0 to kLimit + 4. The five oldest, 0 to 4, are pushed out, which leaves 5 at
    // the last index.
    for (std::uint64_t i = 0; i < CCalcHistory::kLimit + 5; ++i)
        history.Add({CCalculator::OP_OR, i, 0, i}, 10);
    ASSERT_EQ(history.size(), CCalcHistory::kLimit);
    EXPECT_EQ(history.at(0).value, CCalcHistory::kLimit + 4);
    EXPECT_EQ(history.at(CCalcHistory::kLimit - 1).value, 5u);
    history.Clear();
    EXPECT_TRUE(history.empty());
}

}  // namespace
}  // namespace corvane
