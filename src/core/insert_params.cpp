#include "core/insert_params.h"

#include "core/conversion.h"

namespace corvane {

std::optional<std::int64_t> AcceptInsertFields(InsertParams& params, bool hex,
                                               std::string_view countText,
                                               std::string_view fillText, bool wide) {
    // The base and the fill byte are kept before the count is read, so that
    // they stay even when the count is refused.
    params.insertHex = hex ? 1 : 0;
    params.insertFill = static_cast<std::uint8_t>(StrToLong(fillText, 16).value & 0xFF);
    const int base = hex ? 16 : 10;
    std::optional<std::int64_t> count;
    // A saturated count is not what was typed: refused like any bad text.
    if (wide) {
        if (const auto read = StrToLongLongWhole(countText, base); read && !read->rangeError)
            count = read->value;
    } else if (const auto read = StrToLongWhole(countText, base); read && !read->rangeError) {
        count = read->value;
    }
    if (!count) return std::nullopt;
    if (*count > 0) params.insertCount = *count;
    return count;
}

}  // namespace corvane
