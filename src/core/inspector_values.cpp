/*
 * Turns the few bytes at a document offset into the texts of the inspector's rows.
 * ReadInspectorBytes fills a small buffer with a count, and the other functions work from that
 * buffer alone, without going back to the document. InspectorRowWidth decides whether a row has
 * enough bytes, and FormatInspectorRow asks it before it loads anything, so the helpers it calls
 * do not check the count themselves. The row table supplies the widths, and both its order and the
 * enum's carry meaning.
 */
#include "core/inspector_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/endian_load.h"
#include "core/half_float.h"
#include "core/utc_time.h"
#include "core/utf8.h"

namespace corvane {
namespace {

// 100-nanosecond steps from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kFileTimeEpoch = 116444736000000000;
constexpr std::int64_t kFileTimeSteps = 10000000;

std::string Decimal(auto value) {
    char text[32];
    // to_chars writes no terminating zero, so the returned end pointer bounds the string.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The shortest text that reads back as the same value; "nan", "inf", "-inf".
template <class Float>
std::string FloatText(Float value) {
    // Tested first because to_chars may write a sign or a payload with a NaN.
    if (std::isnan(value)) return "nan";
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string CodePointName(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", code);
    return text;
}

// A character as itself beside its code point; a control character by its
// code point alone, since drawn it would be nothing or move the text.
std::string CharacterText(std::uint32_t code) {
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    if (control) return CodePointName(code);
    return Utf8Encode(code) + "  " + CodePointName(code);
}

// The length a UTF-8 lead byte announces; 1 for a byte that leads nothing.
int Utf8LeadLength(std::uint8_t lead) {
    // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so they
    // count as one byte. That keeps such a row wide enough to be shown as invalid instead of
    // blank.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string Utf8Text(const InspectorBytes& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.bytes.data()),
                                static_cast<std::size_t>(bytes.count));
    const std::size_t valid = Utf8CharLength(text, 0);
    if (valid == 0) return "invalid UTF-8";
    return CharacterText(Utf8Decode(text, 0, valid));
}

// Reads the second unit without looking at the count: InspectorRowWidth has already asked for 4
// bytes when the first unit is a high surrogate.
std::string Utf16Text(const InspectorBytes& bytes, Endian endian) {
    const auto unit = static_cast<std::uint32_t>(LoadUnsigned(bytes.bytes.data(), 2, endian));
    if (IsLowSurrogate(unit)) return "invalid UTF-16";
    if (!IsHighSurrogate(unit)) return CharacterText(unit);
    const auto low = static_cast<std::uint32_t>(LoadUnsigned(bytes.bytes.data() + 2, 2, endian));
    if (!IsLowSurrogate(low)) return "invalid UTF-16";
    // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    return CharacterText(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
}

std::string FileTimeText(std::uint64_t steps) {
    // Counted from 1601 in steps that fit an int64 for every uint64 when
    // split into whole seconds and the rest.
    const auto seconds =
        static_cast<std::int64_t>(steps / kFileTimeSteps) - kFileTimeEpoch / kFileTimeSteps;
    char fraction[16];
    // Padded to seven digits, since a remainder of 1 means .0000001 and not .1.
    std::snprintf(fraction, sizeof fraction, ".%07llu",
                  static_cast<unsigned long long>(steps % kFileTimeSteps));
    return FormatUtc(UtcFromSeconds(seconds)) + fraction + " UTC";
}

std::string DosText(std::uint32_t value) {
    // The low half is the time and the high half the date. A date of 0x5A21 splits into 45, 1 and
    // 1: 1 January 2025.
    const unsigned time = value & 0xFFFF, date = value >> 16;
    const unsigned day = date & 0x1F, month = date >> 5 & 0xF;
    // Seconds are stored halved, so the five bits can reach 62; the check below refuses 60 and 62.
    const unsigned second = (time & 0x1F) * 2, minute = time >> 5 & 0x3F, hour = time >> 11;
    UtcTime moment{1980 + (date >> 9),     static_cast<int>(month),  static_cast<int>(day),
                   static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second)};
    if (day == 0 || month == 0 || month > 12 || hour > 23 || minute > 59 || second > 59)
        return "invalid DOS date/time";
    // A day past its month's end (30 February) is no date either.
    if (UtcFromSeconds(SecondsFromUtc(moment)).day != moment.day) return "invalid DOS date/time";
    return FormatUtc(moment);
}

// Only the first three fields follow the byte order; the last eight bytes are printed as they lie.
// A GUID starting 00 11 22 33 begins 33221100 in little endian and 00112233 in big.
std::string GuidText(const InspectorBytes& bytes, Endian endian) {
    const std::uint8_t* b = bytes.bytes.data();
    char text[48];
    std::snprintf(text, sizeof text, "{%08llX-%04llX-%04llX-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long long>(LoadUnsigned(b, 4, endian)),
                  static_cast<unsigned long long>(LoadUnsigned(b + 4, 2, endian)),
                  static_cast<unsigned long long>(LoadUnsigned(b + 6, 2, endian)), b[8], b[9],
                  b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string BinaryText(std::uint8_t byte) {
    std::string text(8, '0');
    for (int i = 0; i < 8; ++i) {
        if (byte & (0x80 >> i)) text[static_cast<std::size_t>(i)] = '1';
    }
    return text;
}

// The width must be 1 to 8, or the shift leaves its valid range. For width 1, 0xFF moves up by 56
// bits and comes back as -1.
std::string SignedText(std::uint64_t value, int width) {
    const int shift = 64 - 8 * width;
    // Sign-extend by shifting the value's top bit to bit 63 and back.
    return Decimal(static_cast<std::int64_t>(value << shift) >> shift);
}

}  // namespace

const InspectorRowInfo& InspectorRowInfoOf(InspectorRow row) {
    // The enum value is the index, so the table must list its rows in the enum's order.
    return kInspectorRows[static_cast<std::size_t>(row)];
}

InspectorBytes ReadInspectorBytes(const ByteSpans& document, std::int64_t offset) {
    InspectorBytes read;
    const std::int64_t size = document.Size();
    if (offset < 0 || offset >= size) return read;
    const std::int64_t n = std::min<std::int64_t>(kInspectorBytes, size - offset);
    // A failed read leaves the count at 0, the same as an offset past the end, so the rows come
    // out empty.
    if (document.Read(offset, read.bytes.data(), n)) read.count = static_cast<int>(n);
    return read;
}

int InspectorRowWidth(InspectorRow row, const InspectorBytes& bytes, Endian endian) {
    int width = InspectorRowInfoOf(row).width;
    // Checked before the content is looked at, so that the lead byte or first unit read below is
    // really there.
    if (bytes.count < width) return 0;
    if (row == InspectorRow::Utf8) {
        width = Utf8LeadLength(bytes.bytes[0]);
    } else if (row == InspectorRow::Utf16 && IsHighSurrogate(static_cast<std::uint32_t>(
                                                 LoadUnsigned(bytes.bytes.data(), 2, endian)))) {
        // Depends on the byte order: 3D D8 is the high surrogate D83D in little endian, 4 bytes
        // wide, but the plain unit 3DD8 in big endian, 2 bytes wide.
        width = 4;
    }
    return bytes.count < width ? 0 : width;
}

std::string FormatInspectorRow(InspectorRow row, const InspectorBytes& bytes, Endian endian) {
    const InspectorRowInfo& info = InspectorRowInfoOf(row);
    if (endian == Endian::Big && !info.twoOrders) return {};
    if (InspectorRowWidth(row, bytes, endian) == 0) return {};
    const std::uint8_t* b = bytes.bytes.data();
    // A GUID's 16 bytes do not fit in the value, so GuidText loads its own fields.
    const std::uint64_t value = info.width <= 8 ? LoadUnsigned(b, info.width, endian) : 0;
    switch (row) {
        case InspectorRow::Int8:
        case InspectorRow::Int16:
        case InspectorRow::Int32:
        case InspectorRow::Int64:
            return SignedText(value, info.width);
        case InspectorRow::UInt8:
        case InspectorRow::UInt16:
        case InspectorRow::UInt32:
        case InspectorRow::UInt64:
            return Decimal(value);
        case InspectorRow::Float16:
            // Every half is a float too: its shortest float text reads back.
            return FloatText(static_cast<float>(HalfToDouble(static_cast<std::uint16_t>(value))));
        case InspectorRow::Float32:
            return FloatText(std::bit_cast<float>(static_cast<std::uint32_t>(value)));
        case InspectorRow::Float64:
            return FloatText(std::bit_cast<double>(value));
        case InspectorRow::Binary:
            return BinaryText(b[0]);
        case InspectorRow::Octal: {
            char text[8];
            std::snprintf(text, sizeof text, "%03o", b[0]);
            return text;
        }
        case InspectorRow::Latin1:
            return CharacterText(b[0]);
        case InspectorRow::Utf8:
            return Utf8Text(bytes);
        case InspectorRow::Utf16:
            return Utf16Text(bytes, endian);
        case InspectorRow::UnixTime32:
            // Taken as signed, so FFFFFFFF is one second before 1970.
            return FormatUtc(UtcFromSeconds(static_cast<std::int32_t>(value))) + " UTC";
        case InspectorRow::FileTime64:
            return FileTimeText(value);
        case InspectorRow::DosDateTime:
            return DosText(static_cast<std::uint32_t>(value));
        case InspectorRow::Guid:
            return GuidText(bytes, endian);
    }
    return {};
}

std::vector<InspectorRow> InspectorRowOrder(std::int64_t selectionLength) {
    std::vector<InspectorRow> order;
    order.reserve(kInspectorRowCount);
    const bool sized = selectionLength >= 1 && selectionLength <= 8;
    if (sized) {
        for (const InspectorRowInfo& info : kInspectorRows) {
            if (info.width == selectionLength) order.push_back(info.row);
        }
    }
    // Takes what the first pass left, so each row appears exactly once. A selection of 3 bytes
    // matches no width and gets the plain table order.
    for (const InspectorRowInfo& info : kInspectorRows) {
        if (!sized || info.width != selectionLength) order.push_back(info.row);
    }
    return order;
}

std::optional<std::int64_t> InspectorOffset(InspectorRow row, const InspectorBytes& bytes,
                                            Endian endian, std::int64_t documentSize) {
    // Relies on the enum starting with the eight integer rows, signed at even values and unsigned
    // at odd ones.
    if (row > InspectorRow::UInt64) return std::nullopt;
    const int width = InspectorRowInfoOf(row).width;
    if (width < 2 || bytes.count < width) return std::nullopt;
    const std::uint64_t value = LoadUnsigned(bytes.bytes.data(), width, endian);
    const bool isSigned = (static_cast<int>(row) % 2) == 0;
    const int shift = 64 - 8 * width;
    if (isSigned && (static_cast<std::int64_t>(value << shift) >> shift) < 0) return std::nullopt;
    // A signed value that got here is not negative, so its raw bits are its value. Bytes FF FF
    // give nothing as int16, but 65535 as uint16 if the document is longer than that.
    if (value >= static_cast<std::uint64_t>(documentSize)) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace corvane
