/*
 * Exercises an undo list that keeps edit records within a byte budget, with redo records drawing
 * on the same budget. Each test builds its own list, pushes records and checks the counts, the
 * byte total and the records that come back. The offsets mostly serve as labels: a pop order such
 * as 300, 200 tells which records survived. The state shared between tests is the switch that
 * makes allocations fail, read by the replaced operator new and set for the length of one scope.
 * Some tests go through many steps on one list, so a changed step shifts the totals expected after
 * it.
 */
#include "core/undo_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <new>
#include <numeric>
#include <vector>

// While armed, every allocation of this test program fails, so that the
// list's handling of an exhausted heap can be seen.
namespace {
// Atomic because operator new reads it on whichever thread allocates. Its constant initialization
// to false comes before any dynamic initialization, so allocations made before main succeed.
std::atomic<bool> g_failAllocations{false};

// Arms the switch for one scope; the destructor disarms it even when the scope is left by an
// exception. Do not nest two of them: the inner destructor would disarm the outer one.
struct FailAllocations {
    FailAllocations() { g_failAllocations = true; }
    ~FailAllocations() { g_failAllocations = false; }
};
}  // namespace

// Out of line, so that the compiler does not pair an inlined free() with a
// call of operator new and warn about a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t n) {
    // Fails in the way the standard requires of this form of operator new: by throwing, since
    // callers do not test the result for null.
    if (g_failAllocations) throw std::bad_alloc();
    // malloc(0) may return null without the heap being exhausted, while operator new must return a
    // non-null pointer for size 0. Asking for one byte keeps the two apart.
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
// Must stay paired with the malloc in operator new above. The default array forms forward to these
// functions, so vectors and arrays are covered too.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// The sized form, which a compiler may call when it knows the size. free() needs no size, so it is
// ignored.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace corvane {
namespace {

// Returns n bytes counting up from first and wrapping after 255, so Bytes(4097, 0) holds 0 again
// at index 256. Neighbouring bytes differ, which makes a shifted or reversed copy fail a
// comparison.
std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t first) {
    std::vector<std::uint8_t> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Pops every record and returns their offsets, newest first.
std::vector<std::int32_t> DrainOffsets(CUndoList& list) {
    std::vector<std::int32_t> offsets;
    // One record is reused for all pops, and only its offset is kept. The loop ends when Pop
    // returns false, so the caller's list holds no undo records afterwards.
    CUndoRecord r;
    while (list.Pop(&r)) offsets.push_back(r.offset);
    return offsets;
}

// Pins the defaults that later tests rely on when they set no budget. On an empty list Peek and
// Pop return false, with or without an output record.
TEST(UndoList, NewListIsEmptyEnabledWithFourKilobytes) {
    CUndoList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.IsEnabled());
    EXPECT_EQ(list.GetLimit(), 4096);
    EXPECT_EQ(list.GetTotal(), 0);
    CUndoRecord r;
    EXPECT_FALSE(list.Peek(&r));
    EXPECT_FALSE(list.Pop(&r));
    EXPECT_FALSE(list.Pop());
}

// The budget is inclusive: 4096 bytes fit in 4096, 4097 do not. A refused push must leave no
// partial record and no bytes in the total.
TEST(UndoList, SavedBytesUpToTheBudgetAreKeptOneMoreIsRefused) {
    struct Case {
        UndoKind kind;
        std::int32_t length;
        PushResult result;
    };
    const Case cases[] = {
        {UNDO_DELETE, 4096, UNDO_RECORDED},
        {UNDO_DELETE, 4097, UNDO_TOO_LARGE},
        {UNDO_REPLACE, 4096, UNDO_RECORDED},
        {UNDO_REPLACE, 4097, UNDO_TOO_LARGE},
    };
    // Holds enough bytes for the longest case, so a refusal comes from the length and not from a
    // short source.
    const auto source = Bytes(4097, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.kind) << ", length " << c.length);
        CUndoList list;
        EXPECT_EQ(list.Push(c.kind, c.length, 1, 7, source.data()), c.result);
        const bool kept = c.result == UNDO_RECORDED;
        EXPECT_EQ(list.IsEmpty(), !kept);
        EXPECT_EQ(list.GetTotal(), kept ? c.length : 0);
    }
}

