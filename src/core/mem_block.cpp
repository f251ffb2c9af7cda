/*
 * Keeps a document's bytes in one heap reservation with a movable gap, so that an edit is a shift
 * of the gap and a copy into it. An insert goes through Reserve, MoveGap, WidenGap when the gap is
 * too small, the copy and then FillGap; a delete goes through TakeIntoGap and MaybeShrink; a
 * Replace that changes the length joins the two. Size plus gap length stays within the capacity,
 * and what is left over is room after the last byte that WidenGap can claim. Steps that need
 * memory come before the document's bytes are touched, so a refused edit changes nothing.
 */
#include "core/mem_block.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace corvane {
namespace {

std::atomic<std::int32_t> g_capacityLimit{CMemBlock::kMaxSize};

// Below this the block is not worth shrinking, except to nothing.
constexpr std::int32_t kShrinkFloor = 4096;
// The smallest reservation, so that typing into a tiny block does not
// reallocate on every byte.
constexpr std::int32_t kMinCapacity = 64;

// An eighth of the size, so 800 bytes give 100; from 32 MiB on the cap of 4 MiB holds.
std::int64_t GrowthMargin(std::int64_t size) {
    return std::min<std::int64_t>(size / 8, CMemBlock::kMaxGrowthMargin);
}

}  // namespace

CMemBlock::~CMemBlock() { Release(); }

CMemBlock::CMemBlock(CMemBlock&& other) noexcept
    : m_pData(other.m_pData),
      m_nSize(other.m_nSize),
      m_nCapacity(other.m_nCapacity),
      m_nGapStart(other.m_nGapStart),
      m_nGapLength(other.m_nGapLength),
      m_nUnit(other.m_nUnit) {
    // The pointer must be cleared first, or Release would free the memory this block has just
    // taken over. Release then brings the other block's sizes to zero, leaving a usable empty
    // block that keeps its record length.
    other.m_pData = nullptr;
    other.Release();
}

CMemBlock& CMemBlock::operator=(CMemBlock&& other) noexcept {
    if (this != &other) {
        Release();
        m_pData = other.m_pData;
        m_nSize = other.m_nSize;
        m_nCapacity = other.m_nCapacity;
        m_nGapStart = other.m_nGapStart;
        m_nGapLength = other.m_nGapLength;
        m_nUnit = other.m_nUnit;
        other.m_pData = nullptr;
        other.Release();
    }
    return *this;
}

void CMemBlock::Release() {
    std::free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
    m_nGapStart = 0;
    m_nGapLength = 0;
}

std::int32_t CMemBlock::SetCapacityLimitForTesting(std::int32_t limit) {
    return g_capacityLimit.exchange(limit);
}

std::int32_t CMemBlock::CapacityLimit() { return g_capacityLimit.load(); }

bool CMemBlock::Allocate(std::int32_t size) {
    if (size < 0 || size > g_capacityLimit.load()) return false;
    if (size == 0) {
        Release();
        return true;
    }
    // calloc hands out fresh pages already zeroed, so a large block costs
    // nothing until it is written.
    auto* fresh = static_cast<std::uint8_t*>(std::calloc(static_cast<size_t>(size), 1));
    if (fresh == nullptr) return false;
    // The old bytes go only once the new ones are had. Release also sets the gap to start 0 and
    // length 0, which fits a block that is exactly full.
    Release();
    m_pData = fresh;
    m_nSize = size;
    m_nCapacity = size;
    return true;
}

