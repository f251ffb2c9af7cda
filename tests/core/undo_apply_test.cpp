#include "core/undo_apply.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

CMemBlock BlockOf(const std::string& text) {
    CMemBlock block;
    EXPECT_TRUE(block.Insert(0, text.data(), static_cast<std::int32_t>(text.size())));
    return block;
}

std::string Bytes(const CMemBlock& block) {
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<size_t>(block.GetSize()));
}

CUndoRecord Record(UndoKind kind, std::int32_t length, std::int32_t newLength, std::int32_t offset,
                   const std::string& saved) {
    CUndoRecord r;
    r.kind = kind;
    r.length = length;
    r.newLength = newLength;
    r.offset = offset;
    r.saved.assign(saved.begin(), saved.end());
    return r;
}

TEST(UndoOnBlock, TakesEachKindOfChangeBack) {
    struct Case {
        const char* name;
        CUndoRecord record;
        const char* after;
    } cases[] = {
        {"insert", Record(UNDO_INSERT, 3, 0, 2, ""), "abf"},
        {"delete", Record(UNDO_DELETE, 2, 0, 6, "XY"), "abcdefXY"},
        {"delete at start", Record(UNDO_DELETE, 1, 0, 0, "X"), "Xabcdef"},
        {"replace by more", Record(UNDO_REPLACE, 1, 3, 1, "X"), "aXef"},
        {"replace by fewer", Record(UNDO_REPLACE, 3, 1, 5, "XYZ"), "abcdeXYZ"},
        {"replace by nothing", Record(UNDO_REPLACE, 2, 0, 0, "XY"), "XYabcdef"},
        {"delete without its bytes", Record(UNDO_DELETE, 4, 0, 1, ""), "abcdef"},
        {"replace without its bytes", Record(UNDO_REPLACE, 4, 1, 1, ""), "abcdef"},
    };
    for (const Case& c : cases) {
        CMemBlock block = BlockOf("abcdef");
        EXPECT_TRUE(UndoOnBlock(block, c.record)) << c.name;
        EXPECT_EQ(Bytes(block), c.after) << c.name;
    }
}

TEST(UndoOnBlock, ARecordThatCannotBeTakenBackLeavesTheBlock) {
    // Exactly as large as its bytes, so that any growth must reserve more.
    CMemBlock block;
    ASSERT_TRUE(block.Allocate(6));
    CMemBlock::HugeCopy(block.GetData(), "abcdef", 6);
    EXPECT_FALSE(UndoOnBlock(block, Record(UNDO_INSERT, 3, 0, 4, "")));
    EXPECT_FALSE(UndoOnBlock(block, Record(UNDO_REPLACE, 1, 3, 5, "X")));
    {
        CapacityLimitForTesting limit(7);
        EXPECT_FALSE(UndoOnBlock(block, Record(UNDO_DELETE, 2, 0, 0, "XY")));
        EXPECT_FALSE(UndoOnBlock(block, Record(UNDO_REPLACE, 3, 1, 0, "XYZ")));
    }
    EXPECT_EQ(Bytes(block), "abcdef");
}

}  // namespace
}  // namespace corvane
