/*
 * Serves a mapped file's bytes as spans, copies or pieces; short copies go through the descriptor
 * and longer ones through the mapping.
 */
#include "core/mapped_source.h"

#include "core/span_reads.h"

namespace corvane {

Span CMappedSource::SpanAt(std::int64_t start, std::int64_t n) const {
    return {SpanKind::Mapped, m_file.Data() + start, n, 0};
}

bool CMappedSource::CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const {
    if (n <= kReadThrough) return m_file.ReadAt(start, destination, n) == 0;
    return CopySpan(SpanAt(start, n), destination);
}

// Needs the extents in ascending order. With 100 bytes and data at 20 to 49, the pieces are 20
// zeros, 30 file bytes, 50 zeros.
std::vector<Piece> CMappedSource::Pieces(const CByteSource& zeros) const {
    std::vector<Piece> pieces;
    std::int64_t at = 0;
    for (const FileExtent& extent : m_file.DataExtents()) {
        if (extent.offset > at) pieces.push_back({&zeros, 0, extent.offset - at});
        pieces.push_back({this, extent.offset, extent.length});
        at = extent.offset + extent.length;
    }
    if (at < Size()) pieces.push_back({&zeros, 0, Size() - at});
    return pieces;
}

}  // namespace corvane
