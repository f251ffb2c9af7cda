/*
 * Converts between seconds since 1970 and calendar fields, and between those fields and text. Both
 * numeric directions meet in a day number: UtcFromSeconds splits its count into days and a rest
 * within the day, and SecondsFromUtc joins them again. ParseUtc consumes its text from the front
 * and checks the ranges before it returns a time; FormatUtc and SecondsFromUtc take the fields as
 * given.
 */
#include "core/utc_time.h"

#include <charconv>
#include <cstdio>

namespace corvane {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a civil date and back, over eras of 400 years
// (146097 days) counted from March, so that the leap day ends a year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    // January and February count as the last months of the year before, so 2000-02-29 is worked
    // out in year 1999.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // era -1 and yearOfEra 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // Five months from March on span 153 days, so (153 * m + 2) / 5 gives the days before month m:
    // 0, 31, 61, 92 and so on.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01, so that date yields 0.
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, UtcTime* time) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. On an era's last day, 146096, this gives
    // 145999 / 365 = 399; without the last term it would be year 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives month 0 (March 31), day 31 gives month 1 (April 1).
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    time->day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    time->month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    // Needs the month set just above: January and February go back to the following civil year.
    time->year = yearOfEra + era * 400 + (time->month <= 2);
}

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at *text's front.
bool TakeNumber(std::string_view* text, std::size_t digits, std::int64_t* value) {
    if (text->size() < digits) return false;
    for (std::size_t i = 0; i < digits; ++i) {
        if ((*text)[i] < '0' || (*text)[i] > '9') return false;
    }
    // The loop has already refused signs and blanks, so this cannot fail for the short digit
    // counts used here.
    std::from_chars(text->data(), text->data() + digits, *value);
    text->remove_prefix(digits);
    return true;
}

bool Take(std::string_view* text, char c) {
    if (text->empty() || text->front() != c) return false;
    text->remove_prefix(1);
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

UtcTime UtcFromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // A moment before 1970 leaves a negative rest: -1 becomes day -1 with rest 86399, which is
    // 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    UtcTime time;
    CivilFromDays(days, &time);
    time.hour = static_cast<int>(rest / 3600);
    time.minute = static_cast<int>(rest / 60 % 60);
    time.second = static_cast<int>(rest % 60);
    return time;
}

std::int64_t SecondsFromUtc(const UtcTime& time) {
    return DaysFromCivil(time.year, time.month, time.day) * kSecondsPerDay + time.hour * 3600 +
           time.minute * 60 + time.second;
}

std::string FormatUtc(const UtcTime& time) {
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d",
                  static_cast<long long>(time.year), time.month, time.day, time.hour, time.minute,
                  time.second);
    return text;
}

std::optional<UtcTime> ParseUtc(std::string_view text, std::int64_t* fraction, int fractionDigits) {
    text = Trimmed(text);
    if (text.size() >= 3 && text.substr(text.size() - 3) == "UTC")
        text = Trimmed(text.substr(0, text.size() - 3));
    std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Years of four digits, or five (a FILETIME reaches 60056).
    const std::size_t yearDigits = text.size() > 5 && text[4] != '-' ? 5 : 4;
    if (!TakeNumber(&text, yearDigits, &year) || !Take(&text, '-') ||
        !TakeNumber(&text, 2, &month) || !Take(&text, '-') || !TakeNumber(&text, 2, &day) ||
        !Take(&text, ' ') || !TakeNumber(&text, 2, &hour) || !Take(&text, ':') ||
        !TakeNumber(&text, 2, &minute) || !Take(&text, ':') || !TakeNumber(&text, 2, &second))
        return std::nullopt;
    std::int64_t digits = 0;
    int count = 0;
    // Without a fraction pointer a point stays in the text and is refused below, as are digits
    // beyond fractionDigits.
    if (fraction && Take(&text, '.')) {
        while (!text.empty() && text.front() >= '0' && text.front() <= '9' &&
               count < fractionDigits) {
            digits = digits * 10 + (text.front() - '0');
            text.remove_prefix(1);
            ++count;
        }
        if (count == 0) return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    // The month is tested first because DaysInMonth indexes a table with it. TakeNumber accepts no
    // sign, so the times need no lower bound.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, static_cast<int>(month)) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    if (fraction) {
        // Scales short fractions up: "5" with seven digits asked becomes 5000000. Refused text
        // never gets here, so *fraction is then left untouched.
        for (; count < fractionDigits; ++count) digits *= 10;
        *fraction = digits;
    }
    return UtcTime{year,
                   static_cast<int>(month),
                   static_cast<int>(day),
                   static_cast<int>(hour),
                   static_cast<int>(minute),
                   static_cast<int>(second)};
}

}  // namespace corvane
