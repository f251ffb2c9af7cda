#include "core/companion_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(CompanionBytes, TheSelectionsFirstEightOrTheValueAtTheCaret) {
    struct Row {
        Selection selection;
        std::int32_t docSize;
        int caretWidth;
        CompanionBytes bytes;
    };
    const Row rows[] = {
        {{4, 4}, 100, 2, {4, 4}},    // a selection, whatever the value pane reads
        {{8, -4}, 100, 2, {4, 4}},   // selected backwards
        {{0, 20}, 100, 2, {0, 8}},   // eight at most
        {{10, 0}, 100, 4, {10, 4}},  // no selection: the pane's bytes
        {{10, 0}, 100, 8, {10, 8}},   {{98, 0}, 100, 4, {98, 2}},  // fewer at the end
        {{100, 0}, 100, 4, {100, 0}},                              // none past it
        {{0, 0}, 0, 4, {0, 0}},                                    // nor in an empty document
        {{95, 50}, 100, 2, {95, 5}},  // a selection past the end is cut there
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.selection.caretPos << "+" << r.selection.selLength);
        const CompanionBytes b = CompanionBytesOf(r.selection, r.docSize, r.caretWidth);
        EXPECT_EQ(b.offset, r.bytes.offset);
        EXPECT_EQ(b.length, r.bytes.length);
    }
}

TEST(CompanionBytes, HexTextInFileOrder) {
    const std::vector<std::uint8_t> bytes = {0xDB, 0x0F, 0x49, 0x40, 0x00, 0x0a};
    EXPECT_EQ(CompanionHexText(bytes), "DB0F4940000A");
    EXPECT_EQ(CompanionHexText({}), "");
}

}  // namespace
}  // namespace corvane
