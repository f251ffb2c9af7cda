#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A moment of the proleptic Gregorian calendar in UTC, to the second.
struct UtcTime {
    std::int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Seconds since 1970-01-01 00:00:00 UTC and back (leap seconds not counted,
// as Unix counts none).
UtcTime UtcFromSeconds(std::int64_t seconds);
std::int64_t SecondsFromUtc(const UtcTime& time);

// "YYYY-MM-DD hh:mm:ss" (a year past 9999 with five digits).
std::string FormatUtc(const UtcTime& time);

// The text FormatUtc writes, with blanks around it and an optional " UTC"
// after it; *fraction (when asked) takes the digits after a point behind the
// seconds, up to `fractionDigits` of them, scaled to that many digits.
// Nothing for any other text or a date that does not exist.
std::optional<UtcTime> ParseUtc(std::string_view text, std::int64_t* fraction = nullptr,
                                int fractionDigits = 0);

}  // namespace corvane
