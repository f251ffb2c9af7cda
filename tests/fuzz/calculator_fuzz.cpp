// The bitwise calculator driven by any sequence of keys, against its rules
// worked out with wide arithmetic: digits build the number being typed in
// the base and never past 32 bits, a refused key changes nothing, the
// display is the value in the base, and a calculation "A op B =" typed from
// a clean start gives the operator's result.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/calculator.h"
#include "fuzz_input.h"

namespace {

using corvane::CCalculator;
using corvane::fuzz::Check;
using corvane::fuzz::FuzzInput;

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
                     CCalculator::OP_EQUALS,
                     CCalculator::OP_NOT,
                     CCalculator::KEY_CLEAR,
                     'b',
                     'h',
                     'x'};

struct State {
    std::uint64_t current, stored;
    int pendingOp, lastOp, base;
    bool newEntry;
    bool operator==(const State&) const = default;
};

State Of(const CCalculator& c) {
    return {c.current(), c.stored(), c.pendingOp(), c.lastOp(), c.base(), c.newEntry()};
}

int DigitValue(int code) {
    if (code >= '0' && code <= '9') return code - '0';
    if (code >= 'A' && code <= 'F') return code - 'A' + 10;
    return -1;
}

std::string Display(std::uint32_t v, int base) {
    char text[16];
    std::snprintf(text, sizeof text, base == 16 ? "%X" : "%u", v);
    return text;
}

std::uint64_t Result(int op, std::uint64_t a, std::uint64_t b) {
    const unsigned count = static_cast<unsigned>(b & 0xFF);
    switch (op) {
        case CCalculator::OP_OR:
            return a | b;
        case CCalculator::OP_AND:
            return a & b;
        case CCalculator::OP_XOR:
            return a ^ b;
        case CCalculator::OP_SHL:
            return count >= 32 ? 0 : (a << count) & 0xFFFFFFFFu;
        default:
            return count >= 32 ? 0 : a >> count;
    }
}

// Types v as digits of the calculator's base.
void Type(CCalculator& c, std::uint32_t v) {
    const std::string digits = Display(v, c.base());
    for (const char d : digits) Check(c.PressDigit(d), "a digit of a 32-bit number is taken");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    CCalculator c;
    while (!in.empty()) {
        const int key = kKeys[in.Number(0, sizeof kKeys / sizeof kKeys[0] - 1)];
        const State before = Of(c);
        if (key == CCalculator::OP_NOT) {
            c.PressNot();
            Check(c.current() == static_cast<std::uint32_t>(~before.current) && !c.newEntry(),
                  "NOT inverts the value into the number being typed");
        } else if (key == CCalculator::KEY_CLEAR) {
            c.Clear();
            Check(c.current() == 0, "clear");
        } else if (key == 'b' || key == 'h') {
            Check(c.SetBase(key == 'b' ? 10 : 16) && c.base() == (key == 'b' ? 10 : 16), "base");
        } else if (key == 'x') {
            c.ToggleBase();
            Check(c.base() == (before.base == 16 ? 10 : 16), "toggled base");
        } else if (CCalculator::IsOperatorCode(key)) {
            Check(c.PressOperator(key), "an operator is taken");
            if (before.newEntry && before.pendingOp != CCalculator::OP_EQUALS)
                Check(Of(c) == before, "an operator right after another changes nothing");
            else
                Check(c.newEntry() && c.pendingOp() == key, "the operator waits");
        } else {
            const int d = DigitValue(key);
            const std::uint64_t typed = before.newEntry ? 0 : before.current;
            const std::uint64_t next =
                typed * static_cast<std::uint64_t>(before.base) + static_cast<std::uint64_t>(d);
            const bool fits = d >= 0 && d < before.base && next <= 0xFFFFFFFFu;
            Check(c.PressDigit(key) == fits, "a digit is taken when it fits the base and 32 bits");
            if (fits)
                Check(c.current() == next && !c.newEntry(), "the digit goes into the number");
            else
                Check(Of(c) == before, "a refused digit changes nothing");
        }
        Check(c.DisplayText() == Display(c.current(), c.base()), "the display shows the value");
        Check(!CCalculator::IsOperatorCode(CCalculator::OP_NOT) && !c.PressOperator('A'),
              "NOT and digits are no binary operators");
    }

    // One whole calculation from a clean start, on the numbers typed last.
    const int ops[] = {CCalculator::OP_OR, CCalculator::OP_AND, CCalculator::OP_XOR,
                       CCalculator::OP_SHL, CCalculator::OP_SHR};
    const std::uint32_t a = c.current(), b = c.stored();
    for (const int op : ops) {
        for (const int base : {10, 16}) {
            CCalculator fresh;
            fresh.SetBase(base);
            Type(fresh, a);
            fresh.PressOperator(op);
            Type(fresh, b);
            fresh.PressOperator(CCalculator::OP_EQUALS);
            Check(fresh.current() == Result(op, a, b), "A op B = gives the result",
                  Display(a, 16) + " " + std::to_string(op) + " " + Display(b, 16));
        }
    }
    return 0;
}
