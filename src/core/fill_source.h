#pragma once

#include <cstdint>

#include "core/byte_source.h"

namespace corvane {

// One byte value, as many times as a piece asks: Insert Bytes and the holes
// of a sparse file, with no storage at all.
class CFillSource final : public CByteSource {
  public:
    explicit CFillSource(std::uint8_t value) : m_value(value) {}

    SourceKind Kind() const override { return SourceKind::Fill; }
    std::int64_t Size() const override { return INT64_MAX; }
    Span SpanAt(std::int64_t, std::int64_t n) const override {
        return {SpanKind::Fill, nullptr, n, m_value};
    }
    bool CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const override;
    std::int64_t MemoryBytes() const override { return 0; }
    std::uint8_t Value() const { return m_value; }

  private:
    std::uint8_t m_value;
};

}  // namespace corvane