// Three records of 2000 make 6000, over 4096. The third push therefore drops the oldest, offset
// 100, and 4000 bytes remain.
TEST(UndoList, OnlyTheNewestRecordsThatFitTheBudgetRemain) {
    CUndoList list;
    const auto source = Bytes(2000, 0);
    for (std::int32_t offset : {100, 200, 300})
        ASSERT_EQ(list.Push(UNDO_DELETE, 2000, 0, offset, source.data()), UNDO_RECORDED);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetTotal(), 4000);
    EXPECT_EQ(DrainOffsets(list), (std::vector<std::int32_t>{300, 200}));
    // Each pop gives its bytes back to the budget, so a drained list is back at 0.
    EXPECT_EQ(list.GetTotal(), 0);
}

// An insert saves no bytes, so it is recorded even with a length of 100000 and with the budget
// already filled to the last byte. The number of records is not limited by the budget: one delete
// and 5000 inserts make 5001.
TEST(UndoList, InsertRecordsNeverEvictAndNeverCount) {
    CUndoList list;
    const auto source = Bytes(4096, 0);
    ASSERT_EQ(list.Push(UNDO_DELETE, 4096, 0, 0, source.data()), UNDO_RECORDED);
    for (int i = 1; i <= 5000; ++i)
        ASSERT_EQ(list.Push(UNDO_INSERT, 100000, 0, i, nullptr), UNDO_RECORDED);
    EXPECT_EQ(list.GetCount(), 5001u);
    EXPECT_EQ(list.GetTotal(), 4096);
    const auto offsets = DrainOffsets(list);
    ASSERT_EQ(offsets.size(), 5001u);
    EXPECT_EQ(offsets.front(), 5000);
    EXPECT_EQ(offsets.back(), 0);
}

// The total is 2000 before the last push, and only 0 leaves room for 4096. Eviction runs from the
// oldest end without gaps, so the insert at offset 2 goes as well, although dropping it frees
// nothing.
TEST(UndoList, ARecordUsingTheWholeBudgetEvictsEveryOlderOne) {
    CUndoList list;
    const auto source = Bytes(4096, 0);
    ASSERT_EQ(list.Push(UNDO_DELETE, 1000, 0, 1, source.data()), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_INSERT, 5, 0, 2, nullptr), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_REPLACE, 1000, 3, 3, source.data()), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_DELETE, 4096, 0, 4, source.data()), UNDO_RECORDED);
    EXPECT_EQ(list.GetTotal(), 4096);
    EXPECT_EQ(DrainOffsets(list), (std::vector<std::int32_t>{4}));
}

// Changing the budget never touches the records already held; they are measured against it at the
// next push. 8 K is 8192 bytes, room for all three records of 2000.
TEST(UndoList, BudgetZeroSwitchesRecordingOffAndANewBudgetOnWithoutTrimming) {
    CUndoList list;
    list.SetLimitK(8);
    const auto source = Bytes(2000, 0);
    for (std::int32_t offset : {1, 2, 3})
        ASSERT_EQ(list.Push(UNDO_DELETE, 2000, 0, offset, source.data()), UNDO_RECORDED);

    list.SetLimitK(0);
    EXPECT_FALSE(list.IsEnabled());
    // With recording off, Push still reports UNDO_RECORDED although it stores nothing. The result
    // therefore tells a caller that the edit may go ahead, not that it can be undone.
    EXPECT_EQ(list.Push(UNDO_DELETE, 10, 0, 9, source.data()), UNDO_RECORDED);
    EXPECT_EQ(list.Push(UNDO_INSERT, 10, 0, 9, nullptr), UNDO_RECORDED);
    EXPECT_EQ(list.GetCount(), 3u);  // nothing recorded, nothing dropped

    list.SetLimitK(4);
    EXPECT_TRUE(list.IsEnabled());
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetTotal(), 6000);

    // Even an insert, which adds no bytes, brings the list back within its budget: 6000 is over
    // 4096, so offset 1 goes and 4000 remain.
    ASSERT_EQ(list.Push(UNDO_INSERT, 1, 0, 4, nullptr), UNDO_RECORDED);
    EXPECT_EQ(list.GetTotal(), 4000);
    EXPECT_EQ(DrainOffsets(list), (std::vector<std::int32_t>{4, 3, 2}));
}

