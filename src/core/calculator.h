#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// The bitwise calculator: unsigned 32-bit values keyed in hexadecimal or
// decimal and combined by OR, AND, XOR, NOT and the two shifts. Keys are
// identified by the codes of their characters, which are also the window's
// command numbers.
class CCalculator {
  public:
    static constexpr int OP_OR = 124;     // '|'
    static constexpr int OP_AND = 38;     // '&'
    static constexpr int OP_XOR = 94;     // '^'
    static constexpr int OP_NOT = 126;    // '~', acts at once, never pending
    static constexpr int OP_SHL = 60;     // '<'
    static constexpr int OP_SHR = 62;     // '>'
    static constexpr int OP_EQUALS = 61;  // '='
    static constexpr int KEY_CLEAR = 7;

    // Digit entry with a digit code ('0'..'9', 'A'..'F'). Returns false, and
    // changes nothing, when the digit is not one of the base or would take
    // the value past 32 bits; the caller then beeps.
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

    // The display: the current value in the base, capital letters, no
    // leading zeros.
    std::string DisplayText() const;

    // The result of op on the two operands. Shifts take the low byte of the
    // right operand as their count; a count of 32 or more shifts every bit out.
    static std::uint32_t Compute(int op, std::uint32_t left, std::uint32_t right);

    static bool IsDigitCode(int code);
    static bool IsOperatorCode(int code);

    std::uint32_t current() const { return current_; }
    std::uint32_t stored() const { return stored_; }
    int pendingOp() const { return pendingOp_; }
    int lastOp() const { return lastOp_; }
    bool newEntry() const { return newEntry_; }
    int base() const { return base_; }

  private:
    std::uint32_t current_ = 0;
    std::uint32_t stored_ = 0;
    int pendingOp_ = OP_EQUALS;
    int lastOp_ = OP_EQUALS;
    bool newEntry_ = true;
    int base_ = 16;
};

}  // namespace corvane
