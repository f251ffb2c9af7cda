#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/span_chunks.h"

namespace corvane {

using ByteCounts = std::array<std::uint64_t, 256>;

// The Shannon entropy of bytes counted by value, in bits per byte: 0 for
// one value only (or nothing), 8 for every value equally often.
double ShannonEntropy(const ByteCounts& counts);

// A picture of a stretch of a document: the entropy of each of its blocks
// in order and how often each byte value occurs in all of it.
struct BytePicture {
    std::int64_t offset = 0;
    std::int64_t length = 0;
    std::int64_t blockSize = 0;   // the last block may be shorter
    std::vector<double> entropy;  // one a block
    ByteCounts histogram{};
};

// The picture of the n bytes at offset in about `blocks` blocks of equal
// size (at least one byte each), in one walk over the spans. Nothing when
// the report stopped it or the bytes could not be read.
std::optional<BytePicture> ComputeBytePicture(const ByteSpans& document, std::int64_t offset,
                                              std::int64_t n, int blocks,
                                              const ProgressReport& progress);

// Adds how often each value occurs in length bytes to counts.
void CountBytes(const std::uint8_t* data, std::size_t length, ByteCounts* counts);

}  // namespace corvane
