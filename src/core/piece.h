#pragma once

#include <cstdint>

#include "core/byte_source.h"

namespace corvane {

// A stretch of a document: length bytes of source from start on. The
// document that holds the piece keeps its source alive (see CPieceTable).
struct Piece {
    const CByteSource* source = nullptr;
    std::int64_t start = 0;
    std::int64_t length = 0;

    Span ToSpan() const { return source->SpanAt(start, length); }
    // The part from `skip` bytes in, n bytes long.
    Piece Part(std::int64_t skip, std::int64_t n) const { return {source, start + skip, n}; }
    friend bool operator==(const Piece&, const Piece&) = default;
};

}  // namespace corvane
