/*
 * Formats bytes, offsets and rows of the hex view as text, without any state of its own. Words,
 * longs and groups are put together from ByteToHex, and RowHexGroups and RowChars lay out a row
 * from HexGroupText and PrintableChar. OffsetColumnChars derives a column width from the document
 * size, and OffsetText takes such a width for each offset it writes.
 */
#include "core/hex_format.h"

#include <algorithm>
#include <utility>

#include "core/row_layout.h"

namespace corvane {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

std::string ByteToHex(std::uint8_t value) { return {kDigits[value >> 4], kDigits[value & 0x0F]}; }

std::string HexPairsText(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // The string starts out all blanks, so the loop writes only digits and steps over the
    // separators: 3 bytes take 8 characters. For no bytes the size would wrap below zero, hence
    // the early return.
    std::string text(bytes.size() * 3 - 1, ' ');
    char* out = text.data();
    for (const std::uint8_t b : bytes) {
        out[0] = kDigits[b >> 4];
        out[1] = kDigits[b & 0x0F];
        out += 3;
    }
    return text;
}

std::string WordToHex(std::uint16_t value, bool memoryOrder) {
    const std::string high = ByteToHex(static_cast<std::uint8_t>(value >> 8));
    const std::string low = ByteToHex(static_cast<std::uint8_t>(value & 0xFF));
    return memoryOrder ? low + high : high + low;
}

std::string LongToHex(std::uint32_t value, bool memoryOrder) {
    // Both levels have to swap: 0x12345678 in memory order gives the halves 3412 and 7856, joined
    // low first as 78563412.
    const std::string high = WordToHex(static_cast<std::uint16_t>(value >> 16), memoryOrder);
    const std::string low = WordToHex(static_cast<std::uint16_t>(value & 0xFFFF), memoryOrder);
    return memoryOrder ? low + high : high + low;
}

std::string LongToDec8(std::int64_t value) {
    std::string digits = std::to_string(value);
    // The test also guards the unsigned subtraction, which would wrap for a number longer than 8
    // characters.
    if (digits.size() < OFFSET_CHARS) digits.insert(0, OFFSET_CHARS - digits.size(), '0');
    return digits;
}

char PrintableChar(std::uint8_t value) {
    return (value >= 0x20 && value <= 0x7E) ? static_cast<char>(value) : '.';
}

std::string WideHex(std::uint64_t value, int width) {
    std::string digits;
    // Zero yields no digits here; its text comes wholly from the padding, so a width of at least 1
    // is needed to show it.
    for (; value != 0; value >>= 4) digits.insert(digits.begin(), kDigits[value & 0xF]);
    if (std::cmp_less(digits.size(), width)) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string OffsetText(std::int64_t offset, OffsetBase offsetBase, int width) {
    if (width <= OFFSET_CHARS) {
        if (offsetBase == OffsetBase::Hex)
            return LongToHex(static_cast<std::uint32_t>(offset), false);
        return LongToDec8(offset).substr(0, OFFSET_CHARS);
    }
    std::string digits = offsetBase == OffsetBase::Hex
                             ? WideHex(static_cast<std::uint64_t>(offset), width)
                             : std::to_string(offset);
    if (std::cmp_less(digits.size(), width)) digits.insert(0, width - digits.size(), '0');
    return digits;
}

int OffsetColumnChars(std::int64_t size, OffsetBase offsetBase) {
    if (!OffsetsNeed64Bits(size)) return OFFSET_CHARS;
    // The last offset sets the width, not the size: a document of exactly 4 GiB ends at FFFFFFFF
    // and keeps 8 digits, one byte more needs 9.
    const auto last = static_cast<std::uint64_t>(size - 1);
    if (offsetBase == OffsetBase::Hex) {
        return std::max(OFFSET_CHARS, static_cast<int>(WideHex(last, 1).size()));
    }
    return std::max(OFFSET_CHARS, static_cast<int>(std::to_string(last).size()));
}

std::string HexGroupText(std::span<const std::uint8_t> bytes, int groupBy) {
    const std::size_t n = std::min<std::size_t>(SafeGroupSize(groupBy), bytes.size());
    std::string text;
    text.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) text += ByteToHex(bytes[i]);
    return text;
}

std::vector<std::string> RowHexGroups(std::span<const std::uint8_t, ROW_BYTES> row, int groupBy,
                                      int count) {
    const int g = SafeGroupSize(groupBy);
    const int n = std::clamp(count, 0, ROW_BYTES);
    std::vector<std::string> groups;
    groups.reserve(ROW_BYTES / g);
    for (int i = 0; i < ROW_BYTES; i += g) {
        // The bytes of this group that belong to the file: with groups of 4 and a count of 5 they
        // are 4, 1, 0 and 0. The span never passes the row's end, because n is at most ROW_BYTES.
        const int own = std::clamp(n - i, 0, g);
        std::string text = HexGroupText(row.subspan(i, own), g);
        // Filling up to the full width keeps the groups after a short one in their columns.
        text.resize(2 * static_cast<std::size_t>(g), ' ');
        groups.push_back(std::move(text));
    }
    return groups;
}

std::string RowChars(std::span<const std::uint8_t, ROW_BYTES> row, int count) {
    const int n = std::clamp(count, 0, ROW_BYTES);
    // Starting from blanks gives the text its full 16 characters whatever the count.
    std::string text(ROW_BYTES, ' ');
    for (int i = 0; i < n; ++i) text[i] = PrintableChar(row[i]);
    return text;
}

}  // namespace corvane
