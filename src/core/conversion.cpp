#include "core/conversion.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/half_float.h"

namespace corvane {
namespace {

// Used for an index outside the table, so that callers of DataTypeAt get a usable type, an
// unsigned integer, instead of having to handle a failure.
constexpr DataType kOutOfRangeType = {"", 4, NumberKind::UnsignedInt, ValueType::Long, 0};

constexpr std::size_t kDecimalLimit = 127;  // characters of the decimal text that are read

// Significant digits of a half float's text: enough to tell every two apart.
constexpr int kHalfDigits = 5;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Value of c as a digit of base (10 or 16), or -1.
int DigitValue(char c, int base) {
    // The -1 for a character that is no hex digit is below either base and passes through
    // unchanged.
    const int v = HexValue(c);
    return v < base ? v : -1;
}

// The sign and the magnitude of an integer in base 10 or 16, as strtol and
// strtoul read it; base 16 takes a "0x" or "0X" before its digits. The
// magnitude stops at the largest 64-bit value, past every limit of the parsers.
struct IntScan {
    bool negative = false;
    std::uint64_t magnitude = 0;
    bool overflow = false;  // more than 64 bits hold
    std::size_t end = 0;    // 0: no digits
};

IntScan ScanInt(std::string_view text, int base) {
    IntScan scan;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        scan.negative = text[i] == '-';
        ++i;
    }
    // The prefix counts only with a digit after it; else the "0" is the number.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' &&
        (text[i + 1] == 'x' || text[i + 1] == 'X') && DigitValue(text[i + 2], 16) >= 0) {
        i += 2;
    }
    const std::size_t digits = i;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const auto b = static_cast<unsigned>(base);
    for (int d; i < text.size() && (d = DigitValue(text[i], base)) >= 0; ++i) {
        if (scan.overflow) continue;
        const auto digit = static_cast<unsigned>(d);
        if (scan.magnitude > (kMax - digit) / b) {
            scan.magnitude = kMax;
            scan.overflow = true;
        } else {
            scan.magnitude = scan.magnitude * b + digit;
        }
    }
    scan.end = i > digits ? i : 0;
    if (scan.end == 0) scan.negative = false;
    return scan;
}

std::string ToHexDigits(std::uint64_t bits, int width, ByteOrder byteOrder) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(static_cast<std::size_t>(width) * 2);
    for (int k = 0; k < width; ++k) {
        // Picks the bytes in writing order: 0x1234 at width 2 comes out as "3412" with the least
        // significant byte first, else as "1234". Bits above width bytes are dropped.
        const int byteIndex = IsLeastSignificantFirst(byteOrder) ? k : width - 1 - k;
        const unsigned b = static_cast<unsigned>((bits >> (8 * byteIndex)) & 0xFF);
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

// Round to single precision (to nearest), with the overflow to infinity made
// explicit rather than left to an out-of-range conversion.
float ToFloat(double d) {
    if (std::isnan(d) || std::isinf(d)) return static_cast<float>(d);
    constexpr double kMax = std::numeric_limits<float>::max();
    // Half a unit in the last place above the largest float: from here on the
    // rounding goes to infinity (the tie too, the largest float being odd).
    const double kInfinityFrom = kMax + std::ldexp(1.0, 127 - 24);
    if (std::fabs(d) > kMax) {
        // Between the largest float and the halfway point the value still rounds down to the
        // largest float.
        const float big = std::fabs(d) >= kInfinityFrom ? std::numeric_limits<float>::infinity()
                                                        : std::numeric_limits<float>::max();
        return d < 0 ? -big : big;
    }
    return static_cast<float>(d);
}

bool IsValidIntegerRow(std::string_view text, int width, bool isSigned) {
    if (isSigned) {
        // A lone minus sign is the start of a negative number; StrToLong finds no digits in it and
        // the end test would refuse it.
        if (text == "-") return true;
        const ParsedLong p = StrToLong(text);
        // Empty text passes, because end and size are both 0; trailing characters, blanks
        // included, make the two differ.
        if (p.end != text.size() || p.rangeError) return false;
        switch (width) {
            case 1:
                // The two narrow ranges are symmetric: -128 and -32768 are refused, while a 4-byte
                // row takes -2147483648.
                return p.value >= -127 && p.value <= 127;
            case 2:
                return p.value >= -32767 && p.value <= 32767;
            default:
                return true;
        }
    }
    const ParsedULong p = StrToULong(text);
    if (p.end != text.size()) return false;
    switch (width) {
        case 1:
            return p.value <= 255;
        case 2:
            return p.value <= 65535;
        default:
            // The largest value is also what every overflow saturates at, so it
            // counts only when it is written out as itself.
            return p.value < 4294967295u || text == "4294967295";
    }
}

// The 64-bit rows, on the pattern of long and unsigned long.
bool IsValidInteger64Row(std::string_view text, bool isSigned) {
    if (isSigned) {
        if (text == "-") return true;
        const ParsedLongLong p = StrToLongLong(text);
        return p.end == text.size() && !p.rangeError;
    }
    const ParsedULongLong p = StrToULongLong(text);
    if (p.end != text.size()) return false;
    return p.value < std::numeric_limits<std::uint64_t>::max() || text == "18446744073709551615";
}

bool IsValidFloatRow(std::string_view text, double limit) {
    // A number whose exponent or sign is still being typed counts as complete.
    std::string work(text);
    if (!work.empty()) {
        const char last = work.back();
        // Without the added 0, "1e" would be read only up to the "e" and "-" would hold no number,
        // so both would fail the end test below.
        if (last == '+' || last == '-' || last == 'e' || last == 'E') work += '0';
    }
    const ParsedDouble p = StrToDouble(work);
    if (p.end != work.size() || p.rangeError) return false;
    return std::fabs(p.value) <= limit;
}

}  // namespace

