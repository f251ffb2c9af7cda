#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value_kinds.h"

namespace corvane {

// How the bytes of a data type are read.
enum class NumberKind : std::uint8_t { SignedInt, UnsignedInt, Float, Double, Half };

struct DataType {
    std::string_view listText;  // the text of the Data Type list
    int width;                  // bytes
    NumberKind kind;
    ValueType valueType;    // what the entry fields and IsValidDecimal receive
    std::uint8_t isSigned;  // matters for the integers only
};

inline constexpr int kDataTypeCount = 11;
inline constexpr int kDefaultDataType = 5;  // "unsigned long"

// Index = position in the Data Type list = the value kept in the settings.
// The 64-bit integers and the half float came after the first eight, so that
// the numbers stored for those stay what they were.
inline constexpr std::array<DataType, kDataTypeCount> kDataTypes = {{
    {"byte", 1, NumberKind::SignedInt, ValueType::Byte, 1},
    {"unsigned byte", 1, NumberKind::UnsignedInt, ValueType::Byte, 0},
    {"short", 2, NumberKind::SignedInt, ValueType::Short, 1},
    {"unsigned short", 2, NumberKind::UnsignedInt, ValueType::Short, 0},
    {"long", 4, NumberKind::SignedInt, ValueType::Long, 1},
    {"unsigned long", 4, NumberKind::UnsignedInt, ValueType::Long, 0},
    {"float (32)", 4, NumberKind::Float, ValueType::Float, 1},
    {"double (64)", 8, NumberKind::Double, ValueType::Double, 1},
    {"long long", 8, NumberKind::SignedInt, ValueType::LongLong, 1},
    {"unsigned long long", 8, NumberKind::UnsignedInt, ValueType::LongLong, 0},
    {"half (16)", 2, NumberKind::Half, ValueType::Half, 1},
}};

// The type at index; an index outside the table reads as a 4-byte unsigned
// integer with an empty list text.
const DataType& DataTypeAt(int index);

inline constexpr int kByteOrderCount = 3;
inline constexpr ByteOrder kDefaultByteOrder = ByteOrder::Raw;

// Position in the Byte Order list = the ByteOrder's number = the value kept
// in the settings.
inline constexpr std::array<std::string_view, kByteOrderCount> kByteOrders = {"Raw Hex", "Intel",
                                                                              "Motorola"};

// The byte order at a list position (a number read from the settings file);
// a position outside the list reads as the default.
ByteOrder ByteOrderAt(int index);

// The bytes of a hexadecimal text, read in pairs from its end; a text of odd
// length leaves its first digit alone as the first byte. Nothing when a
// character is not a hexadecimal digit.
std::optional<std::vector<std::uint8_t>> HexToBytes(std::string_view hex);

// The decimal text of a hexadecimal text of exactly 2 x width digits, or an
// empty text for any other length (or a character that is not a digit).
// Floats and doubles show eight significant digits, a half five (all it
// holds: the text reads back as the same half).
std::string HexToDecimal(std::string_view hex, int dataType, ByteOrder byteOrder);

// Exactly 2 x width lowercase digits, or an empty text for an empty input.
// The text is not checked; what cannot be read reads as 0, integers outside
// the type's range (32 bits, or 64 for the 64-bit types) saturate, and a
// float or half that is too large becomes infinite.
std::string DecimalToHex(std::string_view decimal, int dataType, ByteOrder byteOrder);

// Four binary digits per hexadecimal digit, with a carriage return after the
// 32nd digit when there are more. Empty when a character is not a digit.
std::string HexToBinary(std::string_view hex);

// A number rounded to `digits` significant digits (1 to 17). While the
// decimal exponent m of the rounded value lies between -1 and digits - 1 it is
// written out in fixed notation, else as one digit, the point, the other
// digits, "e", the sign of m and at least three exponent digits. Trailing
// zeros after the point go, the point stays, except where no digit follows it
// (m = digits - 1). "inf", "-inf" and "nan" for the values that have no
// digits (a NaN never shows a sign); a negative zero shows its sign ("-0.").
std::string FormatSignificant(double v, int digits);

// Eight significant digits: "1.", "0.5", "5.e-002", "1.2345679e+008".
std::string FormatFloat8(double v);

// Whether a decimal text is acceptable (as a whole, or as a number still being
// typed) for a number of this type and signed flag.
bool IsValidDecimal(std::string_view text, ValueType type, std::uint8_t isSigned);

// Number parsers with the C library's rules for a 32-bit long, whatever the
// width of long on this machine, and independent of the locale: leading blanks
// skipped, an optional sign, then digits up to the first other character.
// `end` is how much of the text was read: 0 when there was no number at all.
// A value past the range saturates at the nearest limit, however many digits
// it has, so a long text never comes back as its low bits.
struct ParsedLong {
    std::int32_t value = 0;
    std::size_t end = 0;
    bool rangeError = false;  // saturated at a limit
};
struct ParsedULong {
    std::uint32_t value = 0;  // a "-" negates modulo 2^32
    std::size_t end = 0;
    bool rangeError = false;  // saturated at 4294967295
};
struct ParsedDouble {
    double value = 0;
    std::size_t end = 0;
    bool rangeError = false;  // overflow (to infinity) or underflow (to zero)
};
// Base 10, or 16 (digits 0-9, a-f, A-F, after an optional "0x" as strtol
// takes it); any other base reads as 10.
ParsedLong StrToLong(std::string_view text, int base = 10);
// The whole text as StrToLong reads it: nothing when anything but the number
// is in it (blanks after it too); the empty text reads as 0.
std::optional<ParsedLong> StrToLongWhole(std::string_view text, int base = 10);
ParsedULong StrToULong(std::string_view text);
// The same rules for 64 bits: strtoll and strtoull.
struct ParsedLongLong {
    std::int64_t value = 0;
    std::size_t end = 0;
    bool rangeError = false;
};
struct ParsedULongLong {
    std::uint64_t value = 0;  // a "-" negates modulo 2^64
    std::size_t end = 0;
    bool rangeError = false;  // saturated at 18446744073709551615
};
// Base 10 or 16 as StrToLong reads them.
ParsedLongLong StrToLongLong(std::string_view text, int base = 10);
// The whole text as StrToLongLong reads it, as StrToLongWhole does.
std::optional<ParsedLongLong> StrToLongLongWhole(std::string_view text, int base = 10);
ParsedULongLong StrToULongLong(std::string_view text);
// Decimal digits with an optional point and an optional exponent only: no
// hexadecimal forms, infinities or NaNs.
ParsedDouble StrToDouble(std::string_view text);

}  // namespace corvane
