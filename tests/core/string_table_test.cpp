#include "core/string_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace corvane {
namespace {

// What the person reads: the questions and messages that other code shows
// by number, in the exact words (misspellings included) that callers and
// the help pages quote, and the pane texts the status bar is sized for.
TEST(StringTable, TheTextsShownByNumberReadAsQuoted) {
    struct Example {
        unsigned id;
        std::string_view text;
        const char* where;
    };
    const Example examples[] = {
        {4, "Corvane", "caption of the plain message box"},
        {32793, "Are you sure you want to delete?", "the Delete question"},
        {32794, "Warning", "caption of the edit questions"},
        {32816, "Are you sure you want to insert?", "the insert question"},
        {32817, "Are you sure you want to replace the current seleciton?", "the paste question"},
        {57609, "Would you like to continue at the beginning of the document?", "wrap downwards"},
        {57620, "Would you like to continue at the end of the document?", "wrap upwards"},
        {57621, "Wrap Notification", "caption of the wrap questions"},
        {61216,
         "Not enough memory to perform desired operation, please close some applicatons and try "
         "again.",
         "the out-of-memory message"},
        {32796, "Offset:: 0000000000", "width of the offset pane"},
        {59140, "OVR", "width of the typing-mode pane"},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.where);
        EXPECT_EQ(LoadString(e.id), std::optional<std::string_view>(e.text));
    }
}

// The lookup finds the first and last numbers and each of a run of
// neighbours, and nothing just outside them.
TEST(StringTable, LookupFindsEveryNumberOfARunAndItsEnds) {
    EXPECT_EQ(LoadString(1), std::optional<std::string_view>("Corvane Version 1.00"));
    for (unsigned id = 32771; id <= 32774; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(LoadString(id), std::optional<std::string_view>("Open this file"));
    }
    EXPECT_TRUE(LoadString(61217).has_value());
}

TEST(StringTable, NumbersWithoutTextGiveNothing) {
    // 32827 and 57600 are commands without a prompt; the others were never used.
    for (unsigned id :
         {0u, 5u, 32770u, 32775u, 32827u, 57600u, 57664u, 61218u, 65535u, 0xFFFFFFFFu}) {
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