bool CMemBlock::Reserve(std::int64_t need) {
    // Tested before the limit, so a limit lowered later does not disturb a block that already has
    // the room.
    if (need <= m_nCapacity) return true;
    const std::int64_t limit = std::min<std::int64_t>(kMaxSize, g_capacityLimit.load());
    if (need > limit) return false;
    std::int64_t wanted = std::max<std::int64_t>(
        {need, std::int64_t{m_nCapacity} + GrowthMargin(m_nCapacity), kMinCapacity});
    wanted = std::min(wanted, limit);
    void* grown = std::realloc(m_pData, static_cast<size_t>(wanted));
    // The margin is only a convenience: when memory for it is lacking, the bare need is tried
    // before giving up.
    if (grown == nullptr && wanted > need) {
        wanted = need;
        grown = std::realloc(m_pData, static_cast<size_t>(wanted));
    }
    if (grown == nullptr) return false;  // realloc left the old bytes in place
    m_pData = static_cast<std::uint8_t*>(grown);
    m_nCapacity = static_cast<std::int32_t>(wanted);
    return true;
}

void CMemBlock::GiveBackRoom() {
    if (m_nSize == 0) {
        Release();
        return;
    }
    if (m_nCapacity <= kShrinkFloor || m_nSize >= m_nCapacity / 4) return;
    // realloc keeps the front of the reservation, so the bytes go there.
    MoveGap(m_nSize);
    // With the gap at the end, its room can be dropped from the count before the reservation
    // shrinks. A block of 1000 bytes in a reservation of 8000 is under the quarter of 2000 and
    // shrinks to 1000 + 125 = 1125.
    m_nGapLength = 0;
    const auto wanted = static_cast<std::int32_t>(m_nSize + GrowthMargin(m_nSize));
    if (void* smaller = std::realloc(m_pData, static_cast<size_t>(wanted))) {
        m_pData = static_cast<std::uint8_t*>(smaller);
        m_nCapacity = wanted;
    }
    // A failed shrink keeps the larger reservation, which is harmless.
}

void CMemBlock::MaybeShrink() {
    if (m_nCapacity <= kKeepRoomFrom) GiveBackRoom();
}

std::int32_t CMemBlock::SetUnit(std::int32_t n) {
    if (n > 0) m_nUnit = n;
    return m_nUnit;
}

std::int32_t CMemBlock::GetUnitCount() const {
    if (m_nSize == 0 || m_nUnit == 0) return 0;
    // Rounds up in 64 bits, as the sum can pass the 32-bit range: 10 bytes in records of 4 give
    // (10 + 3) / 4 = 3.
    return static_cast<std::int32_t>((std::int64_t{m_nSize} + m_nUnit - 1) / m_nUnit);
}

std::uint8_t* CMemBlock::At(std::int32_t offset) const {
    // The offset equal to the gap's start belongs to the byte after the gap: with a gap of 3 at
    // offset 5, offset 4 lies at 4 and offset 5 at 8.
    return m_pData + offset + (offset < m_nGapStart ? 0 : m_nGapLength);
}

ByteSpans CMemBlock::Spans() const {
    if (m_nSize == 0) return {};
    return {
        {m_pData, static_cast<std::size_t>(m_nGapStart)},
        {m_pData + m_nGapStart + m_nGapLength, static_cast<std::size_t>(m_nSize - m_nGapStart)}};
}

std::uint8_t CMemBlock::ByteAt(std::int32_t offset) const {
    return offset >= 0 && offset < m_nSize ? *At(offset) : 0;
}

std::uint8_t* CMemBlock::OnePiece(std::int32_t offset, std::int32_t n) const {
    const std::int32_t end = offset + n;
    // Only a gap strictly inside the range splits it. For 20 bytes from offset 10 and a gap at 14,
    // 4 bytes lie before it and 16 after, so the gap goes to 10 and 4 bytes move.
    if (m_nGapLength > 0 && offset < m_nGapStart && m_nGapStart < end)
        MoveGap(m_nGapStart - offset <= end - m_nGapStart ? offset : end);
    return offset < m_nGapStart ? m_pData + offset : At(offset);
}

std::span<const std::uint8_t> CMemBlock::View(std::int32_t offset, std::int32_t n) const {
    if (offset < 0 || n <= 0 || std::int64_t{offset} + n > m_nSize) return {};
    return {OnePiece(offset, n), static_cast<std::size_t>(n)};
}

