#pragma once

#include <malloc.h>

#include <cstdint>

#include "core/node_pool.h"

namespace corvane {

// The memory a benchmark's step takes: the general allocator's blocks
// (also those it maps for large ones) and the node pool's slots in use.
inline std::int64_t HeapInUse() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd) +
           node_pool::InUse().slots * static_cast<std::int64_t>(node_pool::kSlotBytes);
}

// The same with the node pool's whole slabs, used or not, in place of its
// slots: what the system sees taken.
inline std::int64_t HeapAndSlabs() {
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd) + node_pool::InUse().slabBytes;
}

}  // namespace corvane
