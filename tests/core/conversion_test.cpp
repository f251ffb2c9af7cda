/*
 * Checks the conversions between hexadecimal, decimal and binary text, the check of typed decimal
 * text, the number parsers, and the state that keeps three text fields in step. Most cases are
 * rows of parameterised tables: a struct holds one row, a PrintTo overload names it in the output
 * and one TEST_P body runs it. The type columns are indexes into the data type table, so its order
 * underlies those rows. The fixture near the end stands in for the window: it keeps the field
 * texts, reports changes to CConverterState and writes the returned update back between BeginWrite
 * and EndWrite.
 */
#include "core/conversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/converter_state.h"

namespace corvane {
namespace {

// The enumerators are indexes into the data type table, so their order has to match it, from BYTE
// at 0 to HALF at 10. Being unscoped, they convert to the int parameters without a cast.
enum Type { BYTE, UBYTE, SHORT, USHORT, LONG, ULONG, FLOAT, DOUBLE, LLONG, ULLONG, HALF };
constexpr ByteOrder RAW = ByteOrder::Raw;
constexpr ByteOrder INTEL = ByteOrder::Intel;
constexpr ByteOrder MOTOROLA = ByteOrder::Motorola;

TEST(DataTypeTable, ListTextsWidthsAndCodes) {
    // The first eight keep the places (and stored numbers) they always had.
    const char* texts[] = {"byte",      "unsigned byte",      "short",      "unsigned short",
                           "long",      "unsigned long",      "float (32)", "double (64)",
                           "long long", "unsigned long long", "half (16)"};
    const int widths[] = {1, 1, 2, 2, 4, 4, 4, 8, 8, 8, 2};
    const ValueType types[] = {ValueType::Byte,     ValueType::Byte,   ValueType::Short,
                               ValueType::Short,    ValueType::Long,   ValueType::Long,
                               ValueType::Float,    ValueType::Double, ValueType::LongLong,
                               ValueType::LongLong, ValueType::Half};
    const int signs[] = {1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1};
    // Ties just the texts to the table size. The other arrays take their length from their own
    // initialisers and are read with the same index, so they have to grow along with it.
    static_assert(std::size(texts) == kDataTypeCount);
    for (int i = 0; i < kDataTypeCount; ++i) {
        SCOPED_TRACE(i);
        const DataType& t = DataTypeAt(i);
        EXPECT_EQ(t.listText, texts[i]);
        EXPECT_EQ(t.width, widths[i]);
        EXPECT_EQ(t.valueType, types[i]);
        EXPECT_EQ(t.isSigned, signs[i]);
        EXPECT_EQ(ValueWidth(t.valueType), t.width);
    }
    EXPECT_EQ(kDefaultDataType, ULONG);
    EXPECT_EQ(kByteOrders[0], "Raw Hex");
    EXPECT_EQ(kByteOrders[1], "Intel");
    EXPECT_EQ(kByteOrders[2], "Motorola");
    EXPECT_EQ(kDefaultByteOrder, RAW);
    // The settings keep the list position.
    EXPECT_EQ(ByteOrderAt(1), INTEL);
    EXPECT_EQ(ByteOrderAt(2), MOTOROLA);
    EXPECT_EQ(ByteOrderAt(3), RAW);
    EXPECT_EQ(ByteOrderAt(-1), RAW);
}

TEST(DataTypeTable, IndexOutsideTheTableIsAFourByteUnsigned) {
    for (int index : {-1, kDataTypeCount, 255, 100000}) {
        SCOPED_TRACE(index);
        const DataType& t = DataTypeAt(index);
        EXPECT_EQ(t.width, 4);
        EXPECT_EQ(t.valueType, ValueType::Long);
        EXPECT_EQ(t.isSigned, 0);
        // The fallback has to reach the conversions too: eight digits are a complete text at four
        // bytes, and without a sign the value is 2^32 - 1, not -1.
        EXPECT_EQ(HexToDecimal("ffffffff", index, RAW), "4294967295");
        EXPECT_EQ(DecimalToHex("-1", index, RAW), "ffffffff");
    }
}

// Pairing from the end leaves an odd digit alone at the front, where it becomes the low half of
// the first byte: 123 gives 01 23, not 12 03.
TEST(HexToBytes, ReadsPairsFromTheEnd) {
    using Bytes = std::vector<std::uint8_t>;
    // An empty text succeeds with no bytes, which differs from the nullopt of a text that cannot
    // be read.
    EXPECT_EQ(HexToBytes(""), Bytes{});
    EXPECT_EQ(HexToBytes("a"), Bytes{0x0a});
    EXPECT_EQ(HexToBytes("12ab"), (Bytes{0x12, 0xab}));
    EXPECT_EQ(HexToBytes("123"), (Bytes{0x01, 0x23}));
    EXPECT_EQ(HexToBytes("AbCdEf"), (Bytes{0xab, 0xcd, 0xef}));
    EXPECT_EQ(HexToBytes("12 4"), std::nullopt);
    EXPECT_EQ(HexToBytes("g0"), std::nullopt);
}

struct HexCase {
    const char* hex;
    int type;
    ByteOrder order;
    const char* decimal;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a row would be printed
// as the raw bytes of the struct.
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.hex << " as " << c.type << "/" << static_cast<int>(c.order);
}

class HexToDecimalTable : public testing::TestWithParam<HexCase> {};

// Raw and Motorola read the bytes in the order written, Intel reads them reversed: 0100 as SHORT
// is 256 in the first two and 1 in the last. The sign then depends on the type, so ff is -1 as
// BYTE and 255 as UBYTE.
TEST_P(HexToDecimalTable, Converts) {
    const HexCase& c = GetParam();
    EXPECT_EQ(HexToDecimal(c.hex, c.type, c.order), c.decimal);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, HexToDecimalTable,
    testing::Values(
        HexCase{"ff", BYTE, RAW, "-1"}, HexCase{"ff", UBYTE, RAW, "255"},
        HexCase{"80", BYTE, RAW, "-128"}, HexCase{"7f", BYTE, INTEL, "127"},
        HexCase{"0100", SHORT, RAW, "256"}, HexCase{"0100", SHORT, MOTOROLA, "256"},
        HexCase{"0100", SHORT, INTEL, "1"}, HexCase{"ffff", SHORT, RAW, "-1"},
        HexCase{"8000", SHORT, RAW, "-32768"}, HexCase{"FFFF", USHORT, RAW, "65535"},
        HexCase{"80000000", LONG, RAW, "-2147483648"},
        HexCase{"00000080", LONG, INTEL, "-2147483648"},
        HexCase{"7fffffff", LONG, RAW, "2147483647"}, HexCase{"ffffffff", ULONG, RAW, "4294967295"},
        HexCase{"01000000", ULONG, INTEL, "1"}, HexCase{"3f800000", FLOAT, RAW, "1."},
        HexCase{"0000803f", FLOAT, INTEL, "1."}, HexCase{"40490fdb", FLOAT, RAW, "3.1415927"},
        HexCase{"7f7fffff", FLOAT, RAW, "3.4028235e+038"}, HexCase{"7f800000", FLOAT, RAW, "inf"},
        HexCase{"ff800000", FLOAT, RAW, "-inf"}, HexCase{"7fc00000", FLOAT, RAW, "nan"},
        HexCase{"3ff0000000000000", DOUBLE, RAW, "1."},
        HexCase{"000000000000f03f", DOUBLE, INTEL, "1."},
        HexCase{"3fb999999999999a", DOUBLE, RAW, "0.1"},
        HexCase{"fff0000000000000", DOUBLE, RAW, "-inf"}));

// The digits 0100000000000000 are 1 in Intel order and 2^56 = 72057594037927936 in Raw. Halves are
// shown with up to five significant digits instead of eight: 3555 is 0.333251953125 and gives
// 0.33325, and 0001, the smallest subnormal, is 2^-24 and gives 5.9605e-008. Zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    SixtyFourBitsAndHalves, HexToDecimalTable,
    testing::Values(HexCase{"ffffffffffffffff", LLONG, RAW, "-1"},
                    HexCase{"ffffffffffffffff", ULLONG, RAW, "18446744073709551615"},
                    HexCase{"8000000000000000", LLONG, MOTOROLA, "-9223372036854775808"},
                    HexCase{"7fffffffffffffff", LLONG, RAW, "9223372036854775807"},
                    HexCase{"0000000000000080", LLONG, INTEL, "-9223372036854775808"},
                    HexCase{"0100000000000000", ULLONG, INTEL, "1"},
                    HexCase{"0100000000000000", ULLONG, RAW, "72057594037927936"},
                    HexCase{"3c00", HALF, RAW, "1."}, HexCase{"003c", HALF, INTEL, "1."},
                    HexCase{"c000", HALF, MOTOROLA, "-2."}, HexCase{"7bff", HALF, RAW, "65504"},
                    HexCase{"3555", HALF, RAW, "0.33325"},
                    HexCase{"0001", HALF, RAW, "5.9605e-008"}, HexCase{"7c00", HALF, RAW, "inf"},
                    HexCase{"fc00", HALF, RAW, "-inf"}, HexCase{"7e00", HALF, RAW, "nan"},
                    HexCase{"8000", HALF, RAW, "-0."},
                    // Still exactly 2 x width digits.
                    HexCase{"3c", HALF, RAW, ""}, HexCase{"ffffffff", ULLONG, RAW, ""}));

// The decimal text appears only for exactly 2 x width digits.
INSTANTIATE_TEST_SUITE_P(
    IncompleteTexts, HexToDecimalTable,
    testing::Values(HexCase{"", SHORT, RAW, ""}, HexCase{"1", SHORT, RAW, ""},
                    HexCase{"12", SHORT, RAW, ""}, HexCase{"123", SHORT, RAW, ""},
                    HexCase{"12345", SHORT, RAW, ""}, HexCase{"0100", UBYTE, RAW, ""},
                    HexCase{"3f80", FLOAT, RAW, ""}, HexCase{"3ff000000000000", DOUBLE, RAW, ""},
                    HexCase{"12 4", SHORT, RAW, ""}, HexCase{"xyzw", USHORT, RAW, ""}));

struct DecCase {
    const char* decimal;
    int type;
    ByteOrder order;
    const char* hex;
};

void PrintTo(const DecCase& c, std::ostream* os) {
    *os << '"' << c.decimal << "\" as " << c.type << "/" << static_cast<int>(c.order);
}

class DecimalToHexTable : public testing::TestWithParam<DecCase> {};

// Integers narrower than four bytes keep the low bytes of the parsed number: 99999 is 0x1869f, so
// SHORT gives 869f, and 300 is 0x12c, so UBYTE gives 2c. Wider integers saturate at the limits of
// their type instead.
TEST_P(DecimalToHexTable, Converts) {
    const DecCase& c = GetParam();
    EXPECT_EQ(DecimalToHex(c.decimal, c.type, c.order), c.hex);
}

// Half-typed numbers convert as far as they can be read. A lone minus is zero at the full width of
// the type, 1e is 1 and gives 3f800000, and 2.5E+ is 2.5 and gives 40200000. An empty text stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Examples, DecimalToHexTable,
    testing::Values(
        DecCase{"", ULONG, RAW, ""}, DecCase{"", DOUBLE, INTEL, ""},
        DecCase{"1", ULONG, RAW, "00000001"}, DecCase{"1", ULONG, INTEL, "01000000"},
        DecCase{"1", ULONG, MOTOROLA, "00000001"}, DecCase{"-1", SHORT, RAW, "ffff"},
        DecCase{"-", BYTE, RAW, "00"}, DecCase{"-", SHORT, INTEL, "0000"},
        DecCase{"-", LONG, RAW, "00000000"}, DecCase{"-", FLOAT, RAW, "00000000"},
        DecCase{"-", DOUBLE, RAW, "0000000000000000"}, DecCase{"-127", BYTE, INTEL, "81"},
        DecCase{"255", UBYTE, RAW, "ff"}, DecCase{"256", SHORT, INTEL, "0001"},
        DecCase{"2147483647", LONG, RAW, "7fffffff"}, DecCase{"-2147483648", LONG, RAW, "80000000"},
        DecCase{"4294967295", ULONG, RAW, "ffffffff"}, DecCase{"0.1", FLOAT, RAW, "3dcccccd"},
        DecCase{"0.1", FLOAT, INTEL, "cdcccc3d"}, DecCase{"1e", FLOAT, RAW, "3f800000"},
        DecCase{"2.5E+", FLOAT, RAW, "40200000"}, DecCase{"0.1", DOUBLE, RAW, "3fb999999999999a"},
        DecCase{"0.1", DOUBLE, INTEL, "9a9999999999b93f"}, DecCase{"  +12", USHORT, RAW, "000c"}));

