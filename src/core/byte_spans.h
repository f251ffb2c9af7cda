#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "core/byte_source.h"
#include "core/piece_tree.h"

namespace corvane {

// A document's bytes as the spans they lie in, read without changing
// anything: either two pieces of memory laid end to end (first, then
// second; a block with a gap, or a file in one piece) or the pieces of a
// piece tree. Offsets count from the start of the document. The spans
// belong to whoever handed them out and are valid only until it next
// changes.
class ByteSpans {
  public:
    ByteSpans() = default;
    // Either piece may be empty.
    ByteSpans(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second)
        : m_first(first), m_second(second) {}
    explicit ByteSpans(const CPieceTree& pieces) : m_pieces(&pieces) {}

    std::int64_t Size() const;
    // The two pieces of memory, for a block that wants to show where its
    // gap lies; both empty over a piece tree.
    std::span<const std::uint8_t> First() const { return m_first; }
    std::span<const std::uint8_t> Second() const { return m_second; }
    // The piece tree read, or null for two pieces of memory.
    const CPieceTree* Pieces() const { return m_pieces; }
    // The byte at offset, which must lie inside; 0 when it cannot be read.
    std::uint8_t At(std::int64_t offset) const;
    // Copies n bytes from offset into destination; false when the range
    // does not lie inside (nothing copied then) or a byte cannot be read.
    bool Read(std::int64_t offset, void* destination, std::int64_t n) const;

    // The whole span that holds the byte at offset (inside the document),
    // and where it starts.
    std::pair<std::int64_t, Span> SpanAt(std::int64_t offset) const;

    // Calls visit(at, span) for the spans of the n bytes at offset, cut to
    // the range, in order, at being where each starts, while it returns
    // true. A fill comes as one span however long it is. False when a
    // visit stopped the walk or the range does not lie inside.
    template <class Visit>
    bool ForEachSpan(std::int64_t offset, std::int64_t n, Visit&& visit) const {
        if (offset < 0 || n < 0 || offset > Size() - n) return false;
        if (m_pieces) {
            std::int64_t at = offset;
            return m_pieces->ForEachPiece(offset, n, [&](const Piece& piece) {
                const bool goOn = visit(at, piece.ToSpan());
                at += piece.length;
                return goOn;
            });
        }
        const auto inFirst = static_cast<std::int64_t>(m_first.size());
        if (offset < inFirst && n > 0) {
            const std::int64_t take = std::min(n, inFirst - offset);
            if (!visit(offset, Span{SpanKind::Memory, m_first.data() + offset, take, 0}))
                return false;
            offset += take;
            n -= take;
        }
        if (n > 0)
            return visit(offset,
                         Span{SpanKind::Memory, m_second.data() + (offset - inFirst), n, 0});
        return true;
    }

  private:
    std::span<const std::uint8_t> m_first;
    std::span<const std::uint8_t> m_second;
    const CPieceTree* m_pieces = nullptr;
};

}  // namespace corvane
