#pragma once

#include <cstdint>
#include <span>

namespace corvane {

// A document's bytes in two pieces laid end to end: first, then second.
// Offsets count from the start of first. Either piece may be empty; a
// document held in one piece has an empty second. The pieces belong to
// whoever handed them out and are valid only until it next changes.
struct ByteSpans {
    std::span<const std::uint8_t> first;
    std::span<const std::uint8_t> second;

    std::int64_t Size() const { return static_cast<std::int64_t>(first.size() + second.size()); }
    // The byte at offset, which must lie inside.
    std::uint8_t At(std::int64_t offset) const;
    // Copies n bytes from offset into destination; false (nothing copied)
    // when the range does not lie inside.
    bool Read(std::int64_t offset, void* destination, std::int64_t n) const;
};

}  // namespace corvane
