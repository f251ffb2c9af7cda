#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// What the Insert Bytes dialog showed last, kept for the rest of the run.
struct InsertParams {
    std::int64_t insertCount = 1;  // bytes to insert; only a count above 0 is kept
    std::int16_t insertHex = 0;    // 1: the count is hexadecimal (set before every dialog)
    std::uint8_t insertFill = 0;   // the fill byte
};

// The dialog's OK with its two texts: the count, in base 16 when hex is set
// and else 10, and the fill byte, hexadecimal (its low byte; empty is 0).
// params take insertHex and the fill byte first, whatever the count. Nothing,
// with the count kept as it was, when the count text is not wholly a number
// or lies past the signed 32-bit range (the 64-bit one when wide, for a
// document larger than memory). Otherwise the count read, which may be 0 or
// below (nothing to insert); params take it when it is above 0.
std::optional<std::int64_t> AcceptInsertFields(InsertParams& params, bool hex,
                                               std::string_view countText,
                                               std::string_view fillText, bool wide = false);

}  // namespace corvane
