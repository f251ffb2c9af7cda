// The converter's parsers and conversions against the C library and plain
// arithmetic: the 32-bit parsers against strtoll, strtoull and strtod (in
// the "C" locale the fuzzer runs in), the hexadecimal texts against a digit
// by digit reading, and every acceptable decimal of an integer type through
// hexadecimal and back to its own value.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/conversion.h"
#include "fuzz_input.h"

namespace {

using namespace corvane;
using fuzz::Check;
using fuzz::FuzzInput;
using fuzz::Shown;

// The text up to its first NUL: what the C library reads of it.
std::string CString(const std::string& text) { return text.substr(0, text.find('\0')); }

void CheckLongParsers(const std::string& text) {
    // The parsers get the whole text but must stop at an embedded NUL as the C library does, so
    // the end offsets of both can be compared directly.
    const std::string c = CString(text);
    char* end = nullptr;
    // The C library sets errno on a range error but never clears it on success, so it is reset
    // before each call whose errno is read.
    errno = 0;
    const long long wide = std::strtoll(c.c_str(), &end, 10);
    const bool wideRange = errno == ERANGE;
    const ParsedLong p = StrToLong(text);
    const auto used = static_cast<std::size_t>(end - c.c_str());
    Check(p.end == used, "StrToLong stops where strtoll does", Shown(text));
    const bool over = wideRange || wide > INT32_MAX || wide < INT32_MIN;
    // "3000000000" fits 64 bits but not 32, so 2147483647 and a range error are expected. A text
    // too long even for 64 bits arrives as the 64-bit limit and is clamped the same way.
    const long long expected = wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : wide;
    Check(p.value == expected, "StrToLong saturates like a 32-bit strtol", Shown(text));
    Check(p.rangeError == over, "StrToLong's range error", Shown(text));
    const ParsedLongLong p64 = StrToLongLong(text);
    Check(p64.end == used && p64.value == wide && p64.rangeError == wideRange,
          "StrToLongLong reads as strtoll", Shown(text));

    // Base 16, "0x" and all, as strtol takes it.
    errno = 0;
    // This call moves end, so the offset in used holds for base 10 only and the stop is worked out
    // anew below.
    const long long wide16 = std::strtoll(c.c_str(), &end, 16);
    const bool over16 = errno == ERANGE || wide16 > INT32_MAX || wide16 < INT32_MIN;
    const ParsedLong p16 = StrToLong(text, 16);
    Check(p16.end == static_cast<std::size_t>(end - c.c_str()), "base 16 stops where strtoll does",
          Shown(text));
    Check(p16.value == (wide16 > INT32_MAX   ? INT32_MAX
                        : wide16 < INT32_MIN ? INT32_MIN
                                             : wide16),
          "base 16 saturates like a 32-bit strtol", Shown(text));
    Check(p16.rangeError == over16, "base 16's range error", Shown(text));

    // strtoull negates a "-" modulo 2^64; the magnitude is what counts.
    errno = 0;
    const unsigned long long bits = std::strtoull(c.c_str(), &end, 10);
    const bool bitsRange = errno == ERANGE;
    // Passes over the white space strtoull itself skips in the "C" locale, the space and the codes
    // 9 to 13, to find the sign.
    const char* first = c.c_str();
    while (*first == ' ' || (*first >= '\t' && *first <= '\r')) ++first;
    const bool negative = *first == '-';
    // Undoes the negation: "-5" is read as 2^64 - 5, and 0 minus that is 5 again.
    const unsigned long long magnitude = negative ? 0 - bits : bits;
    const ParsedULongLong u64 = StrToULongLong(text);
    Check(u64.end == static_cast<std::size_t>(end - c.c_str()) && u64.value == bits &&
              u64.rangeError == bitsRange,
          "StrToULongLong reads as strtoull", Shown(text));
    const ParsedULong u = StrToULong(text);
    Check(u.end == static_cast<std::size_t>(end - c.c_str()),
          "StrToULong stops where strtoull does", Shown(text));
    // The range flag has to be tested as well. On overflow strtoull returns 2^64 - 1 even after a
    // "-", and negating that would give a harmless-looking magnitude of 1.
    if (bitsRange || magnitude > 4294967295u) {
        Check(u.value == 4294967295u && u.rangeError, "StrToULong saturates", Shown(text));
    } else {
        const auto m = static_cast<std::uint32_t>(magnitude);
        // "-1" gives 4294967295 without a range error, the same value as saturation, so only the
        // flag tells the two apart.
        Check(u.value == (negative ? 0u - m : m) && !u.rangeError, "StrToULong negates modulo 2^32",
              Shown(text));
    }
}

void CheckDoubleParser(const std::string& text) {
    const std::string c = CString(text);
    // strtod also reads hexadecimal forms, infinities and NaNs, which these
    // parsers leave alone.
    if (c.find_first_of("xXiInN") != std::string::npos) return;
    // One of these letters anywhere before the first NUL skips the text, even where strtod would
    // have stopped earlier.
    char* end = nullptr;
    errno = 0;
    const double expected = std::strtod(c.c_str(), &end);
    const ParsedDouble p = StrToDouble(text);
    Check(p.end == static_cast<std::size_t>(end - c.c_str()), "StrToDouble stops where strtod does",
          Shown(text));
    // Comparing the bytes also tells -0.0 from 0.0, which == would not.
    Check(std::memcmp(&p.value, &expected, sizeof expected) == 0, "StrToDouble rounds like strtod",
          Shown(text));
    // Texts that spell an infinity were left out above, so an infinite result can only mean
    // overflow. Underflow is not compared.
    if (std::isinf(expected)) Check(p.rangeError, "an overflow is a range error", Shown(text));
}

// Works on the whole text, so an embedded NUL counts as a character that is not hexadecimal. An
// empty text passes as hexadecimal and must give zero bytes and an empty binary text.
void CheckHex(const std::string& text) {
    bool allHex = true;
    // The cast is needed because isxdigit is undefined for negative values, which a plain char
    // above 0x7F can have.
    for (const char ch : text) allHex = allHex && std::isxdigit(static_cast<unsigned char>(ch));
    const auto bytes = HexToBytes(text);
    Check(bytes.has_value() == allHex, "HexToBytes takes hexadecimal digits only", Shown(text));
    const std::string binary = HexToBinary(text);
    if (!allHex) {
        Check(binary.empty(), "HexToBinary refuses what is not hexadecimal", Shown(text));
        // Without this return the code below would read an optional that holds nothing.
        return;
    }
    // Pairs from the end; an odd first digit stands alone.
    Check(bytes->size() == (text.size() + 1) / 2, "one byte per two digits", Shown(text));
    // "ABC" is read as "0ABC" and gives the bytes 0x0A and 0xBC.
    std::string digits = text.size() % 2 ? "0" + text : text;
    for (std::size_t k = 0; k < bytes->size(); ++k) {
        const unsigned value =
            static_cast<unsigned>(std::stoul(digits.substr(2 * k, 2), nullptr, 16));
        Check((*bytes)[k] == value, "HexToBytes reads each pair", Shown(text));
    }
    std::string bits;
    for (const char ch : text) {
        // Setting bit 0x20 turns a capital into its small letter, so 'B' and 'b' both give 11.
        const int v =
            std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : (ch | 0x20) - 'a' + 10;
        for (int b = 3; b >= 0; --b) bits += (v >> b) & 1 ? '1' : '0';
    }
    // A text of more than eight digits gets a single carriage return after its first 32 bits,
    // however long it is; exactly eight digits get none.
    if (bits.size() > 32) bits.insert(32, "\r");
    Check(binary == bits, "HexToBinary writes four bits a digit", Shown(text));
}

// The value an integer data type keeps of a text it accepts.
void CheckIntegerRoundTrip(const std::string& text, int type, ByteOrder order) {
    const DataType& t = DataTypeAt(type);
    if (t.kind != NumberKind::SignedInt && t.kind != NumberKind::UnsignedInt) return;
    // The decimal text is read up to 127 characters; the field holds no more.
    if (text.empty() || text.size() > 127 || text == "-") return;
    // Only accepted texts go further; what the converter refuses is not judged here.
    if (!IsValidDecimal(text, t.valueType, t.isSigned)) return;
    const std::string hex = DecimalToHex(text, type, order);
    Check(hex.size() == static_cast<std::size_t>(2 * t.width), "DecimalToHex writes the width",
          Shown(text));
    const std::string back = HexToDecimal(hex, type, order);
    const bool wide = t.width == 8;
    // The expected text is the parsed value printed again, not the input, so spelling differences
    // do not matter. Types narrower than 8 bytes go through the 32-bit parsers. CheckLongParsers
    // has already held all four parsers against the C library on this same text.
    const std::string expected = t.isSigned ? (wide ? std::to_string(StrToLongLong(text).value)
                                                    : std::to_string(StrToLong(text).value))
                                            : (wide ? std::to_string(StrToULongLong(text).value)
                                                    : std::to_string(StrToULong(text).value));
    Check(back == expected, "an accepted integer comes back through hexadecimal",
          Shown(text) + " -> " + hex + " -> " + back + ", not " + expected);
}

// FormatSignificant rounds to the digits asked for, as printf's %e does.
void CheckFormat(double v, int digits) {
    // The value is built from arbitrary bits and may be an infinity or a NaN, which have no digits
    // to round.
    if (!std::isfinite(v)) return;
    const std::string text = FormatSignificant(v, digits);
    char reference[64];
    // %e counts the digits after the point and writes one before it, hence digits - 1: three
    // significant digits of 1.234 are asked for as %.2e and give 1.23e+00.
    std::snprintf(reference, sizeof reference, "%.*e", digits - 1, v);
    const double a = std::strtod(text.c_str(), nullptr);
    const double b = std::strtod(reference, nullptr);
    // Both texts are read back and compared as numbers, so their layout may differ. The sign is
    // checked apart because -0.0 == 0.0.
    Check(a == b && std::signbit(a) == std::signbit(b), "FormatSignificant rounds as %e does",
          text + " vs " + reference);
    // Seventeen significant digits are enough to identify any double, so nothing may be lost here.
    if (digits == 17) Check(a == v, "17 digits give the number back", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const int type = static_cast<int>(in.Number(0, kDataTypeCount - 1));
    const ByteOrder order = ByteOrderAt(static_cast<int>(in.Number(0, kByteOrderCount - 1)));
    const int digits = static_cast<int>(in.Number(1, 17));
    std::uint64_t bits = 0;
    // Eight bytes, the first one ending up highest, form the raw bits of the double, so
    // subnormals, infinities and NaNs can all turn up. They are taken before Rest, which hands
    // everything left to the text.
    for (int i = 0; i < 8; ++i) bits = bits << 8 | in.Byte();
    const std::string text = in.Rest();

    CheckLongParsers(text);
    CheckDoubleParser(text);
    CheckHex(text);
    CheckIntegerRoundTrip(text, type, order);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    CheckFormat(v, digits);
    return 0;
}
