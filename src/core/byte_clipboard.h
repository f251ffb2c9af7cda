#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>

#include "core/mem_block.h"
#include "core/piece_table.h"

namespace corvane {

// The editor's own byte clipboard, shared by all documents of one run: the
// bytes last copied, or the pieces of a large copy, or none; none at
// start-up. What it holds is shared, so that a paste can hold on to it while
// its edit runs, whatever a copy does meanwhile.
class ByteClipboard {
  public:
    void Clear() {
        m_data.reset();
        m_pieces.reset();
        m_size = 0;
    }
    // The first size bytes of data are what was copied.
    void Set(std::shared_ptr<const CMemBlock> data, std::int32_t size) {
        Clear();
        m_data = std::move(data);
        m_size = size;
    }
    // A copy kept as the pieces of its document, which copies no bytes.
    void SetPieces(std::shared_ptr<const CPieceTable::Clip> pieces) {
        Clear();
        m_size = pieces ? static_cast<std::int32_t>(pieces->size) : 0;
        m_pieces = std::move(pieces);
    }
    // After a document closed: a copy of pieces that alone keeps far more
    // memory alive than it holds takes bytes of its own instead (see
    // CPieceTable::OwnBytes).
    void LetGoOfLargeSources() {
        if (!m_pieces) return;
        std::optional<CPieceTable::Clip> own = CPieceTable::OwnBytes(*m_pieces);
        if (!own) return;
        try {
            m_pieces = std::make_shared<const CPieceTable::Clip>(std::move(*own));
        } catch (const std::bad_alloc&) {
            // The pieces as they were still paste the same bytes.
        }
    }
    bool HasBytes() const { return (m_data || m_pieces) && m_size > 0; }
    std::int32_t Size() const { return m_size; }
    // Null when it holds nothing or pieces.
    const std::shared_ptr<const CMemBlock>& Data() const { return m_data; }
    // Null when it holds nothing or bytes.
    const std::shared_ptr<const CPieceTable::Clip>& Pieces() const { return m_pieces; }
    // The bytes copied; empty when it holds nothing or pieces.
    std::span<const std::uint8_t> Bytes() const {
        if (!m_data || m_size <= 0) return {};
        return {m_data->GetData(), static_cast<std::size_t>(m_size)};
    }

  private:
    std::shared_ptr<const CMemBlock> m_data;
    std::shared_ptr<const CPieceTable::Clip> m_pieces;
    // A document in the editor holds at most 2147483647 bytes.
    std::int32_t m_size = 0;
};

}  // namespace corvane