std::uint8_t* CMemBlock::GetData() { return m_nSize == 0 ? m_pData : OnePiece(0, m_nSize); }

const std::uint8_t* CMemBlock::GetData() const {
    return m_nSize == 0 ? m_pData : OnePiece(0, m_nSize);
}

std::int32_t CMemBlock::ReadUnit(std::int32_t index, void* destination) const {
    if (index < 0 || index >= GetUnitCount()) return 0;
    const std::int64_t start = std::int64_t{index} * m_nUnit;
    const auto present =
        static_cast<std::int32_t>(std::min<std::int64_t>(m_nUnit, m_nSize - start));
    // The whole record is zeroed first and the bytes present are laid over it, so destination
    // needs room for a full record even when the last one is short.
    if (present < m_nUnit) HugeFill(destination, 0, m_nUnit);
    Spans().Read(start, destination, present);
    return present;
}

bool CMemBlock::Read(std::int32_t offset, void* destination, std::int32_t n) const {
    return Spans().Read(offset, destination, n);
}

// The bytes between the old and the new place cross to the gap's other side: a gap of 4 at offset
// 10 moved to 7 shifts the bytes at 7 to 9 up to 11 to 13. A gap of length 0 just takes the new
// offset, with no copy.
void CMemBlock::MoveGap(std::int32_t to) const {
    if (m_nGapLength > 0 && to < m_nGapStart)
        HugeCopy(m_pData + to + m_nGapLength, m_pData + to, m_nGapStart - to);
    else if (m_nGapLength > 0 && to > m_nGapStart)
        HugeCopy(m_pData + m_nGapStart, m_pData + m_nGapStart + m_nGapLength, to - m_nGapStart);
    m_nGapStart = to;
}

void CMemBlock::WidenGap() {
    const std::int32_t after = m_nSize - m_nGapStart;
    const std::int32_t wide = m_nCapacity - m_nSize;
    // Size 10, capacity 20 and a gap of 2 at offset 4 give wide 10: the last 6 bytes move from 6
    // to 14, and the gap covers 4 to 13.
    HugeCopy(m_pData + m_nGapStart + wide, m_pData + m_nGapStart + m_nGapLength, after);
    m_nGapLength = wide;
}

bool CMemBlock::OpenGap(std::int32_t offset, std::int32_t n) {
    if (!Reserve(std::int64_t{m_nSize} + n)) return false;
    MoveGap(offset);
    // Enough for n, since Reserve has made capacity less size at least n. The gap must already be
    // at offset, because widening keeps its start.
    if (m_nGapLength < n) WidenGap();
    return true;
}

// The gap's start moves past the new bytes, so an insert that goes on right after them finds the
// gap in place.
void CMemBlock::FillGap(std::int32_t n) {
    m_nGapStart += n;
    m_nGapLength -= n;
    m_nSize += n;
}

void CMemBlock::TakeIntoGap(std::int32_t offset, std::int32_t n) {
    // Bytes between the gap and the range move; the range's own do not.
    if (m_nGapStart < offset) MoveGap(offset);
    // A gap inside the range or at either end of it needs no move: with the gap at 12, deleting 5
    // bytes at 10 just widens it over 2 bytes before and 3 after.
    if (m_nGapStart > offset + n) MoveGap(offset + n);
    m_nGapLength += n;
    m_nGapStart = offset;
    m_nSize -= n;
}

void CMemBlock::WriteAt(std::int32_t offset, const std::uint8_t* source, std::int32_t n) {
    // The part that lies before the gap, 0 when the gap is at or before offset. With the gap at
    // 12, writing 5 bytes at 10 puts 2 before the gap and 3 after it.
    const std::int32_t before = std::clamp(m_nGapStart - offset, 0, n);
    HugeCopy(m_pData + offset, source, before);
    HugeCopy(At(offset + before), source + before, n - before);
}

