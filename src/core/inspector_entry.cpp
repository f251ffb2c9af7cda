// The inspector's other direction: a typed value into a row's bytes.

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/endian_load.h"
#include "core/half_float.h"
#include "core/inspector_values.h"
#include "core/utc_time.h"
#include "core/utf8.h"

namespace corvane {
namespace {

// Added to seconds counted from 1970 to get seconds counted from 1601, where FILETIME begins.
constexpr std::int64_t kFileTimeEpochSeconds = 11644473600;
// Steps of 100 nanoseconds in a second, which is why TimeEntry takes a fraction of 7 digits.
constexpr std::int64_t kFileTimeSteps = 10000000;

// The result is a view into the caller's text and must not outlive it. The casts are needed
// because isspace is undefined for a negative char, as bytes above 0x7F can be.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A failed entry has no bytes and a message; a successful one has bytes and an empty message.
InspectorEntry Failure(std::string message) { return InspectorEntry{{}, std::move(message)}; }

// A whole number, decimal or with 0x hexadecimal, with an optional sign.
bool ReadInteger(std::string_view text, bool* negative, std::uint64_t* magnitude) {
    *negative = false;
    // The sign is taken off here because from_chars accepts none for an unsigned type, so a second
    // sign as in "--5" is refused. Keeping the magnitude apart lets -9223372036854775808 be read
    // without overflow.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        *negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // "0x" with nothing after it stays decimal, stops at the x and is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), *magnitude, base);
    // Refuses trailing characters as well as a magnitude past 64 bits.
    return error == std::errc{} && end == text.data() + text.size();
}

// One path serves the eight integer rows: the limits follow from the row's width and signedness,
// and the magnitude is compared with them before it is given its sign.
InspectorEntry IntegerEntry(InspectorRow row, std::string_view text, Endian endian) {
    const InspectorRowInfo& info = InspectorRowInfoOf(row);
    // Signedness is read from the parity of the enumerator, so signed rows have to keep even
    // values and unsigned rows odd ones when InspectorRow changes.
    const bool isSigned = static_cast<int>(row) % 2 == 0;
    const int bits = 8 * info.width;
    // Shifting a 64-bit value by 64 is undefined, so the widest rows get their limit separately.
    const std::uint64_t maxUnsigned =
        bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    const std::uint64_t maxPositive = isSigned ? maxUnsigned >> 1 : maxUnsigned;
    // For 8 bits the limits are 127 and 128 when signed, 255 and 0 when not; an unsigned row
    // therefore still takes "-0".
    const std::uint64_t maxNegative = isSigned ? maxPositive + 1 : 0;
    const std::string range =
        isSigned ? "-" + std::to_string(maxNegative) + " to " + std::to_string(maxPositive)
                 : "0 to " + std::to_string(maxUnsigned);
    const std::string fits = "The value must be a whole number from " + range + ".";
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ReadInteger(text, &negative, &magnitude)) return Failure(fits);
    if (negative ? magnitude > maxNegative : magnitude > maxPositive) return Failure(fits);
    // Two's complement in unsigned arithmetic, which also holds for the lowest value of a type: -2
    // becomes FF...FE, whose low byte FE is the Int8 value.
    const std::uint64_t value = negative ? ~magnitude + 1 : magnitude;
    return InspectorEntry{StoreUnsigned(value, info.width, endian), {}};
}

bool ReadFloat(std::string_view text, double* value) {
    // from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // A number too large for a double, such as 1e999, is refused rather than turned into infinity.
    if (error == std::errc::result_out_of_range) return false;
    return error == std::errc{} && end == text.data() + text.size();
}

InspectorEntry FloatEntry(InspectorRow row, std::string_view text, Endian endian) {
    double value = 0;
    if (!ReadFloat(text, &value))
        return Failure("The value must be a number such as 1.5, -2e10, inf or nan.");
    // ReadFloat refuses numbers out of range, so an infinity here was typed as one and may be
    // stored; one that only arises from narrowing is an error.
    const bool infinite = std::isinf(value);
    switch (row) {
        case InspectorRow::Float16: {
            const std::uint16_t half = DoubleToHalf(value);
            // The check comes after rounding, so 65519 is stored as 65504, while 65520 rounds to
            // infinity and is refused.
            if (!infinite && std::isinf(HalfToDouble(half)))
                return Failure("The value does not fit a 16-bit float (at most 65504).");
            return InspectorEntry{StoreUnsigned(half, 2, endian), {}};
        }
        case InspectorRow::Float32: {
            // Tested before the cast, because converting a finite double beyond the float range is
            // undefined.
            if (!infinite && !std::isnan(value) &&
                std::fabs(value) > std::numeric_limits<float>::max())
                return Failure("The value does not fit a 32-bit float (at most 3.4028235e38).");
            const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
            return InspectorEntry{StoreUnsigned(bits, 4, endian), {}};
        }
        default:
            return InspectorEntry{StoreUnsigned(std::bit_cast<std::uint64_t>(value), 8, endian),
                                  {}};
    }
}

// One character, typed as itself or as U+XXXX.
std::optional<std::uint32_t> ReadCharacter(std::string_view text) {
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        std::uint32_t code = 0;
        const auto [end, error] =
            std::from_chars(text.data() + 2, text.data() + text.size(), code, 16);
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        // Surrogates are not characters of their own. Refusing them here, along with codes past
        // the last one, lets CharacterEntry encode the result without further checks.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        return code;
    }
    const std::size_t length = Utf8CharLength(text, 0);
    // The single character has to fill the whole text, so "ab" is refused.
    if (length == 0 || length != text.size()) return std::nullopt;
    return Utf8Decode(text, 0, length);
}