// What the entry filter would have refused still converts by the C rules:
// saturation, the modulo-2^32 minus, the low bytes, and parsing that stops.
INSTANTIATE_TEST_SUITE_P(
    UncheckedTexts, DecimalToHexTable,
    testing::Values(
        DecCase{"300", UBYTE, RAW, "2c"}, DecCase{"99999", SHORT, RAW, "869f"},
        DecCase{"9999999999", LONG, RAW, "7fffffff"}, DecCase{"-9999999999", LONG, RAW, "80000000"},
        DecCase{"99999999999999999999", LONG, RAW, "7fffffff"},
        DecCase{"4294967296", ULONG, RAW, "ffffffff"},
        DecCase{"-9999999999", ULONG, RAW, "ffffffff"}, DecCase{"-1", ULONG, RAW, "ffffffff"},
        DecCase{"-5", UBYTE, RAW, "fb"}, DecCase{"12abc", USHORT, RAW, "000c"},
        DecCase{"abc", LONG, RAW, "00000000"}, DecCase{"0x10", FLOAT, RAW, "00000000"},
        DecCase{"inf", DOUBLE, RAW, "0000000000000000"}, DecCase{"1e999", FLOAT, RAW, "7f800000"},
        DecCase{"-1e999", DOUBLE, RAW, "fff0000000000000"},
        DecCase{"1e-999", DOUBLE, RAW, "0000000000000000"},
        DecCase{"3.4028235e38", FLOAT, RAW, "7f7fffff"}, DecCase{"3.5e38", FLOAT, RAW, "7f800000"},
        DecCase{"1e-50", FLOAT, RAW, "00000000"}));

