#include "core/byte_spans.h"

#include <algorithm>
#include <cstring>

#include "core/span_reads.h"

namespace corvane {

std::int64_t ByteSpans::Size() const {
    if (m_pieces) return m_pieces->Size();
    return static_cast<std::int64_t>(m_first.size() + m_second.size());
}

std::uint8_t ByteSpans::At(std::int64_t offset) const {
    std::uint8_t b = 0;
    Read(offset, &b, 1);
    return b;
}

bool ByteSpans::Read(std::int64_t offset, void* destination, std::int64_t n) const {
    auto* out = static_cast<std::uint8_t*>(destination);
    if (m_pieces) {
        // Each source copies its own bytes: a mapped file reads the few
        // bytes a window shows through its descriptor.
        if (offset < 0 || n < 0 || offset > Size() - n) return false;
        std::int64_t at = 0;
        return m_pieces->ForEachPiece(offset, n, [&](const Piece& piece) {
            const bool read = piece.source->CopyOut(piece.start, piece.length, out + at);
            at += piece.length;
            return read;
        });
    }
    return ForEachSpan(offset, n, [&](std::int64_t at, const Span& span) {
        return CopySpan(span, out + (at - offset));
    });
}

std::pair<std::int64_t, Span> ByteSpans::SpanAt(std::int64_t offset) const {
    if (m_pieces) {
        const auto found = m_pieces->PieceAt(offset);
        if (!found) return {offset, Span{}};
        return {found->pieceOffset, found->piece.ToSpan()};
    }
    const auto inFirst = static_cast<std::int64_t>(m_first.size());
    if (offset < inFirst) return {0, Span{SpanKind::Memory, m_first.data(), inFirst, 0}};
    return {inFirst,
            Span{SpanKind::Memory, m_second.data(), static_cast<std::int64_t>(m_second.size()), 0}};
}

}  // namespace corvane
