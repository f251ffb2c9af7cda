// The entry fields' filter rules against their plain reading: the text a
// keystroke makes, the hexadecimal field (digits only, at most 16), the free
// field (everything), and the decimal field against its own definition of
// an acceptable number, worked out here with wide arithmetic: C blanks, a
// sign, decimal digits to the end and a value inside the type's range for
// the integers of 8 to 64 bits (strtoul's modulo reading of a "-" for the
// unsigned ones); a decimal number of finite half, float or double size, its
// exponent or sign perhaps still being typed, for the others.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/conversion.h"
#include "core/filter_rules.h"
#include "fuzz_input.h"

namespace {

using namespace corvane;
using fuzz::Check;
using fuzz::FuzzInput;
using fuzz::Shown;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

bool AcceptableInteger(const std::string& text, int width, bool isSigned) {
    if (isSigned && text == "-") return true;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t first = i;
    unsigned __int128 magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        if (magnitude < (static_cast<unsigned __int128>(1) << 80))
            magnitude = magnitude * 10 + (text[i] - '0');
    if (i == first) return text.empty();  // no number: only an empty field
    if (i != text.size()) return false;
    if (width == 8) {
        if (isSigned) {
            const __int128 value =
                negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
            return value >= INT64_MIN && value <= INT64_MAX;
        }
        if (magnitude > UINT64_MAX) return false;  // saturated, and so no value of its own
        const std::uint64_t value = negative ? 0u - static_cast<std::uint64_t>(magnitude)
                                             : static_cast<std::uint64_t>(magnitude);
        if (value == UINT64_MAX) return text == "18446744073709551615";
        return true;
    }
    if (isSigned) {
        const __int128 value =
            negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
        if (value < INT32_MIN || value > INT32_MAX) return false;
        const __int128 limit = width == 1 ? 127 : width == 2 ? 32767 : INT32_MAX;
        return value >= -limit - (width >= 4 ? 1 : 0) && value <= limit;
    }
    if (magnitude > 4294967295u) return false;  // saturated, and so no value of its own
    const std::uint32_t value = negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                         : static_cast<std::uint32_t>(magnitude);
    const std::uint32_t limit = width == 1 ? 255 : width == 2 ? 65535 : 4294967295u;
    if (width >= 4 && value == 4294967295u) return text == "4294967295";
    return value <= limit;
}

bool AcceptableFloat(std::string text, double limit) {
    if (!text.empty() && (text.back() == '+' || text.back() == '-' || (text.back() | 0x20) == 'e'))
        text += '0';
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return text.empty();
    if (i < text.size() && (text[i] | 0x20) == 'e') {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    if (i != text.size()) return false;
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value)) return false;
    // Too small to hold at full precision: nonzero digits that come out as a
    // subnormal number or as zero.
    const bool nonzeroDigits = text.find_first_of("123456789") < text.find_first_of("eE");
    if (nonzeroDigits && std::fabs(value) < std::numeric_limits<double>::min()) return false;
    return std::fabs(value) <= limit;
}

bool AcceptableDecimal(const std::string& text, const FilterSettings& s) {
    if (text.find('\0') != std::string::npos) return false;
    switch (s.valueType) {
        case ValueType::Float:
            return AcceptableFloat(text, std::numeric_limits<float>::max());
        case ValueType::Double:
            return AcceptableFloat(text, std::numeric_limits<double>::max());
        case ValueType::Half:
            return AcceptableFloat(text, 65504.0);
        case ValueType::LongLong:
            return AcceptableInteger(text, 8, s.isSigned != 0);
        case ValueType::Byte:
            return AcceptableInteger(text, 1, s.isSigned != 0);
        case ValueType::Short:
            return AcceptableInteger(text, 2, s.isSigned != 0);
        default:
            return AcceptableInteger(text, 4, s.isSigned != 0);
    }
}

bool Acceptable(const std::string& text, const FilterSettings& s) {
    switch (s.mode) {
        case FILTER_HEX: {
            bool hex = text.size() <= kFilterHexLimit;
            for (const char c : text) hex = hex && IsHex(c);
            return hex;
        }
        case FILTER_DECIMAL:
            return AcceptableDecimal(text, s);
        default:
            return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    FilterSettings s;
    const std::uint8_t modes[] = {FILTER_DECIMAL, FILTER_HEX, FILTER_FREE, 42};
    s.mode = modes[in.Number(0, 3)];
    // 42 is no type: it reads as a 32-bit integer.
    const ValueType types[] = {ValueType::Byte,     ValueType::Short,          ValueType::Long,
                               ValueType::Float,    ValueType::Double,         ValueType::Half,
                               ValueType::LongLong, static_cast<ValueType>(42)};
    s.valueType = types[in.Number(0, 7)];
    s.isSigned = in.Flag();
    const int selStart = static_cast<int>(in.Number(-3, 140));
    const int selEnd = static_cast<int>(in.Number(-3, 140));
    const std::string typed = in.Text(4);
    const std::string text = in.Rest();
    const std::string what = Shown(text) + " mode " + std::to_string(s.mode) + " type " +
                             std::to_string(static_cast<int>(s.valueType)) +
                             (s.isSigned ? " signed" : " unsigned");

    Check(FilterAcceptsText(s, text) == Acceptable(text, s), "the whole text", what);

    // The keystroke: the text cut to 127, the selection clipped and taken
    // either way round, replaced by what was typed.
    std::string expected = text.substr(0, kFilterTextLimit);
    const int n = static_cast<int>(expected.size());
    const int from = std::max(0, std::min(std::min(selStart, selEnd), n));
    const int to = std::max(0, std::min(std::max(selStart, selEnd), n));
    expected = expected.substr(0, static_cast<std::size_t>(from)) + typed +
               expected.substr(static_cast<std::size_t>(to));
    const std::string after = TextAfterKeystroke(text, selStart, selEnd, typed);
    Check(after == expected, "the text after a keystroke", what + " typed " + Shown(typed));

    for (const char ch : typed) {
        bool accepted = true;
        if (ch != 8 && s.mode == FILTER_HEX)
            accepted = IsHex(ch) && after.size() <= kFilterHexLimit;
        if (ch != 8 && s.mode == FILTER_DECIMAL) accepted = AcceptableDecimal(after, s);
        Check(FilterAcceptsChar(s, ch, after) == accepted, "a typed character",
              what + " typed " + Shown(std::string(1, ch)) + " giving " + Shown(after));
    }
    return 0;
}
