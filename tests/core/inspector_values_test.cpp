/*
 * Checks the inspector's conversion of document bytes to text and of typed text back to bytes. The
 * formatting tests build a document from hex digits, take the bytes at an offset from it, and
 * format them for one row and one byte order. The entry tests go the other way through
 * ParseInspectorRow, and a round trip over random bytes holds the two directions together. The
 * remaining tests cover the order of the rows and the reading of an integer as an offset into the
 * document.
 */
#include "core/inspector_values.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace corvane {
namespace {

// Takes two digits at a time. At a space the index goes back one before the loop adds two, a net
// step of one, so the next pair starts right after it: in "ab cd" the index goes 0, 2, 3. The step
// back at index 0 wraps around and the addition wraps it back to 1, which is well defined for an
// unsigned type. A single digit left at the end is ignored, and a pair that does not start with a
// hex digit makes std::stoi throw.
std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        if (hex[i] == ' ') {
            --i;
            continue;
        }
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// The document is given as a single stretch with an empty second one. Several tests pass a
// temporary vector and use the result after it is gone, so InspectorBytes has to hold bytes of its
// own and not point into the document.
InspectorBytes At(const std::vector<std::uint8_t>& document, std::int64_t offset) {
    return ReadInspectorBytes(ByteSpans(document, {}), offset);
}

// An empty big means that the big-endian text is not checked, not that it must be blank. A row
// that needs a blank big-endian side is covered by the test of rows shown once.
struct FormatCase {
    const char* bytes;
    InspectorRow row;
    const char* little;
    const char* big;
};

// The bytes are written in document order, so the little-endian reading takes the last pair of
// digits as the most significant one.
TEST(InspectorFormatTest, EveryTypeInBothOrders) {
    using R = InspectorRow;
    // "0180" is 0x8001 in little-endian order, which is -32767 signed and 32769 unsigned, and
    // 0x0180 or 384 in big-endian order. UnixTime32 is signed, so 0x80000000 falls before 1970,
    // while FileTime64 is unsigned and takes all 64 bits set as a far future time. UTF-8 is read
    // strictly: an overlong form (c0af), an encoded surrogate (eda080) and a lone continuation
    // byte (80) are invalid. So is a low surrogate that comes first in UTF-16. A DOS date has to
    // exist in the calendar, so February 29 passes in a leap year only.
    const FormatCase cases[] = {
        {"ff", R::Int8, "-1", ""},
        {"ff", R::UInt8, "255", ""},
        {"80", R::Int8, "-128", ""},
        {"0180", R::Int16, "-32767", "384"},
        {"0180", R::UInt16, "32769", "384"},
        {"78563412", R::Int32, "305419896", "2018915346"},
        {"ffffff7f", R::Int32, "2147483647", "-129"},
        {"feffffff", R::UInt32, "4294967294", "4278190079"},
        {"0000000000000080", R::Int64, "-9223372036854775808", "128"},
        {"ffffffffffffffff", R::UInt64, "18446744073709551615", "18446744073709551615"},
        {"003c", R::Float16, "1", ""},
        {"007c", R::Float16, "inf", ""},
        {"00fc", R::Float16, "-inf", ""},
        {"017c", R::Float16, "nan", ""},
        {"ff7b", R::Float16, "65504", ""},
        {"0100", R::Float16, "5.9604645e-08", ""},
        {"0000803f", R::Float32, "1", ""},
        {"0000c07f", R::Float32, "nan", ""},
        {"000080ff", R::Float32, "-inf", ""},
        {"cdcccc3d", R::Float32, "0.1", ""},
        {"000000000000f03f", R::Float64, "1", ""},
        {"000000000000f87f", R::Float64, "nan", ""},
        {"9a9999999999b93f", R::Float64, "0.1", ""},
        {"a5", R::Binary, "10100101", ""},
        {"a5", R::Octal, "245", ""},
        {"07", R::Octal, "007", ""},
        {"41", R::Latin1, "A  U+0041", ""},
        {"e9", R::Latin1, "\xc3\xa9  U+00E9", ""},
        {"0a", R::Latin1, "U+000A", ""},
        {"85", R::Latin1, "U+0085", ""},
        {"c3a9", R::Utf8, "\xc3\xa9  U+00E9", ""},
        {"f09f9880", R::Utf8, "\xf0\x9f\x98\x80  U+1F600", ""},
        {"e94142", R::Utf8, "invalid UTF-8", ""},
        {"80", R::Utf8, "invalid UTF-8", ""},
        {"c0af", R::Utf8, "invalid UTF-8", ""},
        {"eda080", R::Utf8, "invalid UTF-8", ""},
        {"4100", R::Utf16, "A  U+0041", "\xe4\x84\x80  U+4100"},
        {"3dd800de", R::Utf16, "\xf0\x9f\x98\x80  U+1F600", "\xe3\xb7\x98  U+3DD8"},
        {"00dc", R::Utf16, "invalid UTF-16", "\xc3\x9c  U+00DC"},
        {"00000000", R::UnixTime32, "1970-01-01 00:00:00 UTC", "1970-01-01 00:00:00 UTC"},
        {"ffffff7f", R::UnixTime32, "2038-01-19 03:14:07 UTC", "1969-12-31 23:57:51 UTC"},
        {"00000080", R::UnixTime32, "1901-12-13 20:45:52 UTC", "1970-01-01 00:02:08 UTC"},
        {"00803ed5deb19d01", R::FileTime64, "1970-01-01 00:00:00.0000000 UTC", ""},
        {"0000000000000000", R::FileTime64, "1601-01-01 00:00:00.0000000 UTC",
         "1601-01-01 00:00:00.0000000 UTC"},
        {"ffffffffffffff7f", R::FileTime64, "30828-09-14 02:48:05.4775807 UTC", ""},
        {"ffffffffffffffff", R::FileTime64, "60056-05-28 05:36:10.9551615 UTC", ""},
        {"7b9a5a58", R::DosDateTime, "2024-02-26 19:19:54", "2041-12-26 11:18:48"},
        {"00005d50", R::DosDateTime, "2020-02-29 00:00:00", "invalid DOS date/time"},
        {"00005d52", R::DosDateTime, "invalid DOS date/time", ""},
        {"00602050", R::DosDateTime, "invalid DOS date/time", ""},
        {"33221100554477668899aabbccddeeff", R::Guid, "{00112233-4455-6677-8899-AABBCCDDEEFF}",
         "{33221100-5544-7766-8899-AABBCCDDEEFF}"},
    };
    for (const FormatCase& c : cases) {
        // Names the row and its bytes in a failure, since all cases share the same two checks.
        SCOPED_TRACE(std::string(InspectorRowInfoOf(c.row).name) + " " + c.bytes);
        const InspectorBytes bytes = At(Hex(c.bytes), 0);
        EXPECT_EQ(FormatInspectorRow(c.row, bytes, Endian::Little), c.little);
        if (*c.big) {
            EXPECT_EQ(FormatInspectorRow(c.row, bytes, Endian::Big), c.big);
        }
    }
}

TEST(InspectorFormatTest, RowsShownOnceHaveNoBigEndianSide) {
    // Sixteen bytes are enough for the widest row, the GUID, so a blank text cannot come from a
    // lack of bytes. That leaves twoOrders as the only reason for an empty big-endian side.
    const InspectorBytes bytes = At(Hex("4142434445464748494a4b4c4d4e4f50"), 0);
    for (const InspectorRowInfo& info : kInspectorRows) {
        SCOPED_TRACE(std::string(info.name));
        EXPECT_FALSE(FormatInspectorRow(info.row, bytes, Endian::Little).empty());
        EXPECT_EQ(FormatInspectorRow(info.row, bytes, Endian::Big).empty(), !info.twoOrders);
    }
}

// Near the end of the document a row is blank exactly when its bytes run
// past it, and nothing past the end is read.
TEST(InspectorFormatTest, ValuesPastTheEndAreBlank) {
    // Eighteen bytes are two more than a GUID needs, so that row is filled at offsets 0 to 2 and
    // blank from 3 on. All the bytes are 0x12 or less: none is a UTF-8 lead byte or part of a
    // surrogate, so no character needs more than its row's info.width.
    const std::vector<std::uint8_t> document = Hex("0102030405060708090a0b0c0d0e0f101112");
    // The offsets run past the end on purpose. 18 is the end itself and 19 and 20 lie beyond it,
    // where left would be negative without the clamp to 0.
    for (std::int64_t offset = 0; offset <= 20; ++offset) {
        const InspectorBytes bytes = At(document, offset);
        const std::int64_t left = std::max<std::int64_t>(0, 18 - offset);
        EXPECT_EQ(bytes.count, std::min<std::int64_t>(left, kInspectorBytes));
        for (const InspectorRowInfo& info : kInspectorRows) {
            SCOPED_TRACE(std::string(info.name) + " at " + std::to_string(offset));
            // This checks both directions: a row that fits must show something, and a row that
            // does not fit must show nothing, even when some of its bytes are there.
            EXPECT_EQ(FormatInspectorRow(info.row, bytes, Endian::Little).empty(),
                      info.width > left);
        }
    }
}

// Blank differs from invalid here. The bytes present are a correct beginning and only the end of
// the document stops them, whereas in "e94142" the following bytes are there and are wrong, which
// reads as invalid UTF-8.
TEST(InspectorFormatTest, ACharacterCutOffByTheEndIsBlank) {
    // A lead byte of three at the last two bytes; a high surrogate at the last two.
    EXPECT_EQ(FormatInspectorRow(InspectorRow::Utf8, At(Hex("41e282"), 1), Endian::Little), "");
    // With its third byte present the same character is 3 bytes wide. The width of a character row
    // depends on the bytes, not on the row alone.
    EXPECT_EQ(InspectorRowWidth(InspectorRow::Utf8, At(Hex("41e282ac"), 1), Endian::Little), 3);
    EXPECT_EQ(FormatInspectorRow(InspectorRow::Utf16, At(Hex("3dd8"), 0), Endian::Little), "");
    // A surrogate pair takes two units of two bytes. With only the first unit there, as above, the
    // row cannot be decided.
    EXPECT_EQ(InspectorRowWidth(InspectorRow::Utf16, At(Hex("3dd800de"), 0), Endian::Little), 4);
}

// Offset 1 leaves one byte in the first piece and two in the second. The 16-bit value straddles
// the boundary: 01 from the first and 02 from the second make 0x0102, which is 258. A reader that
// stopped at the end of a piece would give a count of 1.
TEST(InspectorFormatTest, ReadsThroughEveryPieceOfTheDocument) {
    const std::vector<std::uint8_t> first = Hex("0001"), second = Hex("0203");
    const InspectorBytes bytes = ReadInspectorBytes(ByteSpans(first, second), 1);
    ASSERT_EQ(bytes.count, 3);
    EXPECT_EQ(FormatInspectorRow(InspectorRow::UInt16, bytes, Endian::Big), "258");
}

// A selection moves the rows of its own width to the front. The size checks make sure that rows
// are moved and not dropped.
TEST(InspectorOrderTest, TheSelectionsWidthComesFirst) {
    const std::vector<InspectorRow> none = InspectorRowOrder(0);
    ASSERT_EQ(none.size(), kInspectorRows.size());
    EXPECT_EQ(none.front(), InspectorRow::Int8);
    const std::vector<InspectorRow> four = InspectorRowOrder(4);
    ASSERT_EQ(four.size(), kInspectorRows.size());
    // Five rows are four bytes wide, and they keep their order among themselves. The range takes
    // exactly these five, so what follows them is left open.
    const std::vector<InspectorRow> firstFour(four.begin(), four.begin() + 5);
    EXPECT_EQ(firstFour, (std::vector<InspectorRow>{InspectorRow::Int32, InspectorRow::UInt32,
                                                    InspectorRow::Float32, InspectorRow::UnixTime32,
                                                    InspectorRow::DosDateTime}));
    // No row is nine bytes wide, so the order is the same as with no selection.
    EXPECT_EQ(InspectorRowOrder(9), none);
}

// The last argument is an exclusive limit for the offset. The value 16 is accepted with 17 and
// refused with 16.
TEST(InspectorOffsetTest, IntegersInsideTheDocumentReadAsOffsets) {
    const std::vector<std::uint8_t> document = Hex("1000000000000000ff");
    const InspectorBytes bytes = At(document, 0);
    EXPECT_EQ(InspectorOffset(InspectorRow::UInt32, bytes, Endian::Little, 17), 16);
    EXPECT_EQ(InspectorOffset(InspectorRow::UInt32, bytes, Endian::Little, 16), std::nullopt);
    // The bytes 10 00 in big-endian order are 0x1000, below the limit of 0x2000. In little-endian
    // order they would be 0x0010, so the byte order matters here.
    EXPECT_EQ(InspectorOffset(InspectorRow::UInt16, bytes, Endian::Big, 0x2000), 0x1000);
    // A floating-point row gives no offset whatever its value.
    EXPECT_EQ(InspectorOffset(InspectorRow::Float32, bytes, Endian::Little, 100), std::nullopt);
    // The byte is 16, well below 100, so the value is not what refuses it: a UInt8 row does not
    // lead to an offset.
    EXPECT_EQ(InspectorOffset(InspectorRow::UInt8, bytes, Endian::Little, 100), std::nullopt);
    // Negative, and past the end of the bytes.
    EXPECT_EQ(InspectorOffset(InspectorRow::Int16, At(document, 7), Endian::Little, 1 << 20),
              std::nullopt);
    // Offset 2 in nine bytes leaves seven, one too few for a 64-bit value. At offset 7 above, the
    // bytes 00 ff are 0xFF00, which is -256 as an Int16.
    EXPECT_EQ(InspectorOffset(InspectorRow::UInt64, At(document, 2), Endian::Little, 1 << 20),
              std::nullopt);
}

// Text typed into a row, with the byte order it is stored in. The bytes are given as hex digits in
// document order.
struct EntryCase {
    InspectorRow row;
    const char* text;
    Endian endian;
    const char* bytes;  // nullptr: refused
};

TEST(InspectorEntryTest, TypedValuesBecomeBytesOrAreRefused) {
    using R = InspectorRow;
    const Endian L = Endian::Little, B = Endian::Big;
    // Most pairs sit on the two sides of a limit. 65520 lies halfway between 65504, the largest
    // Float16, and 65536, so it would round to infinity and is refused, although a typed "-inf" is
    // accepted. Spaces around an integer are ignored, but in a Latin1 row a space is the character
    // itself. A DOS time counts in steps of two seconds, so 54 is stored and 55 is refused rather
    // than rounded. Half a second in FileTime64 is 5000000 units of 100 ns, or 0x4c4b40. The UTC
    // suffix and the punctuation of a GUID may be left out.
    const EntryCase cases[] = {
        {R::Int8, "-128", L, "80"},
        {R::Int8, "128", L, nullptr},
        {R::Int8, "-129", L, nullptr},
        {R::UInt8, "255", L, "ff"},
        {R::UInt8, "-1", L, nullptr},
        {R::UInt8, "0x7f", L, "7f"},
        {R::Int16, "-2", B, "fffe"},
        {R::UInt16, "65536", L, nullptr},
        {R::Int32, " 305419896 ", L, "78563412"},
        {R::UInt32, "4294967295", B, "ffffffff"},
        {R::UInt32, "12a", L, nullptr},
        {R::UInt32, "", L, nullptr},
        {R::Int64, "-9223372036854775808", L, "0000000000000080"},
        {R::Int64, "9223372036854775808", L, nullptr},
        {R::UInt64, "18446744073709551615", B, "ffffffffffffffff"},
        {R::UInt64, "18446744073709551616", B, nullptr},
        {R::Float16, "1", L, "003c"},
        {R::Float16, "65504", B, "7bff"},
        {R::Float16, "65520", B, nullptr},
        {R::Float16, "-inf", L, "00fc"},
        {R::Float32, "0.1", L, "cdcccc3d"},
        {R::Float32, "1e39", L, nullptr},
        {R::Float32, "inf", B, "7f800000"},
        {R::Float64, "-2.5", B, "c004000000000000"},
        {R::Float64, "1e999", B, nullptr},
        {R::Float64, "one", B, nullptr},
        {R::Binary, "10100101", L, "a5"},
        {R::Binary, "101001011", L, nullptr},
        {R::Binary, "2", L, nullptr},
        {R::Octal, "377", L, "ff"},
        {R::Octal, "400", L, nullptr},
        {R::Latin1, "\xc3\xa9", L, "e9"},
        {R::Latin1, " ", L, "20"},
        {R::Latin1, "U+0041", L, "41"},
        {R::Latin1, "\xe2\x82\xac", L, nullptr},
        {R::Latin1, "ab", L, nullptr},
        {R::Utf8, "\xe2\x82\xac", L, "e282ac"},
        {R::Utf8, "U+1F600", L, "f09f9880"},
        {R::Utf8, "U+D800", L, nullptr},
        {R::Utf16, "A", B, "0041"},
        {R::Utf16, "U+1F600", L, "3dd800de"},
        {R::UnixTime32, "2038-01-19 03:14:07 UTC", L, "ffffff7f"},
        {R::UnixTime32, "2038-01-19 03:14:08", L, nullptr},
        {R::UnixTime32, "1970-02-30 00:00:00", L, nullptr},
        {R::FileTime64, "1970-01-01 00:00:00.0000000 UTC", L, "00803ed5deb19d01"},
        {R::FileTime64, "1601-01-01 00:00:00.5", B, "00000000004c4b40"},
        {R::FileTime64, "1600-12-31 23:59:59", B, nullptr},
        {R::FileTime64, "60056-05-28 05:36:10.9551615", B, "ffffffffffffffff"},
        {R::FileTime64, "60056-05-28 05:36:10.9551616", B, nullptr},
        {R::DosDateTime, "2024-02-26 19:19:54", L, "7b9a5a58"},
        {R::DosDateTime, "2024-02-26 19:19:55", L, nullptr},
        {R::DosDateTime, "1979-12-31 00:00:00", L, nullptr},
        {R::Guid, "{00112233-4455-6677-8899-AABBCCDDEEFF}", L, "33221100554477668899aabbccddeeff"},
        {R::Guid, "00112233445566778899aabbccddeeff", B, "00112233445566778899aabbccddeeff"},
        {R::Guid, "{00112233-4455-6677-8899-AABBCCDDEEFG}", B, nullptr},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(InspectorRowInfoOf(c.row).name) + " \"" + c.text + "\"");
        const InspectorEntry entry = ParseInspectorRow(c.row, c.text, c.endian);
        // An entry is one or the other: bytes with an empty error, or an error with no bytes. A
        // caller can therefore decide by either field.
        if (c.bytes) {
            EXPECT_EQ(entry.error, "");
            EXPECT_EQ(entry.bytes, Hex(c.bytes));
        } else {
            EXPECT_TRUE(entry.bytes.empty());
            EXPECT_FALSE(entry.error.empty());
        }
    }
}

