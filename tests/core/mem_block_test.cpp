/*
 * Checks a growable byte block whose free room is a movable gap between two pieces of the
 * document, by editing small blocks and comparing them with strings worked out by hand or by a
 * plain model. BlockOf builds a block from text, the edits run on it, and the outcome is read
 * through Bytes, which asks for one contiguous view and so closes the gap, or through Pieces,
 * which leaves the gap alone. Replace All goes through RunReplaceAll, which records what its gate
 * is shown, and is held against ReplaceStepByStep. Refused growth is provoked with
 * CapacityLimitForTesting, whose limit ends with its scope.
 */
#include "core/mem_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace corvane {
namespace {

// Goes through GetData, so reading a block this way can move its gap even though the block is
// const. Where a test cares about the place of the gap, use Pieces.
std::string Bytes(const CMemBlock& block) {
    if (block.GetSize() == 0) return {};
    // The length is passed along because the contents may hold zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<size_t>(block.GetSize()));
}

// The document as the two pieces around the gap show it, read without
// moving a byte, so that the gap stays where the edits left it.
std::string Pieces(const CMemBlock& block) {
    const ByteSpans spans = block.Spans();
    std::string bytes(spans.First().begin(), spans.First().end());
    bytes.append(spans.Second().begin(), spans.Second().end());
    return bytes;
}

// EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and so compile only in
// functions returning void. Empty text must work too: it inserts zero bytes at offset 0 of an
// empty block.
CMemBlock BlockOf(const std::string& text) {
    CMemBlock block;
    EXPECT_TRUE(block.Insert(0, text.data(), static_cast<std::int32_t>(text.size())));
    return block;
}

// Checked while compiling: a block cannot be duplicated by accident, and its move does not throw,
// which lets containers such as std::vector move blocks when they grow.
static_assert(!std::is_copy_constructible_v<CMemBlock>);
static_assert(!std::is_copy_assignable_v<CMemBlock>);
static_assert(std::is_nothrow_move_constructible_v<CMemBlock>);

TEST(MemBlock, AllocateGivesZeroBytesAndReplacesOldContents) {
    CMemBlock block = BlockOf("old bytes");
    ASSERT_TRUE(block.Allocate(100));
    EXPECT_EQ(block.GetSize(), 100);
    EXPECT_EQ(Bytes(block), std::string(100, '\0'));
    // Zero is a valid size and leaves an empty block with no records, while a negative size is
    // refused.
    ASSERT_TRUE(block.Allocate(0));
    EXPECT_EQ(block.GetSize(), 0);
    EXPECT_EQ(block.GetUnitCount(), 0);
    EXPECT_FALSE(block.Allocate(-1));
}

TEST(MemBlock, MoveHandsOverTheBytes) {
    CMemBlock a = BlockOf("abc");
    // A unit other than the default of 1, so that the check after the move can tell a unit carried
    // over from a fresh one.
    a.SetUnit(16);
    CMemBlock b(std::move(a));
    EXPECT_EQ(Bytes(b), "abc");
    EXPECT_EQ(b.GetUnit(), 16);
    EXPECT_EQ(a.GetSize(), 0);
    // The block just moved from is assigned to again, so a move has to leave its source usable and
    // not merely empty.
    a = std::move(b);
    EXPECT_EQ(Bytes(a), "abc");
}

// SetUnit returns the unit in force after the call. A refused length therefore shows as the
// earlier value: after 16 is set, passing 0 or -3 still returns 16.
TEST(MemBlock, SetUnitTakesOnlyPositiveLengths) {
    CMemBlock block;
    EXPECT_EQ(block.GetUnit(), 1);
    EXPECT_EQ(block.SetUnit(16), 16);
    EXPECT_EQ(block.SetUnit(0), 16);
    EXPECT_EQ(block.SetUnit(-3), 16);
    EXPECT_EQ(block.GetUnit(), 16);
}

struct UnitCase {
    std::int32_t size, unit, count;
};

// gtest finds this by argument type and uses it in messages about a parameter; without it a struct
// is shown as raw bytes.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << "size " << c.size << " unit " << c.unit;
}

class UnitCount : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitCount, RoundsUp) {
    CMemBlock block;
    ASSERT_TRUE(block.Allocate(GetParam().size));
    block.SetUnit(GetParam().unit);
    EXPECT_EQ(block.GetUnitCount(), GetParam().count);
}

// The count is the size divided by the unit, rounded up: 17 bytes in records of 16 make one full
// record and one holding a single byte, so 2; 10 bytes in sevens make 7 + 3, also 2. An empty
// block has no record at all.
INSTANTIATE_TEST_SUITE_P(Cases, UnitCount,
                         testing::Values(UnitCase{0, 16, 0}, UnitCase{1, 16, 1},
                                         UnitCase{16, 16, 1}, UnitCase{17, 16, 2},
                                         UnitCase{33, 16, 3}, UnitCase{33, 1, 33},
                                         UnitCase{10, 7, 2}));

