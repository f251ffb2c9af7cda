#include "core/calculator.h"

#include <charconv>
#include <utility>

namespace corvane {
namespace {

int DigitValue(int code) {
    if (code >= '0' && code <= '9') return code - '0';
    if (code >= 'A' && code <= 'F') return code - 'A' + 10;
    return -1;
}

// The operators whose right operand is a count of bits.
bool MovesBits(int op) {
    switch (op) {
        case CCalculator::OP_SHL:
        case CCalculator::OP_SHR:
        case CCalculator::OP_ROL:
        case CCalculator::OP_ROR:
        case CCalculator::OP_SAR:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool CCalculator::IsDigitCode(int code) { return DigitValue(code) >= 0; }

bool CCalculator::IsOperatorCode(int code) {
    switch (code) {
        case OP_OR:
        case OP_AND:
        case OP_XOR:
        case OP_SHL:
        case OP_SHR:
        case OP_ROL:
        case OP_ROR:
        case OP_SAR:
        case OP_EQUALS:
            return true;
        default:
            return false;
    }
}

bool CCalculator::IsWordBits(int bits) {
    return bits == 8 || bits == 16 || bits == 32 || bits == 64;
}

std::uint64_t CCalculator::MaskOf(int bits) {
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

void CCalculator::StartNumber() {
    if (newEntry_) {
        stored_ = current_;
        current_ = 0;
        newEntry_ = false;
    }
}

bool CCalculator::PressDigit(int code) {
    step_.reset();
    const int d = DigitValue(code);
    if (d < 0 || d >= base_) return false;
    StartNumber();
    const auto digit = static_cast<std::uint64_t>(d);
    const auto base = static_cast<std::uint64_t>(base_);
    // base x current + d must stay inside the word (and inside 64 bits).
    if (current_ > (Mask() - digit) / base) return false;
    current_ = base * current_ + digit;
    return true;
}

bool CCalculator::PressOperator(int op) {
    step_.reset();
    if (!IsOperatorCode(op)) return false;
    if (newEntry_ && pendingOp_ != OP_EQUALS) return true;

    std::uint64_t keep = current_;
    std::uint64_t left = stored_;
    std::uint64_t right = current_;
    if (pendingOp_ == OP_EQUALS && op == OP_EQUALS) {
        // "=" again repeats the last operator with the kept right operand.
        pendingOp_ = lastOp_;
        keep = stored_;
        // Directly after "=", a repeated shift moves the result once more by
        // the same count rather than shifting the count by the result.
        if (newEntry_ && MovesBits(pendingOp_)) std::swap(left, right);
    }
    current_ = Compute(pendingOp_, left, right, wordBits_);
    if (pendingOp_ != OP_EQUALS) step_ = Step{pendingOp_, left, right, current_};
    stored_ = keep;
    lastOp_ = pendingOp_;
    pendingOp_ = op;
    newEntry_ = true;
    return true;
}

void CCalculator::PressNot() {
    const std::uint64_t before = current_;
    current_ = ~current_ & Mask();
    newEntry_ = false;
    step_ = Step{OP_NOT, 0, before, current_};
}

void CCalculator::Clear() {
    step_.reset();
    current_ = 0;
    if (newEntry_) {
        pendingOp_ = OP_EQUALS;
        lastOp_ = OP_EQUALS;
    }
}

bool CCalculator::SetBase(int base) {
    step_.reset();
    if (base != 16 && base != 10) return false;
    base_ = base;
    return true;
}

void CCalculator::ToggleBase() {
    step_.reset();
    base_ = base_ == 16 ? 10 : 16;
}

bool CCalculator::SetWordBits(int bits) {
    step_.reset();
    if (!IsWordBits(bits)) return false;
    wordBits_ = bits;
    current_ &= Mask();
    stored_ &= Mask();
    return true;
}

bool CCalculator::FlipBit(int bit) {
    step_.reset();
    if (bit < 0 || bit >= wordBits_) return false;
    current_ ^= std::uint64_t{1} << bit;
    newEntry_ = false;
    return true;
}

void CCalculator::Enter(std::uint64_t value) {
    step_.reset();
    StartNumber();
    current_ = value & Mask();
}

std::optional<CCalculator::Step> CCalculator::TakeStep() { return std::exchange(step_, {}); }

std::string NumberText(std::uint64_t value, int base) {
    char buf[72];  // 64 binary digits and more
    const auto res = std::to_chars(buf, buf + sizeof buf, value, base);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string CCalculator::DisplayText() const { return NumberText(current_, base_); }

std::uint64_t CCalculator::Compute(int op, std::uint64_t left, std::uint64_t right, int bits) {
    if (!IsWordBits(bits)) bits = kDefaultWordBits;
    const std::uint64_t mask = MaskOf(bits);
    left &= mask;
    right &= mask;
    const auto count = static_cast<int>(right & 0xFFu);
    const int turn = count % bits;
    const bool negative = (left >> (bits - 1)) & 1;
    switch (op) {
        case OP_OR:
            return left | right;
        case OP_AND:
            return left & right;
        case OP_XOR:
            return left ^ right;
        case OP_SHL:
            return count < bits ? (left << count) & mask : 0;
        case OP_SHR:
            return count < bits ? left >> count : 0;
        case OP_SAR:
            if (count >= bits) return negative ? mask : 0;
            return negative ? (left >> count) | (mask & ~(mask >> count)) : left >> count;
        case OP_ROL:
            return turn == 0 ? left : ((left << turn) | (left >> (bits - turn))) & mask;
        case OP_ROR:
            return turn == 0 ? left : ((left >> turn) | (left << (bits - turn))) & mask;
        default:
            return right;
    }
}

}  // namespace corvane