// Halves round to nearest: 65520 lies midway between 65504, the largest finite half, and 65536, so
// it becomes infinity, 7c00. 1e-8 is less than half of the smallest subnormal, about 5.96e-8, so
// it becomes zero. In ULLONG a minus wraps modulo 2^64, which turns -2 into fffffffffffffffe.
INSTANTIATE_TEST_SUITE_P(
    SixtyFourBitsAndHalves, DecimalToHexTable,
    testing::Values(DecCase{"-1", LLONG, RAW, "ffffffffffffffff"},
                    DecCase{"1", LLONG, INTEL, "0100000000000000"},
                    DecCase{"-9223372036854775808", LLONG, RAW, "8000000000000000"},
                    DecCase{"9223372036854775807", LLONG, MOTOROLA, "7fffffffffffffff"},
                    DecCase{"9223372036854775808", LLONG, RAW, "7fffffffffffffff"},  // saturates
                    DecCase{"-99999999999999999999", LLONG, RAW, "8000000000000000"},
                    DecCase{"18446744073709551615", ULLONG, RAW, "ffffffffffffffff"},
                    DecCase{"99999999999999999999", ULLONG, RAW, "ffffffffffffffff"},
                    DecCase{"-2", ULLONG, RAW, "fffffffffffffffe"},  // strtoull's minus
                    DecCase{"4294967296", ULLONG, INTEL, "0000000001000000"},
                    DecCase{"1", HALF, RAW, "3c00"}, DecCase{"1", HALF, INTEL, "003c"},
                    DecCase{"-2", HALF, MOTOROLA, "c000"}, DecCase{"65504", HALF, RAW, "7bff"},
                    DecCase{"0.1", HALF, RAW, "2e66"}, DecCase{"65520", HALF, RAW, "7c00"},
                    DecCase{"-", HALF, RAW, "0000"}, DecCase{"1e-8", HALF, RAW, "0000"}));

