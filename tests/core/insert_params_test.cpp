/*
 * Runs the insert dialog's count and fill texts through AcceptInsertFields and checks both what it
 * returns and what it leaves in InsertParams. Each case starts from count 7 and fill 0x33, so a
 * field that was kept can be told from one that was replaced. The returned value and the stored
 * count are separate results: a count can be read and still not be stored.
 */
#include "core/insert_params.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace corvane {
namespace {

struct InsertCase {
    bool hex;
    const char* count;
    const char* fill;
    std::optional<std::int64_t> read;  // nothing: refused
    std::int64_t keptCount;            // insertCount afterwards, from 7
    std::uint8_t keptFill;             // insertFill afterwards, from 0x33
    bool wide = false;                 // a document larger than memory
};

void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << (c.hex ? "hex \"" : "dec \"") << c.count << "\" fill \"" << c.fill << '"';
}

class InsertFields : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertFields, ReadTheCountAndKeepOnlyAPositiveOne) {
    const InsertCase& c = GetParam();
    // The base starts as the opposite of the one passed in, so the check on insertHex below can
    // pass only if the call sets it.
    InsertParams params{7, c.hex ? std::int16_t{0} : std::int16_t{1}, 0x33};
    EXPECT_EQ(AcceptInsertFields(params, c.hex, c.count, c.fill, c.wide), c.read);
    EXPECT_EQ(params.insertCount, c.keptCount);
    EXPECT_EQ(params.insertFill, c.keptFill);
    // The base and the fill byte are taken before the count is read, so a
    // refused count keeps them too.
    EXPECT_EQ(params.insertHex, c.hex ? 1 : 0);
}

const std::optional<std::int64_t> kRefused;

// The fill is hexadecimal in either base: "80" gives 0x80 in the decimal case too. Of "1ab" only
// the low byte 0xAB is kept, and an empty fill is 0. Counts of 0, an empty text and -5 are read
// and returned, but 7 stays stored. Hexadecimal 80000000 is 2147483648, one more than a count may
// be unless wide is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertFields,
    testing::Values(InsertCase{true, "10", "80", 16, 16, 0x80},
                    InsertCase{false, "10", "80", 10, 10, 0x80},
                    InsertCase{false, "10", "", 10, 10, 0x00},
                    InsertCase{true, "7fffffff", "ff", 2147483647, 2147483647, 0xFF},
                    InsertCase{false, "0", "1", 0, 7, 0x01}, InsertCase{false, "", "1", 0, 7, 0x01},
                    InsertCase{false, "-5", "1", -5, 7, 0x01},
                    InsertCase{true, "100000010", "1", kRefused, 7, 0x01},
                    InsertCase{true, "80000000", "1ab", kRefused, 7, 0xAB},
                    InsertCase{false, "99999999999", "", kRefused, 7, 0x00},
                    InsertCase{false, "1f", "1", kRefused, 7, 0x01},
                    InsertCase{false, "12 ", "1", kRefused, 7, 0x01},
                    // A document larger than memory takes 64-bit counts.
                    InsertCase{true, "100000010", "1", 0x100000010, 0x100000010, 0x01, true},
                    InsertCase{false, "99999999999", "", 99999999999, 99999999999, 0x00, true},
                    InsertCase{true, "7fffffffffffffff", "", INT64_MAX, INT64_MAX, 0x00, true},
                    InsertCase{true, "8000000000000000", "", kRefused, 7, 0x00, true},
                    InsertCase{false, "1f", "1", kRefused, 7, 0x01, true}));

}  // namespace
}  // namespace corvane
