#include "core/node_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_NODE_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_NODE_POOL_ASAN 1
#endif
#endif
#ifdef CORVANE_NODE_POOL_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace corvane::node_pool {
namespace {

constexpr std::size_t kSlabBytes = 256 * 1024;
constexpr std::size_t kHeaderBytes = 64;
constexpr std::uint32_t kSlotsPerSlab = (kSlabBytes - kHeaderBytes) / kSlotBytes;
// Slots moved between a thread and the slabs at a time; a thread keeps
// fewer than two batches.
constexpr std::size_t kBatch = 64;

// A slot that is not in use: a link to the next one, the rest unused.
struct FreeSlot {
    FreeSlot* next;
};

// The head of a slab, at its start; the slots follow. Slabs are aligned to
// their size, so that a slot's address tells its slab.
struct Slab {
    Slab* prev = nullptr;  // in the list of slabs with a slot to give
    Slab* next = nullptr;
    FreeSlot* free = nullptr;  // slots given back
    std::uint32_t used = 0;    // slots out of the slab (in trees or threads' spares)
    std::uint32_t carved = 0;  // slots ever handed out; those after them never touched
    bool listed = false;
};
static_assert(sizeof(Slab) <= kHeaderBytes);
static_assert(kHeaderBytes % 16 == 0 && kSlotBytes % 16 == 0);

// Under AddressSanitizer a free slot's bytes after its link may not be
// touched, and the slabs are searched for pointers by the leak checker as
// the general allocator's blocks are.
void Poison([[maybe_unused]] FreeSlot* slot) {
#ifdef CORVANE_NODE_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(slot + 1, kSlotBytes - sizeof(FreeSlot));
#endif
}

void Unpoison([[maybe_unused]] void* at, [[maybe_unused]] std::size_t n) {
#ifdef CORVANE_NODE_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(at, n);
#endif
}

Slab* SlabOf(const void* slot) {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kSlabBytes - 1));
}

FreeSlot* SlotAt(Slab* slab, std::uint32_t i) {
    return reinterpret_cast<FreeSlot*>(reinterpret_cast<char*>(slab) + kHeaderBytes +
                                       std::size_t{i} * kSlotBytes);
}

Slab* MapSlab() {
    // Twice the size, so that an aligned slab lies inside; the rest goes.
    void* mapped =
        ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (at + kSlabBytes - 1) & ~(kSlabBytes - 1);
    if (aligned > at) ::munmap(mapped, aligned - at);
    const std::uintptr_t end = at + 2 * kSlabBytes;
    if (end > aligned + kSlabBytes)
        ::munmap(reinterpret_cast<void*>(aligned + kSlabBytes), end - aligned - kSlabBytes);
#ifdef CORVANE_NODE_POOL_ASAN
    __lsan_register_root_region(reinterpret_cast<void*>(aligned), kSlabBytes);
#endif
    return new (reinterpret_cast<void*>(aligned)) Slab;
}

void UnmapSlab(Slab* slab) {
    Unpoison(slab, kSlabBytes);
#ifdef CORVANE_NODE_POOL_ASAN
    __lsan_unregister_root_region(slab, kSlabBytes);
#endif
    ::munmap(slab, kSlabBytes);
}

// The slabs, shared by every thread under one lock, taken only to move a
// batch of slots.
class Depot {
  public:
    // Up to n slots chained through their links into *chain; the number
    // taken, fewer only without memory.
    std::size_t Take(std::size_t n, FreeSlot** chain);
    // Gives back a chain of slots that ends in null.
    void Give(FreeSlot* chain);
    std::int64_t SlabBytes();
    std::int64_t SlotsOut();

  private:
    void List(Slab* slab);
    void Unlist(Slab* slab);

    std::mutex m_lock;
    Slab* m_open = nullptr;  // the slabs with a slot to give
    // One slab none of whose slots is in use is kept, so that taking and
    // giving back around one slot maps and unmaps nothing.
    Slab* m_idle = nullptr;
    std::int64_t m_slabs = 0;
    std::int64_t m_out = 0;
};

void Depot::List(Slab* slab) {
    slab->prev = nullptr;
    slab->next = m_open;
    if (m_open) m_open->prev = slab;
    m_open = slab;
    slab->listed = true;
}

