// The bitwise calculator driven by any sequence of keys, against its rules
// worked out another way: digits build the number being typed in the base and
// never past the word (8, 16, 32 or 64 bits, changed by a key of its own), a
// refused key changes nothing, the display is the value in the base, and a
// calculation "A op B =" typed from a clean start gives the operator's
// result, the shifts and rotations worked out one bit at a time.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/calculator.h"
#include "fuzz_input.h"

namespace {

using corvane::CCalculator;
using corvane::fuzz::Check;
using corvane::fuzz::FuzzInput;

// 'G' and 'a' are here to be refused, since DigitValue knows only '0' to '9' and capital 'A' to
// 'F'. The last four letters are commands of the loop below and never reach PressDigit.
const int kKeys[] = {'0',
                     '1',
                     '2',
                     '7',
                     '9',
                     'A',
                     'C',
                     'F',
                     'G',
                     'a',
                     CCalculator::OP_OR,
                     CCalculator::OP_AND,
                     CCalculator::OP_XOR,
                     CCalculator::OP_SHL,
                     CCalculator::OP_SHR,
                     CCalculator::OP_ROL,
                     CCalculator::OP_ROR,
                     CCalculator::OP_SAR,
                     CCalculator::OP_EQUALS,
                     CCalculator::OP_NOT,
                     CCalculator::KEY_CLEAR,
                     'b',
                     'h',
                     'x',
                     'w'};

// Everything the checks can read from the calculator. The defaulted comparison covers every field,
// so "changes nothing" is one test against a copy taken before the key. Of fills the fields by
// position, so their order must match there.
struct State {
    std::uint64_t current, stored;
    int pendingOp, lastOp, base, bits;
    bool newEntry;
    bool operator==(const State&) const = default;
};

State Of(const CCalculator& c) {
    return {c.current(), c.stored(),   c.pendingOp(), c.lastOp(),
            c.base(),    c.wordBits(), c.newEntry()};
}

// Gives -1 for a code that is no digit, lowercase letters included; 'F' gives 15. The base is not
// considered here, so the caller still has to compare the value with it.
int DigitValue(int code) {
    if (code >= '0' && code <= '9') return code - '0';
    if (code >= 'A' && code <= 'F') return code - 'A' + 10;
    return -1;
}

std::string Display(std::uint64_t v, int base) {
    // The longest text is 2^64 - 1 in decimal, 20 digits and the final NUL, so 24 characters are
    // enough.
    char text[24];
    std::snprintf(text, sizeof text, base == 16 ? "%llX" : "%llu",
                  static_cast<unsigned long long>(v));
    return text;
}

// The full word is a case of its own because shifting a 64-bit value by 64 is undefined. For 8
// bits the other branch gives 0xFF.
std::uint64_t Mask(int bits) { return bits == 64 ? ~0ull : (1ull << bits) - 1; }

// One step of a shift or rotation, in a word of bits.
std::uint64_t Step(int op, std::uint64_t v, int bits) {
    const std::uint64_t top = 1ull << (bits - 1);
    switch (op) {
        case CCalculator::OP_SHL:
            return (v << 1) & Mask(bits);
        case CCalculator::OP_SHR:
            // No mask is needed going right: v already fits the word and only gets smaller.
            return v >> 1;
        case CCalculator::OP_SAR:
            // The sign bit is put back after the shift, so in 8 bits 0x90 becomes 0x48 | 0x80 =
            // 0xC8.
            return (v >> 1) | (v & top);
        case CCalculator::OP_ROL:
            // The bit pushed out at the top returns at the bottom: in 8 bits 0x81 becomes 0x02 | 1
            // = 0x03. Going the other way, 0x81 becomes 0x40 | 0x80 = 0xC0.
            return ((v << 1) & Mask(bits)) | (v & top ? 1 : 0);
        default:  // OP_ROR
            return (v >> 1) | (v & 1 ? top : 0);
    }
}

// Expects a and b to fit the word already, so the three bitwise cases need no mask.
std::uint64_t Result(int op, std::uint64_t a, std::uint64_t b, int bits) {
    switch (op) {
        case CCalculator::OP_OR:
            return a | b;
        case CCalculator::OP_AND:
            return a & b;
        case CCalculator::OP_XOR:
            return a ^ b;
        default: {
            // The low byte counts, one bit at a time.
            std::uint64_t v = a;
            // Counts run from 0 to 255 and may exceed the word, where a single C++ shift would be
            // undefined. Step by step, SHL and SHR end at zero, SAR fills up with the sign, and a
            // rotation by 9 in 8 bits equals one by 1. A b of 0x100 has a low byte of 0 and leaves
            // a as it is.
            for (unsigned n = static_cast<unsigned>(b & 0xFF); n > 0; --n) v = Step(op, v, bits);
            return v;
        }
    }
}

// Types v as digits of the calculator's base.
void Type(CCalculator& c, std::uint64_t v) {
    // The calculator must be ready for a new number, or these digits would be added to the one
    // already there. Base and word size have to be set before the call, as the digits are spelled
    // in c.base() and each one must fit the word.
    const std::string digits = Display(v, c.base());
    for (const char d : digits) Check(c.PressDigit(d), "a digit of a number of the word is taken");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    CCalculator c;
    while (!in.empty()) {
        const int key = kKeys[in.Number(0, sizeof kKeys / sizeof kKeys[0] - 1)];
        // The same calculator lives through the whole key sequence, so each expectation is derived
        // from this copy of the state just before the key.
        const State before = Of(c);
        if (key == CCalculator::OP_NOT) {
            c.PressNot();
            // The complement is taken in 64 bits and sets everything above a shorter word, hence
            // the mask: in 8 bits 0x0F must become 0xF0.
            Check(c.current() == (~before.current & Mask(before.bits)) && !c.newEntry(),
                  "NOT inverts the value into the number being typed");
        } else if (key == CCalculator::KEY_CLEAR) {
            c.Clear();
            Check(c.current() == 0, "clear");
        } else if (key == 'b' || key == 'h') {
            Check(c.SetBase(key == 'b' ? 10 : 16) && c.base() == (key == 'b' ? 10 : 16), "base");
        } else if (key == 'w') {
            // The sizes go round 8, 16, 32, 64 and back to 8. Only that last step narrows the
            // word, and there 0x1234 must become 0x34, in the stored operand too.
            const int next = before.bits == 64 ? 8 : before.bits * 2;
            Check(c.SetWordBits(next) && c.wordBits() == next, "word size");
            Check(c.current() == (before.current & Mask(next)) &&
                      c.stored() == (before.stored & Mask(next)) &&
                      c.pendingOp() == before.pendingOp && c.newEntry() == before.newEntry,
                  "a new word keeps the low bits and the operators");
        } else if (key == 'x') {
            c.ToggleBase();
            Check(c.base() == (before.base == 16 ? 10 : 16), "toggled base");
        } else if (CCalculator::IsOperatorCode(key)) {
            Check(c.PressOperator(key), "an operator is taken");
            // With an operator waiting and no digit typed since, a second one does not replace the
            // first, and "=" does nothing either. After "=" the next operator is accepted, so a
            // result can start another calculation.
            if (before.newEntry && before.pendingOp != CCalculator::OP_EQUALS)
                Check(Of(c) == before, "an operator right after another changes nothing");
            else
                Check(c.newEntry() && c.pendingOp() == key, "the operator waits");
        } else {
            const int d = DigitValue(key);
            // After an operator the next digit starts again from zero. 128 bits keep the product
            // exact, since a 64-bit value times 16 would wrap and could seem to fit.
            const unsigned __int128 typed = before.newEntry ? 0 : before.current;
            // A code that is no digit counts as 0 here only to keep the sum small; the test of d
            // below still refuses it.
            const unsigned __int128 next =
                typed * static_cast<unsigned>(before.base) + static_cast<unsigned>(d < 0 ? 0 : d);
            // In base 10 and 8 bits, 25 followed by 5 gives 255 and is taken, while 25 followed by
            // 6 gives 256 and is refused.
            const bool fits = d >= 0 && d < before.base && next <= Mask(before.bits);
            Check(c.PressDigit(key) == fits, "a digit is taken when it fits the base and the word");
            if (fits)
                Check(c.current() == static_cast<std::uint64_t>(next) && !c.newEntry(),
                      "the digit goes into the number");
            else
                Check(Of(c) == before, "a refused digit changes nothing");
        }
        Check(c.DisplayText() == Display(c.current(), c.base()), "the display shows the value");
        Check(!CCalculator::IsOperatorCode(CCalculator::OP_NOT) && !c.PressOperator('A'),
              "NOT and digits are no binary operators");
    }

    // One whole calculation from a clean start, on the numbers typed last.
    const int ops[] = {CCalculator::OP_OR,  CCalculator::OP_AND, CCalculator::OP_XOR,
                       CCalculator::OP_SHL, CCalculator::OP_SHR, CCalculator::OP_ROL,
                       CCalculator::OP_ROR, CCalculator::OP_SAR};
    const int bits = c.wordBits();
    // Both operands come from a calculator with this same word size, so Type can enter them digit
    // by digit below.
    const std::uint64_t a = c.current(), b = c.stored();
    for (const int op : ops) {
        for (const int base : {10, 16}) {
            CCalculator fresh;
            fresh.SetBase(base);
            fresh.SetWordBits(bits);
            Type(fresh, a);
            // The operator makes the next digit begin a new number, which keeps the digits of b
            // from being added to those of a.
            fresh.PressOperator(op);
            Type(fresh, b);
            fresh.PressOperator(CCalculator::OP_EQUALS);
            Check(fresh.current() == Result(op, a, b, bits), "A op B = gives the result",
                  Display(a, 16) + " " + std::to_string(op) + " " + Display(b, 16));
        }
    }
    return 0;
}
