#include "core/node_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace corvane {
namespace {

constexpr std::int64_t kSlabBytes = 256 * 1024;
// More slots than ten slabs hold.
constexpr int kManySlots = 10 * kSlabBytes / static_cast<int>(node_pool::kSlotBytes);

std::vector<void*> TakeMany(int n) {
    std::vector<void*> slots;
    for (int i = 0; i < n; ++i) {
        void* slot = node_pool::Take();
        EXPECT_NE(slot, nullptr);
        if (slot) slots.push_back(slot);
    }
    return slots;
}

void GiveAll(const std::vector<void*>& slots) {
    for (void* slot : slots) node_pool::Give(slot);
}

TEST(NodePoolTest, SlotsAreApartAlignedAndKeepWhatIsWrittenInThem) {
    const node_pool::Use before = node_pool::InUse();
    const std::vector<void*> slots = TakeMany(kManySlots);
    std::set<std::uintptr_t> starts;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto at = reinterpret_cast<std::uintptr_t>(slots[i]);
        EXPECT_EQ(at % 16, 0u);
        starts.insert(at);
        std::memset(slots[i], static_cast<int>(i & 0xFF), node_pool::kSlotBytes);
    }
    // No two overlap: sorted, each starts a whole slot after the one before.
    ASSERT_EQ(starts.size(), slots.size());
    for (auto it = std::next(starts.begin()); it != starts.end(); ++it)
        EXPECT_GE(*it - *std::prev(it), node_pool::kSlotBytes);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto* bytes = static_cast<const std::uint8_t*>(slots[i]);
        for (std::size_t b = 0; b < node_pool::kSlotBytes; ++b)
            ASSERT_EQ(bytes[b], i & 0xFF) << "slot " << i;
    }
    EXPECT_EQ(node_pool::InUse().slots - before.slots, static_cast<std::int64_t>(slots.size()));
    GiveAll(slots);
    EXPECT_EQ(node_pool::InUse().slots, before.slots);
}

TEST(NodePoolTest, SlabsGoBackWhenNoneOfTheirSlotsIsInUse) {
    const std::int64_t before = node_pool::InUse().slabBytes;
    std::int64_t taken = 0, halfGiven = 0;
    // On a thread of its own, whose spare slots go back when it ends.
    std::thread worker([&] {
        const std::vector<void*> slots = TakeMany(kManySlots);
        taken = node_pool::InUse().slabBytes;
        // Every other slot back first: no slab is empty yet.
        std::vector<void*> rest;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (i % 2) {
                node_pool::Give(slots[i]);
            } else {
                rest.push_back(slots[i]);
            }
        }
        halfGiven = node_pool::InUse().slabBytes;
        GiveAll(rest);
    });
    worker.join();
    EXPECT_GE(taken, 10 * kSlabBytes);
    EXPECT_EQ(halfGiven, taken);
    // One empty slab may stay, against mapping one afresh at the next slot.
    EXPECT_LE(node_pool::InUse().slabBytes, before + kSlabBytes);
}

TEST(NodePoolTest, SlotsMayBeGivenBackOnAnotherThreadAndAThreadsSparesGoBackWhenItEnds) {
    const std::int64_t before = node_pool::InUse().slots;
    std::vector<void*> mine = TakeMany(1000);
    std::vector<void*> theirs;
    std::thread worker([&] {
        // Given back here, taken on the test's thread; and taken here, to be
        // given back there after this thread has ended.
        GiveAll(mine);
        theirs = TakeMany(1000);
    });
    worker.join();
    EXPECT_EQ(node_pool::InUse().slots - before, 1000);
    GiveAll(theirs);
    EXPECT_EQ(node_pool::InUse().slots, before);
}

}  // namespace
}  // namespace corvane