TEST(DecimalToHex, ReadsTheFirst127Characters) {
    // The text has 128 characters and the 5 is the last, past the limit, so just zeros are read.
    // With one zero dropped the 5 becomes character 127 and counts.
    const std::string text = std::string(127, '0') + "5";
    EXPECT_EQ(DecimalToHex(text, ULONG, RAW), "00000000");
    EXPECT_EQ(DecimalToHex(text.substr(1), ULONG, RAW), "00000005");
}

TEST(Conversion, DoesNotDependOnTheLocale) {
    // A locale with a decimal comma must change neither direction.
    const char* set = nullptr;
    // setlocale returns null for a name that is not installed and leaves the locale as it was, so
    // the loop settles on the first name that works.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (!set) set = std::setlocale(LC_ALL, name);
    if (!set) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(DecimalToHex("0.1", FLOAT, RAW), "3dcccccd");
    // The comma ends the number even where the locale uses it as the decimal point: 2 is read, and
    // the double 2.0 is 4000000000000000.
    EXPECT_EQ(DecimalToHex("2,5", DOUBLE, RAW), "4000000000000000");
    EXPECT_EQ(HexToDecimal("3fe0000000000000", DOUBLE, RAW), "0.5");
    EXPECT_TRUE(IsValidDecimal("0.5", ValueType::Double, 1));
    EXPECT_FALSE(IsValidDecimal("0,5", ValueType::Double, 1));
    // The locale belongs to the whole process, so it is put back for the tests that run later. The
    // checks above are EXPECTs, which do not return on failure, so this line is still reached.
    std::setlocale(LC_ALL, "C");
}

// The break is a carriage return between groups, not after them: eight hex digits make 32 bits and
// no break, and a ninth adds the break and four more bits. A text with a bad character gives an
// empty result.
TEST(HexToBinary, FourDigitsPerHexDigitAndABreakAfter32) {
    EXPECT_EQ(HexToBinary(""), "");
    EXPECT_EQ(HexToBinary("a"), "1010");
    EXPECT_EQ(HexToBinary("3"), "0011");
    EXPECT_EQ(HexToBinary("F0"), "11110000");
    EXPECT_EQ(HexToBinary("123"), "000100100011");
    EXPECT_EQ(HexToBinary("ffffffff"), std::string(32, '1'));
    EXPECT_EQ(HexToBinary("ffffffff0"), std::string(32, '1') + "\r0000");
    EXPECT_EQ(HexToBinary("3ff0000000000000"),
              "00111111111100000000000000000000\r00000000000000000000000000000000");
    EXPECT_EQ(HexToBinary("12 4"), "");
}

struct FloatCase {
    double value;
    const char* text;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.text; }

class FormatFloat8Table : public testing::TestWithParam<FloatCase> {};

// The value is rounded to eight significant digits, and trailing zeros go while the point stays,
// so 1.0 gives "1." with nothing after it. Zero and values from 0.1 to below 1e8 are written
// plainly, other finite ones with an exponent of at least three digits. With all eight digits
// before the point, as in 12345678, no point is written.
TEST_P(FormatFloat8Table, Renders) { EXPECT_EQ(FormatFloat8(GetParam().value), GetParam().text); }

