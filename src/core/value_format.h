#pragma once

#include <cstdint>
#include <string>

#include "core/byte_spans.h"
#include "core/hex_format.h"
#include "core/value_kinds.h"

namespace corvane {

// How a view interprets the bytes at its caret: offset base, data type,
// byte order and signedness. A new view starts with hexadecimal offsets,
// Short, Intel and signed.
struct ValueModes {
    OffsetBase offsetBase = OffsetBase::Hex;
    ValueType dataType = ValueType::Short;
    ByteOrder byteOrder = ByteOrder::Intel;  // Intel or Motorola
    std::uint8_t isUnsigned = 0;
};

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
// any other selection. data holds size bytes; the document may also come in
// two pieces, which moves none of its bytes.
std::string FormatValue(const std::uint8_t* data, std::int64_t size, std::int64_t caretPos,
                        std::int64_t selLength, const ValueModes& modes);
std::string FormatValue(const ByteSpans& doc, std::int64_t caretPos, std::int64_t selLength,
                        const ValueModes& modes);

// The other status panes: "Offset: " and 8 characters of the caret offset in
// the offset base (more where the offset needs them); the file size as
// "1024 bytes"; "OVR" or "INS".
std::string OffsetPaneText(std::int64_t caretPos, OffsetBase offsetBase);
std::string SizePaneText(std::int64_t size);
std::string TypingModePaneText(bool overwrite);

}  // namespace corvane
