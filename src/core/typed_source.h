#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/byte_source.h"

namespace corvane {

// A chunk of typed and pasted bytes: memory of a fixed size taken once,
// filled from the front, where a byte once written never changes or moves.
// Typing on where the last typed bytes ended appends here, so that the
// piece pointing at them only grows.
class CTypedSource final : public CByteSource {
  public:
    // The room a chunk takes when the bytes to hold are fewer.
    static constexpr std::int64_t kChunkBytes = 64 * 1024;

    // A chunk with room for capacity bytes; null when the memory cannot be
    // had or capacity is more than a document held in memory may hold.
    static std::shared_ptr<CTypedSource> Make(std::int64_t capacity);
    // The same for a document that may hold up to maxCapacity bytes; never
    // more than the machine's memory.
    static std::shared_ptr<CTypedSource> Make(std::int64_t capacity, std::int64_t maxCapacity);

    SourceKind Kind() const override { return SourceKind::Typed; }
    std::int64_t Size() const override { return m_used; }
    Span SpanAt(std::int64_t start, std::int64_t n) const override;
    bool CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const override;
    std::int64_t MemoryBytes() const override { return m_capacity; }

    std::int64_t Room() const { return m_capacity - m_used; }
    // Writes the bytes after the ones written so far (at most Room() of
    // them) and returns where they start.
    std::int64_t Append(std::span<const std::uint8_t> bytes);
    // As Append, with n copies of value.
    std::int64_t AppendFill(std::uint8_t value, std::int64_t n);
    // As Append, with the bytes of a span (at most Room()); false, with
    // nothing counted as written, when they cannot be read.
    bool AppendSpan(const Span& span);

  private:
    static std::shared_ptr<CTypedSource> Allocate(std::int64_t capacity);
    CTypedSource(std::unique_ptr<std::uint8_t[]> data, std::int64_t capacity)
        : m_data(std::move(data)), m_capacity(capacity) {}

    std::unique_ptr<std::uint8_t[]> m_data;
    std::int64_t m_capacity = 0;
    std::int64_t m_used = 0;
};

}  // namespace corvane