// The form is chosen after rounding. 99999999.6 rounds to 100000000, which is nine digits, so it
// takes the exponent form; 0.0999999999 rounds up to 0.1 and is written plainly; 0.099999999 has
// just eight digits, does not carry and keeps its exponent.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatFloat8Table,
    testing::Values(FloatCase{1.0, "1."}, FloatCase{0.5, "0.5"}, FloatCase{-2.5, "-2.5"},
                    FloatCase{0.1, "0.1"}, FloatCase{0.05, "5.e-002"}, FloatCase{0.01, "1.e-002"},
                    FloatCase{1.5e-5, "1.5e-005"}, FloatCase{12345678, "12345678"},
                    FloatCase{123456789, "1.2345679e+008"}, FloatCase{1e20, "1.e+020"},
                    FloatCase{std::numeric_limits<float>::max(), "3.4028235e+038"},
                    FloatCase{0.0, "0."}, FloatCase{-0.0, "-0."},
                    FloatCase{3.14159274101257324, "3.1415927"}, FloatCase{1234567.8, "1234567.8"},
                    FloatCase{-12345678, "-12345678"}, FloatCase{0.12345678901, "0.12345679"},
                    // Rounding that carries into a new leading digit changes the form.
                    FloatCase{99999999.6, "1.e+008"}, FloatCase{0.0999999999, "0.1"},
                    FloatCase{0.099999999, "9.9999999e-002"}, FloatCase{1e100, "1.e+100"},
                    FloatCase{-4.9406564584124654e-324, "-4.9406565e-324"},
                    FloatCase{std::numeric_limits<double>::infinity(), "inf"},
                    FloatCase{-std::numeric_limits<double>::infinity(), "-inf"},
                    FloatCase{std::numeric_limits<double>::quiet_NaN(), "nan"}));

// One data type with the texts its entry check takes and refuses. The accepted lists include
// unfinished texts such as a lone minus, since typing a number passes through them.
struct AcceptCase {
    int type;
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << DataTypeAt(c.type).listText; }

class IsValidDecimalTable : public testing::TestWithParam<AcceptCase> {};

TEST_P(IsValidDecimalTable, AcceptsAndRefuses) {
    const AcceptCase& c = GetParam();
    const DataType& t = DataTypeAt(c.type);
    for (const char* text : c.accepted)
        EXPECT_TRUE(IsValidDecimal(text, t.valueType, t.isSigned)) << t.listText << ": " << text;
    for (const char* text : c.refused)
        EXPECT_FALSE(IsValidDecimal(text, t.valueType, t.isSigned)) << t.listText << ": " << text;
}

// BYTE stops at -127 and SHORT at -32767, while LONG takes -2147483648. In ULONG and ULLONG a
// minus wraps, so -5 passes, but -1, which wraps to the largest value, does not; ULLONG takes that
// value as bare digits. FLOAT is checked before rounding: 3.4028234663852886e38 is the largest
// float and passes, 3.4028235e38 lies above it and fails, though DecimalToHex rounds it to
// 7f7fffff.
INSTANTIATE_TEST_SUITE_P(
    Rows, IsValidDecimalTable,
    testing::Values(
        AcceptCase{BYTE,
                   {"", "-", "0", "-0", "127", "-127", "+5", " 12", " -3", "007"},
                   {"-128", "128", "+", "--", "1-", "12 ", "1.5", "a", " ", " -", "99999999999"}},
        AcceptCase{UBYTE,
                   {"", "0", "255", "-0", "+255", " 7"},
                   {"-", "256", "-1", "+", "2a", "1e1", "4294967296"}},
        AcceptCase{SHORT, {"-", "32767", "-32767", "0"}, {"-32768", "32768", "+", "65535"}},
        AcceptCase{USHORT, {"65535", "0", "-0"}, {"65536", "-", "-1", "+"}},
        AcceptCase{LONG,
                   {"-", "2147483647", "-2147483648", " +1", ""},
                   {"2147483648", "-2147483649", "99999999999", "+", "1x"}},
        AcceptCase{ULONG,
                   {"", "0", "4294967294", "-5", "-4294967294", "+42", " 1", "-0"},
                   {"4294967295x", "4294967296", "-1", "+4294967295", " 4294967295", "04294967295",
                    "99999999999999999999", "-", "+", "1 "}},
        AcceptCase{FLOAT,
                   {"", "-", "+", "1", "1e", "1E", "1e-", "1e+", "2.5E+", "-.5", "5.", "1.5e10",
                    "3.4028234663852886e38", "-3.4028234e38", "1e-40", " 1", "2.5"},
                   {".", "e", "-.", "1e999", "1e-999", "3.4028235e38", "1.5.2", "1e5e", "1-", "0x1",
                    "inf", "nan", "1,5", "1 ", " ", "e5", "--"}},
        AcceptCase{DOUBLE,
                   {"-", "+", "1e308", "1.7976931348623157e308", "-1e-300", "1e-", "3.5e38", "0.1"},
                   {"1e309", "1e999", "1e-999", "1e-310", "-4.9e-324", "-.", ".", "e", "1.8e308",
                    "0x10", "infinity"}},
        AcceptCase{LLONG,
                   {"", "-", "9223372036854775807", "-9223372036854775808", "+1", "-0"},
                   {"9223372036854775808", "-9223372036854775809", "+", "1.5", "1 "}},
        AcceptCase{ULLONG,
                   {"", "0", "18446744073709551614", "18446744073709551615", "-5"},
                   {"18446744073709551616", "-1", "+18446744073709551615", "-", "x"}},
        AcceptCase{HALF,
                   {"-", "+", "1", "1e", "-65504", "65504", "0.1", "1e-7", "2.5E+"},
                   {"65504.1", "65520", "1e5", "1e999", ".", "e", "1,5", "0x1"}}));

