/*
 * Checks the texts that describe a document's caret: the value of the bytes there or the length of
 * the selection, and the offset, size and typing mode. Most cases sit in tables, where a struct
 * pairs the input with the exact expected text and one parameterized test runs every row. Rows
 * about position or selection are repeated with the document cut in two at each possible place,
 * which must not change the text. Number rendering is also tested alone, including under a locale
 * with a decimal comma; that test changes state of the whole process and has to put it back.
 */
#include "core/value_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/hex_format.h"

namespace corvane {
namespace {

// Takes the type first, since nearly every row varies it, and fills in the rest. The order of the
// arguments differs from that of the ValueModes fields, so mind the order in the initializer.
ValueModes Modes(ValueType dataType, ByteOrder byteOrder = ByteOrder::Intel,
                 std::uint8_t isUnsigned = 0, OffsetBase offsetBase = OffsetBase::Hex) {
    return ValueModes{offsetBase, dataType, byteOrder, isUnsigned};
}

constexpr ByteOrder M = ByteOrder::Motorola;
constexpr ByteOrder I = ByteOrder::Intel;

// The bytes at the caret of a document that holds just them, no selection.
struct CaretCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ValueModes modes;
    const char* text;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of CaretCase. Without it, a failing row would be shown as raw bytes instead of by its label.
void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.what; }

class ValueAtTheCaret : public testing::TestWithParam<CaretCase> {};

TEST_P(ValueAtTheCaret, Shows) {
    const CaretCase& c = GetParam();
    // The caret is at 0 and nothing is selected, so the data type alone decides how many bytes are
    // read.
    EXPECT_EQ(FormatValue(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()), 0, 0, c.modes),
              c.text);
}

// Reads as 0x1234 = 4660 with the low byte first (Intel) and as 0x3412 = 13330 with the high byte
// first (Motorola).
const std::vector<std::uint8_t> k3412 = {0x34, 0x12};
// 0x3F800000 with the low byte first, the single-precision pattern of 1.0.
const std::vector<std::uint8_t> kOne = {0x00, 0x00, 0x80, 0x3F};
const std::vector<std::uint8_t> kAllOnes = {0xFF, 0xFF, 0xFF, 0xFF};
const std::vector<std::uint8_t> kDoubleOne = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};

