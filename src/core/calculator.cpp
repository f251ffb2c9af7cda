/*
 * Runs a two-operand calculator as a small state machine. Digits build current_, and the first
 * digit after an operator moves the old value to stored_ as the left operand. PressOperator
 * carries out the operator that was pending, not the one just pressed, so a chain is worked from
 * left to right without precedence. newEntry_ separates a finished result from a number still
 * being typed.
 */
#include "core/calculator.h"

#include <charconv>
#include <utility>

namespace corvane {
namespace {

constexpr std::uint64_t kMaxValue = 0xFFFFFFFFu;

int DigitValue(int code) {
    if (code >= '0' && code <= '9') return code - '0';
    if (code >= 'A' && code <= 'F') return code - 'A' + 10;
    return -1;
}

bool IsShift(int op) { return op == CCalculator::OP_SHL || op == CCalculator::OP_SHR; }

}  // namespace

bool CCalculator::IsDigitCode(int code) { return DigitValue(code) >= 0; }

bool CCalculator::IsOperatorCode(int code) {
    switch (code) {
        case OP_OR:
        case OP_AND:
        case OP_XOR:
        case OP_SHL:
        case OP_SHR:
        case OP_EQUALS:
            return true;
        default:
            return false;
    }
}

bool CCalculator::PressDigit(int code) {
    const int d = DigitValue(code);
    if (d < 0 || d >= base_) return false;
    if (newEntry_) {
        stored_ = current_;
        current_ = 0;
        newEntry_ = false;
    }
    const std::uint64_t next = std::uint64_t(base_) * current_ + std::uint64_t(d);
    // A first digit always fits because current_ was just zeroed, so a refusal here cannot follow
    // a change of state.
    if (next > kMaxValue) return false;
    current_ = static_cast<std::uint32_t>(next);
    return true;
}

bool CCalculator::PressOperator(int op) {
    if (!IsOperatorCode(op)) return false;
    // The operator pressed first stays pending: 5 | & 3 = gives 5 | 3, which is 7.
    if (newEntry_ && pendingOp_ != OP_EQUALS) return true;

    std::uint32_t keep = current_;
    std::uint32_t left = stored_;
    std::uint32_t right = current_;
    if (pendingOp_ == OP_EQUALS && op == OP_EQUALS) {
        // "=" again repeats the last operator with the kept right operand.
        pendingOp_ = lastOp_;
        keep = stored_;
        // Directly after "=", a repeated shift moves the result once more by
        // the same count rather than shifting the count by the result.
        if (newEntry_ && IsShift(pendingOp_)) std::swap(left, right);
    }
    current_ = Compute(pendingOp_, left, right);
    // Keeps the right operand for a repeated "=": in hexadecimal, 1 < 4 = shows 10 and keeps 4, so
    // the next "=" shows 100.
    stored_ = keep;
    lastOp_ = pendingOp_;
    pendingOp_ = op;
    newEntry_ = true;
    return true;
}

void CCalculator::PressNot() {
    current_ = ~current_;
    // After an operator the left operand is already in stored_, so the inverted value can serve as
    // the right one.
    newEntry_ = false;
}

void CCalculator::Clear() {
    current_ = 0;
    if (newEntry_) {
        pendingOp_ = OP_EQUALS;
        lastOp_ = OP_EQUALS;
    }
}

bool CCalculator::SetBase(int base) {
    if (base != 16 && base != 10) return false;
    base_ = base;
    return true;
}

void CCalculator::ToggleBase() { base_ = base_ == 16 ? 10 : 16; }

std::string CCalculator::DisplayText() const {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, current_, base_);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::uint32_t CCalculator::Compute(int op, std::uint32_t left, std::uint32_t right) {
    const std::uint32_t count = right & 0xFFu;
    switch (op) {
        case OP_OR:
            return left | right;
        case OP_AND:
            return left & right;
        case OP_XOR:
            return left ^ right;
        case OP_SHL:
            // The language leaves a shift by 32 or more undefined for a 32-bit value, hence the
            // test.
            return count < 32 ? left << count : 0;
        case OP_SHR:
            return count < 32 ? left >> count : 0;
        default:
            return right;
    }
}

}  // namespace corvane
