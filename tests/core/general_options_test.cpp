/*
 * Runs a table of typed texts through ReadUndoBufferK and expects either a size from 0 to 2048 or
 * an empty optional as the refusal.
 */
#include "core/general_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace corvane {
namespace {

struct UndoSizeCase {
    std::string text;
    std::optional<std::uint32_t> kilobytes;  // nothing: the range message
};

void PrintTo(const UndoSizeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class UndoSize : public testing::TestWithParam<UndoSizeCase> {};

TEST_P(UndoSize, ReadsAsAtolAndRefusesTheRest) {
    EXPECT_EQ(ReadUndoBufferK(GetParam().text), GetParam().kilobytes);
}

const std::optional<std::uint32_t> kRefused;

// Reading stops at the first character that is not a digit, but a text with no leading number is
// refused where atol would give 0. The large values guard against 32-bit truncation: 4294967297
// and -4294967295 would both become 1, and 4294967296 would become 0, all of them inside the
// range.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoSize,
    testing::Values(UndoSizeCase{"2048", 2048}, UndoSizeCase{"0", 0}, UndoSizeCase{"-0", 0},
                    UndoSizeCase{"  +16", 16}, UndoSizeCase{"64K", 64}, UndoSizeCase{"12 34", 12},
                    UndoSizeCase{"2049", kRefused}, UndoSizeCase{"-1", kRefused},
                    UndoSizeCase{"4294967297", kRefused}, UndoSizeCase{"4294967296", kRefused},
                    UndoSizeCase{"-4294967295", kRefused}, UndoSizeCase{"abc", kRefused},
                    UndoSizeCase{"", kRefused}, UndoSizeCase{"   ", kRefused},
                    UndoSizeCase{"-", kRefused}, UndoSizeCase{"K64", kRefused},
                    // However long the text, its number is read whole.
                    UndoSizeCase{std::string(253, ' ') + "12", 12}));

}  // namespace
}  // namespace corvane
