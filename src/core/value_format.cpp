/*
 * Builds short display texts for the value at the caret or in the selection, the offset, the size
 * and the typing mode. FormatValue over a raw buffer wraps it in ByteSpans and hands on to the
 * other overload. That one picks a width and a start, reads the bytes, brings them into
 * little-endian order, joins them into one integer and interprets its bits by width and modes.
 */
#include "core/value_format.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "core/conversion.h"
#include "core/hex_format.h"

namespace corvane {
namespace {

// The selection length in the offset base: "0x12c" / "-0x3" or "300" / "-3".
std::string SelectionLengthText(std::int64_t selLength, OffsetBase offsetBase) {
    if (offsetBase != OffsetBase::Hex) return std::to_string(selLength);
    // |INT64_MIN| does not fit a signed 64-bit number.
    const std::uint64_t length = selLength < 0 ? 0 - static_cast<std::uint64_t>(selLength)
                                               : static_cast<std::uint64_t>(selLength);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    // Each digit goes in front of the ones before it: 300 gives c, 2c, 12c. Zero would give no
    // digits, but FormatValue passes only nonzero lengths.
    for (std::uint64_t v = length; v != 0; v >>= 4) digits.insert(digits.begin(), kDigits[v & 0xF]);
    return (selLength < 0 ? "-0x" : "0x") + digits;
}

// The w bytes at data as a little-endian number, whatever the machine's own
// byte order.
std::uint64_t LittleEndianBits(const std::uint8_t* bytes, int w) {
    std::uint64_t bits = 0;
    // Starts at the highest index so that byte 0 ends up lowest: 34 12 gives 0x1234.
    for (int k = w - 1; k >= 0; --k) bits = bits << 8 | bytes[k];
    return bits;
}

}  // namespace

std::uint16_t Swap16(std::uint16_t value) {
    // The shift is done in int, so the cast is needed to cut off the bits above 16: 0x1234 gives
    // 0x3412.
    return static_cast<std::uint16_t>(value << 8 | value >> 8);
}

std::uint32_t Swap32(std::uint32_t value) {
    return (value << 24) | ((value << 8) & 0x00FF0000u) | ((value >> 8) & 0x0000FF00u) |
           (value >> 24);
}

void ReverseBytes(const std::uint8_t* source, std::uint8_t* destination, int n) {
    // The two buffers must not overlap: reversing in place would overwrite bytes before they are
    // read.
    for (int i = 0; i < n; ++i) destination[i] = source[n - 1 - i];
}

std::string FormatDouble6(double value) { return FormatSignificant(value, 6); }

std::string FormatValue(const std::uint8_t* data, std::int64_t size, std::int64_t caretPos,
                        std::int64_t selLength, const ValueModes& modes) {
    // A negative size counts as 0, since the cast to size_t would turn it into a huge length.
    const ByteSpans doc =
        data != nullptr
            ? ByteSpans{{data, static_cast<std::size_t>(std::max<std::int64_t>(size, 0))}, {}}
            : ByteSpans{};
    return FormatValue(doc, caretPos, selLength, modes);
}

std::string FormatValue(const ByteSpans& doc, std::int64_t caretPos, std::int64_t selLength,
                        const ValueModes& modes) {
    const std::int64_t length = selLength < 0 ? -selLength : selLength;
    // Only these lengths have a number to show; a selection of 3 bytes gets its length shown
    // instead.
    const bool valueSelected = length == 1 || length == 2 || length == 4 || length == 8;
    if (selLength != 0 && !valueSelected)
        return "Sel: " + SelectionLengthText(selLength, modes.offsetBase) + " bytes";

    // A selection sets the width itself, whatever width the data type has.
    const int w = selLength != 0 ? static_cast<int>(length) : ValueWidth(modes.dataType);
    // With a negative length the selection ends at the caret: caret 10 and length -4 start at 6.
    const std::int64_t start = selLength < 0 ? caretPos + selLength : caretPos;
    std::uint8_t read[8] = {};
    if (!doc.Read(start, read, w)) return "N/A";

    std::uint8_t bytes[8] = {};
    // Turning the bytes round here lets a single LittleEndianBits serve both orders: 12 34 becomes
    // 34 12, read as 0x1234.
    if (modes.byteOrder == ByteOrder::Motorola)
        ReverseBytes(read, bytes, w);
    else
        std::memcpy(bytes, read, static_cast<std::size_t>(w));
    const std::uint64_t bits = LittleEndianBits(bytes, w);
    const bool isUnsigned = modes.isUnsigned != 0;

    std::string number;
    switch (w) {
        case 1:
            // The casts choose the sign: FF shows as 255 or -1.
            number = isUnsigned ? std::to_string(static_cast<std::uint8_t>(bits))
                                : std::to_string(static_cast<std::int8_t>(bits));
            break;
        case 2:
            number = isUnsigned ? std::to_string(static_cast<std::uint16_t>(bits))
                                : std::to_string(static_cast<std::int16_t>(bits));
            break;
        case 4:
            // Four bytes are a float only when that type is set; a selection of four under another
            // type shows as an integer.
            if (modes.dataType == ValueType::Float)
                number = FormatDouble6(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
            else
                number = isUnsigned ? std::to_string(static_cast<std::uint32_t>(bits))
                                    : std::to_string(static_cast<std::int32_t>(bits));
            break;
        default:
            // Eight selected bytes show as a double whatever the data type, and isUnsigned plays
            // no part.
            number = FormatDouble6(std::bit_cast<double>(bits));
            break;
    }
    return "Value: " + number;
}

std::string OffsetPaneText(std::int64_t caretPos, OffsetBase offsetBase) {
    const std::string digits = offsetBase == OffsetBase::Hex
                                   ? WideHex(static_cast<std::uint64_t>(caretPos), OFFSET_CHARS)
                                   : LongToDec8(caretPos);
    return "Offset: " + digits;
}

// Takes no offset base, so the size stays decimal even while offsets show in hex.
std::string SizePaneText(std::int64_t size) { return std::to_string(size) + " bytes"; }

std::string TypingModePaneText(bool overwrite) { return overwrite ? "OVR" : "INS"; }

}  // namespace corvane
