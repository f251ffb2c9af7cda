#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/mem_block.h"

namespace corvane {

// The editor's own byte clipboard, shared by all documents of one run: the
// bytes last copied, or none; none at start-up. The block is shared, so that
// a paste can hold on to the bytes while its edit runs, whatever a copy does
// meanwhile.
class ByteClipboard {
  public:
    void Clear() {
        m_data.reset();
        m_size = 0;
    }
    // The first size bytes of data are what was copied.
    void Set(std::shared_ptr<const CMemBlock> data, std::int32_t size) {
        m_data = std::move(data);
        m_size = size;
    }
    bool HasBytes() const { return m_data && m_size > 0; }
    std::int32_t Size() const { return m_size; }
    // Null when it holds nothing.
    const std::shared_ptr<const CMemBlock>& Data() const { return m_data; }
    // The bytes copied; empty when it holds nothing.
    std::span<const std::uint8_t> Bytes() const {
        if (!HasBytes()) return {};
        return {m_data->GetData(), static_cast<std::size_t>(m_size)};
    }

  private:
    std::shared_ptr<const CMemBlock> m_data;
    std::int32_t m_size = 0;
};

}  // namespace corvane
