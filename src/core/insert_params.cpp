#include "core/insert_params.h"

#include "core/conversion.h"

namespace corvane {

std::optional<std::int32_t> AcceptInsertFields(InsertParams& params, bool hex,
                                               std::string_view countText,
                                               std::string_view fillText) {
    // The base and the fill byte are kept before the count is read, so that
    // they stay even when the count is refused.
    params.insertHex = hex ? 1 : 0;
    params.insertFill = static_cast<std::uint8_t>(StrToLong(fillText, 16).value & 0xFF);
    const auto count = StrToLongWhole(countText, hex ? 16 : 10);
    // A saturated count is not what was typed: refused like any bad text.
    if (!count || count->rangeError) return std::nullopt;
    if (count->value > 0) params.insertCount = count->value;
    return count->value;
}

}  // namespace corvane