// The limits in the message follow the row's type, so the signed and unsigned rows name different
// ranges.
TEST(InspectorEntryTest, TheMessageSaysWhatFits) {
    EXPECT_EQ(ParseInspectorRow(InspectorRow::Int16, "40000", Endian::Little).error,
              "The value must be a whole number from -32768 to 32767.");
    EXPECT_EQ(ParseInspectorRow(InspectorRow::UInt8, "256", Endian::Little).error,
              "The value must be a whole number from 0 to 255.");
}

// What a row shows, typed back in, gives the same bytes, for every row in
// both orders over random bytes (the rows that show a value; a float's NaN
// and an invalid character have more than one form).
TEST(InspectorEntryTest, WhatARowShowsTypesBackToItsBytes) {
    // The fixed seed makes every run see the same documents, so a failure can be repeated.
    std::mt19937 random(21);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> document(16);
        for (auto& byte : document) byte = static_cast<std::uint8_t>(random());
        const InspectorBytes bytes = At(document, 0);
        for (const InspectorRowInfo& info : kInspectorRows) {
            for (Endian endian : {Endian::Little, Endian::Big}) {
                const std::string shown = FormatInspectorRow(info.row, bytes, endian);
                // The text is empty for the big-endian side of a row shown once. With sixteen
                // bytes at hand it is never empty because of the document's end.
                if (shown.empty() || shown == "nan" || shown.starts_with("invalid")) continue;
                // A character row shows the character and its code; either types back.
                const std::string typed =
                    shown.find("U+") != std::string::npos ? shown.substr(shown.find("U+")) : shown;
                const InspectorEntry entry = ParseInspectorRow(info.row, typed, endian);
                SCOPED_TRACE(std::string(info.name) + " \"" + typed + "\"");
                ASSERT_EQ(entry.error, "");
                // The width is asked for with these bytes, because a UTF-8 character may take one
                // to four. The typed text has to give that many bytes from the start of the
                // document and no others. For a float this means that the text must carry enough
                // digits to come back to the same bits.
                const int width = InspectorRowWidth(info.row, bytes, endian);
                EXPECT_EQ(entry.bytes,
                          std::vector<std::uint8_t>(document.begin(), document.begin() + width));
            }
        }
    }
}

}  // namespace
}  // namespace corvane
