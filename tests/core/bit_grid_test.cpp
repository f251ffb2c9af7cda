/*
 * Checks how the bits of a value are laid out in rows of up to sixteen cells, from the top bit at
 * the top left to bit 0 at the bottom right. The first test takes the corners and the cells just
 * outside, the second walks the whole grid.
 */
#include "core/bit_grid.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

TEST(BitGrid, RowsOfSixteenWithTheTopBitFirst) {
    struct Row {
        int bits, rows, columns;
        int topLeft, bottomRight;
    };
    const Row rows[] = {
        {8, 1, 8, 7, 0},    {16, 1, 16, 15, 0}, {32, 2, 16, 31, 0},
        {64, 4, 16, 63, 0}, {12, 2, 16, 31, 0},  // not a word size: 32
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bits);
        const BitGridShape shape = BitGridShapeOf(r.bits);
        EXPECT_EQ(shape.rows, r.rows);
        EXPECT_EQ(shape.columns, r.columns);
        EXPECT_EQ(BitAtCell(r.bits, 0, 0), r.topLeft);
        EXPECT_EQ(BitAtCell(r.bits, shape.rows - 1, shape.columns - 1), r.bottomRight);
        // One step outside the grid gives -1, never a bit of the neighbouring row.
        EXPECT_EQ(BitAtCell(r.bits, shape.rows, 0), -1);
        EXPECT_EQ(BitAtCell(r.bits, 0, shape.columns), -1);
        EXPECT_EQ(BitAtCell(r.bits, -1, 0), -1);
    }
}

TEST(BitGrid, EveryBitHasOneCellAndNibblesAreNumberedByTheirLowestBit) {
    for (int bits : {8, 16, 32, 64}) {
        SCOPED_TRACE(bits);
        const BitGridShape shape = BitGridShapeOf(bits);
        std::set<int> seen;
        for (int row = 0; row < shape.rows; ++row) {
            for (int col = 0; col < shape.columns; ++col) {
                const int bit = BitAtCell(bits, row, col);
                seen.insert(bit);
                EXPECT_EQ(NibbleNumberAt(bits, row, col), bit / 4 * 4);
                // The four cells of a nibble lie side by side in one row.
                EXPECT_EQ(NibbleNumberAt(bits, row, col), NibbleNumberAt(bits, row, col / 4 * 4));
            }
        }
        // As many different bits as the word has, from 0 to bits - 1, leave no room for a gap or a
        // double.
        EXPECT_EQ(static_cast<int>(seen.size()), bits);
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), bits - 1);
    }
    EXPECT_EQ(NibbleNumberAt(32, 0, 0), 28);
    EXPECT_EQ(NibbleNumberAt(32, 1, 15), 0);
    // Row 1, column 4 is bit 63 - 16 - 4 = 43, and 43 / 4 * 4 = 40.
    EXPECT_EQ(NibbleNumberAt(64, 1, 4), 40);
    EXPECT_EQ(NibbleNumberAt(8, 0, 8), -1);
}

}  // namespace
}  // namespace corvane