// Takes the text untrimmed, reads it as one code point and then stores that in the row's encoding.
InspectorEntry CharacterEntry(InspectorRow row, std::string_view text, Endian endian) {
    // A blank is a character of its own; only the outer blanks of a longer
    // text are dropped.
    const std::optional<std::uint32_t> code = ReadCharacter(text == " " ? text : Trimmed(text));
    if (!code) return Failure("Type one character, or its code as U+ and hexadecimal digits.");
    if (row == InspectorRow::Latin1) {
        if (*code > 0xFF) return Failure("The character is not in Latin-1 (U+0000 to U+00FF).");
        return InspectorEntry{{static_cast<std::uint8_t>(*code)}, {}};
    }
    if (row == InspectorRow::Utf16) {
        if (*code < 0x10000) return InspectorEntry{StoreUnsigned(*code, 2, endian), {}};
        // Above U+FFFF the code splits into two surrogates of 10 bits each: U+1F600 leaves F600,
        // which gives D83D and DE00. The high one comes first in either byte order; only the bytes
        // within each unit turn round.
        const std::uint32_t rest = *code - 0x10000;
        std::vector<std::uint8_t> bytes = StoreUnsigned(0xD800 + (rest >> 10), 2, endian);
        const std::vector<std::uint8_t> low = StoreUnsigned(0xDC00 + (rest & 0x3FF), 2, endian);
        bytes.insert(bytes.end(), low.begin(), low.end());
        return InspectorEntry{bytes, {}};
    }
    // The UTF-8 row is what remains here; its byte sequence is fixed, so endian plays no part.
    const std::string encoded = Utf8Encode(*code);
    return InspectorEntry{std::vector<std::uint8_t>(encoded.begin(), encoded.end()), {}};
}

InspectorEntry DigitsEntry(std::string_view text, int base) {
    const std::string message =
        base == 2 ? "Type up to 8 binary digits (0 and 1)." : "Type an octal number from 0 to 377.";
    unsigned value = 0;
    // The length limit counts leading zeros too, so octal "0377" is refused although its value
    // would fit.
    if (text.empty() || text.size() > (base == 2 ? 8u : 3u)) return Failure(message);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Three octal digits reach 777, which is 511, so the value needs its own limit: "400" is 256
    // and is refused. Eight binary digits cannot exceed it.
    if (error != std::errc{} || end != text.data() + text.size() || value > 0xFF)
        return Failure(message);
    return InspectorEntry{{static_cast<std::uint8_t>(value)}, {}};
}

constexpr std::string_view kDateForm = "Type the date and time as YYYY-MM-DD hh:mm:ss";

