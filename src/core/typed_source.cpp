/*
 * Keeps bytes in one block allocated at its full size, with m_used marking the end of what is
 * written. Appends write at m_used and then move it on; none checks the space, so the caller must
 * compare with Room() first. The block is never reallocated, so spans handed out stay valid while
 * the chunk lives.
 */
#include "core/typed_source.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "core/mem_block.h"
#include "core/span_reads.h"

namespace corvane {

namespace {

std::int64_t MachineMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // An unknown memory size becomes INT64_MAX, so that it refuses no capacity.
    return pages > 0 && pageSize > 0 ? std::int64_t{pages} * pageSize : INT64_MAX;
}

}  // namespace

std::shared_ptr<CTypedSource> CTypedSource::Make(std::int64_t capacity) {
    // No chunk is larger than a document held in memory may be.
    if (capacity > CMemBlock::CapacityLimit()) return nullptr;
    return Allocate(capacity);
}

std::shared_ptr<CTypedSource> CTypedSource::Make(std::int64_t capacity, std::int64_t maxCapacity) {
    static const std::int64_t machine = MachineMemory();
    if (capacity > maxCapacity || capacity > machine) return nullptr;
    return Allocate(capacity);
}

std::shared_ptr<CTypedSource> CTypedSource::Allocate(std::int64_t capacity) {
    if (capacity < 0) return nullptr;
    // A failed allocation gives null instead of throwing. The bytes start uninitialised; only
    // those below m_used have meaning.
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow)
                                             std::uint8_t[static_cast<std::size_t>(capacity)]);
    if (!data && capacity > 0) return nullptr;
    // The chunk object and the shared_ptr's count need memory too, and these allocations can
    // throw.
    try {
        return std::shared_ptr<CTypedSource>(new CTypedSource(std::move(data), capacity));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Span CTypedSource::SpanAt(std::int64_t start, std::int64_t n) const {
    return {SpanKind::Memory, m_data.get() + start, n, 0};
}

bool CTypedSource::CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const {
    if (n > 0) std::memcpy(destination, m_data.get() + start, static_cast<std::size_t>(n));
    return true;
}

std::int64_t CTypedSource::Append(std::span<const std::uint8_t> bytes) {
    const std::int64_t start = m_used;
    if (!bytes.empty()) std::memcpy(m_data.get() + m_used, bytes.data(), bytes.size());
    m_used += static_cast<std::int64_t>(bytes.size());
    return start;
}

std::int64_t CTypedSource::AppendFill(std::uint8_t value, std::int64_t n) {
    const std::int64_t start = m_used;
    if (n > 0) std::memset(m_data.get() + m_used, value, static_cast<std::size_t>(n));
    m_used += n;
    return start;
}

bool CTypedSource::AppendSpan(const Span& span) {
    // m_used moves only after the whole copy, so whatever a failed read left behind lies beyond
    // it.
    if (!CopySpan(span, m_data.get() + m_used)) return false;
    m_used += span.length;
    return true;
}

}  // namespace corvane
