#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/byte_spans.h"
#include "core/progress_meter.h"

namespace corvane {

// How a walk over a document's bytes ended.
enum class WalkEnd { Done, Stopped, Unreadable };

// Hands the n bytes at offset of a document to a reader in pieces:
// `bytes(data, length)` for bytes in memory (a mapped file's copied out of
// the mapping first, under the guard, so that the reader never touches the
// mapping), `fill(value, length)` for a stretch of a fill. No piece is
// longer than ProgressMeter::kPiece; the progress report hears after each
// and may stop the walk. Unreadable when the
// range does not lie inside or a mapped file no longer holds its bytes.
using ChunkBytes = std::function<void(const std::uint8_t* data, std::size_t length)>;
using ChunkFill = std::function<void(std::uint8_t value, std::int64_t length)>;
WalkEnd WalkChunks(const ByteSpans& document, std::int64_t offset, std::int64_t n,
                   const ChunkBytes& bytes, const ChunkFill& fill, const ProgressReport& progress);

}  // namespace corvane
