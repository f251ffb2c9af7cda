/*
 * Walks a range span by span and cuts each span into pieces, handing fills over as value and
 * length and memory as a pointer. Pieces of a mapped file go through one reused buffer.
 */
#include "core/span_chunks.h"

#include <algorithm>
#include <vector>

#include "core/span_reads.h"

namespace corvane {

WalkEnd WalkChunks(const ByteSpans& document, std::int64_t offset, std::int64_t n,
                   const ChunkBytes& bytes, const ChunkFill& fill, const ProgressReport& progress) {
    // Subtracting n avoids an overflow of offset + n; an n above the size makes the right side
    // negative, which refuses the range whatever the offset.
    if (offset < 0 || n < 0 || offset > document.Size() - n) return WalkEnd::Unreadable;
    ProgressMeter meter(progress, n);
    std::vector<std::uint8_t> copy;
    // The callback returns false both for a stop and for a failed copy; this flag tells them apart
    // afterwards.
    bool unreadable = false;
    const bool walked = document.ForEachSpan(offset, n, [&](std::int64_t, const Span& span) {
        for (std::int64_t at = 0; at < span.length;) {
            const std::int64_t piece = std::min(span.length - at, ProgressMeter::kPiece);
            if (span.IsFill()) {
                fill(span.value, piece);
                at += piece;
                if (!meter.Advance(piece)) return false;
                continue;
            }
            const std::uint8_t* data = span.data + at;
            if (span.kind == SpanKind::Mapped) {
                copy.resize(static_cast<std::size_t>(piece));
                if (!CopySpan(Span{SpanKind::Mapped, data, piece, 0}, copy.data())) {
                    unreadable = true;
                    return false;
                }
                data = copy.data();
            }
            bytes(data, static_cast<std::size_t>(piece));
            at += piece;
            if (!meter.Advance(piece)) return false;
        }
        return true;
    });
    if (unreadable) return WalkEnd::Unreadable;
    return walked ? WalkEnd::Done : WalkEnd::Stopped;
}

}  // namespace corvane
