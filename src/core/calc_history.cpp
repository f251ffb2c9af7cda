#include "core/calc_history.h"

namespace corvane {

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
    entry.expression = step.op == CCalculator::OP_NOT ? op + " " + NumberText(step.right, base)
                                                      : NumberText(step.left, base) + " " + op +
                                                            " " + NumberText(step.right, base);
    entry.value = step.result;
    entry.valueText = NumberText(step.result, base);
    m_entries.push_front(std::move(entry));
    if (m_entries.size() > kLimit) m_entries.pop_back();
}

}  // namespace corvane