TEST(UndoList, SetEnabledOffRecordsNothingUntilSwitchedOnAgain) {
    CUndoList list;
    const std::uint8_t byte = 0x41;
    list.SetEnabled(false);
    EXPECT_EQ(list.Push(UNDO_REPLACE, 1, 1, 0, &byte), UNDO_RECORDED);
    EXPECT_TRUE(list.IsEmpty());
    list.SetEnabled(true);
    EXPECT_EQ(list.Push(UNDO_REPLACE, 1, 1, 0, &byte), UNDO_RECORDED);
    EXPECT_EQ(list.GetCount(), 1u);
}

// The total counts the saved old bytes: 10 for the delete, 0 for the insert and 3 for the replace,
// whose new length of 5 costs nothing. That makes 13.
TEST(UndoList, PopHandsOverTheNewestFirstWithItsBytesAndPeekLeavesIt) {
    CUndoList list;
    const auto deleted = Bytes(10, 0x10);
    const auto replaced = Bytes(3, 0xF0);
    ASSERT_EQ(list.Push(UNDO_DELETE, 10, 0, 40, deleted.data()), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_INSERT, 6, 0, 50, nullptr), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_REPLACE, 3, 5, 60, replaced.data()), UNDO_RECORDED);
    EXPECT_EQ(list.GetTotal(), 13);

    CUndoRecord peeked;
    // Filled beforehand so that the check below shows Peek clearing the bytes instead of leaving
    // old ones in place.
    peeked.saved = {1, 2};
    ASSERT_TRUE(list.Peek(&peeked));
    EXPECT_EQ(peeked.kind, UNDO_REPLACE);
    EXPECT_EQ(peeked.length, 3);
    EXPECT_EQ(peeked.newLength, 5);
    EXPECT_EQ(peeked.offset, 60);
    EXPECT_TRUE(peeked.saved.empty());
    EXPECT_TRUE(list.Peek());
    // Peek hands out the fields without the bytes; Newest gives access to the whole record while
    // it stays in the list.
    ASSERT_NE(list.Newest(), nullptr);
    EXPECT_EQ(list.Newest()->saved, replaced);
    EXPECT_EQ(list.GetCount(), 3u);

    CUndoRecord r;
    ASSERT_TRUE(list.Pop(&r));
    EXPECT_EQ(r.kind, UNDO_REPLACE);
    EXPECT_EQ(r.length, 3);
    EXPECT_EQ(r.newLength, 5);
    EXPECT_EQ(r.offset, 60);
    EXPECT_EQ(r.saved, replaced);
    EXPECT_EQ(list.GetTotal(), 10);

    ASSERT_TRUE(list.Pop(&r));
    EXPECT_EQ(r.kind, UNDO_INSERT);
    EXPECT_EQ(r.length, 6);
    EXPECT_EQ(r.offset, 50);
    // The record still held three bytes from the previous pop, so this also shows that Pop
    // replaces the old contents.
    EXPECT_TRUE(r.saved.empty());
    EXPECT_EQ(list.GetTotal(), 10);

    ASSERT_TRUE(list.Peek(&peeked));
    EXPECT_EQ(peeked.kind, UNDO_DELETE);
    ASSERT_TRUE(list.Pop(&r));
    EXPECT_EQ(r.kind, UNDO_DELETE);
    EXPECT_EQ(r.length, 10);
    EXPECT_EQ(r.offset, 40);
    EXPECT_EQ(r.saved, deleted);
    EXPECT_EQ(list.GetTotal(), 0);

    EXPECT_FALSE(list.Pop(&r));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Newest(), nullptr);
}

// Dropping a record unseen must release its bytes just as handing it over does: 150 less 50 leaves
// 100.
TEST(UndoList, PopWithoutAnOutputDropsTheNewest) {
    CUndoList list;
    const auto source = Bytes(100, 0);
    ASSERT_EQ(list.Push(UNDO_DELETE, 100, 0, 1, source.data()), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_DELETE, 50, 0, 2, source.data()), UNDO_RECORDED);
    EXPECT_TRUE(list.Pop());
    EXPECT_EQ(list.GetTotal(), 100);
    EXPECT_EQ(DrainOffsets(list), (std::vector<std::int32_t>{1}));
}