// The C library reports overflow through errno, which stays set until something clears it. A valid
// text follows each refused one here and has to pass, so the answer may depend on nothing but its
// own text.
TEST(IsValidDecimal, AnEarlierRangeErrorDoesNotStick) {
    EXPECT_FALSE(IsValidDecimal("1e999", ValueType::Float, 1));
    EXPECT_TRUE(IsValidDecimal("2.5", ValueType::Float, 1));
    EXPECT_FALSE(IsValidDecimal("99999999999", ValueType::Long, 1));
    EXPECT_TRUE(IsValidDecimal("12", ValueType::Long, 1));
}

// The member end is the index of the first character not read: two blanks, a minus and two digits
// give 5. An end of 0 means that no number was found, even after a sign.
TEST(StrToParsers, FollowTheCLibraryFor32Bits) {
    EXPECT_EQ(StrToLong("  -12x").value, -12);
    EXPECT_EQ(StrToLong("  -12x").end, 5u);
    EXPECT_EQ(StrToLong("-").end, 0u);
    EXPECT_EQ(StrToLong("+").end, 0u);
    EXPECT_TRUE(StrToLong("2147483648").rangeError);
    EXPECT_EQ(StrToLong("2147483648").value, 2147483647);
    EXPECT_FALSE(StrToLong("-2147483648").rangeError);
    EXPECT_EQ(StrToULong("-1").value, 4294967295u);
    EXPECT_FALSE(StrToULong("-1").rangeError);
    // The digits are range-checked before the minus is applied. 4294967295 fits and negates to
    // 2^32 - 4294967295 = 1; 4294967296 does not fit, so the largest value comes back with the
    // error set.
    EXPECT_EQ(StrToULong("-4294967295").value, 1u);
    EXPECT_TRUE(StrToULong("-4294967296").rangeError);
    EXPECT_EQ(StrToULong("-4294967296").value, 4294967295u);
    // An exponent counts when a digit follows it. In 1e the reading ends before the e, at 1; in
    // 1e+5x the exponent is taken and the reading ends at the x, at 4.
    EXPECT_EQ(StrToDouble("1e").end, 1u);
    EXPECT_EQ(StrToDouble("1e+5x").end, 4u);
    EXPECT_EQ(StrToDouble("1e+5x").value, 1e5);
    EXPECT_EQ(StrToDouble("-.").end, 0u);
    EXPECT_EQ(StrToDouble(" .5").value, 0.5);
}