std::int64_t CMemBlock::OffsetOf(const void* p) const {
    const auto* b = static_cast<const std::uint8_t*>(p);
    if (m_pData == nullptr || b < m_pData || b >= m_pData + m_nCapacity) return -1;
    const std::int64_t at = b - m_pData;
    if (at < m_nGapStart) return at;
    if (at >= m_nGapStart + m_nGapLength && at < m_nSize + m_nGapLength) return at - m_nGapLength;
    return -1;
}

bool CMemBlock::Insert(std::int32_t offset, const void* source, std::int32_t n) {
    if (offset < 0 || offset > m_nSize || n < 0 || n > kMaxSize - m_nSize) return false;
    if (n == 0) return true;
    // A source inside the block is found again by its offset, since the
    // bytes move while the gap opens.
    const auto* src = static_cast<const std::uint8_t*>(source);
    const bool inside = m_pData != nullptr && src >= m_pData && src < m_pData + m_nCapacity;
    const std::int64_t srcOffset = inside ? OffsetOf(src) : -1;
    // Refuses a source that starts in the gap or the spare room, or that runs past the document's
    // end.
    if (inside && (srcOffset < 0 || srcOffset + n > m_nSize)) return false;
    if (!OpenGap(offset, n)) return false;
    // The size is not yet raised, so Spans still gives the old document: inserting 3 bytes from
    // offset 1 of abcdef at offset 2 reads bcd and makes abbcdcdef.
    if (inside)
        Spans().Read(srcOffset, m_pData + offset, n);  // both pieces lie outside the gap
    else
        HugeCopy(m_pData + offset, src, n);
    FillGap(n);
    return true;
}

bool CMemBlock::InsertFill(std::int32_t offset, std::uint8_t value, std::int32_t n) {
    if (offset < 0 || offset > m_nSize || n < 0 || n > kMaxSize - m_nSize) return false;
    if (n == 0) return true;
    if (!OpenGap(offset, n)) return false;
    HugeFill(m_pData + offset, value, n);
    FillGap(n);
    return true;
}

bool CMemBlock::Delete(std::int32_t offset, std::int32_t n) {
    if (offset < 0 || n < 0 || std::int64_t{offset} + n > m_nSize) return false;
    if (n == 0) return true;
    TakeIntoGap(offset, n);
    MaybeShrink();
    return true;
}

bool CMemBlock::Replace(std::int32_t offset, std::int32_t oldLength, const void* source,
                        std::int32_t newLength) {
    if (offset < 0 || oldLength < 0 || newLength < 0 || std::int64_t{offset} + oldLength > m_nSize)
        return false;
    const auto* src = static_cast<const std::uint8_t*>(source);
    if (newLength == oldLength) {
        WriteAt(offset, src, newLength);
        return true;
    }
    const std::int64_t newSize = std::int64_t{m_nSize} - oldLength + newLength;
    // The reservation is made for the final size while the old bytes are still counted, so a
    // refusal here leaves them in place.
    if (newSize > kMaxSize || !Reserve(newSize)) return false;
    // Nothing can fail from here on.
    TakeIntoGap(offset, oldLength);
    // After the old bytes are taken out, capacity less size is at least newLength, so the widened
    // gap holds the new bytes.
    if (m_nGapLength < newLength) WidenGap();
    HugeCopy(m_pData + offset, src, newLength);
    FillGap(newLength);
    if (newLength < oldLength) MaybeShrink();
    return true;
}

void CMemBlock::HugeCopy(void* destination, const void* source, std::int32_t n) {
    // The test lets an empty copy come with null pointers, which memmove may not be given even for
    // 0 bytes.
    if (n > 0) std::memmove(destination, source, static_cast<size_t>(n));
}

void CMemBlock::HugeFill(void* destination, std::uint8_t value, std::int32_t n) {
    if (n > 0) std::memset(destination, value, static_cast<size_t>(n));
}

}  // namespace corvane
