#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

// Memory for the nodes of piece trees: slots of one small size, carved from
// slabs of 256 KiB that are mapped when needed and given back to the system
// as soon as none of their slots is in use.
//
// A Replace All makes two nodes a hit and a person's document may hold
// millions; from the general allocator each 48-byte node would cost 64
// bytes, here it costs 48. Each thread keeps a few free slots of its own
// and moves them to and from the shared slabs in batches, so that taking
// or giving back a slot takes no lock. A slot may be given back on any
// thread, also after the thread that took it has ended.
//
// Nothing here throws.
namespace node_pool {

inline constexpr std::size_t kSlotBytes = 48;

// A slot of kSlotBytes bytes, aligned for pointers and 64-bit counts; null
// without memory.
void* Take();
// Gives a slot from Take() back.
void Give(void* slot);

struct Use {
    std::int64_t slabBytes = 0;  // mapped for slabs, in use or not
    std::int64_t slots = 0;      // taken and not given back
};
// What the pool holds now; the slots count the spare slots of other
// threads as taken.
Use InUse();

}  // namespace node_pool
}  // namespace corvane