// Each of the three formats parses a UTC time, checks the range it can hold and only then packs
// it, so that no date wraps into another one.
InspectorEntry TimeEntry(InspectorRow row, std::string_view text, Endian endian) {
    if (row == InspectorRow::FileTime64) {
        std::int64_t fraction = 0;
        // The fraction is added to the steps below as it stands, so it has to be in units of
        // 1/kFileTimeSteps of a second.
        const std::optional<UtcTime> time = ParseUtc(text, &fraction, 7);
        if (!time) return Failure(std::string(kDateForm) + " (a fraction of 7 digits at most).");
        const std::int64_t seconds = SecondsFromUtc(*time) + kFileTimeEpochSeconds;
        const auto most = std::numeric_limits<std::uint64_t>::max();
        const auto whole = static_cast<std::uint64_t>(seconds);
        // Dividing the limit instead of multiplying the seconds keeps the test itself from
        // overflowing. The last second that fits is 1844674407370, with a fraction up to 9551615.
        // A negative count is caught first, since its unsigned copy means nothing.
        if (seconds < 0 || whole > (most - static_cast<std::uint64_t>(fraction)) / kFileTimeSteps)
            return Failure("A FILETIME holds 1601-01-01 00:00:00 to 60056-05-28 05:36:10.9551615.");
        const auto steps = whole * kFileTimeSteps + static_cast<std::uint64_t>(fraction);
        return InspectorEntry{StoreUnsigned(steps, 8, endian), {}};
    }
    const std::optional<UtcTime> time = ParseUtc(text);
    if (!time) return Failure(std::string(kDateForm) + ".");
    if (row == InspectorRow::UnixTime32) {
        const std::int64_t seconds = SecondsFromUtc(*time);
        if (seconds < std::numeric_limits<std::int32_t>::min() ||
            seconds > std::numeric_limits<std::int32_t>::max())
            return Failure("A 32-bit Unix time holds 1901-12-13 20:45:52 to 2038-01-19 03:14:07.");
        // Times before 1970 keep their two's complement bits: 1969-12-31 23:59:59 is -1 and is
        // stored as FFFFFFFF.
        return InspectorEntry{StoreUnsigned(static_cast<std::uint32_t>(seconds), 4, endian), {}};
    }
    // The year has 7 bits, counted from 1980, so the last one is 1980 + 127.
    if (time->year < 1980 || time->year > 2107)
        return Failure("A DOS date holds the years 1980 to 2107.");
    // Only half the seconds are stored; an odd second is refused rather than rounded without
    // notice.
    if (time->second % 2 != 0) return Failure("A DOS time counts seconds in twos.");
    // Year, month and day take 7, 4 and 5 bits: 2024-03-15 is 44, 3 and 15, packed as 586F.
    const auto date =
        static_cast<std::uint32_t>((time->year - 1980) << 9 | time->month << 5 | time->day);
    // Hour, minute and half seconds take 5, 6 and 5 bits: 13:45:30 is 13, 45 and 15, packed as
    // 6DAF.
    const auto clock =
        static_cast<std::uint32_t>(time->hour << 11 | time->minute << 5 | time->second / 2);
    // With the date in the upper half, little endian order puts the time word first in the file.
    return InspectorEntry{StoreUnsigned(date << 16 | clock, 4, endian), {}};
}

InspectorEntry GuidEntry(std::string_view text, Endian endian) {
    std::string digits;
    for (char c : text) {
        // Braces, hyphens and blanks are skipped wherever they stand; only the 32 digits count.
        if (c == '{' || c == '}' || c == '-' || c == ' ') continue;
        // A foreign character becomes '!' instead of being dropped, so that it still counts
        // towards the length and fails the pair check below.
        digits += std::isxdigit(static_cast<unsigned char>(c)) ? c : '!';
    }
    std::uint8_t raw[16];
    bool good = digits.size() == 32;
    for (int i = 0; good && i < 16; ++i) {
        const auto [end, error] =
            std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, raw[i], 16);
        // The end test is needed because a pair such as "1!" would otherwise be read as 1.
        good = error == std::errc{} && end == digits.data() + 2 * i + 2;
    }
    if (!good)
        return Failure(
            "Type a GUID of 32 hexadecimal digits, such as "
            "{00112233-4455-6677-8899-AABBCCDDEEFF}.");
    // The text is written in the order the bytes are read: the first three
    // fields turn round when they are stored little endian.
    std::vector<std::uint8_t> bytes(raw, raw + 16);
    // For the text 00112233-4455-6677 the bytes become 33 22 11 00 55 44 77 66; the last eight
    // stay as typed.
    if (endian == Endian::Little) {
        std::reverse(bytes.begin(), bytes.begin() + 4);
        std::reverse(bytes.begin() + 4, bytes.begin() + 6);
        std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    }
    return InspectorEntry{bytes, {}};
}

}  // namespace

// Sends each row to the reader for its kind of value. Most rows get the text trimmed; the
// character rows need a lone blank kept, and the time rows hand it to ParseUtc as typed.
InspectorEntry ParseInspectorRow(InspectorRow row, std::string_view text, Endian endian) {
    // A row with a single byte order ignores a big endian choice, so the readers below need not
    // ask.
    if (endian == Endian::Big && !InspectorRowInfoOf(row).twoOrders) endian = Endian::Little;
    switch (row) {
        case InspectorRow::Int8:
        case InspectorRow::UInt8:
        case InspectorRow::Int16:
        case InspectorRow::UInt16:
        case InspectorRow::Int32:
        case InspectorRow::UInt32:
        case InspectorRow::Int64:
        case InspectorRow::UInt64:
            return IntegerEntry(row, Trimmed(text), endian);
        case InspectorRow::Float16:
        case InspectorRow::Float32:
        case InspectorRow::Float64:
            return FloatEntry(row, Trimmed(text), endian);
        case InspectorRow::Binary:
            return DigitsEntry(Trimmed(text), 2);
        case InspectorRow::Octal:
            return DigitsEntry(Trimmed(text), 8);
        case InspectorRow::Latin1:
        case InspectorRow::Utf8:
        case InspectorRow::Utf16:
            return CharacterEntry(row, text, endian);
        case InspectorRow::UnixTime32:
        case InspectorRow::FileTime64:
        case InspectorRow::DosDateTime:
            return TimeEntry(row, text, endian);
        case InspectorRow::Guid:
            return GuidEntry(Trimmed(text), endian);
    }
    // Reached by a row that no case above names.
    return Failure("This row cannot be edited.");
}

}  // namespace corvane
