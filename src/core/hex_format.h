#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Bytes in one row of the hex view.
inline constexpr int ROW_BYTES = 16;

// Offset bases of a view.
enum class OffsetBase : std::uint8_t { Hex = 0, Decimal = 1 };

// Characters of the offset column.
inline constexpr int OFFSET_CHARS = 8;

// Two uppercase hexadecimal digits, high digit first.
std::string ByteToHex(std::uint8_t value);

// Four digits. In value order the high byte's digits come first; in memory
// order the low byte's, so that the digits follow the bytes of a
// little-endian value as they lie in memory.
std::string WordToHex(std::uint16_t value, bool memoryOrder);

// Eight digits, built from the two 16-bit halves the same way.
std::string LongToHex(std::uint32_t value, bool memoryOrder);

// Signed decimal digits, padded on the left with '0' to 8 characters when
// shorter; a longer number keeps all its digits.
std::string LongToDec8(std::int64_t value);

// Uppercase hexadecimal digits of value, padded on the left with '0' to
// width digits when shorter.
std::string WideHex(std::uint64_t value, int width);

// The bytes as text for other programs: two uppercase digits a byte, the
// bytes separated by single blanks ("41 42 0A"); empty for no bytes.
std::string HexPairsText(std::span<const std::uint8_t> bytes);

// The byte itself when it is printable ASCII (0x20 to 0x7E), else '.'.
char PrintableChar(std::uint8_t value);

// The offset column: exactly width characters (OFFSET_CHARS unless the
// document is larger than 2147483647 bytes, see OffsetColumnChars),
// hexadecimal or decimal. At 8 characters a decimal offset longer than 8
// digits shows its first 8; a wider column shows every digit.
std::string OffsetText(std::int64_t offset, OffsetBase offsetBase, int width = OFFSET_CHARS);

// Whether the offsets of a document of size bytes need more than 32 bits:
// it is larger than any document held in memory (2147483647 bytes). Only
// such a document shows wider offsets and reads 64-bit values in its
// dialogs; every other one stays as it always was.
inline bool OffsetsNeed64Bits(std::int64_t size) { return size > INT32_MAX; }

// The width of the offset column for a document of size bytes: OFFSET_CHARS
// up to 2147483647 bytes; beyond, in hex 8 digits up to 4 GiB and then as
// many as size - 1 needs, in decimal every digit of size - 1.
int OffsetColumnChars(std::int64_t size, OffsetBase offsetBase);

// One hex group: the groupBy bytes in the order they lie in the file, two
// digits each, no blanks. groupBy is read as SafeGroupSize does.
std::string HexGroupText(std::span<const std::uint8_t> bytes, int groupBy);

// The hex groups of a row, left to right. Only the first count bytes are the
// file's (the last row of a file may be short): each byte after them shows as
// two blanks, so that a person sees where the file ends.
std::vector<std::string> RowHexGroups(std::span<const std::uint8_t, ROW_BYTES> row, int groupBy,
                                      int count = ROW_BYTES);

// The character column of a row: PrintableChar of each of the first count
// bytes, a blank for each byte after them.
std::string RowChars(std::span<const std::uint8_t, ROW_BYTES> row, int count = ROW_BYTES);

}  // namespace corvane