TEST(UndoList, RequestsThatCannotBeRecordedAreRefusedAndKeepNothing) {
    struct Case {
        const char* what;
        UndoKind kind;
        std::int32_t length;
        std::int32_t newLength;
        std::int32_t offset;
        bool withSource;
    };
    // Each row has one bad property. 65537 is 0x10001, which would become 1 if the kind were cut
    // to 16 bits before the check.
    const Case cases[] = {
        {"kind 0", UndoKind{0}, 1, 0, 0, true},
        {"kind 4", UndoKind{4}, 1, 0, 0, true},
        {"kind -1", UndoKind{-1}, 1, 0, 0, true},
        {"kind that is 1 in 16 bits", UndoKind{65537}, 1, 0, 0, true},
        {"negative length", UNDO_DELETE, -1, 0, 0, true},
        {"negative insert length", UNDO_INSERT, -5, 0, 0, true},
        {"negative offset", UNDO_INSERT, 1, 0, -1, true},
        {"negative new length", UNDO_REPLACE, 1, -1, 0, true},
        {"no source bytes", UNDO_DELETE, 4, 0, 0, false},
    };
    const auto source = Bytes(8, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUndoList list;
        // All these refusals share one result, so UNDO_BAD_KIND also stands for negative numbers
        // and for missing source bytes.
        EXPECT_EQ(list.Push(c.kind, c.length, c.newLength, c.offset,
                            c.withSource ? source.data() : nullptr),
                  UNDO_BAD_KIND);
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(list.GetTotal(), 0);
    }
}

TEST(UndoList, ExhaustedMemoryGivesResultTwoAndLeavesTheListAsItWas) {
    CUndoList list;
    const auto source = Bytes(64, 0);
    ASSERT_EQ(list.Push(UNDO_DELETE, 16, 0, 5, source.data()), UNDO_RECORDED);
    // Starts as a value other than the expected one, so a result that was never assigned cannot
    // pass.
    PushResult result = UNDO_BAD_KIND;
    {
        // Only the push runs while armed. The checks stay outside the scope because the test
        // framework may allocate too.
        FailAllocations failing;
        result = list.Push(UNDO_DELETE, 64, 0, 9, source.data());
    }
    EXPECT_EQ(result, UNDO_NO_MEMORY);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetTotal(), 16);
    CUndoRecord r;
    ASSERT_TRUE(list.Peek(&r));
    EXPECT_EQ(r.offset, 5);
    // The list goes on working afterwards.
    EXPECT_EQ(list.Push(UNDO_DELETE, 64, 0, 9, source.data()), UNDO_RECORDED);
    // 16 bytes from before the failure plus 64 now; bytes counted by the failed push would show
    // here.
    EXPECT_EQ(list.GetTotal(), 80);
}

