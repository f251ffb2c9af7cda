#include "core/memory_source.h"

#include <cstring>
#include <utility>

namespace corvane {

CMemorySource::CMemorySource(CMemBlock&& block) : m_block(std::move(block)) {
    m_data = m_block.GetData();  // the one move of its bytes the block ever makes
}

Span CMemorySource::SpanAt(std::int64_t start, std::int64_t n) const {
    return {SpanKind::Memory, m_data + start, n, 0};
}

bool CMemorySource::CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const {
    if (n > 0) std::memcpy(destination, m_data + start, static_cast<std::size_t>(n));
    return true;
}

}  // namespace corvane
