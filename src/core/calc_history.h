#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "core/calculator.h"

namespace corvane {

// The calculator's last results for the run: each computation as it was
// keyed ("5 | 3") and its value, written in the base shown when it was made,
// newest first.
class CCalcHistory {
  public:
    struct Entry {
        std::string expression;  // "5 | 3", "~ 5", "1 rol 4"
        std::uint64_t value = 0;
        std::string valueText;  // the value as the display showed it
    };

    // How many results are kept; the oldest goes when another comes.
    static constexpr std::size_t kLimit = 100;

    void Add(const CCalculator::Step& step, int base);
    void Clear() { m_entries.clear(); }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // 0 is the newest.
    const Entry& at(std::size_t index) const { return m_entries.at(index); }

    // How an operator is written in an expression.
    static std::string OperatorText(int op);

  private:
    std::deque<Entry> m_entries;
};

}  // namespace corvane