// The sign matters only for integers: FF is -1 or 255, but a float stays -2.25 with the unsigned
// flag set. Read as Motorola, the bytes of kOne are 0x0000803F, a denormal of 32831 * 2^-149, or
// about 4.6006e-041. The NaN row has its sign bit set and still shows no minus. Bytes 1, 2, 3, 4
// give 0x04030201 = 67305985 or 0x01020304 = 16909060, so a partly swapped value cannot pass.
INSTANTIATE_TEST_SUITE_P(
    Examples, ValueAtTheCaret,
    testing::Values(
        CaretCase{"short Intel", k3412, Modes(ValueType::Short), "Value: 4660"},
        CaretCase{"short Motorola", k3412, Modes(ValueType::Short, M), "Value: 13330"},
        CaretCase{"byte FF signed", {0xFF}, Modes(ValueType::Byte), "Value: -1"},
        CaretCase{"byte FF unsigned", {0xFF}, Modes(ValueType::Byte, I, 1), "Value: 255"},
        CaretCase{"long FFFFFFFF signed", kAllOnes, Modes(ValueType::Long), "Value: -1"},
        CaretCase{"long FFFFFFFF unsigned", kAllOnes, Modes(ValueType::Long, I, 1),
                  "Value: 4294967295"},
        CaretCase{"float Intel", kOne, Modes(ValueType::Float), "Value: 1."},
        CaretCase{"float Motorola, a denormal", kOne, Modes(ValueType::Float, M),
                  "Value: 4.6006e-041"},
        CaretCase{"float ignores unsigned",
                  {0, 0, 0x10, 0xC0},
                  Modes(ValueType::Float, I, 1),
                  "Value: -2.25"},
        CaretCase{"double Intel", kDoubleOne, Modes(ValueType::Double), "Value: 1."},
        CaretCase{"double Motorola",
                  {0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
                  Modes(ValueType::Double, M),
                  "Value: 1."},
        CaretCase{"float NaN", {0, 0, 0xC0, 0xFF}, Modes(ValueType::Float), "Value: nan"},
        CaretCase{
            "double -inf", {0, 0, 0, 0, 0, 0, 0xF0, 0xFF}, Modes(ValueType::Double), "Value: -inf"},
        // Extremes of each integer width, and both byte orders.
        CaretCase{"byte 80 signed", {0x80}, Modes(ValueType::Byte), "Value: -128"},
        CaretCase{"byte 80 unsigned", {0x80}, Modes(ValueType::Byte, I, 1), "Value: 128"},
        CaretCase{"byte 7F", {0x7F}, Modes(ValueType::Byte, I, 1), "Value: 127"},
        CaretCase{"byte Motorola is the byte", {0x80}, Modes(ValueType::Byte, M), "Value: -128"},
        CaretCase{"short min", {0x00, 0x80}, Modes(ValueType::Short), "Value: -32768"},
        CaretCase{
            "short 8000 unsigned", {0x00, 0x80}, Modes(ValueType::Short, I, 1), "Value: 32768"},
        CaretCase{"short max", {0x7F, 0xFF}, Modes(ValueType::Short, M), "Value: 32767"},
        CaretCase{
            "short unsigned max", {0xFF, 0xFF}, Modes(ValueType::Short, M, 1), "Value: 65535"},
        CaretCase{"long min", {0, 0, 0, 0x80}, Modes(ValueType::Long), "Value: -2147483648"},
        CaretCase{"long 80000000 unsigned",
                  {0x80, 0, 0, 0},
                  Modes(ValueType::Long, M, 1),
                  "Value: 2147483648"},
        CaretCase{
            "long max", {0xFF, 0xFF, 0xFF, 0x7F}, Modes(ValueType::Long), "Value: 2147483647"},
        CaretCase{"long Intel", {1, 2, 3, 4}, Modes(ValueType::Long), "Value: 67305985"},
        CaretCase{"long Motorola", {1, 2, 3, 4}, Modes(ValueType::Long, M), "Value: 16909060"},
        CaretCase{"empty document", {}, Modes(ValueType::Byte), "N/A"}));

// A caret elsewhere, or a selection.
struct PositionCase {
    const char* what;
    std::vector<std::uint8_t> data;
    std::int32_t caretPos;
    // Signed: a positive length runs forward from the caret, a negative one ends at it. Caret 3
    // with length -2 covers offsets 1 and 2.
    std::int32_t selLength;
    ValueModes modes;
    const char* text;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.what; }

class ValueAtAPosition : public testing::TestWithParam<PositionCase> {};

TEST_P(ValueAtAPosition, Shows) {
    const PositionCase& c = GetParam();
    EXPECT_EQ(FormatValue(c.data.data(), static_cast<std::int32_t>(c.data.size()), c.caretPos,
                          c.selLength, c.modes),
              c.text);
    // The same document in two pieces, cut anywhere.
    const std::span<const std::uint8_t> whole(c.data);
    // Runs from 0 to the size inclusive, so either piece may be empty, and a value is split
    // between any two of its bytes. A document of 3 bytes is tried with 4 cuts.
    for (std::size_t seam = 0; seam <= whole.size(); ++seam) {
        EXPECT_EQ(FormatValue(ByteSpans{whole.first(seam), whole.subspan(seam)}, c.caretPos,
                              c.selLength, c.modes),
                  c.text)
            << "seam " << seam;
    }
}

const std::vector<std::uint8_t> k123 = {1, 2, 3};
const std::vector<std::uint8_t> kFloatAtTwo = {9, 9, 0, 0, 0x80, 0x3F};  // 1.0 at offset 2
// The parentheses matter: this is 16 bytes of 0xAB, while braces would make a vector of the two
// values 16 and 0xAB.
const std::vector<std::uint8_t> kSixteen(16, 0xAB);
const std::vector<std::uint8_t> k400(400, 0);
constexpr ValueModes kHex = {OffsetBase::Hex, ValueType::Short, ByteOrder::Intel, 0};
constexpr ValueModes kDec = {OffsetBase::Decimal, ValueType::Short, ByteOrder::Intel, 0};

// A selection of 1, 2, 4 or 8 bytes overrides the type's width: 8 bytes show a double even in Byte
// mode, and 4 bytes in Double mode show an integer. Start 1 with length -2 begins at -1, before
// the data, hence N/A. A caret at INT32_MAX plus a width of 2 exceeds 32 bits, so the range check
// has to allow for that. INT32_MIN has no positive counterpart in 32 bits, yet its hex form needs
// the magnitude 0x80000000. The length rows with no data show that such a text does not depend on
// the bytes.
INSTANTIATE_TEST_SUITE_P(
    Examples, ValueAtAPosition,
    testing::Values(
        // Where the value would run past the data.
        PositionCase{"last byte, Short", k123, 2, 0, Modes(ValueType::Short), "N/A"},
        PositionCase{"last byte, Byte", k123, 2, 0, Modes(ValueType::Byte), "Value: 3"},
        PositionCase{"after the last byte", k123, 3, 0, Modes(ValueType::Byte), "N/A"},
        PositionCase{"two bytes left, Float", kFloatAtTwo, 4, 0, Modes(ValueType::Float), "N/A"},
        PositionCase{"four bytes left, Float", kFloatAtTwo, 2, 0, Modes(ValueType::Float),
                     "Value: 1."},
        PositionCase{"start before the data", k123, 1, -2, Modes(ValueType::Byte), "N/A"},
        PositionCase{"caret at the 32-bit limit", k123, INT32_MAX, 0, Modes(ValueType::Short),
                     "N/A"},
        // A selection of 1, 2, 4 or 8 bytes is read by its width.
        PositionCase{
            "4 selected, Short", {1, 2, 3, 4}, 0, 4, Modes(ValueType::Short), "Value: 67305985"},
        PositionCase{
            "4 selected, Float", {9, 0, 0, 0x80, 0x3F}, 1, 4, Modes(ValueType::Float), "Value: 1."},
        PositionCase{
            "4 selected, Double", {1, 2, 3, 4}, 0, 4, Modes(ValueType::Double), "Value: 67305985"},
        PositionCase{"2 selected backwards",
                     {0, 0x34, 0x12, 0},
                     3,
                     -2,
                     Modes(ValueType::Byte),
                     "Value: 4660"},
        PositionCase{"1 selected, Long",
                     {0xFF, 0xFF, 0xFF, 0xFF},
                     0,
                     1,
                     Modes(ValueType::Long),
                     "Value: -1"},
        PositionCase{"8 selected, Byte", kDoubleOne, 0, 8, Modes(ValueType::Byte), "Value: 1."},
        PositionCase{"8 selected backwards",
                     {0, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF},
                     9,
                     -8,
                     Modes(ValueType::Byte),
                     "Value: -1."},
        // Any other selection shows its length in the offset base.
        PositionCase{"3 forwards", kSixteen, 2, 3, kHex, "Sel: 0x3 bytes"},
        PositionCase{"3 backwards", kSixteen, 5, -3, kHex, "Sel: -0x3 bytes"},
        PositionCase{"3 forwards, decimal", kSixteen, 2, 3, kDec, "Sel: 3 bytes"},
        PositionCase{"3 backwards, decimal", kSixteen, 5, -3, kDec, "Sel: -3 bytes"},
        PositionCase{"16 bytes", kSixteen, 0, 16, kHex, "Sel: 0x10 bytes"},
        PositionCase{"300 bytes", k400, 0, 300, kHex, "Sel: 0x12c bytes"},
        PositionCase{"300 bytes, decimal", k400, 0, 300, kDec, "Sel: 300 bytes"},
        PositionCase{"300 bytes backwards", k400, 350, -300, kHex, "Sel: -0x12c bytes"},
        PositionCase{
            "most negative length", {}, INT32_MAX, INT32_MIN, kHex, "Sel: -0x80000000 bytes"},
        PositionCase{"most negative length, decimal",
                     {},
                     INT32_MAX,
                     INT32_MIN,
                     kDec,
                     "Sel: -2147483648 bytes"},
        PositionCase{"largest length", {}, 0, INT32_MAX, kHex, "Sel: 0x7fffffff bytes"}));

struct DoubleCase {
    double value;
    const char* text;
};

// Labels a row by its expected text, so the two NaN rows share the label nan.
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.text; }

