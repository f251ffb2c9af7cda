#include "core/string_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace corvane {
namespace {

struct Known {
    unsigned id;
    std::string_view text;
};

// Representative entries from every range, with the exact words callers and
// resources rely on, misspellings included.
constexpr Known kKnown[] = {
    {1, "Corvane Version 1.00"},
    {2, "Corvane"},
    {3, "\nBytara\nBytara Document\n\n\nBytara.Document\nBytara Document"},
    {4, "Corvane"},
    {32771, "Open this file"},
    {32774, "Open this file"},
    {32776, "Select everything in the current file"},
    {32789, "Run the Calquin"},
    {32793, "Are you sure you want to delete?"},
    {32794, "Warning"},
    {32796, "Offset:: 0000000000"},
    {32798, "Value: 0000000000000"},
    {32800, "000000000 bytes"},
    {32805, "View data as bytes"},
    {32813, "View data as doubles (64 bits)"},
    {32815, "View offset addresses in decimal"},
    {32816, "Are you sure you want to insert?"},
    {32817, "Are you sure you want to replace the current seleciton?"},
    {32831, "Delete the selection"},
    {57344, "Corvane"},
    {57345, "Ready"},
    {57601, "Open an existing document"},
    {57606, "Change the printer and printing options"},
    {57609, "Would you like to continue at the beginning of the document?"},
    {57620, "Would you like to continue at the end of the document?"},
    {57621, "Wrap Notification"},
    {57635, "Cut the selection and place on Clipboard"},
    {57643, "Undo the last action"},
    {57665, "Quit the application"},
    {59140, "OVR"},
    {59392, "Show or hide the toolbar"},
    {59393, "Show or hide the status bar"},
    {61216,
     "Not enough memory to perform desired operation, please close some applicatons and try "
     "again."},
};

TEST(StringTable, KnownNumbersGiveTheirExactText) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(k.id);
        const std::optional<std::string_view> text = LoadString(k.id);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, k.text);
    }
}

TEST(StringTable, NumbersWithoutTextGiveNothing) {
    // 32827 and 57600 are commands without a prompt; the others were never used.
    for (unsigned id :
         {0u, 5u, 32770u, 32775u, 32827u, 57600u, 57664u, 61217u, 65535u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(LoadString(id).has_value());
    }
}

TEST(StringTable, FallbackOnlyWhenTheNumberIsMissing) {
    constexpr std::string_view fallback = "An unknown error has occured in Corvane";
    EXPECT_EQ(LoadStringOr(5, fallback), fallback);
    EXPECT_EQ(LoadStringOr(32794, fallback), "Warning");
}

}  // namespace
}  // namespace corvane
