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

}  // namespace

CMemBlock::~CMemBlock() { Release(); }

CMemBlock::CMemBlock(CMemBlock&& other) noexcept
    : m_pData(other.m_pData),
      m_nSize(other.m_nSize),
      m_nCapacity(other.m_nCapacity),
      m_nUnit(other.m_nUnit) {
    other.m_pData = nullptr;
    other.m_nSize = 0;
    other.m_nCapacity = 0;
}

CMemBlock& CMemBlock::operator=(CMemBlock&& other) noexcept {
    if (this != &other) {
        Release();
        m_pData = other.m_pData;
        m_nSize = other.m_nSize;
        m_nCapacity = other.m_nCapacity;
        m_nUnit = other.m_nUnit;
        other.m_pData = nullptr;
        other.m_nSize = 0;
        other.m_nCapacity = 0;
    }
    return *this;
}

void CMemBlock::Release() {
    std::free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_nCapacity = 0;
}

std::int32_t CMemBlock::SetCapacityLimitForTesting(std::int32_t limit) {
    return g_capacityLimit.exchange(limit);
}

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
    Release();
    m_pData = fresh;
    m_nSize = size;
    m_nCapacity = size;
    return true;
}

bool CMemBlock::Reserve(std::int64_t need) {
    if (need <= m_nCapacity) return true;
    const std::int64_t limit = std::min<std::int64_t>(kMaxSize, g_capacityLimit.load());
    if (need > limit) return false;
    std::int64_t wanted =
        std::max<std::int64_t>({need, std::int64_t{m_nCapacity} + m_nCapacity / 8, kMinCapacity});
    wanted = std::min(wanted, limit);
    void* grown = std::realloc(m_pData, static_cast<size_t>(wanted));
    if (grown == nullptr && wanted > need) {
        wanted = need;
        grown = std::realloc(m_pData, static_cast<size_t>(wanted));
    }
    if (grown == nullptr) return false;  // realloc left the old bytes in place
    m_pData = static_cast<std::uint8_t*>(grown);
    m_nCapacity = static_cast<std::int32_t>(wanted);
    return true;
}

void CMemBlock::MaybeShrink() {
    if (m_nSize == 0) {
        Release();
        return;
    }
    if (m_nCapacity <= kShrinkFloor || m_nSize >= m_nCapacity / 4) return;
    const std::int32_t wanted = m_nSize + m_nSize / 8;
    if (void* smaller = std::realloc(m_pData, static_cast<size_t>(wanted))) {
        m_pData = static_cast<std::uint8_t*>(smaller);
        m_nCapacity = wanted;
    }
    // A failed shrink keeps the larger reservation, which is harmless.
}

std::int32_t CMemBlock::SetUnit(std::int32_t n) {
    if (n > 0) m_nUnit = n;
    return m_nUnit;
}

std::int32_t CMemBlock::GetUnitCount() const {
    if (m_nSize == 0 || m_nUnit == 0) return 0;
    return static_cast<std::int32_t>((std::int64_t{m_nSize} + m_nUnit - 1) / m_nUnit);
}

std::int32_t CMemBlock::ReadUnit(std::int32_t index, void* destination) const {
    if (index < 0 || index >= GetUnitCount()) return 0;
    const std::int64_t start = std::int64_t{index} * m_nUnit;
    const auto present =
        static_cast<std::int32_t>(std::min<std::int64_t>(m_nUnit, m_nSize - start));
    if (present < m_nUnit) HugeFill(destination, 0, m_nUnit);
    HugeCopy(destination, m_pData + start, present);
    return present;
}

bool CMemBlock::Read(std::int32_t offset, void* destination, std::int32_t n) const {
    if (offset < 0 || n < 0 || std::int64_t{offset} + n > m_nSize) return false;
    HugeCopy(destination, m_pData + offset, n);
    return true;
}

bool CMemBlock::OpenGap(std::int32_t offset, std::int32_t n) {
    if (offset < 0 || offset > m_nSize || n < 0) return false;
    if (!Reserve(std::int64_t{m_nSize} + n)) return false;
    HugeCopy(m_pData + offset + n, m_pData + offset, m_nSize - offset);
    m_nSize += n;
    return true;
}

bool CMemBlock::Insert(std::int32_t offset, const void* source, std::int32_t n) {
    const auto* src = static_cast<const std::uint8_t*>(source);
    // A source inside the block is found again by its offset, since growing
    // may move the bytes and the tail moves up.
    std::int64_t srcOffset = -1;
    if (n > 0 && m_pData != nullptr && src >= m_pData && src < m_pData + m_nSize) {
        srcOffset = src - m_pData;
    }
    if (!OpenGap(offset, n)) return false;
    if (srcOffset < 0) {
        HugeCopy(m_pData + offset, src, n);
        return true;
    }
    // Bytes before the offset stayed where they were, the rest moved up by n.
    const auto before =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(offset - srcOffset, 0, n));
    const std::int64_t after = srcOffset + before + (srcOffset + before >= offset ? n : 0);
    HugeCopy(m_pData + offset, m_pData + srcOffset, before);
    HugeCopy(m_pData + offset + before, m_pData + after, n - before);
    return true;
}

bool CMemBlock::InsertFill(std::int32_t offset, std::uint8_t value, std::int32_t n) {
    if (!OpenGap(offset, n)) return false;
    HugeFill(m_pData + offset, value, n);
    return true;
}

bool CMemBlock::Delete(std::int32_t offset, std::int32_t n) {
    if (offset < 0 || n < 0 || std::int64_t{offset} + n > m_nSize) return false;
    HugeCopy(m_pData + offset, m_pData + offset + n, m_nSize - offset - n);
    m_nSize -= n;
    MaybeShrink();
    return true;
}

bool CMemBlock::Replace(std::int32_t offset, std::int32_t oldLength, const void* source,
                        std::int32_t newLength) {
    if (offset < 0 || oldLength < 0 || newLength < 0 || std::int64_t{offset} + oldLength > m_nSize)
        return false;
    if (newLength > oldLength && !OpenGap(offset + oldLength, newLength - oldLength)) return false;
    if (newLength < oldLength) Delete(offset + newLength, oldLength - newLength);
    HugeCopy(m_pData + offset, source, newLength);
    return true;
}

void CMemBlock::HugeCopy(void* destination, const void* source, std::int32_t n) {
    if (n > 0) std::memmove(destination, source, static_cast<size_t>(n));
}

void CMemBlock::HugeFill(void* destination, std::uint8_t value, std::int32_t n) {
    if (n > 0) std::memset(destination, value, static_cast<size_t>(n));
}

}  // namespace corvane