void Depot::Unlist(Slab* slab) {
    if (slab->prev) slab->prev->next = slab->next;
    if (slab->next) slab->next->prev = slab->prev;
    if (m_open == slab) m_open = slab->next;
    slab->prev = slab->next = nullptr;
    slab->listed = false;
}

std::size_t Depot::Take(std::size_t n, FreeSlot** chain) {
    const std::lock_guard lock(m_lock);
    FreeSlot* head = nullptr;
    std::size_t got = 0;
    while (got < n) {
        Slab* slab = m_open;
        if (!slab) {
            slab = MapSlab();
            if (!slab) break;
            ++m_slabs;
            List(slab);
        }
        if (slab == m_idle) m_idle = nullptr;
        FreeSlot* slot = slab->free;
        if (slot) {
            slab->free = slot->next;
        } else {
            slot = SlotAt(slab, slab->carved++);
        }
        ++slab->used;
        if (!slab->free && slab->carved == kSlotsPerSlab) Unlist(slab);
        slot->next = head;
        head = slot;
        ++got;
    }
    m_out += static_cast<std::int64_t>(got);
    *chain = head;
    return got;
}

void Depot::Give(FreeSlot* chain) {
    const std::lock_guard lock(m_lock);
    while (chain) {
        FreeSlot* slot = chain;
        chain = chain->next;
        Slab* slab = SlabOf(slot);
        slot->next = slab->free;
        slab->free = slot;
        Poison(slot);
        --m_out;
        if (!slab->listed) List(slab);
        if (--slab->used > 0) continue;
        if (!m_idle) {
            m_idle = slab;
        } else {
            Unlist(slab);
            UnmapSlab(slab);
            --m_slabs;
        }
    }
}

std::int64_t Depot::SlabBytes() {
    const std::lock_guard lock(m_lock);
    return m_slabs * static_cast<std::int64_t>(kSlabBytes);
}

std::int64_t Depot::SlotsOut() {
    const std::lock_guard lock(m_lock);
    return m_out;
}

// Never destroyed: trees that live until the program ends give their
// nodes back after every other object has gone.
Depot& TheDepot() {
    static Depot* const depot = new Depot;
    return *depot;
}

// A thread's spare slots. Trivially destructible, so that it can still be
// read while the thread ends, after its spares went back.
struct Spares {
    FreeSlot* head = nullptr;
    std::size_t count = 0;
    bool gone = false;  // given back: the thread is ending
};
thread_local constinit Spares tSpares;

// Gives a thread's spares back when it ends; armed when the thread first
// holds any.
struct SparesReturn {
    ~SparesReturn() {
        TheDepot().Give(tSpares.head);
        tSpares = {nullptr, 0, true};
    }
    void Arm() {}
};
thread_local SparesReturn tSparesReturn;

}  // namespace

void* Take() {
    Spares& spares = tSpares;
    if (!spares.head) {
        FreeSlot* chain = nullptr;
        if (spares.gone) return TheDepot().Take(1, &chain) ? chain : nullptr;
        tSparesReturn.Arm();
        spares.count = TheDepot().Take(kBatch, &chain);
        spares.head = chain;
        if (!chain) return nullptr;
    }
    FreeSlot* slot = spares.head;
    spares.head = slot->next;
    --spares.count;
    Unpoison(slot, kSlotBytes);
    return slot;
}

void Give(void* given) {
    auto* slot = static_cast<FreeSlot*>(given);
    Spares& spares = tSpares;
    if (spares.gone) {
        slot->next = nullptr;
        TheDepot().Give(slot);
        return;
    }
    if (spares.count == 0) tSparesReturn.Arm();
    slot->next = spares.head;
    spares.head = slot;
    Poison(slot);
    if (++spares.count < 2 * kBatch) return;
    // The first batch stays, the rest goes back.
    FreeSlot* last = spares.head;
    for (std::size_t i = 1; i < kBatch; ++i) last = last->next;
    FreeSlot* back = last->next;
    last->next = nullptr;
    spares.count = kBatch;
    TheDepot().Give(back);
}

Use InUse() {
    return {TheDepot().SlabBytes(),
            TheDepot().SlotsOut() - static_cast<std::int64_t>(tSpares.count)};
}

}  // namespace corvane::node_pool