TEST(UndoList, FreeAllDropsEveryRecord) {
    CUndoList list;
    const auto source = Bytes(1000, 0);
    ASSERT_EQ(list.Push(UNDO_DELETE, 1000, 0, 0, source.data()), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_INSERT, 3, 0, 0, nullptr), UNDO_RECORDED);
    list.FreeAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTotal(), 0);
    EXPECT_FALSE(list.Pop());
    // The temporary vector lives until Push has returned, so its pointer stays valid for the call.
    ASSERT_EQ(list.Push(UNDO_DELETE, 4096, 0, 0, Bytes(4096, 0).data()), UNDO_RECORDED);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(UndoList, BudgetsBeyondThirtyTwoBitsOfBytesStayLarge) {
    // 2097152 K and 4194304 K are 2^31 and 2^32 bytes: in 32-bit arithmetic
    // they would wrap to a negative budget and to 0 (recording off).
    const auto source = Bytes(5000, 0);
    for (std::uint32_t k : {2097152u, 4194304u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(k);
        CUndoList list;
        list.SetLimitK(k);
        EXPECT_TRUE(list.IsEnabled());
        // Widened before the multiplication; in 32 bits the product would wrap here as well.
        EXPECT_EQ(list.GetLimit(), static_cast<std::int64_t>(k) * 1024);
        // Two records of 5000 need 10000 bytes, more than the default 4096, so keeping both proves
        // that the new budget is in force.
        EXPECT_EQ(list.Push(UNDO_DELETE, 5000, 0, 0, source.data()), UNDO_RECORDED);
        EXPECT_EQ(list.Push(UNDO_DELETE, 5000, 0, 1, source.data()), UNDO_RECORDED);
        EXPECT_EQ(list.GetCount(), 2u);
    }
}

TEST(UndoList, LargeRecordsFitTheirBudgetExactly) {
    // The largest budget the settings file can hold, 65535 K.
    {
        CUndoList list;
        list.SetLimitK(65535);
        // 67107840 bytes, which fits in 32 bits with room for the one byte more tried below.
        const std::int32_t limit = 65535 * 1024;
        const auto source = Bytes(static_cast<std::size_t>(limit) + 1, 0);
        EXPECT_EQ(list.Push(UNDO_DELETE, limit + 1, 0, 0, source.data()), UNDO_TOO_LARGE);
        EXPECT_EQ(list.Push(UNDO_DELETE, limit, 0, 0, source.data()), UNDO_RECORDED);
        EXPECT_EQ(list.GetTotal(), limit);
    }
    // A single record of a quarter gigabyte comes back whole.
    {
        CUndoList list;
        list.SetLimitK(256 * 1024);
        const std::int32_t n = 256 * 1024 * 1024;
        const auto source = Bytes(static_cast<std::size_t>(n), 3);
        ASSERT_EQ(list.Push(UNDO_REPLACE, n, 1, 12, source.data()), UNDO_RECORDED);
        CUndoRecord r;
        ASSERT_TRUE(list.Pop(&r));
        EXPECT_EQ(r.length, n);
        // Compared as a bool, so a failure reports only true or false and not the contents of two
        // huge vectors.
        EXPECT_TRUE(r.saved == source);
    }
}

// Builds a finished delete record with n zero bytes, for the calls that take a whole record
// instead of a pointer and numbers. With n = 0 it costs nothing in the budget.
CUndoRecord Saving(std::int32_t n, std::int32_t offset) {
    CUndoRecord r;
    r.kind = UNDO_DELETE;
    r.length = n;
    r.offset = offset;
    r.saved.assign(static_cast<std::size_t>(n), 0);
    return r;
}

// Follows one list through its budget decisions. The undo records start at 0 + 1500 + 1500 = 3000
// bytes, which leaves 1096 for redo. The redo record pushed last is the next to be redone; those
// pushed earlier lie farther away and are dropped first.
TEST(UndoList, RedoRecordsShareTheBudgetAndGoBeforeAnyUndoRecord) {
    CUndoList list;  // 4 K
    const auto source = Bytes(2000, 0);
    ASSERT_EQ(list.Push(UNDO_INSERT, 9, 0, 0, nullptr), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_DELETE, 1500, 0, 1, source.data()), UNDO_RECORDED);
    ASSERT_EQ(list.Push(UNDO_DELETE, 1500, 0, 2, source.data()), UNDO_RECORDED);
    ASSERT_TRUE(list.PushRedo(Saving(500, 10)));
    ASSERT_TRUE(list.PushRedo(Saving(0, 11)));
    ASSERT_TRUE(list.PushRedo(Saving(500, 12)));
    EXPECT_EQ(list.GetTotal(), 4000);
    // 1000 more: the farthest redo records go, the one holding no bytes
    // with the one behind it; the undo records stay.
    ASSERT_TRUE(list.PushRedo(Saving(1000, 13)));
    EXPECT_EQ(list.GetCount(), 3u);
    ASSERT_EQ(list.GetRedoCount(), 1u);
    EXPECT_EQ(list.NextRedo()->offset, 13);
    // 4000 + 1000 is 5000; dropping offset 10 leaves 4500, still too much, so 11 and 12 go too.
    EXPECT_EQ(list.GetTotal(), 4000);

    // Too large alone, or recording off: nothing kept, nothing dropped.
    EXPECT_FALSE(list.PushRedo(Saving(4097, 14)));
    EXPECT_FALSE(list.PushRecord(Saving(4097, 14)));
    list.SetEnabled(false);
    EXPECT_FALSE(list.PushRedo(Saving(1, 14)));
    list.SetEnabled(true);
    EXPECT_EQ(list.GetRedoCount(), 1u);
    EXPECT_EQ(list.GetTotal(), 4000);

    // A redo record that does not fit beside the undo records is not kept,
    // and the farther ones, which need it, go with it.
    EXPECT_FALSE(list.PushRedo(Saving(1200, 15)));
    EXPECT_EQ(list.GetRedoCount(), 0u);
    EXPECT_EQ(list.GetCount(), 3u);
    // 3000 + 1200 is 4200, over 4096. PushRedo gives up the redo side and does not evict undo
    // records to make room.
    EXPECT_EQ(list.GetTotal(), 3000);

    // An undo record kept while redo records fill the budget drops the
    // redo records first, then the oldest undo records, never itself.
    ASSERT_TRUE(list.PushRedo(Saving(1000, 16)));
    ASSERT_TRUE(list.PushRecord(Saving(100, 17)));
    EXPECT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.GetRedoCount(), 0u);
    ASSERT_TRUE(list.PushRedo(Saving(900, 18)));
    // 4000 + 1100 is 5100. Without the redo record it is 4200, still over, so the insert at offset
    // 0 goes, freeing nothing, and then offset 1, leaving 2700.
    ASSERT_TRUE(list.PushRecord(Saving(1100, 19)));
    EXPECT_EQ(list.GetRedoCount(), 0u);
    EXPECT_EQ(DrainOffsets(list), (std::vector<std::int32_t>{19, 17, 2}));
    EXPECT_EQ(list.GetTotal(), 0);

    // Trim takes the redo records first too.
    ASSERT_EQ(list.Push(UNDO_DELETE, 2000, 0, 20, source.data()), UNDO_RECORDED);
    ASSERT_TRUE(list.PushRedo(Saving(2000, 21)));
    // 2 K is 2048, below the 4000 held. SetLimitK alone drops nothing; Trim applies the new budget
    // at once, without waiting for a push.
    list.SetLimitK(2);
    list.Trim();
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetRedoCount(), 0u);
    EXPECT_EQ(list.GetTotal(), 2000);

    // Undo records over a budget lowered since stay; beside them a redo
    // record that holds no bytes is kept, one that holds any is not.
    list.SetLimitK(1);
    ASSERT_TRUE(list.PushRedo(Saving(0, 22)));
    EXPECT_FALSE(list.PushRedo(Saving(10, 23)));
    // The refused record also took the empty one at offset 22 with it, since redo steps behind a
    // missing one cannot be reached.
    EXPECT_EQ(list.GetRedoCount(), 0u);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetTotal(), 2000);
}

