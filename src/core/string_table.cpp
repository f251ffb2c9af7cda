#include "core/string_table.h"

#include <algorithm>

namespace corvane {
namespace {

struct Entry {
    unsigned id;
    std::string_view text;
};

// Kept sorted by number.
constexpr Entry kStrings[] = {
    {4, "Corvane"},
    {61216,
     "Not enough memory to perform desired operation, please close some applicatons and try "
     "again."},
};

}  // namespace

std::optional<std::string_view> LoadString(unsigned id) {
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const Entry& e, unsigned v) { return e.id < v; });
    if (it == std::end(kStrings) || it->id != id) return std::nullopt;
    return it->text;
}

std::string_view LoadStringOr(unsigned id, std::string_view fallback) {
    return LoadString(id).value_or(fallback);
}

}  // namespace corvane
