/*
 * Works out the bit grid without any state: the word size gives the shape, the shape a cell's bit,
 * and that bit its nibble's number.
 */
#include "core/bit_grid.h"

#include <algorithm>

#include "core/calculator.h"

namespace corvane {
namespace {

constexpr int kRowCells = 16;

// Also keeps a width of 0 from becoming a zero divisor in BitGridShapeOf.
int WordBitsOf(int bits) {
    return CCalculator::IsWordBits(bits) ? bits : CCalculator::kDefaultWordBits;
}

}  // namespace

BitGridShape BitGridShapeOf(int bits) {
    bits = WordBitsOf(bits);
    const int columns = std::min(bits, kRowCells);
    return {bits / columns, columns};
}

// With 32 bits, row 1, column 3 gives 31 - 19 = 12.
int BitAtCell(int bits, int row, int column) {
    bits = WordBitsOf(bits);
    const BitGridShape shape = BitGridShapeOf(bits);
    if (row < 0 || row >= shape.rows || column < 0 || column >= shape.columns) return -1;
    return bits - 1 - (row * shape.columns + column);
}

// The -1 needs its own test: -1 % 4 is -1, so the subtraction would give 0, a real nibble.
int NibbleNumberAt(int bits, int row, int column) {
    const int bit = BitAtCell(bits, row, column);
    return bit < 0 ? -1 : bit - bit % kBitGridNibble;
}

}  // namespace corvane