const DataType& DataTypeAt(int index) {
    if (index < 0 || index >= kDataTypeCount) return kOutOfRangeType;
    return kDataTypes[static_cast<std::size_t>(index)];
}

ByteOrder ByteOrderAt(int index) {
    return index >= 0 && index < kByteOrderCount ? static_cast<ByteOrder>(index)
                                                 : kDefaultByteOrder;
}

// An odd count of digits is read as if a 0 stood in front: "ABC" gives 0A BC. Empty text gives an
// empty vector, not a failure.
std::optional<std::vector<std::uint8_t>> HexToBytes(std::string_view hex) {
    std::vector<std::uint8_t> bytes((hex.size() + 1) / 2);
    // From the end in pairs, so an odd first digit stands alone.
    std::size_t pos = hex.size();
    // Testing k before the decrement lets the loop reach index 0 and stop without using a wrapped
    // unsigned counter.
    for (std::size_t k = bytes.size(); k-- > 0;) {
        const int low = HexValue(hex[--pos]);
        const int high = pos > 0 ? HexValue(hex[--pos]) : 0;
        if (low < 0 || high < 0) return std::nullopt;
        bytes[k] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

std::string HexToDecimal(std::string_view hex, int dataType, ByteOrder byteOrder) {
    const DataType& type = DataTypeAt(dataType);
    if (hex.empty() || hex.size() != static_cast<std::size_t>(type.width) * 2) return {};
    const auto bytes = HexToBytes(hex);
    if (!bytes) return {};

    std::uint64_t bits = 0;
    for (int k = 0; k < type.width; ++k) {
        const int index = IsLeastSignificantFirst(byteOrder) ? type.width - 1 - k : k;
        bits = bits << 8 | (*bytes)[static_cast<std::size_t>(index)];
    }

    switch (type.kind) {
        case NumberKind::SignedInt: {
            const int unused = 64 - 8 * type.width;  // 0 for the 64-bit type
            const auto value = static_cast<std::int64_t>(bits << unused) >> unused;
            return std::to_string(value);
        }
        case NumberKind::UnsignedInt:
            return std::to_string(bits);
        case NumberKind::Float:
            return FormatFloat8(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        case NumberKind::Double:
            return FormatFloat8(std::bit_cast<double>(bits));
        case NumberKind::Half:
            return FormatSignificant(HalfToDouble(static_cast<std::uint16_t>(bits)), kHalfDigits);
    }
    return {};
}

std::string DecimalToHex(std::string_view decimal, int dataType, ByteOrder byteOrder) {
    if (decimal.empty()) return {};
    decimal = decimal.substr(0, kDecimalLimit);
    const DataType& type = DataTypeAt(dataType);

    std::uint64_t bits = 0;
    switch (type.kind) {
        case NumberKind::SignedInt:
            bits = type.width == 8 ? static_cast<std::uint64_t>(StrToLongLong(decimal).value)
                                   : static_cast<std::uint32_t>(StrToLong(decimal).value);
            break;
        case NumberKind::UnsignedInt:
            bits = type.width == 8 ? StrToULongLong(decimal).value : StrToULong(decimal).value;
            break;
        case NumberKind::Half:
            bits = DoubleToHalf(StrToDouble(decimal).value);
            break;
        case NumberKind::Float:
            bits = std::bit_cast<std::uint32_t>(ToFloat(StrToDouble(decimal).value));
            break;
        case NumberKind::Double:
            bits = std::bit_cast<std::uint64_t>(StrToDouble(decimal).value);
            break;
    }
    return ToHexDigits(bits, type.width, byteOrder);
}

std::string HexToBinary(std::string_view hex) {
    std::string out;
    out.reserve(hex.size() * 4 + 1);
    for (char c : hex) {
        const int v = HexValue(c);
        if (v < 0) return {};
        for (int bit = 3; bit >= 0; --bit) out += (v >> bit) & 1 ? '1' : '0';
    }
    // Sixteen hex digits become two rows of 32 bits; eight or fewer stay on one row. One break is
    // inserted, however long the input.
    if (out.size() > 32) out.insert(32, 1, '\r');
    return out;
}

// Takes the digits and the exponent from one scientific conversion, then places the decimal point
// itself. Trailing zeros after the point go but the point stays, so at 8 digits 1 gives "1." and
// 0.05 gives "5.e-002".
std::string FormatSignificant(double v, int digits) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // Keeps the precision passed to to_chars from going negative and the result well inside the
    // buffer.
    const int p = std::clamp(digits, 1, 17);

    // "d.ddde[+-]xx": the digits, correctly rounded, and the exponent m of the
    // rounded value. A zero reads as "0.000e+00", so it takes the fixed form.
    char buf[48];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, p - 1);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string mantissa;
    for (char c : sci.substr(0, e))
        if (c != '.') mantissa += c;
    int m = 0;
    // The sign is skipped because from_chars refuses a leading "+"; the next line applies it.
    std::from_chars(sci.data() + e + 2, sci.data() + sci.size(), m);  // after "e" and its sign
    if (sci[e + 1] == '-') m = -m;

    const auto trimmed = [](std::string s) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        return s;
    };

    // The sign bit shows even on a zero: the bits of -0 are not those of 0.
    std::string out = std::signbit(v) ? "-" : "";
    // The exponent is the one after rounding, so at 8 digits 9.999999999 has m = 1 and prints as
    // "10.". With p = 8, values from m = -1 to m = 7 take a fixed form and all others an exponent.
    if (m < -1 || m > p - 1) {
        out += mantissa[0];
        out += '.';
        out += trimmed(mantissa.substr(1));
        out += 'e';
        out += m < 0 ? '-' : '+';
        std::string exponent = std::to_string(m < 0 ? -m : m);
        // Pads the exponent to three digits, so 10 becomes "010".
        if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
        out += exponent;
    } else if (m == p - 1) {
        // The digits end exactly at the units place, so no point is written: 12345678 at 8 digits.
        out += mantissa;
    } else if (m >= 0) {
        const auto intDigits = static_cast<std::size_t>(m) + 1;
        out += mantissa.substr(0, intDigits);
        out += '.';
        out += trimmed(mantissa.substr(intDigits));
    } else {  // m == -1
        out += "0.";
        out += trimmed(mantissa);
    }
    return out;
}

