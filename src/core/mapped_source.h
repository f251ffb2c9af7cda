#pragma once

#include <cstdint>
#include <vector>

#include "core/byte_source.h"
#include "core/mapped_file.h"
#include "core/piece.h"

namespace corvane {

// A file too large to be read into memory, mapped read-only: its spans are
// Mapped, and read only inside RunGuarded. A copy of a few bytes (what a
// window shows) is read through the file's descriptor instead, which can
// fail but never fault.
class CMappedSource final : public CByteSource {
  public:
    // Copies of at most this many bytes are read with pread.
    static constexpr std::int64_t kReadThrough = std::int64_t{64} << 10;

    explicit CMappedSource(MappedFile&& file) : m_file(std::move(file)) {}

    SourceKind Kind() const override { return SourceKind::MappedFile; }
    std::int64_t Size() const override { return m_file.Size(); }
    Span SpanAt(std::int64_t start, std::int64_t n) const override;
    bool CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const override;
    std::int64_t MemoryBytes() const override { return 0; }

    const MappedFile& File() const { return m_file; }

    // The whole file as pieces: each data stretch found at open from this
    // source, each hole between them from zeros (a fill of 0).
    std::vector<Piece> Pieces(const CByteSource& zeros) const;

  private:
    MappedFile m_file;
};

}  // namespace corvane
