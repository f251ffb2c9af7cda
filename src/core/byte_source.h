#pragma once

#include <cstdint>

namespace corvane {

// What a reader finds in one stretch of a document.
enum class SpanKind {
    Memory,  // bytes in ordinary memory: read them freely
    Mapped,  // bytes of a file mapped read-only: read them only inside RunGuarded
             // (read_guard.h), since another program may shorten the file under the
             // mapping at any time
    Fill,    // `length` copies of `value`, stored nowhere
};

// One stretch of a document's bytes in one piece, as a walk over the
// document hands it out. Valid until the document next changes.
struct Span {
    SpanKind kind = SpanKind::Memory;
    const std::uint8_t* data = nullptr;  // Memory and Mapped: the first byte
    std::int64_t length = 0;
    std::uint8_t value = 0;  // Fill: the byte repeated

    bool IsFill() const { return kind == SpanKind::Fill; }
};

// Where a piece of a document takes its bytes from.
enum class SourceKind {
    FileInMemory,  // a file read whole into memory when it was opened
    MappedFile,    // a file mapped read-only, with its descriptor open
    Typed,         // a chunk of typed and pasted bytes, written once each
    Fill,          // one byte value, any number of times
};

// A store of bytes that pieces of a document point into. The bytes that a
// source has handed out never change and never move while the source
// lives, so that pieces, undo records and clipboards can share a source by
// reference count and read it later; a source only ever grows at its end
// (typed bytes), never inside.
class CByteSource {
  public:
    virtual ~CByteSource() = default;
    CByteSource() = default;
    CByteSource(const CByteSource&) = delete;
    CByteSource& operator=(const CByteSource&) = delete;

    virtual SourceKind Kind() const = 0;
    // Bytes that can be handed out from offset 0 on (a fill: any number).
    virtual std::int64_t Size() const = 0;
    // The n bytes from start (a range inside 0..Size()) in one piece.
    virtual Span SpanAt(std::int64_t start, std::int64_t n) const = 0;
    // Copies the n bytes from start (a range inside) to destination; false
    // when they cannot be read (an I/O error of a mapped file), with
    // destination's bytes undefined then.
    virtual bool CopyOut(std::int64_t start, std::int64_t n, std::uint8_t* destination) const = 0;
    // The bytes of ordinary memory this source holds (a mapped file's pages
    // and a fill hold none): what an undo record keeping it alive costs.
    virtual std::int64_t MemoryBytes() const = 0;
};

}  // namespace corvane
