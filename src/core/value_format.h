#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// How a view interprets the bytes at its caret: offset base, data type,
// byte order and signedness. A new view starts with hexadecimal offsets,
// Short, Intel and signed.
inline constexpr std::uint8_t DATA_BYTE = 1;
inline constexpr std::uint8_t DATA_SHORT = 2;
inline constexpr std::uint8_t DATA_LONG = 4;
inline constexpr std::uint8_t DATA_FLOAT = 5;
inline constexpr std::uint8_t DATA_DOUBLE = 8;

inline constexpr std::uint8_t ORDER_INTEL = 0;
inline constexpr std::uint8_t ORDER_MOTOROLA = 1;

struct ValueModes {
    std::uint8_t offsetBase = 0;  // OFFSET_HEX or OFFSET_DECIMAL (hex_format.h)
    std::uint8_t dataType = DATA_SHORT;
    std::uint8_t byteOrder = ORDER_INTEL;
    std::uint8_t isUnsigned = 0;
};

// Bytes of a value of the data type: its number, except Float, which is 4.
// Any other value reads as a new view's type, Short.
int DataTypeWidth(std::uint8_t dataType);

std::uint16_t Swap16(std::uint16_t value);
std::uint32_t Swap32(std::uint32_t value);
// destination[i] = source[n - 1 - i]; the two must not overlap.
void ReverseBytes(const std::uint8_t* source, std::uint8_t* destination, int n);

// A double with six significant digits: fixed notation while the decimal
// exponent of the rounded value lies between -1 and 5, else one digit, the
// point, five digits, "e", the exponent's sign and three digits; trailing
// zeros after the point go, the point stays ("1.", "0.5", "1.23457e+006",
// "1.e-003"). The point is always ".", whatever the C locale says.
// Infinities and NaNs show as "inf", "-inf" and "nan" (a NaN never shows a
// sign). A negative zero shows as "-0.": its sign bit stays visible, since
// its bits are not those of 0, as in the radixer's fields.
std::string FormatDouble6(double value);

// The value pane: "Value: " and the value that starts at the caret (or at the
// lowest offset of a selection of 1, 2, 4 or 8 bytes), "N/A" alone when the
// value would run past the end of the data, or "Sel: ..." with the length of
// any other selection. data holds size bytes.
std::string FormatValue(const std::uint8_t* data, std::int32_t size, std::int32_t caretPos,
                        std::int32_t selLength, const ValueModes& modes);

// The other status panes: "Offset: " and 8 characters of the caret offset in
// the offset base; the file size as "1024 bytes"; "OVR" or "INS".
std::string OffsetPaneText(std::int32_t caretPos, std::uint8_t offsetBase);
std::string SizePaneText(std::int32_t size);
std::string TypingModePaneText(bool overwrite);

}  // namespace corvane