TEST(StrToParsers, FollowTheCLibraryFor64Bits) {
    EXPECT_EQ(StrToLongLong(" -12x").value, -12);
    EXPECT_EQ(StrToLongLong(" -12x").end, 4u);
    EXPECT_EQ(StrToLongLong("-9223372036854775808").value,
              std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(StrToLongLong("-9223372036854775808").rangeError);
    EXPECT_TRUE(StrToLongLong("9223372036854775808").rangeError);
    EXPECT_EQ(StrToLongLong("9223372036854775808").value, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StrToLongLong("+").end, 0u);
    // Hexadecimal, as strtoll with base 16: 16 digits, "0x", saturated past.
    EXPECT_EQ(StrToLongLong("0000000100000010", 16).value, 0x100000010);
    EXPECT_EQ(StrToLongLong("0x7FFFFFFFFFFFFFFF", 16).value, INT64_MAX);
    // Sixteen F digits are read as 2^64 - 1, not as the bit pattern of -1, so they lie above
    // INT64_MAX and saturate.
    EXPECT_TRUE(StrToLongLong("FFFFFFFFFFFFFFFF", 16).rangeError);
    EXPECT_EQ(StrToLongLong("FFFFFFFFFFFFFFFF", 16).value, INT64_MAX);
    EXPECT_EQ(StrToLongLong("-8000000000000000", 16).value, INT64_MIN);
    // The Whole variant returns an empty optional when characters are left over. An empty text is
    // accepted as 0, although it holds no digits.
    EXPECT_EQ(StrToLongLongWhole("", 16)->value, 0);
    EXPECT_FALSE(StrToLongLongWhole("12 ", 10));
    EXPECT_FALSE(StrToLongLongWhole("1g", 16));
    EXPECT_EQ(StrToULongLong("-1").value, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(StrToULongLong("-1").rangeError);
    EXPECT_EQ(StrToULongLong("-18446744073709551615").value, 1u);
    EXPECT_TRUE(StrToULongLong("18446744073709551616").rangeError);
    EXPECT_TRUE(StrToULongLong("-18446744073709551616").rangeError);
    EXPECT_EQ(StrToULongLong("000000000000000000000000042").value, 42u);
    // The 32-bit parsers saturate as before on texts past 64 bits.
    EXPECT_EQ(StrToLong("-99999999999999999999999").value,
              std::numeric_limits<std::int32_t>::min());
    // 18446744073709551617 is 2^64 + 1. Wrapped to 64 bits it would be 1 and look valid, so an
    // overflow at that width has to show in the 32-bit result.
    EXPECT_TRUE(StrToULong("18446744073709551617").rangeError);
}

struct LongCase {
    const char* text;
    int base;
    std::int32_t value;
    std::size_t end;
    bool rangeError;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << '"' << c.text << "\" base " << c.base; }

class StrToLongBase : public testing::TestWithParam<LongCase> {};

// All three members are compared, since a saturated 2147483647 is also a valid number and
// rangeError is what tells the two apart.
TEST_P(StrToLongBase, ReadsLikeStrtolAndSaturates) {
    const LongCase& c = GetParam();
    const ParsedLong p = StrToLong(c.text, c.base);
    EXPECT_EQ(p.value, c.value);
    EXPECT_EQ(p.end, c.end);
    EXPECT_EQ(p.rangeError, c.rangeError);
}

// The 0x prefix counts when the base is 16 and a hex digit follows. In 0x and 0xg the zero is a
// number by itself and the reading stops at the x, hence an end of 1. The lowest value is written
// as a subtraction because 2147483648 does not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrToLongBase,
    testing::Values(LongCase{"10", 16, 16, 2, false}, LongCase{" -Ff", 16, -255, 4, false},
                    LongCase{"7fffffff", 16, 2147483647, 8, false},
                    LongCase{"80000000", 16, 2147483647, 8, true},
                    LongCase{"-80000000", 16, -2147483647 - 1, 9, false},
                    // Twelve digits: saturated, never the low 32 bits (16).
                    LongCase{"100000010", 16, 2147483647, 9, true},
                    LongCase{"000000000010", 16, 16, 12, false},
                    LongCase{"ffffffffffffffffffff", 16, 2147483647, 20, true},
                    LongCase{"0x1A", 16, 26, 4, false}, LongCase{"0x", 16, 0, 1, false},
                    LongCase{"0xg", 16, 0, 1, false}, LongCase{"1fg", 16, 31, 2, false},
                    LongCase{"1f", 10, 1, 1, false}, LongCase{"1f", 7, 1, 1, false},
                    LongCase{"0x10", 10, 0, 1, false}, LongCase{"g", 16, 0, 0, false}));

TEST(StrToLongWhole, TakesOnlyATextThatIsWhollyANumber) {
    EXPECT_EQ(StrToLongWhole("", 16)->value, 0);
    EXPECT_EQ(StrToLongWhole(" -12", 10)->value, -12);
    EXPECT_EQ(StrToLongWhole("1f", 16)->value, 31);
    // Overflow does not make a text less whole: the optional has a value, and the caller has to
    // look at rangeError.
    EXPECT_TRUE(StrToLongWhole("99999999999", 10)->rangeError);
    for (const char* text : {" ", "-", "12 ", "1f", "12x", "+"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(StrToLongWhole(text, 10).has_value());
    }
    EXPECT_FALSE(StrToLongWhole("1g", 16).has_value());
}

// The converter state as the window drives it.
class ConverterStateTest : public testing::Test {
  protected:
    CConverterState state;
    std::string hex, decimal, binary;

    // Plays a write by the program into a field. BeginWrite has to come first: it marks the field,
    // so that the report of the changed text is swallowed. Were that report taken for typing, it
    // would call for a write into the other field in turn.
    void Apply(const ConverterUpdate& u) {
        // The window's write, whose notification comes back to the state.
        state.BeginWrite(u.target);
        // An update targets the hex or the decimal field. The binary text comes along with either
        // and has no report to swallow.
        std::string& field = u.target == ConverterField::Hex ? hex : decimal;
        field = u.text;
        EXPECT_EQ(state.OnFieldChanged(u.target, field), std::nullopt);
        state.EndWrite();
        binary = u.binary;
    }
    void TypeHex(const std::string& text) {
        hex = text;
        if (auto u = state.OnFieldChanged(ConverterField::Hex, hex)) Apply(*u);
    }
    void TypeDecimal(const std::string& text) {
        decimal = text;
        if (auto u = state.OnFieldChanged(ConverterField::Decimal, decimal)) Apply(*u);
    }
    // Both texts are passed because the state picks the source by lastEdited: after hex entry the
    // decimal is rewritten, after decimal entry the hex.
    void ChooseType(int index) { Apply(state.SetDataType(index, hex, decimal)); }
    void ChooseOrder(ByteOrder order) {
        // The state takes a list position, so the cast relies on the values of ByteOrder being
        // equal to the positions ByteOrderAt uses.
        Apply(state.SetByteOrder(static_cast<int>(order), hex, decimal));
    }
};

TEST_F(ConverterStateTest, StartsFromHexWithTheDefaults) {
    EXPECT_EQ(state.dataTypeIndex, ULONG);
    EXPECT_EQ(ByteOrderAt(state.byteOrderIndex), RAW);
    EXPECT_EQ(state.lastEdited, ConverterField::Hex);
    EXPECT_EQ(state.updating, ConverterField::None);
}

// SHORT needs four digits, so the decimal stays empty for the first three and then shows 0x1234 =
// 4660. The binary text does not wait and grows by four bits per digit.
TEST_F(ConverterStateTest, ShortTypedDigitByDigit) {
    ChooseType(SHORT);
    const char* texts[] = {"1", "12", "123", "1234"};
    const char* decimals[] = {"", "", "", "4660"};
    for (int i = 0; i < 4; ++i) {
        TypeHex(texts[i]);
        EXPECT_EQ(decimal, decimals[i]);
        EXPECT_EQ(binary.size(), 4u * (i + 1));
        EXPECT_EQ(state.lastEdited, ConverterField::Hex);
    }
    EXPECT_EQ(binary, "0001001000110100");
}

TEST_F(ConverterStateTest, ByteOrderSwitchAfterDecimalEntryKeepsTheDecimal) {
    ChooseType(USHORT);
    TypeDecimal("1");
    EXPECT_EQ(hex, "0001");
    EXPECT_EQ(state.lastEdited, ConverterField::Decimal);
    // The decimal was typed last, so it is the source: 1 is the bytes 00 01, and Intel order turns
    // the hex into 0100.
    ChooseOrder(INTEL);
    EXPECT_EQ(hex, "0100");
    EXPECT_EQ(decimal, "1");
    EXPECT_EQ(binary, "0000000100000000");
}

TEST_F(ConverterStateTest, ByteOrderSwitchAfterHexEntryKeepsTheHex) {
    ChooseType(USHORT);
    TypeHex("0001");
    EXPECT_EQ(decimal, "1");
    // Here the hex is the source and stays; its bytes 00 01 read in Intel order are 0x0100 = 256.
    ChooseOrder(INTEL);
    EXPECT_EQ(hex, "0001");
    EXPECT_EQ(decimal, "256");
    ChooseOrder(MOTOROLA);
    EXPECT_EQ(decimal, "1");
}

TEST_F(ConverterStateTest, TypeChangeDoesNotRecheckTheDecimal) {
    ChooseType(USHORT);
    TypeDecimal("300");
    EXPECT_EQ(hex, "012c");
    // 300 is 0x012c, and one byte keeps just 2c. The decimal is the source and is not rewritten,
    // so it goes on showing 300 although UBYTE ends at 255.
    ChooseType(UBYTE);
    EXPECT_EQ(hex, "2c");
    EXPECT_EQ(decimal, "300");
    EXPECT_EQ(binary, "00101100");
}

TEST_F(ConverterStateTest, ClearingTheDecimalClearsTheOthers) {
    TypeDecimal("42");
    EXPECT_EQ(hex, "0000002a");
    // An empty decimal is not zero: it has to empty the hex, not fill it with eight zeros.
    TypeDecimal("");
    EXPECT_EQ(hex, "");
    EXPECT_EQ(binary, "");
}

TEST_F(ConverterStateTest, DoubleInHexShowsTwoBinaryLines) {
    ChooseType(DOUBLE);
    TypeHex("3ff0000000000000");
    EXPECT_EQ(decimal, "1.");
    EXPECT_EQ(binary.size(), 65u);
    EXPECT_EQ(binary[32], '\r');
}

TEST_F(ConverterStateTest, OwnWriteIsConsumedOnceOnly) {
    // BeginWrite covers a single report. Once that is swallowed, updating is None again, so the
    // next change counts as typing even without EndWrite.
    state.BeginWrite(ConverterField::Decimal);
    EXPECT_EQ(state.OnFieldChanged(ConverterField::Decimal, "5"), std::nullopt);
    EXPECT_EQ(state.updating, ConverterField::None);
    // The next change of that field is the user's again.
    const auto u = state.OnFieldChanged(ConverterField::Decimal, "5");
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->target, ConverterField::Hex);
    EXPECT_EQ(u->text, "00000005");
    // A write into one field does not swallow a change of the other.
    state.BeginWrite(ConverterField::Decimal);
    // The mark holds for the field being written. Two digits are too few for ULONG, yet typing
    // them still yields an update, which is what clears an outdated decimal.
    EXPECT_TRUE(state.OnFieldChanged(ConverterField::Hex, "ff").has_value());
}

}  // namespace
}  // namespace corvane
