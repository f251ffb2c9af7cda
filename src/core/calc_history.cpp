#include "core/calc_history.h"

#include <charconv>

namespace corvane {
namespace {

std::string InBase(std::uint64_t value, int base) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, base == 10 ? 10 : 16);
    std::string text(buf, res.ptr);
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::string CCalcHistory::OperatorText(int op) {
    switch (op) {
        case CCalculator::OP_OR:
            return "|";
        case CCalculator::OP_AND:
            return "&";
        case CCalculator::OP_XOR:
            return "^";
        case CCalculator::OP_NOT:
            return "~";
        case CCalculator::OP_SHL:
            return "<<";
        case CCalculator::OP_SHR:
            return ">>";
        case CCalculator::OP_ROL:
            return "rol";
        case CCalculator::OP_ROR:
            return "ror";
        case CCalculator::OP_SAR:
            return "sar";
        default:
            return "=";
    }
}

void CCalcHistory::Add(const CCalculator::Step& step, int base) {
    Entry entry;
    const std::string op = OperatorText(step.op);
    entry.expression = step.op == CCalculator::OP_NOT
                           ? op + " " + InBase(step.right, base)
                           : InBase(step.left, base) + " " + op + " " + InBase(step.right, base);
    entry.value = step.result;
    entry.valueText = InBase(step.result, base);
    m_entries.push_front(std::move(entry));
    if (m_entries.size() > kLimit) m_entries.pop_back();
}

}  // namespace corvane
