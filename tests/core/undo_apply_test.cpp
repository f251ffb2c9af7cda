#include "core/undo_apply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corvane {
namespace {

CPieceTable TableOf(const std::string& text) {
    CMemBlock block;
    EXPECT_TRUE(block.Insert(0, text.data(), static_cast<std::int32_t>(text.size())));
    CPieceTable table;
    EXPECT_TRUE(table.Reset(std::move(block)));
    return table;
}

std::string Bytes(const CPieceTable& table) {
    std::string out(static_cast<std::size_t>(table.GetSize()), '\0');
    EXPECT_TRUE(table.Read(0, out.data(), table.GetSize()));
    return out;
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

TEST(UndoOnTable, TakesEachKindOfChangeBack) {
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
        CPieceTable block = TableOf("abcdef");
        EXPECT_TRUE(UndoOnTable(block, c.record)) << c.name;
        EXPECT_EQ(Bytes(block), c.after) << c.name;
    }
}

TEST(UndoOnTable, ARecordThatCannotBeTakenBackLeavesTheBlock) {
    CPieceTable block = TableOf("abcdef");
    EXPECT_FALSE(UndoOnTable(block, Record(UNDO_INSERT, 3, 0, 4, "")));
    EXPECT_FALSE(UndoOnTable(block, Record(UNDO_REPLACE, 1, 3, 5, "X")));
    {
        // No document may grow past 7 bytes.
        CapacityLimitForTesting limit(7);
        EXPECT_FALSE(UndoOnTable(block, Record(UNDO_DELETE, 2, 0, 0, "XY")));
        EXPECT_FALSE(UndoOnTable(block, Record(UNDO_REPLACE, 3, 1, 0, "XYZ")));
    }
    EXPECT_EQ(Bytes(block), "abcdef");
}

TEST(InverseRecord, TakesBackWhatApplyingTheRecordDid) {
    const CUndoRecord cases[] = {
        Record(UNDO_INSERT, 3, 0, 2, ""),    Record(UNDO_DELETE, 2, 0, 6, "XY"),
        Record(UNDO_REPLACE, 1, 3, 1, "X"),  Record(UNDO_REPLACE, 3, 1, 5, "XYZ"),
        Record(UNDO_REPLACE, 2, 0, 0, "XY"),
    };
    for (const CUndoRecord& record : cases) {
        SCOPED_TRACE(static_cast<int>(record.kind));
        CPieceTable block = TableOf("abcdef");
        const std::optional<CUndoRecord> inverse = InverseRecord(block, record, 100);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(inverse->kind, InverseKind(record.kind));
        ASSERT_TRUE(UndoOnTable(block, record));
        const std::string after = Bytes(block);
        // The inverse of the inverse is the record again.
        const std::optional<CUndoRecord> again = InverseRecord(block, *inverse, 100);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->kind, record.kind);
        EXPECT_EQ(again->saved, record.saved);
        ASSERT_TRUE(UndoOnTable(block, *inverse));
        EXPECT_EQ(Bytes(block), "abcdef");
        ASSERT_TRUE(UndoOnTable(block, *again));
        EXPECT_EQ(Bytes(block), after);
    }
}

TEST(InverseRecord, NothingForARecordThatChangesNothingOrDoesNotFit) {
    const CPieceTable block = TableOf("abcdef");
    EXPECT_FALSE(InverseRecord(block, Record(UNDO_DELETE, 4, 0, 1, ""), 100));
    EXPECT_FALSE(InverseRecord(block, Record(UNDO_INSERT, 3, 0, 4, ""), 100));
    EXPECT_FALSE(InverseRecord(block, Record(UNDO_DELETE, 1, 0, 7, "X"), 100));
    EXPECT_FALSE(InverseRecord(block, Record(UNDO_REPLACE, 1, 3, 5, "X"), 100));
    // The saved bytes would be more than allowed; an insert record saves none.
    EXPECT_FALSE(InverseRecord(block, Record(UNDO_INSERT, 3, 0, 0, ""), 2));
    EXPECT_TRUE(InverseRecord(block, Record(UNDO_INSERT, 3, 0, 0, ""), 3));
    EXPECT_TRUE(InverseRecord(block, Record(UNDO_DELETE, 3, 0, 0, "XYZ"), 0));
}

}  // namespace
}  // namespace corvane
