#pragma once

#include <cstdint>

#include "core/byte_finder.h"
#include "core/byte_source.h"

namespace corvane {

// The reads that the search, the comparison and copying make of one span
// of a document, whatever its kind: ordinary memory is read directly, the
// memory of a mapped file inside RunGuarded, and a fill is never read at
// all. Each returns false when a mapped file no longer holds the bytes
// (another program made it shorter); the results are undefined then.

// Copies the span's length bytes to to.
bool CopySpan(const Span& span, std::uint8_t* to);

// CByteFinder::FindFirst (FindLast when last) over the bytes of a span that
// is not a fill, offsets counted from its start: *hit is the offset found,
// or -1.
bool FindInSpan(const CByteFinder& finder, const Span& span, std::int64_t lo, std::int64_t hi,
                bool last, std::int64_t* hit);

// Where the first pair of bytes that differ lies among the first
// min(a.length, b.length) of the two spans (*at), or -1 when they agree.
bool FirstDifference(const Span& a, const Span& b, std::int64_t* at);

}  // namespace corvane