std::string FormatFloat8(double v) { return FormatSignificant(v, 8); }

bool IsValidDecimal(std::string_view text, ValueType type, std::uint8_t isSigned) {
    switch (type) {
        case ValueType::Float:
            return IsValidFloatRow(text, std::numeric_limits<float>::max());
        case ValueType::Double:
            return IsValidFloatRow(text, std::numeric_limits<double>::max());
        case ValueType::Half:
            return IsValidFloatRow(text, kHalfMax);
        case ValueType::LongLong:
            return IsValidInteger64Row(text, isSigned != 0);
        case ValueType::Byte:
        case ValueType::Short:
            return IsValidIntegerRow(text, ValueWidth(type), isSigned != 0);
        default:
            return IsValidIntegerRow(text, 4, isSigned != 0);
    }
}

// Any base other than 16 is read as 10. Out-of-range input saturates and sets rangeError.
ParsedLong StrToLong(std::string_view text, int base) {
    const IntScan scan = ScanInt(text, base == 16 ? 16 : 10);
    ParsedLong p;
    p.end = scan.end;
    constexpr std::uint64_t kMaxMagnitude = 2147483647;
    if (scan.negative) {
        // The negative side reaches one further, to 2147483648. The negation below is done in 64
        // bits because that magnitude does not fit a signed 32-bit value.
        if (scan.magnitude > kMaxMagnitude + 1) {
            p.value = std::numeric_limits<std::int32_t>::min();
            p.rangeError = true;
        } else {
            p.value = static_cast<std::int32_t>(-static_cast<std::int64_t>(scan.magnitude));
        }
    } else if (scan.magnitude > kMaxMagnitude) {
        p.value = std::numeric_limits<std::int32_t>::max();
        p.rangeError = true;
    } else {
        p.value = static_cast<std::int32_t>(scan.magnitude);
    }
    return p;
}