TEST(MemBlock, ReadUnitPadsTheLastRecordAndRefusesPastTheEnd) {
    std::string text(33, '\0');
    // Byte i holds i + 1, so each value tells its own offset: the last record of the 33 bytes
    // begins at offset 32 and must start with 33.
    for (int i = 0; i < 33; ++i) text[i] = static_cast<char>(i + 1);
    CMemBlock block = BlockOf(text);
    block.SetUnit(16);

    unsigned char row[16];
    // The row is filled with a marker before each read. Zeros after the last byte then prove that
    // ReadUnit wrote the padding, and surviving markers prove that a refused read wrote nothing.
    std::memset(row, 0xEE, sizeof row);
    EXPECT_EQ(block.ReadUnit(1, row), 16);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(row), 16), text.substr(16, 16));

    std::memset(row, 0xEE, sizeof row);
    // The result counts the bytes present in the document, not the bytes written: 1 here, although
    // the other 15 of the row are set to zero.
    EXPECT_EQ(block.ReadUnit(2, row), 1);
    EXPECT_EQ(row[0], 33);
    for (int i = 1; i < 16; ++i) EXPECT_EQ(row[i], 0) << i;

    // With 33 bytes and a unit of 16 the valid records are 0 to 2, so 3 is the first one past the
    // end.
    for (std::int32_t index : {3, 100, -1}) {
        std::memset(row, 0xEE, sizeof row);
        EXPECT_EQ(block.ReadUnit(index, row), 0) << index;
        for (unsigned char b : row) EXPECT_EQ(b, 0xEE) << index;
    }
}

TEST(MemBlock, ReadCopiesARangeAndRefusesOneOutside) {
    const CMemBlock block = BlockOf("0123456789");
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(block.Read(6, out, 4));
    EXPECT_EQ(std::string(out, 4), "6789");
    // An empty range at the very end is inside the block: 10 + 0 does not pass the size of 10. The
    // next read asks for 7 + 4 = 11 and is refused.
    EXPECT_TRUE(block.Read(10, out, 0));
    EXPECT_FALSE(block.Read(7, out, 4));
    EXPECT_FALSE(block.Read(-1, out, 1));
    // Still the bytes of the first read, so the refused ones did not copy the part that was in
    // range.
    EXPECT_EQ(std::string(out, 4), "6789");
}

struct EditCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // characters gtest accepts there, such as letters and digits.
    const char* name;
    std::string before;
    char op;  // 'i' Insert, 'f' InsertFill, 'd' Delete
    std::int32_t offset, n;
    std::string after;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class Edit : public testing::TestWithParam<EditCase> {};