TEST(UndoList, RedoRecordsTakenAsideComeBackExactlyAndFreeOneSideAlone) {
    CUndoList list;
    const auto source = Bytes(3000, 0);
    ASSERT_EQ(list.Push(UNDO_DELETE, 1000, 0, 1, source.data()), UNDO_RECORDED);
    ASSERT_TRUE(list.PushRedo(Saving(2000, 20)));
    ASSERT_TRUE(list.PushRedo(Saving(500, 21)));
    // Moves the redo records out together with their share of the total, which falls from 3500 to
    // 1000.
    std::deque<CUndoRecord> aside = list.TakeRedo();
    EXPECT_EQ(list.GetRedoCount(), 0u);
    EXPECT_EQ(list.GetTotal(), 1000);
    // Set aside, they do not press on the budget of a new record.
    ASSERT_EQ(list.Push(UNDO_DELETE, 3000, 0, 2, source.data()), UNDO_RECORDED);
    // 1000 + 3000 fits in 4096; with the 2500 redo bytes still in the list, the push would have
    // dropped redo records.
    EXPECT_EQ(list.GetCount(), 2u);
    ASSERT_TRUE(list.Pop());
    list.RestoreRedo(std::move(aside));
    EXPECT_EQ(list.GetTotal(), 3500);
    ASSERT_EQ(list.GetRedoCount(), 2u);
    // The order survives the round trip: the record pushed last is still the next one.
    EXPECT_EQ(list.NextRedo()->offset, 21);
    // Restoring nothing must leave the redo records already in the list alone.
    list.RestoreRedo({});
    EXPECT_EQ(list.GetRedoCount(), 2u);

    list.FreeRedo();
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetTotal(), 1000);
    ASSERT_TRUE(list.PushRedo(Saving(500, 22)));
    list.FreeUndo();
    // IsEmpty speaks of the undo side only: it is true here while a redo record is still held.
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetRedoCount(), 1u);
    EXPECT_EQ(list.GetTotal(), 500);
    list.FreeAll();
    EXPECT_EQ(list.GetRedoCount(), 0u);
    EXPECT_EQ(list.GetTotal(), 0);
}

}  // namespace
}  // namespace corvane
