#pragma once

namespace corvane {

// The calculator's grid of bits: one cell per bit of the word, in rows of at
// most 16 cells with the most significant bit at the top left, read like the
// number written out; every four cells (a nibble, one hexadecimal digit) make
// a group, numbered with the number of its lowest bit.
struct BitGridShape {
    int rows = 0;
    int columns = 0;  // cells in a row
};

inline constexpr int kBitGridNibble = 4;

// For a word of bits (8, 16, 32 or 64; anything else reads as 32).
BitGridShape BitGridShapeOf(int bits);

// The bit in a cell, 0 the least significant; -1 for a cell outside the grid.
int BitAtCell(int bits, int row, int column);

// The number shown under the nibble that holds column: its lowest bit.
// -1 outside the grid.
int NibbleNumberAt(int bits, int row, int column);

}  // namespace corvane
