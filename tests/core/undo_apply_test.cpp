/*
 * Checks that UndoOnTable takes a recorded change back on a piece table and that InverseRecord
 * builds the record that reverses this step. UndoOnTable hands over the pieces it removed, and
 * InverseRecord takes them in to make the next record, so the two calls alternate for undo and
 * redo. Most tests start from the six bytes "abcdef" and compare the whole text afterwards.
 */
#include "core/undo_apply.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The offset comes after both lengths. For a replace, length counts the old bytes to put back and
// newLength the bytes now in the document that must go.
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
    // Taking back an insert removes length bytes at offset: 3 at 2 turns "abcdef" into "abf", and
    // "cde" makes way. A replace by more removes "bcd" and puts "X" there, giving "aXef". A record
    // with a length but no saved bytes succeeds and changes nothing.
    struct Case {
        const char* name;
        CUndoRecord record;
        const char* after;
        const char* madeWay;
    } cases[] = {
        {"insert", Record(UNDO_INSERT, 3, 0, 2, ""), "abf", "cde"},
        {"delete", Record(UNDO_DELETE, 2, 0, 6, "XY"), "abcdefXY", ""},
        {"delete at start", Record(UNDO_DELETE, 1, 0, 0, "X"), "Xabcdef", ""},
        {"replace by more", Record(UNDO_REPLACE, 1, 3, 1, "X"), "aXef", "bcd"},
        {"replace by fewer", Record(UNDO_REPLACE, 3, 1, 5, "XYZ"), "abcdeXYZ", "f"},
        {"replace by nothing", Record(UNDO_REPLACE, 2, 0, 0, "XY"), "XYabcdef", ""},
        {"delete without its bytes", Record(UNDO_DELETE, 4, 0, 1, ""), "abcdef", ""},
        {"replace without its bytes", Record(UNDO_REPLACE, 4, 1, 1, ""), "abcdef", ""},
    };
    for (Case& c : cases) {
        CPieceTable table = TableOf("abcdef");
        CPieceTree madeWay;
        EXPECT_TRUE(UndoOnTable(table, c.record, &madeWay)) << c.name;
        EXPECT_EQ(Bytes(table), c.after) << c.name;
        // Only the amount that made way is compared here, not its bytes.
        EXPECT_EQ(madeWay.Size(), static_cast<std::int64_t>(std::strlen(c.madeWay))) << c.name;
    }
}

TEST(UndoOnTable, ARecordThatCannotBeTakenBackLeavesTheDocumentAndTheRecord) {
    CPieceTable table = TableOf("abcdef");
    // The range would end at 4 + 3 = 7, past the six bytes there are; the next record would end at
    // 5 + 3 = 8.
    CUndoRecord outside = Record(UNDO_INSERT, 3, 0, 4, "");
    EXPECT_FALSE(UndoOnTable(table, outside));
    CUndoRecord tooLong = Record(UNDO_REPLACE, 1, 3, 5, "X");
    EXPECT_FALSE(UndoOnTable(table, tooLong));
    {
        // No document may grow past 7 bytes.
        CapacityLimitForTesting limit(7);
        // Putting two bytes back would make 6 + 2 = 8. The replace below also comes to 8, as 6 - 1
        // + 3.
        CUndoRecord grows = Record(UNDO_DELETE, 2, 0, 0, "XY");
        EXPECT_FALSE(UndoOnTable(table, grows));
        CUndoRecord growsToo = Record(UNDO_REPLACE, 3, 1, 0, "XYZ");
        EXPECT_FALSE(UndoOnTable(table, growsToo));
        // The saved bytes must survive a failed undo, or the record could not be tried again.
        EXPECT_EQ(growsToo.saved.size(), 3u);
    }
    EXPECT_EQ(Bytes(table), "abcdef");
}

// Undo, redo, undo again: each step's inverse is made of the pieces that
// made way, and takes the document back exactly, bytes and pieces alike.
TEST(InverseRecord, TakesBackWhatApplyingTheRecordDid) {
    CUndoRecord cases[] = {
        Record(UNDO_INSERT, 3, 0, 2, ""),    Record(UNDO_DELETE, 2, 0, 6, "XY"),
        Record(UNDO_REPLACE, 1, 3, 1, "X"),  Record(UNDO_REPLACE, 3, 1, 5, "XYZ"),
        Record(UNDO_REPLACE, 2, 0, 0, "XY"),
    };
    for (CUndoRecord& record : cases) {
        SCOPED_TRACE(static_cast<int>(record.kind));
        CPieceTable table = TableOf("abcdef");
        CPieceTree madeWay;
        ASSERT_TRUE(UndoOnTable(table, record, &madeWay));
        const std::string after = Bytes(table);
        // The removed pieces are moved into the inverse, and the next UndoOnTable call fills
        // madeWay anew. For the first case the text goes "abcdef", "abf", "abcdef", "abf".
        std::optional<CUndoRecord> inverse = InverseRecord(record, std::move(madeWay), 100);
        ASSERT_TRUE(inverse.has_value());
        EXPECT_EQ(inverse->kind, InverseKind(record.kind));
        EXPECT_TRUE(inverse->HoldsItsBytes());
        ASSERT_TRUE(UndoOnTable(table, *inverse, &madeWay));
        EXPECT_EQ(Bytes(table), "abcdef");
        // The inverse of the inverse makes the change again, from pieces now.
        std::optional<CUndoRecord> again = InverseRecord(*inverse, std::move(madeWay), 100);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->kind, record.kind);
        // The bytes to put back are held as pieces, so the saved buffer stays empty.
        EXPECT_TRUE(again->saved.empty());
        ASSERT_TRUE(UndoOnTable(table, *again));
        EXPECT_EQ(Bytes(table), after);
    }
}

TEST(InverseRecord, NothingForARecordLargerThanAllowedOrWithoutWhatMadeWay) {
    // An insert record saves none; the delete record that takes it back
    // saves what made way.
    EXPECT_FALSE(InverseRecord(Record(UNDO_INSERT, 3, 0, 0, ""), CPieceTree(), 100));
    CPieceTable table = TableOf("abcdef");
    CUndoRecord insert = Record(UNDO_INSERT, 3, 0, 0, "");
    CPieceTree madeWay;
    ASSERT_TRUE(UndoOnTable(table, insert, &madeWay));
    // InverseRecord takes its tree by move, so each call gets a fresh tree built from a copy of
    // the same pieces.
    auto copy = [&] {
        auto pieces = madeWay.Copy(0, madeWay.Size());
        return std::move(*CPieceTree::FromPieces(*pieces));
    };
    // The three bytes that made way are over a limit of 2 and just fit a limit of 3.
    EXPECT_FALSE(InverseRecord(insert, copy(), 2));
    EXPECT_TRUE(InverseRecord(insert, copy(), 3));
    // The inverse of a delete record is an insert record, which saves no bytes, so even an empty
    // tree and a limit of 0 are enough.
    EXPECT_TRUE(InverseRecord(Record(UNDO_DELETE, 3, 0, 0, "XYZ"), CPieceTree(), 0));
}

}  // namespace
}  // namespace corvane
