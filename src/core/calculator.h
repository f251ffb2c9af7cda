#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// A number in base 2 to 36 with capital letters and no leading zeros, as the
// calculator writes its numbers ("0" for zero).
std::string NumberText(std::uint64_t value, int base);

// The bitwise calculator: unsigned values of a word of 8, 16, 32 (the
// default) or 64 bits, keyed in hexadecimal or decimal and combined by OR,
// AND, XOR, NOT, the two shifts, the two rotations and the arithmetic shift
// right. Keys are identified by the codes of their characters, which are also
// the window's command numbers; the rotations and the arithmetic shift, which
// have no character of their own, by numbers beside the window's commands.
class CCalculator {
  public:
    static constexpr int OP_OR = 124;     // '|'
    static constexpr int OP_AND = 38;     // '&'
    static constexpr int OP_XOR = 94;     // '^'
    static constexpr int OP_NOT = 126;    // '~', acts at once, never pending
    static constexpr int OP_SHL = 60;     // '<'
    static constexpr int OP_SHR = 62;     // '>'
    static constexpr int OP_EQUALS = 61;  // '='
    static constexpr int OP_ROL = 1410;   // rotate left
    static constexpr int OP_ROR = 1411;   // rotate right
    static constexpr int OP_SAR = 1412;   // shift right, the sign bit copied in
    static constexpr int KEY_CLEAR = 7;

    static constexpr int kDefaultWordBits = 32;

    // One computation a key made: an operator on its two operands, or NOT
    // (left 0) on the value.
    struct Step {
        int op = OP_EQUALS;
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::uint64_t result = 0;
    };

    // Digit entry with a digit code ('0'..'9', 'A'..'F'). Returns false, and
    // changes nothing, when the digit is not one of the base or would take
    // the value past the word; the caller then beeps.
    bool PressDigit(int code);

    // An operator or "=". Returns false for a code that is not a binary
    // operator or "=" (nothing changes then). An operator right after another
    // operator is taken (returns true) but has no effect.
    bool PressOperator(int op);

    // Inverts the displayed value; it becomes the number being typed.
    void PressNot();

    // Clears the number being typed, or, right after an operator or "=",
    // the whole calculation.
    void Clear();

    // Only 16 and 10 are bases; anything else is refused with false.
    bool SetBase(int base);
    void ToggleBase();

    // Only 8, 16, 32 and 64 are word sizes; anything else is refused with
    // false. Both values keep their low bits; the operators stay.
    bool SetWordBits(int bits);
    static bool IsWordBits(int bits);
    // All ones in the word.
    std::uint64_t Mask() const { return MaskOf(wordBits_); }
    static std::uint64_t MaskOf(int bits);

    // Flips one bit of the displayed value, which then is the number being
    // typed, as after NOT. False (nothing changes) for a bit outside the word.
    bool FlipBit(int bit);

    // A whole number entered at once (pasted, recalled): as if its digits
    // had been typed as a new number. Bits past the word are dropped.
    void Enter(std::uint64_t value);

    // The computation the last key made, handed over once: nothing after a
    // key that computed nothing, or when it was taken already.
    std::optional<Step> TakeStep();

    // The display: the current value in the base, capital letters, no
    // leading zeros.
    std::string DisplayText() const;

    // The result of op on the two operands in a word of bits. Shifts and
    // rotations take the low byte of the right operand as their count; a
    // count of the word's width or more shifts every bit out (the arithmetic
    // shift leaves copies of the sign bit), and rotates by what is left over
    // whole turns.
    static std::uint64_t Compute(int op, std::uint64_t left, std::uint64_t right,
                                 int bits = kDefaultWordBits);

    static bool IsDigitCode(int code);
    static bool IsOperatorCode(int code);

    std::uint64_t current() const { return current_; }
    std::uint64_t stored() const { return stored_; }
    int pendingOp() const { return pendingOp_; }
    int lastOp() const { return lastOp_; }
    bool newEntry() const { return newEntry_; }
    int base() const { return base_; }
    int wordBits() const { return wordBits_; }

  private:
    void StartNumber();

    std::uint64_t current_ = 0;
    std::uint64_t stored_ = 0;
    int pendingOp_ = OP_EQUALS;
    int lastOp_ = OP_EQUALS;
    bool newEntry_ = true;
    int base_ = 16;
    int wordBits_ = kDefaultWordBits;
    std::optional<Step> step_;
};

}  // namespace corvane