class FormatDouble6Table : public testing::TestWithParam<DoubleCase> {};

TEST_P(FormatDouble6Table, Renders) { EXPECT_EQ(FormatDouble6(GetParam().value), GetParam().text); }

// Six significant digits with trailing zeros dropped. The point stays in "1." but is absent when
// all six digits stand before it, as in 123456. Plain notation covers decimal exponents -1 to 5;
// 0.01 already becomes 1.e-002. Rounding comes before that choice: 999999.5 rounds to 1000000,
// exponent 6, and shows as 1.e+006, while 0.09999999 rounds up to 0.1 and stays plain. The
// exponent has at least three digits, and negative zero keeps its sign while a negative NaN does
// not.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatDouble6Table,
    testing::Values(DoubleCase{1.0, "1."}, DoubleCase{0.5, "0.5"}, DoubleCase{123456.0, "123456"},
                    DoubleCase{1234567.0, "1.23457e+006"}, DoubleCase{0.001, "1.e-003"},
                    DoubleCase{-2.25, "-2.25"}, DoubleCase{0.1, "0.1"},
                    DoubleCase{0.123456789, "0.123457"}, DoubleCase{12345.6, "12345.6"},
                    DoubleCase{100000.0, "100000"}, DoubleCase{-1234567.0, "-1.23457e+006"},
                    DoubleCase{0.01, "1.e-002"},
                    // The exponent of the rounded value decides the form.
                    DoubleCase{999999.4, "999999"}, DoubleCase{999999.5, "1.e+006"},
                    DoubleCase{0.09999999, "0.1"}, DoubleCase{0.0999999, "9.99999e-002"},
                    DoubleCase{0.00099999951, "1.e-003"}, DoubleCase{0.0009999994, "9.99999e-004"},
                    // Three exponent digits at both ends of the range.
                    DoubleCase{1e100, "1.e+100"},
                    DoubleCase{std::numeric_limits<double>::max(), "1.79769e+308"},
                    DoubleCase{std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
                    DoubleCase{std::numeric_limits<float>::denorm_min(), "1.4013e-045"},
                    DoubleCase{0.0, "0."}, DoubleCase{-0.0, "-0."},
                    DoubleCase{std::numeric_limits<double>::infinity(), "inf"},
                    DoubleCase{-std::numeric_limits<double>::infinity(), "-inf"},
                    DoubleCase{std::numeric_limits<double>::quiet_NaN(), "nan"},
                    DoubleCase{-std::numeric_limits<double>::quiet_NaN(), "nan"}));

