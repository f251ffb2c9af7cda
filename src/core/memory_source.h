#pragma once

#include <cstdint>

#include "core/byte_source.h"
#include "core/mem_block.h"

namespace corvane {

// A file read whole into memory when it was opened: its bytes, kept apart
// from the file, so that a change to the file on disk cannot reach the open
// document.
class CMemorySource final : public CByteSource {
  public:
    // Takes the block's bytes; the block is closed into one piece first.
    explicit CMemorySource(CMemBlock&& block);

    SourceKind Kind() const override { return SourceKind::FileInMemory; }
    std::int64_t Size() const override { return m_block.GetSize(); }
    Span SpanAt(std::int64_t start, std::int64_t n) const override;
    bool CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const override;
    std::int64_t MemoryBytes() const override { return m_block.GetCapacity(); }

  private:
    CMemBlock m_block;
    const std::uint8_t* m_data = nullptr;
};

}  // namespace corvane