TEST_P(Edit, ChangesTheBytes) {
    const EditCase& c = GetParam();
    CMemBlock block = BlockOf(c.before);
    // An insert takes the first n bytes of this, so n in an 'i' case must not exceed 5.
    const std::string source = "XYZWV";
    // Stays false for a letter the switch does not know, so a mistyped case fails instead of
    // passing without an edit.
    bool ok = false;
    switch (c.op) {
        case 'i':
            ok = block.Insert(c.offset, source.data(), c.n);
            break;
        case 'f':
            ok = block.InsertFill(c.offset, '*', c.n);
            break;
        case 'd':
            ok = block.Delete(c.offset, c.n);
            break;
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(block.GetSize(), static_cast<std::int32_t>(c.after.size()));
    EXPECT_EQ(Bytes(block), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, Edit,
                         testing::Values(EditCase{"InsertAtStart", "abcd", 'i', 0, 2, "XYabcd"},
                                         EditCase{"InsertInside", "abcd", 'i', 2, 3, "abXYZcd"},
                                         EditCase{"InsertAtSizeAppends", "abcd", 'i', 4, 2,
                                                  "abcdXY"},
                                         EditCase{"InsertIntoEmpty", "", 'i', 0, 5, "XYZWV"},
                                         EditCase{"InsertNothing", "abcd", 'i', 1, 0, "abcd"},
                                         EditCase{"FillInside", "abcd", 'f', 1, 3, "a***bcd"},
                                         EditCase{"FillAtSize", "ab", 'f', 2, 2, "ab**"},
                                         EditCase{"DeleteInside", "abcdef", 'd', 1, 3, "aef"},
                                         EditCase{"DeleteTail", "abcdef", 'd', 4, 2, "abcd"},
                                         EditCase{"DeleteAll", "abcdef", 'd', 0, 6, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemBlock, InsertFromInsideTheBlock) {
    // The source moves with the tail when it lies after the offset; each
    // case is the block after inserting 3 bytes taken from offset src at
    // offset at.
    struct Case {
        std::int32_t src, at;
        const char* after;
    } cases[] = {{0, 5, "abcdeabcfgh"},
                 {5, 0, "fghabcdefgh"},
                 {3, 5, "abcdedeffgh"},
                 {4, 5, "abcdeefgfgh"},
                 {2, 2, "abcdecdefgh"}};
    for (const Case& c : cases) {
        CMemBlock block = BlockOf("abcdefgh");
        // The source points into the block's own storage, which the insert itself rearranges. With
        // src 3 and at 5 the three bytes lie on both sides of the offset: "de" stays in front
        // while "f" moves with the tail, and the result must still read "abcde" + "def" + "fgh".
        ASSERT_TRUE(block.Insert(c.at, block.GetData() + c.src, 3));
        EXPECT_EQ(Bytes(block), c.after) << c.src << "->" << c.at;
    }
}

// Replace covers the other edits as its limits: an old length of 0 inserts, a new length of 0
// deletes, and both 0 change nothing. For {1, 2, 5}, "bc" goes and five bytes come in its place,
// giving "a" + "XYZWV" + "def".
TEST(MemBlock, ReplacePutsNewBytesInThePlaceOfOld) {
    struct Case {
        std::int32_t offset, oldLength, newLength;
        const char* after;
    } cases[] = {{1, 2, 2, "aXYdef"},    {1, 2, 5, "aXYZWVdef"}, {1, 4, 1, "aXf"},
                 {6, 0, 3, "abcdefXYZ"}, {0, 6, 0, ""},          {2, 0, 0, "abcdef"}};
    for (const Case& c : cases) {
        CMemBlock block = BlockOf("abcdef");
        ASSERT_TRUE(block.Replace(c.offset, c.oldLength, "XYZWV", c.newLength)) << c.after;
        EXPECT_EQ(Bytes(block), c.after);
    }
}

TEST(MemBlock, RefusedEditsLeaveTheBlockAsItWas) {
    CMemBlock block = BlockOf("abcdef");
    const std::uint8_t* data = block.GetData();
    // Offset 6 would append to these six bytes, so 7 is the first offset refused.
    EXPECT_FALSE(block.Insert(7, "x", 1));
    EXPECT_FALSE(block.Insert(-1, "x", 1));
    EXPECT_FALSE(block.InsertFill(0, 0, -1));
    // Starts inside but ends at 4 + 3 = 7, past the size of 6. The delete is refused whole, not
    // cut down to the two bytes that exist.
    EXPECT_FALSE(block.Delete(4, 3));
    EXPECT_FALSE(block.Delete(-1, 1));
    EXPECT_FALSE(block.Replace(5, 2, "xy", 2));
    EXPECT_FALSE(block.Replace(0, 1, "x", -1));
    // Six bytes kept plus kMaxSize - 5 new ones come to kMaxSize + 1, a single byte too many.
    EXPECT_FALSE(block.Replace(0, 0, "x", CMemBlock::kMaxSize - 5));
    // Past the 32-bit limit: refused before anything is reserved or read.
    EXPECT_FALSE(block.InsertFill(3, 0, CMemBlock::kMaxSize));
    EXPECT_FALSE(block.Insert(0, "x", CMemBlock::kMaxSize - 5));
    EXPECT_EQ(Bytes(block), "abcdef");
    // The same address as before the refused edits: the bytes were not moved to another buffer on
    // the way to a refusal.
    EXPECT_EQ(block.GetData(), data);
}

TEST(MemBlock, FailedGrowthLeavesTheBlockAsItWas) {
    CMemBlock block;
    ASSERT_TRUE(block.Allocate(1000));
    std::memset(block.GetData(), 'q', 1000);
    CapacityLimitForTesting limit(1100);
    // 1000 + 600 is well over the limit of 1100. The two after it miss by one byte: 1000 + 101,
    // and 1000 - 5 + 106, are both 1101.
    EXPECT_FALSE(block.Insert(10, std::string(600, 'x').data(), 600));
    EXPECT_FALSE(block.InsertFill(1000, 'x', 101));
    EXPECT_FALSE(block.Replace(10, 5, std::string(106, 'x').data(), 106));
    EXPECT_EQ(block.GetSize(), 1000);
    EXPECT_EQ(Bytes(block), std::string(1000, 'q'));
    CMemBlock other;
    // The limit applies to other blocks as well, and to Allocate as much as to the edits.
    EXPECT_FALSE(other.Allocate(1101));
    // The usual margin of an eighth would pass the limit; the growth then
    // takes what the limit allows.
    EXPECT_TRUE(block.InsertFill(1000, 'x', 50));
    EXPECT_EQ(block.GetSize(), 1050);
    // The 50 bytes need 1050. An eighth on top would be well over 100 more and pass 1100, so the
    // margin is cut to the limit and the edit still succeeds.
    EXPECT_EQ(block.GetCapacity(), 1100);
}

// The first size is bounded by an eighth: 1 MiB may grow to 1 MiB + 128 KiB. For 64 MiB an eighth
// would be 8 MiB, and the bound is kMaxGrowthMargin instead.
TEST(MemBlock, GrowthAddsAnEighthUpToTheMarginAndNotOnEveryByte) {
    struct Case {
        std::int32_t size, most;
    } cases[] = {{1 << 20, (1 << 20) + (1 << 17)},
                 {64 << 20, (64 << 20) + CMemBlock::kMaxGrowthMargin}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CMemBlock block;
        ASSERT_TRUE(block.Allocate(c.size));
        // Allocate adds no margin of its own, so the single byte inserted next is certain to need
        // a growth.
        EXPECT_EQ(block.GetCapacity(), c.size);
        ASSERT_TRUE(block.InsertFill(c.size, 1, 1));
        EXPECT_GT(block.GetCapacity(), c.size + 1);
        EXPECT_LE(block.GetCapacity(), c.most);
        const std::int32_t grown = block.GetCapacity();
        // The offset steps back by one each time, so these are inserts at changing places and not
        // plain appends. A thousand bytes fit easily in the margin just gained, hence the capacity
        // must not change.
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(block.InsertFill(c.size - i, 2, 1));
        EXPECT_EQ(block.GetCapacity(), grown);  // no reallocation per byte
    }
}

TEST(MemBlock, TheGapSitsWhereTheLastEditHappened) {
    // Spans() shows where the gap is: the first piece ends there.
    CMemBlock block = BlockOf(std::string(100, 'x'));
    struct Step {
        char op;  // 'i' Insert, 'd' Delete, 'r' Replace
        std::int32_t offset, n;
        // The expected length of the first piece after the step: the end of the inserted bytes, or
        // the offset of a delete. Inserting 3 at 40 gives 43; deleting 1 at 44, next to the gap at
        // 45, gives 44.
        std::size_t gapAt;
    } steps[] = {{'i', 40, 3, 43}, {'i', 43, 2, 45}, {'d', 44, 1, 44}, {'d', 10, 5, 10},
                 {'d', 9, 1, 9},   {'r', 50, 2, 53}, {'i', 0, 1, 1},   {'r', 20, 1, 1}};
    for (const Step& s : steps) {
        switch (s.op) {
            case 'i':
                ASSERT_TRUE(block.Insert(s.offset, "abc", s.n));
                break;
            case 'd':
                ASSERT_TRUE(block.Delete(s.offset, s.n));
                break;
            case 'r':
                // Replacing 2 bytes by 3 at offset 50 changes the length and brings the gap to 53.
                // Replacing 1 by 1 at offset 20 keeps the length, and the gap stays at 1, where
                // the insert before it left it.
                ASSERT_TRUE(block.Replace(s.offset, s.n, "abc", s.n == 1 ? 1 : 3));
                break;
        }
        EXPECT_EQ(block.Spans().First().size(), s.gapAt) << s.op << s.offset;
    }
    // A replacement of the same length is written around the gap (the last
    // step), and a view of the whole closes it.
    EXPECT_NE(block.GetData(), nullptr);
    const ByteSpans spans = block.Spans();
    EXPECT_TRUE(spans.First().empty() || spans.Second().empty());
}

TEST(MemBlock, ASmallBlockGivesRoomBackALargeOneKeepsItForTheUndo) {
    // A small block, as it always did, once it holds under a quarter.
    CMemBlock small = BlockOf(std::string(20000, 's'));
    // Leaves 1000 of 20000 bytes, far below a quarter, so the room must shrink at once, without a
    // call to GiveBackRoom.
    ASSERT_TRUE(small.Delete(1000, 19000));
    EXPECT_LT(small.GetCapacity(), 2000);
    ASSERT_TRUE(small.Delete(0, 1000));
    EXPECT_EQ(small.GetCapacity(), 0);

    // A large one keeps the room of a large delete: taking the delete back
    // needs no more memory.
    constexpr std::int32_t kSize = 8 << 20;
    constexpr std::int32_t kCut = 7 << 20;
    CMemBlock large;
    ASSERT_TRUE(large.Allocate(kSize));
    // One marked byte every 4096, holding the number of its stretch modulo 256, so that bytes put
    // back in the wrong stretch are likely to show without filling all 8 MiB.
    for (std::int32_t i = 0; i < kSize; i += 4096)
        large.GetData()[i] = static_cast<std::uint8_t>(i >> 12);
    const std::string before = Bytes(large);
    const std::string cut = before.substr(1 << 20, kCut);
    // Only 1 MiB of 8 is left, an eighth, which in a small block would have given the room back.
    ASSERT_TRUE(large.Delete(1 << 20, kCut));
    EXPECT_EQ(large.GetCapacity(), kSize);
    {
        // With the limit at the present capacity no larger buffer can be had, so the 7 MiB must go
        // back into the room that was kept: 1 + 7 = 8 MiB exactly.
        CapacityLimitForTesting limit(kSize);
        ASSERT_TRUE(large.Replace(1 << 20, 0, cut.data(), kCut));
    }
    // EXPECT_TRUE on a comparison and not EXPECT_EQ, which would print megabytes of text on a
    // failure.
    EXPECT_TRUE(Bytes(large) == before);
    // Deleting everything keeps the room too.
    ASSERT_TRUE(large.Delete(0, kSize));
    EXPECT_EQ(large.GetCapacity(), kSize);

    // Once no undo can want it, the owner has it given back.
    ASSERT_TRUE(large.InsertFill(0, 'y', 1 << 20));
    large.GiveBackRoom();
    EXPECT_LE(large.GetCapacity(), (1 << 20) + (1 << 17));
    EXPECT_EQ(Bytes(large), std::string(1 << 20, 'y'));
    large.GiveBackRoom();  // nothing more to give
    EXPECT_LE(large.GetCapacity(), (1 << 20) + (1 << 17));
    // The emptied block still holds its room after this delete, as above; only GiveBackRoom takes
    // the capacity to 0.
    ASSERT_TRUE(large.Delete(0, 1 << 20));
    large.GiveBackRoom();
    EXPECT_EQ(large.GetCapacity(), 0);
}

using Plan = CMemBlock::ReplaceAllPlan;
using Status = CMemBlock::ReplaceAllStatus;

// Replace All with the gate's calls recorded, and the bytes the gate saw.
struct ReplaceRun {
    CMemBlock::ReplaceAllResult result;
    // One entry for each call of the gate, so the size tells whether it was asked at all and
    // whether more than once.
    std::vector<Plan> plans;
    std::string seen;
};

// The gate answers with go: true lets the replacement proceed, false calls it off. The status, the
// plans and the bytes seen come back together, so a test can check what was asked as well as what
// was done.
ReplaceRun RunReplaceAll(CMemBlock& block, const std::string& pattern,
                         const std::string& replacement, bool exact, bool go = true) {
    ReplaceRun run;
    run.result = block.ReplaceAll(pattern.data(), static_cast<std::int32_t>(pattern.size()),
                                  replacement.data(), static_cast<std::int32_t>(replacement.size()),
                                  exact, [&](const Plan& plan) {
                                      run.plans.push_back(plan);
                                      // Reads the block while ReplaceAll is still waiting for the
                                      // answer. Since Bytes wants one contiguous view, the gap may
                                      // be in another place when ReplaceAll goes on.
                                      run.seen = Bytes(block);
                                      return go;
                                  });
    return run;
}

struct ReplaceCase {
    const char* name;
    std::string before, pattern, replacement;
    bool exact;
    std::int64_t count;
    std::string after;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceAll : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAll, ReplacesEveryOccurrenceOnce) {
    const ReplaceCase& c = GetParam();
    CMemBlock block = BlockOf(c.before);
    const ReplaceRun run = RunReplaceAll(block, c.pattern, c.replacement, c.exact);
    EXPECT_EQ(run.result.status, Status::kReplaced);
    EXPECT_EQ(run.result.count, c.count);
    EXPECT_EQ(Bytes(block), c.after);
    // Asked once when there is something to replace, never otherwise.
    EXPECT_EQ(run.plans.size(), c.count > 0 ? 1u : 0u);
}

// Hits are taken from the left and do not overlap: "aa" in "aaaaa" is found at 0 and 2, and the
// last "a" stays, giving "bba". The binary case passes explicit lengths, as its strings would
// otherwise end at their first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAll,
    testing::Values(
        ReplaceCase{"Shorter", "ABAB", "AB", "X", true, 2, "XX"},
        ReplaceCase{"LongerIsNotSearchedAgain", "aaa", "a", "aa", true, 3, "aaaaaa"},
        ReplaceCase{"EmptyReplacementDeletes", "xAyAAz", "A", "", true, 3, "xyz"},
        ReplaceCase{"SameLength", "abcabc", "bc", "XY", true, 2, "aXYaXY"},
        ReplaceCase{"NoOverlap", "aaaaa", "aa", "b", true, 2, "bba"},
        ReplaceCase{"NoOverlapGrowing", "aaaaa", "aa", "bbb", true, 2, "bbbbbba"},
        ReplaceCase{"IgnoreCase", "ab-AB-Ab-aB-ac", "ab", "#", false, 4, "#-#-#-#-ac"},
        ReplaceCase{"IgnoreCaseOnlyLetters", "[{@`\xC9", "{`\xE9", "!", false, 0, "[{@`\xC9"},
        ReplaceCase{"IgnoreCaseLongerReplacement", "xAbxaB", "ab", "<-->", false, 2, "x<-->x<-->"},
        ReplaceCase{"ExactCase", "ab-AB-Ab", "ab", "#", true, 1, "#-AB-Ab"},
        ReplaceCase{"NotFound", "abc", "x", "yy", true, 0, "abc"},
        ReplaceCase{"PatternLongerThanBlock", "ab", "abc", "x", true, 0, "ab"},
        ReplaceCase{"WholeBlock", "abc", "abc", "", true, 1, ""},
        ReplaceCase{"AtBothEnds", "xmmx", "x", "yz", true, 2, "yzmmyz"},
        ReplaceCase{"EmptyPattern", "abc", "", "x", true, 0, "abc"},
        ReplaceCase{"BinaryBytes", std::string("\0\1\0\1\0", 5), std::string("\0\1", 2),
                    std::string("\2", 1), true, 2, std::string("\2\2\0", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// The rule stated plainly: compare at c; on a hit put the replacement in and
// go on after the hit, else keep the byte and go on one byte later.
struct Replaced {
    std::string after;
    std::vector<std::int64_t> hits;
};

// Kept simple so it can serve as the measure for ReplaceAll. For "aaaaa" with "aa" to "b", c goes
// 0, 2, 4; at 4 the pattern no longer fits, and the remaining "a" is appended, giving "bba" with
// hits 0 and 2.
Replaced ReplaceStepByStep(const std::string& text, const std::string& pattern,
                           const std::string& replacement, bool exact) {
    // Only a to z are raised to capitals, by subtracting 32 ('b' 98 becomes 66). Other bytes
    // compare as they are, and with exact set so do the letters.
    auto fold = [&](char b) { return (!exact && b >= 'a' && b <= 'z') ? char(b - 32) : b; };
    Replaced r;
    std::size_t c = 0;
    // An empty pattern would match at once without advancing c, and the loop would not end. The
    // length is tested as a sum because the sizes are unsigned: a subtraction would wrap when the
    // text is shorter than the pattern.
    while (!pattern.empty() && c + pattern.size() <= text.size()) {
        std::size_t i = 0;
        while (i < pattern.size() && fold(text[c + i]) == fold(pattern[i])) ++i;
        if (i < pattern.size()) {
            r.after += text[c++];
            continue;
        }
        r.hits.push_back(static_cast<std::int64_t>(c));
        r.after += replacement;
        // Steps over the whole hit in the source text. The replacement goes only to the output and
        // is not searched, so "a" to "aa" comes to an end.
        c += pattern.size();
    }
    // What is left is too short for another hit. c is at most the size of the text, so substr
    // gives an empty string at the end and does not throw.
    r.after += text.substr(c);
    return r;
}

// Replace All against the plain rule, with the plan it hands over and the
// bytes the gate sees; with gapAt, the block's gap lies there to begin with.
// Returns the number of hits.
std::int64_t ExpectPlainReplaceAll(const std::string& text, const std::string& pattern,
                                   const std::string& replacement, bool exact,
                                   std::int32_t gapAt = -1) {
    const Replaced expected = ReplaceStepByStep(text, pattern, replacement, exact);
    const auto hits = static_cast<std::int64_t>(expected.hits.size());
    CMemBlock block = BlockOf(text);
    if (gapAt >= 0) {
        // Inserting 8 bytes and deleting them again leaves the text unchanged but the gap at
        // gapAt, the place of the last edit.
        EXPECT_TRUE(block.InsertFill(gapAt, 0, 8));
        EXPECT_TRUE(block.Delete(gapAt, 8));
    }
    const ReplaceRun run = RunReplaceAll(block, pattern, replacement, exact);
    // Runs only when a check fails, since gtest evaluates what is streamed after it only then. A
    // long text is left out and just the pattern printed.
    const auto trace = [&] {
        return text.size() < 100 ? text + " / " + pattern + " -> " + replacement : pattern;
    };
    EXPECT_EQ(run.result.status, Status::kReplaced) << trace();
    EXPECT_EQ(run.result.count, hits) << trace();
    EXPECT_TRUE(Bytes(block) == expected.after) << trace();
    EXPECT_EQ(run.plans.size(), hits > 0 ? 1u : 0u) << trace();
    // The plan checks below read the first plan and the first and last hit, which exist only if
    // there was a hit and the gate was asked once.
    if (run.plans.size() != 1 || hits == 0) return hits;
    const Plan& plan = run.plans[0];
    EXPECT_EQ(plan.count, static_cast<std::int64_t>(expected.hits.size()));
    EXPECT_EQ(plan.firstHit, expected.hits.front());
    // The end is exclusive. For "xmmx" with "x" to "yz" the hits are 0 and 3, so firstHit is 0,
    // lastHitEnd is 4 and newSize is 6.
    EXPECT_EQ(plan.lastHitEnd, expected.hits.back() + static_cast<std::int64_t>(pattern.size()));
    EXPECT_EQ(plan.newSize, static_cast<std::int64_t>(expected.after.size()));
    EXPECT_TRUE(run.seen == text) << "the gate saw changed bytes: " << trace();
    return hits;
}

TEST(MemBlock, ReplaceAllAgreesWithThePlainRuleOnRandomBlocksWhereverTheGapLies) {
    std::mt19937 random(12345);
    const std::string alphabet = "aAbB";
    auto word = [&](size_t max) {
        std::string w(std::uniform_int_distribution<size_t>(0, max)(random), 'a');
        // Two letters in both cases keep hits frequent and give the comparison that ignores case
        // something to fold.
        for (char& ch : w) ch = alphabet[random() % alphabet.size()];
        return w;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = word(40);
        std::string pattern = word(3);
        if (pattern.empty()) pattern = "a";
        // One more than the size, so the gap can also lie at the very end, and an empty text does
        // not lead to a division by zero.
        const auto gapAt = static_cast<std::int32_t>(random() % (text.size() + 1));
        // Even rounds compare exactly and odd ones ignore case; every third round leaves the gap
        // where building the block put it.
        ExpectPlainReplaceAll(text, pattern, word(5), round % 2 == 0, round % 3 ? gapAt : -1);
        // Stops at the first round that fails, as thousands more would bury its message.
        if (HasFailure()) return;
    }
}

TEST(MemBlock, ReplaceAllWithMoreHitsThanOneRunHolds) {
    // More hits than the counting pass keeps: the runs before the last are
    // found again, in both directions of building.
    std::mt19937 random(5);
    // A piece is 1.6 bytes long on average and two in five are "ab", so about a quarter of the
    // bytes start an exact hit. Ten runs' worth of text thus gives some 2.5 runs of hits, above
    // the 2 asked for below; ignoring case, "Ab" counts too and there are more.
    const char* const pieces[] = {"ab", "ab", "Ab", "x", "a"};
    std::string text;
    while (static_cast<std::int64_t>(text.size()) < 10 * CMemBlock::kReplaceAllRun)
        text += pieces[random() % 5];
    // Longer than the pattern, empty, of the same length and shorter, so the block grows, shrinks
    // and keeps its size.
    for (const char* replacement : {"LMNOP", "", "ZZ", "Q"}) {
        for (const bool exact : {true, false}) {
            SCOPED_TRACE(std::string(replacement) + (exact ? "" : " ignoring case"));
            EXPECT_GT(ExpectPlainReplaceAll(text, "ab", replacement, exact),
                      2 * CMemBlock::kReplaceAllRun);
        }
    }
}

TEST(MemBlock, ReplaceAllThatTheGateCallsOffChangesNothing) {
    CMemBlock block = BlockOf("a.a.a.a");
    const ReplaceRun run = RunReplaceAll(block, "a", "bbbb", true, false);
    EXPECT_EQ(run.result.status, Status::kCalledOff);
    // The count tells what was replaced, not what was found, so it is 0 although the gate was
    // asked.
    EXPECT_EQ(run.result.count, 0);
    ASSERT_EQ(run.plans.size(), 1u);
    EXPECT_EQ(Bytes(block), "a.a.a.a");
}

TEST(MemBlock, ReplaceAllThatCannotGrowChangesNothingAndAsksNothing) {
    CMemBlock block = BlockOf("a.a.a.a");
    const std::int32_t capacity = block.GetCapacity();
    {
        CapacityLimitForTesting limit(capacity);
        // Each of the four hits would bring in as many bytes as the whole capacity, so the result
        // cannot fit under the limit. The empty list of plans shows that the room is settled
        // before the gate is asked.
        const ReplaceRun run = RunReplaceAll(block, "a", std::string(capacity, 'b'), true);
        EXPECT_EQ(run.result.status, Status::kNoMemory);
        EXPECT_TRUE(run.plans.empty());
        EXPECT_EQ(Bytes(block), "a.a.a.a");
    }
    // Past the 32-bit limit (1000 hits of 3 million bytes each): refused
    // before anything is reserved.
    CMemBlock many = BlockOf(std::string(1000, 'a'));
    // 1000 hits of 3,000,000 bytes make 3,000,000,000, above 2,147,483,647, so the new size does
    // not fit a signed 32-bit number and has to be worked out in a wider one.
    const ReplaceRun run = RunReplaceAll(many, "a", std::string(3'000'000, 'b'), true);
    EXPECT_EQ(run.result.status, Status::kNoMemory);
    EXPECT_TRUE(run.plans.empty());
    EXPECT_EQ(Bytes(many), std::string(1000, 'a'));
}

TEST(MemBlock, ReplaceAllGrowsIntoAllTheRoomWhenTheGapWasClosedAtTheFront) {
    std::string text(100, '.');
    text[50] = 'k';
    text[99] = 'k';
    CMemBlock block = BlockOf(text);
    // Put in and taken out again only to gain spare room, with the gap at 10: ten bytes before it
    // and ninety after.
    ASSERT_TRUE(block.InsertFill(10, 0, 40));
    ASSERT_TRUE(block.Delete(10, 40));
    ASSERT_NE(block.GetData(), nullptr);  // the shorter side moves: the gap goes to the front
    ASSERT_TRUE(block.Spans().First().empty());
    const std::int32_t room = block.GetCapacity() - block.GetSize();
    CapacityLimitForTesting limit(block.GetCapacity());
    // Each hit grows by room / 2, the replacement being one byte longer than that and the "k"
    // going away. Two hits need all of the room, or all but one byte if it is odd, and the limit
    // rules out a larger buffer.
    const std::string replacement(1 + room / 2, 'L');
    const auto result = block.ReplaceAll("k", 1, replacement.data(),
                                         static_cast<std::int32_t>(replacement.size()), true);
    EXPECT_EQ(result.status, Status::kReplaced);
    EXPECT_EQ(result.count, 2);
    EXPECT_TRUE(Pieces(block) == ReplaceStepByStep(text, "k", replacement, true).after);
}

TEST(MemBlock, ReplaceAllOverALargeBlock) {
    // Every 1000th byte is a hit; growth and shrinkage must keep all others.
    CMemBlock block;
    ASSERT_TRUE(block.Allocate(1'000'000));
    for (int i = 0; i < 1'000'000; i += 1000) block.GetData()[i] = 'k';
    std::string expected(1'000'000, '\0');
    for (int i = 0; i < 1'000'000; i += 1000) expected[i] = 'k';
    // No gate is passed here, so the replacement goes ahead unasked. A thousand hits gain 2 bytes
    // each, hence 1,002,000; the second call takes them off again.
    EXPECT_EQ(block.ReplaceAll("k", 1, "LMN", 3, true).count, 1000);
    EXPECT_EQ(block.GetSize(), 1'002'000);
    EXPECT_EQ(block.ReplaceAll("LMN", 3, "k", 1, true).count, 1000);
    EXPECT_EQ(Bytes(block), expected);
}

// Seeded random edits, reads and views at random places against a plain
// byte array; the whole document is compared after every step. A small
// block gives room back, a large one keeps it, so both run.
TEST(MemBlock, RandomEditsReadsAndViewsAgreeWithAPlainArray) {
    struct Run {
        unsigned seeds;
        std::int32_t size;  // to begin with
        int steps;
        std::int32_t most;  // the longest edit
    } runs[] = {{12, 300, 1500, 40}, {3, 3 << 20, 300, 70000}};
    for (const Run& run : runs) {
        for (unsigned seed = 1; seed <= run.seeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "size " << run.size << " seed " << seed);
            std::mt19937 rng(seed);
            // Gives 0 to n - 1, so n must be at least 1. That is why the calls below add 1 to a
            // range that may be empty.
            auto below = [&](std::int64_t n) {
                return static_cast<std::int32_t>(
                    std::uniform_int_distribution<std::int64_t>(0, n - 1)(rng));
            };
            // Few distinct bytes, letters of both cases among them, so that
            // Replace All finds something and folds case.
            auto randomBytes = [&](std::int32_t n) {
                static const char kBytes[] = "aAbB\x00\xff";
                std::string b(static_cast<std::size_t>(n), '\0');
                // Six choices for six bytes: the zero that ends the literal is a seventh and is
                // not drawn.
                for (char& x : b) x = kBytes[below(6)];
                return b;
            };
            std::string model = randomBytes(run.size);
            CMemBlock block;
            ASSERT_TRUE(block.Allocate(run.size));
            CMemBlock::HugeCopy(block.GetData(), model.data(), run.size);
            // Has to agree with the rows of 16 bytes that the ReadUnit step below reads and
            // computes.
            block.SetUnit(16);
            for (int step = 0; step < run.steps; ++step) {
                const auto size = static_cast<std::int32_t>(model.size());
                const std::int32_t at = below(size + 1);
                // Limited to what follows at, so at + n stays inside the block and the deletes and
                // replacements below must succeed. It can be 0, which makes the edit an empty one.
                const std::int32_t n = below(std::min(run.most, size - at) + 1);
                // A number without a branch, or one whose extra condition fails, makes no edit;
                // the checks at the end of the step still run.
                const int op = below(15);
                SCOPED_TRACE(testing::Message()
                             << "step " << step << " op " << op << " at " << at << " n " << n);
                if (op == 0) {
                    const std::string bytes = randomBytes(below(run.most) + 1);
                    const auto length = static_cast<std::int32_t>(bytes.size());
                    ASSERT_TRUE(block.Insert(at, bytes.data(), length));
                    model.insert(static_cast<std::size_t>(at), bytes);
                } else if (op == 1 && n > 0) {
                    // Bytes of the block itself, through a view of them.
                    const std::int32_t from = below(size - n + 1);
                    // The view points into the block, and the insert is handed that pointer with
                    // no copy in between. The model takes its own copy with substr before it
                    // inserts.
                    const std::span<const std::uint8_t> source = block.View(from, n);
                    ASSERT_EQ(source.size(), static_cast<std::size_t>(n));
                    ASSERT_TRUE(block.Insert(at, source.data(), n));
                    model.insert(static_cast<std::size_t>(at), model.substr(from, n));
                } else if (op == 2) {
                    ASSERT_TRUE(block.InsertFill(at, 0x5A, n));
                    model.insert(static_cast<std::size_t>(at), static_cast<std::size_t>(n), 'Z');
                } else if (op == 3 || op == 4) {
                    ASSERT_TRUE(block.Delete(at, n));
                    model.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
                } else if (op == 5) {
                    // Half of the time the new bytes have the old length, the case that is written
                    // around the gap; otherwise the length is drawn anew and the size may change.
                    const std::string bytes = randomBytes(below(2) == 0 ? n : below(run.most));
                    const auto length = static_cast<std::int32_t>(bytes.size());
                    ASSERT_TRUE(block.Replace(at, n, bytes.data(), length));
                    model.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(n), bytes);
                } else if (op == 6 && below(run.size > 1000 ? 10 : 1) == 0) {
                    const std::string pattern = randomBytes(below(3) + 1);
                    const std::string replacement = randomBytes(below(5));
                    const bool exact = below(2) == 0;
                    const Replaced expected = ReplaceStepByStep(model, pattern, replacement, exact);
                    const auto result = block.ReplaceAll(
                        pattern.data(), static_cast<std::int32_t>(pattern.size()),
                        replacement.data(), static_cast<std::int32_t>(replacement.size()), exact);
                    ASSERT_EQ(result.status, Status::kReplaced);
                    ASSERT_EQ(result.count, static_cast<std::int64_t>(expected.hits.size()));
                    model = expected.after;
                } else if (op == 7) {
                    std::string out(static_cast<std::size_t>(n), '?');
                    ASSERT_TRUE(block.Read(at, out.data(), n));
                    ASSERT_EQ(out, model.substr(at, n));
                    // One byte more than the block has from at on. The refusal has to come before
                    // any copying, since out holds only n bytes.
                    EXPECT_FALSE(block.Read(at, out.data(), size - at + 1));
                } else if (op == 8) {
                    // Runs from -1 to the record count, so the records just outside both ends are
                    // asked for as well.
                    const std::int32_t index = below(block.GetUnitCount() + 2) - 1;
                    char row[16];
                    std::memset(row, '?', sizeof row);
                    const std::int32_t present = block.ReadUnit(index, row);
                    const std::string want =
                        index >= 0 && index * 16 < size ? model.substr(index * 16, 16) : "";
                    ASSERT_EQ(present, static_cast<std::int32_t>(want.size()));
                    if (present > 0) {
                        ASSERT_EQ(std::string(row, 16), want + std::string(16 - want.size(), '\0'));
                    }
                } else if (op == 9) {
                    // From -1 to size + 1: an offset outside the block is expected to read as 0,
                    // not to fail.
                    const std::int32_t offset = below(size + 3) - 1;
                    const std::uint8_t want =
                        offset >= 0 && offset < size ? static_cast<std::uint8_t>(model[offset]) : 0;
                    ASSERT_EQ(block.ByteAt(offset), want);
                } else if (op == 10 && below(run.size > 1000 ? 10 : 1) == 0) {
                    ASSERT_TRUE(Bytes(block) == model);
                } else if (op == 11 && n > 0) {
                    const std::span<const std::uint8_t> view = block.View(at, n);
                    ASSERT_EQ(std::string(view.begin(), view.end()), model.substr(at, n));
                } else if (op == 12) {
                    // A growth that cannot be had changes nothing.
                    CapacityLimitForTesting limit(block.GetCapacity());
                    // One byte more than the free room, so the insert needs capacity + 1. The
                    // replacement takes n away and brings n + tooMany, which comes to the same
                    // size.
                    const std::int32_t tooMany = block.GetCapacity() - size + 1;
                    ASSERT_FALSE(block.InsertFill(at, 0, tooMany));
                    ASSERT_FALSE(
                        block.Replace(at, n, std::string(n + tooMany, 'x').data(), n + tooMany));
                } else if (op == 13) {
                    block.GiveBackRoom();
                }
                ASSERT_EQ(block.GetSize(), static_cast<std::int32_t>(model.size()));
                ASSERT_LE(block.GetSize(), block.GetCapacity());
                // Read through Pieces so the check does not close the gap; the next step then
                // meets it where this one left it.
                ASSERT_TRUE(Pieces(block) == model);
            }
        }
    }
}

TEST(MemBlock, HugeCopyAndFillHandleOverlapAndNothing) {
    char buffer[] = "abcdefgh";
    // Source and target overlap, with the target ahead. Copying upwards byte by byte would read
    // bytes already overwritten and give "abababah"; the right result holds the original "abcde"
    // from offset 2 on.
    CMemBlock::HugeCopy(buffer + 2, buffer, 5);
    EXPECT_STREQ(buffer, "ababcdeh");
    CMemBlock::HugeCopy(buffer, buffer + 1, 0);
    CMemBlock::HugeFill(buffer + 6, '-', 2);
    EXPECT_STREQ(buffer, "ababcd--");
    // A negative length counts as nothing to fill, where a conversion to an unsigned size would
    // make it enormous.
    CMemBlock::HugeFill(buffer, '-', -4);
    EXPECT_STREQ(buffer, "ababcd--");
}

}  // namespace
}  // namespace corvane
