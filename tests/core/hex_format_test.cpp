/*
 * Pins down the text a hex view shows: digits of single values, the offset column, grouped bytes
 * and the character column. Rows are arrays of ROW_BYTES bytes, and an optional count says how
 * many of them belong to the file, the rest being shown as blanks. Most tests are tables of inputs
 * and exact strings. The last one reads a short final row out of a CMemBlock and passes the count
 * it returns on to the row functions.
 */
#include "core/hex_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "core/mem_block.h"

namespace corvane {
namespace {

using Row = std::array<std::uint8_t, ROW_BYTES>;

// Each byte equals its index, so a byte shown in the wrong place is visible in the text.
Row Ascending() {
    Row row{};
    std::iota(row.begin(), row.end(), std::uint8_t{0});
    return row;
}

TEST(HexFormat, ByteWordAndLongDigits) {
    EXPECT_EQ(ByteToHex(0x00), "00");
    // This value and the next differ only in the order of their digits, which catches swapped
    // halves of a byte.
    EXPECT_EQ(ByteToHex(0x0A), "0A");
    EXPECT_EQ(ByteToHex(0xA0), "A0");
    EXPECT_EQ(ByteToHex(0xFF), "FF");

    EXPECT_EQ(WordToHex(0x12AB, false), "12AB");
    // The flag reverses whole bytes and leaves the two digits of each alone: 12 AB becomes AB 12,
    // not BA21.
    EXPECT_EQ(WordToHex(0x12AB, true), "AB12");
    EXPECT_EQ(LongToHex(0x1234ABCD, false), "1234ABCD");
    EXPECT_EQ(LongToHex(0x1234ABCD, true), "CDAB3412");
    EXPECT_EQ(LongToHex(0x0000001A, false), "0000001A");
}

TEST(HexFormat, DecimalIsPaddedToEightButKeepsLongerNumbers) {
    EXPECT_EQ(LongToDec8(0), "00000000");
    EXPECT_EQ(LongToDec8(26), "00000026");
    EXPECT_EQ(LongToDec8(12345678), "12345678");
    // Eight is a minimum width here, so the ninth digit stays. OffsetText at its default width
    // cuts instead.
    EXPECT_EQ(LongToDec8(123456789), "123456789");
    EXPECT_EQ(LongToDec8(INT32_MAX), "2147483647");
}

TEST(HexFormat, OffsetColumnIsAlwaysEightCharacters) {
    struct Case {
        std::int32_t offset;
        const char* hex;
        const char* decimal;
    };
    // The last row is where the two bases part. INT32_MAX - 15 is 2147483632, ten digits, and the
    // decimal column keeps the first eight, 21474836; in hex the value fits.
    for (const Case& c :
         {Case{0, "00000000", "00000000"}, Case{0x1A, "0000001A", "00000026"},
          Case{0xFFF0, "0000FFF0", "00065520"}, Case{INT32_MAX - 15, "7FFFFFF0", "21474836"}}) {
        EXPECT_EQ(OffsetText(c.offset, OffsetBase::Hex), c.hex) << c.offset;
        EXPECT_EQ(OffsetText(c.offset, OffsetBase::Decimal), c.decimal) << c.offset;
    }
}

TEST(HexFormat, OffsetColumnWidensOnlyForDocumentsBeyondMemory) {
    constexpr std::int64_t kGiB = std::int64_t{1} << 30;
    struct Case {
        std::int64_t size;
        int hex;
        int decimal;
    };
    // The width follows the last offset, size - 1, not the size: 4 GiB ends at FFFFFFFF and needs
    // 8 hex digits, one byte more ends at 100000000 and needs 9. Up to INT32_MAX the decimal
    // column stays at 8 even though large offsets have ten digits; one byte beyond, it goes
    // straight to 10.
    for (const Case& c :
         {Case{0, 8, 8}, Case{INT32_MAX, 8, 8}, Case{std::int64_t{INT32_MAX} + 1, 8, 10},
          Case{4 * kGiB, 8, 10}, Case{4 * kGiB + 1, 9, 10}, Case{100 * kGiB, 10, 12},
          Case{INT64_MAX, 16, 19}}) {
        EXPECT_EQ(OffsetColumnChars(c.size, OffsetBase::Hex), c.hex) << c.size;
        EXPECT_EQ(OffsetColumnChars(c.size, OffsetBase::Decimal), c.decimal) << c.size;
    }
    // A wider column shows every digit, padded with zeros to its width.
    EXPECT_EQ(OffsetText(0x1FFFFFFF0, OffsetBase::Hex, 9), "1FFFFFFF0");
    EXPECT_EQ(OffsetText(16, OffsetBase::Hex, 10), "0000000010");
    EXPECT_EQ(OffsetText(3 * kGiB, OffsetBase::Decimal, 10), "3221225472");
    EXPECT_EQ(OffsetText(16, OffsetBase::Decimal, 12), "000000000016");
    EXPECT_EQ(OffsetText(INT64_MAX, OffsetBase::Hex, 16), "7FFFFFFFFFFFFFFF");
}

TEST(HexFormat, PrintableCharacters) {
    struct Case {
        std::uint8_t byte;
        char shown;
    };
    // The values sit on both sides of each limit: 0x20 to 0x7E show as themselves, and everything
    // else tested as a dot, high bytes included.
    for (const Case& c : {Case{0x00, '.'}, Case{0x1F, '.'}, Case{0x20, ' '}, Case{0x41, 'A'},
                          Case{0x7E, '~'}, Case{0x7F, '.'}, Case{0x80, '.'}, Case{0xFF, '.'}}) {
        // Converted to int so that a failure prints a number, not a raw control character.
        EXPECT_EQ(PrintableChar(c.byte), c.shown) << int{c.byte};
    }
}

TEST(HexFormat, GroupsShowBytesInFileOrder) {
    const Row row = Ascending();
    struct Case {
        int groupBy;
        std::vector<std::string> groups;
    };
    const std::vector<Case> cases = {
        {1,
         {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "0B", "0C", "0D", "0E",
          "0F"}},
        {2, {"0001", "0203", "0405", "0607", "0809", "0A0B", "0C0D", "0E0F"}},
        {4, {"00010203", "04050607", "08090A0B", "0C0D0E0F"}},
        {8, {"0001020304050607", "08090A0B0C0D0E0F"}},
        {16, {"000102030405060708090A0B0C0D0E0F"}},
        // A group size the view cannot show reads as single bytes.
        {3,
         {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "0B", "0C", "0D", "0E",
          "0F"}},
        {0,
         {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "0B", "0C", "0D", "0E",
          "0F"}},
    };
    // Without a count the row is taken as full, all 16 bytes.
    for (const Case& c : cases) EXPECT_EQ(RowHexGroups(row, c.groupBy), c.groups) << c.groupBy;

    const std::uint8_t four[] = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(HexGroupText(four, 4), "01020304");
}

// Ties the two ways of making digits together: text made straight from the bytes must equal the
// value's digits with the byte order reversed.
TEST(HexFormat, GroupDigitsAreTheMemoryOrderDigitsOfALittleEndianValue) {
    const std::uint8_t b[] = {0xC4, 0x3B, 0x7E, 0x01};
    // C4 3B read little-endian is 0x3BC4, whose swapped digits are "C43B" again. All four bytes
    // make 0x017E3BC4 and "C43B7E01".
    const auto le16 = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    const auto le32 = static_cast<std::uint32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
    EXPECT_EQ(HexGroupText(b, 2), WordToHex(le16, true));
    EXPECT_EQ(HexGroupText(b, 4), LongToHex(le32, true));
}

TEST(HexFormat, CharacterColumn) {
    Row row{};
    // Exactly 16 characters, the size of the row; a longer text would make the copy below write
    // past its end.
    const std::string text = "Hi there\x1F\x7F\x80\xFF~ 09";
    std::copy(text.begin(), text.end(), row.begin());
    EXPECT_EQ(RowChars(row), "Hi there....~ 09");
}

TEST(HexFormat, HexPairsAreSeparatedByOneBlank) {
    const std::uint8_t bytes[] = {0x41, 0x0A, 0xFF, 0x00};
    EXPECT_EQ(HexPairsText(bytes), "41 0A FF 00");
    EXPECT_EQ(HexPairsText(std::span(bytes, 1)), "41");
    // No bytes give empty text, and the single byte above shows that no blank trails the last
    // pair.
    EXPECT_EQ(HexPairsText({}), "");
}

TEST(HexFormat, CellsAfterTheEndOfTheFileAreBlank) {
    // The last row of a 20-byte file: four bytes of the file, then the
    // block's zero padding, which must not show as bytes.
    CMemBlock block;
    // Fills the first row completely, so the four bytes added next are all that the second row
    // holds.
    std::string bytes(16, 'x');
    bytes += "AB\x01\xFE";
    ASSERT_TRUE(block.Insert(0, bytes.data(), static_cast<std::int32_t>(bytes.size())));
    block.SetUnit(ROW_BYTES);
    ASSERT_EQ(block.GetUnitCount(), 2);
    Row row;
    // A filler that is neither zero nor blank, so a cell that ReadUnit leaves unwritten would not
    // pass for padding.
    row.fill(0xEE);
    // Unit 1 is the second row, counting from 0. The result is the number of file bytes in it, 20
    // - 16 = 4, and only this count tells the padding from real zero bytes.
    const int count = block.ReadUnit(1, row.data());
    ASSERT_EQ(count, 4);

    struct Case {
        int groupBy;
        std::vector<std::string> groups;
    };
    const Case cases[] = {
        {1,
         {"41", "42", "01", "FE", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",
          "  "}},
        {2, {"4142", "01FE", "    ", "    ", "    ", "    ", "    ", "    "}},
        // A group that the end of the file cuts shows its own bytes only.
        {8, {"414201FE        ", std::string(16, ' ')}},
        {16, {"414201FE" + std::string(24, ' ')}},
    };
    // Blanks keep each group at its full width, two characters for each byte, so the columns after
    // it stay in line: a group of 8 with 4 bytes left is 8 digits and 8 blanks.
    for (const Case& c : cases)
        EXPECT_EQ(RowHexGroups(row, c.groupBy, count), c.groups) << c.groupBy;
    EXPECT_EQ(RowChars(row, count), "AB.." + std::string(12, ' '));

    // An empty row is all blanks; a full one is all bytes.
    EXPECT_EQ(RowChars(row, 0), std::string(16, ' '));
    // Even with no bytes, all four groups are returned, each as 8 blanks.
    EXPECT_EQ(RowHexGroups(row, 4, 0), std::vector<std::string>(4, std::string(8, ' ')));
    EXPECT_EQ(RowChars(row, ROW_BYTES), RowChars(row));
}

}  // namespace
}  // namespace corvane