// Demands that the number use up the whole text: "12 " gives nothing. Empty text counts as 0. A
// number out of range still comes back, saturated, so the caller has to look at rangeError.
std::optional<ParsedLong> StrToLongWhole(std::string_view text, int base) {
    if (text.empty()) return ParsedLong{};
    const ParsedLong p = StrToLong(text, base);
    if (p.end != text.size()) return std::nullopt;
    return p;
}

ParsedULong StrToULong(std::string_view text) {
    const IntScan scan = ScanInt(text, 10);
    ParsedULong p;
    p.end = scan.end;
    if (scan.magnitude > 4294967295u) {
        p.value = 4294967295u;  // whatever the sign
        p.rangeError = true;
    } else {
        const auto magnitude = static_cast<std::uint32_t>(scan.magnitude);
        // A minus sign wraps modulo 2^32, as strtoul does for a 32-bit result: "-1" gives
        // 4294967295.
        p.value = scan.negative ? 0u - magnitude : magnitude;
    }
    return p;
}

ParsedLongLong StrToLongLong(std::string_view text, int base) {
    const IntScan scan = ScanInt(text, base == 16 ? 16 : 10);
    ParsedLongLong p;
    p.end = scan.end;
    constexpr std::uint64_t kMaxMagnitude = std::numeric_limits<std::int64_t>::max();
    if (scan.negative) {
        if (scan.magnitude > kMaxMagnitude + 1) {
            p.value = std::numeric_limits<std::int64_t>::min();
            p.rangeError = true;
        } else {
            // Two's complement: the negation of the magnitude, the least value too.
            p.value = static_cast<std::int64_t>(0 - scan.magnitude);
        }
    } else if (scan.magnitude > kMaxMagnitude) {
        p.value = std::numeric_limits<std::int64_t>::max();
        p.rangeError = true;
    } else {
        p.value = static_cast<std::int64_t>(scan.magnitude);
    }
    return p;
}

std::optional<ParsedLongLong> StrToLongLongWhole(std::string_view text, int base) {
    if (text.empty()) return ParsedLongLong{};
    const ParsedLongLong p = StrToLongLong(text, base);
    if (p.end != text.size()) return std::nullopt;
    return p;
}

ParsedULongLong StrToULongLong(std::string_view text) {
    const IntScan scan = ScanInt(text, 10);
    ParsedULongLong p;
    p.end = scan.end;
    if (scan.overflow) {
        p.value = std::numeric_limits<std::uint64_t>::max();  // whatever the sign
        p.rangeError = true;
    } else {
        p.value = scan.negative ? 0 - scan.magnitude : scan.magnitude;
    }
    return p;
}

// Scans the number by hand before from_chars sees it. That finds the end, skips the blanks and the
// "+" that from_chars refuses, and keeps out the words "inf" and "nan" that it would accept.
ParsedDouble StrToDouble(std::string_view text) {
    ParsedDouble p;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;

    // Where the first nonzero digit stands, as a power of ten.
    bool nonzero = false;
    long lead = 0;
    std::size_t intDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (!nonzero && text[i] != '0') {
            nonzero = true;
            // Starts one low because the next line counts this digit too: "1234" ends with lead 3,
            // while "0.05" gets -2 from the fraction loop.
            lead = -1;
        }
        if (nonzero) ++lead;
        ++intDigits;
        ++i;
    }
    std::size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++fracDigits;
            if (!nonzero && text[i] != '0') {
                nonzero = true;
                lead = -static_cast<long>(fracDigits);
            }
            ++i;
        }
    }
    if (intDigits + fracDigits == 0) return p;  // no number at all

    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        // An "e" without a digit after it is not part of the number: for "1e+", i stays just
        // behind the 1.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                // The bound keeps the exponent below ten million, inside even a 32-bit long, while
                // the remaining digits are still consumed.
                if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            i = j;
        }
    }
    p.end = i;

    std::string number = negative ? "-" : "";
    number.append(text.substr(mantissa, i - mantissa));
    const auto res = std::from_chars(number.data(), number.data() + number.size(), p.value,
                                     std::chars_format::general);
    // The C library's strtod reports a range error for a result too small
    // to hold at full precision, too; from_chars gives it without one.
    if (res.ec == std::errc() && p.value != 0 &&
        std::fabs(p.value) < std::numeric_limits<double>::min()) {
        p.rangeError = true;
    }
    if (res.ec == std::errc::result_out_of_range) {
        p.rangeError = true;
        // from_chars reports overflow and underflow with the same error and leaves the value
        // unset, so the size of the number decides: "1e400" has 0 + 400 and becomes infinity,
        // "1e-400" becomes 0.
        const bool overflow = nonzero && lead + exponent > 0;
        p.value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) p.value = -p.value;
    }
    return p;
}

}  // namespace corvane