TEST(FormatDouble6, PointStaysAPointUnderADecimalCommaLocale) {
    // A null name only queries the locale. The text is copied because a later setlocale call may
    // overwrite the string it returned.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // On failure setlocale returns null and leaves the locale unchanged, so skipping here has
    // nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    const std::string dec = FormatDouble6(-2.25);
    const std::string sci = FormatDouble6(1234567.0);
    // The temporary vector lasts to the end of the full expression, so its data pointer is valid
    // throughout the call.
    const std::string pane = FormatValue(std::vector<std::uint8_t>{0, 0, 0x10, 0xC0}.data(), 4, 0,
                                         0, Modes(ValueType::Float));
    // Restored before the checks, so that their output and all later tests run under the former
    // locale. Only the three texts have to be made under the comma locale.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(dec, "-2.25");
    EXPECT_EQ(sci, "1.23457e+006");
    EXPECT_EQ(pane, "Value: -2.25");
}

TEST(ValueFormat, ByteSwaps) {
    EXPECT_EQ(Swap16(0x1234), 0x3412);
    EXPECT_EQ(Swap32(0x12345678u), 0x78563412u);
    const std::uint8_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Zeroed and separate from the source, so any byte left unwritten shows up as 0, a value the
    // source does not contain.
    std::uint8_t destination[8] = {};
    ReverseBytes(source, destination, 8);
    // Copied into a vector because == on two plain arrays would compare their addresses and not
    // their contents.
    EXPECT_EQ(std::vector<std::uint8_t>(destination, destination + 8),
              (std::vector<std::uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
}

// The widths belong to the data types shown to the user, not to the C++ types of the same name:
// Long is 4 bytes even where the compiler's long has 8.
TEST(ValueFormat, DataTypeWidths) {
    EXPECT_EQ(ValueWidth(ValueType::Byte), 1);
    EXPECT_EQ(ValueWidth(ValueType::Short), 2);
    EXPECT_EQ(ValueWidth(ValueType::Long), 4);
    EXPECT_EQ(ValueWidth(ValueType::Float), 4);
    EXPECT_EQ(ValueWidth(ValueType::Double), 8);
    EXPECT_EQ(ValueWidth(ValueType{3}), 2);  // not a type: read as Short
}

// Offsets are padded with zeros to eight digits in either base and grow beyond that when needed:
// 0x1900000000, which is 100 GiB, takes ten hex digits. The hex digits are upper case without a
// prefix, unlike the lower-case 0x form used for selection lengths.
TEST(StatusPanes, OffsetSizeAndTypingMode) {
    struct Case {
        // 64 bits wide, since the rows go past what 32 bits can hold, up to INT64_MAX.
        std::int64_t offset;
        const char* hex;
        const char* decimal;
    };
    for (const Case& c :
         {Case{0, "Offset: 00000000", "Offset: 00000000"},
          Case{255, "Offset: 000000FF", "Offset: 00000255"},
          Case{INT32_MAX, "Offset: 7FFFFFFF", "Offset: 2147483647"},
          Case{0xFFFFFFFF, "Offset: FFFFFFFF", "Offset: 4294967295"},
          Case{0x1900000000, "Offset: 1900000000", "Offset: 107374182400"},
          Case{INT64_MAX, "Offset: 7FFFFFFFFFFFFFFF", "Offset: 9223372036854775807"}}) {
        EXPECT_EQ(OffsetPaneText(c.offset, OffsetBase::Hex), c.hex);
        EXPECT_EQ(OffsetPaneText(c.offset, OffsetBase::Decimal), c.decimal);
    }
    // Sizes are decimal and unpadded, and take no offset base.
    EXPECT_EQ(SizePaneText(0), "0 bytes");
    EXPECT_EQ(SizePaneText(1024), "1024 bytes");
    // The operand is widened before the shift; 100 << 30 does not fit in a 32-bit int.
    EXPECT_EQ(SizePaneText(std::int64_t{100} << 30), "107374182400 bytes");
    EXPECT_EQ(TypingModePaneText(true), "OVR");
    EXPECT_EQ(TypingModePaneText(false), "INS");
}

}  // namespace
}  // namespace corvane
