#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/byte_source.h"
#include "core/byte_spans.h"
#include "core/mem_block.h"
#include "core/piece_tree.h"
#include "core/replace_all_plan.h"
#include "core/save_pieces.h"
#include "core/typed_source.h"

namespace corvane {

// A document's bytes as pieces of sources that never change: the file it
// was opened from (read whole into memory, or mapped), the typed and pasted
// bytes and fills. Every edit changes pieces only, never a byte that is
// already stored, so that no edit moves the document's bytes and a cut
// range can be kept whole (as a tree of pieces) to put back later.
//
// The table keeps every source its pieces, and the trees cut out of it,
// point into, for as long as it holds its contents. Every edit that can
// fail takes its memory first and leaves the table as it was.
class CPieceTable {
  public:
    // The largest document held in memory (a test may set a smaller limit,
    // CapacityLimitForTesting).
    static constexpr std::int64_t kInMemoryMaxSize = INT32_MAX;
    // The most pieces a Replace All makes; past it, the stretch it changes
    // is stored as bytes instead.
    static constexpr std::int64_t kPieceBudget = std::int64_t{4} << 20;

    CPieceTable();
    CPieceTable(const CPieceTable&) = delete;
    CPieceTable& operator=(const CPieceTable&) = delete;
    CPieceTable(CPieceTable&&) noexcept;
    CPieceTable& operator=(CPieceTable&&) noexcept;
    ~CPieceTable();

    // New contents: a file read whole into memory. False (the table as it
    // was) without memory.
    bool Reset(CMemBlock&& block);
    // New contents: pieces of the given sources, for a document that may
    // grow to maxSize bytes; file, when given, is the one of them that holds
    // the file the document was opened from (mapped). False (the table as
    // it was) without memory.
    bool Reset(std::vector<std::shared_ptr<const CByteSource>> sources,
               std::span<const Piece> pieces, std::int64_t maxSize,
               const CByteSource* file = nullptr);

    std::int64_t GetSize() const { return m_tree.Size(); }
    std::int64_t MaxSize() const { return m_maxSize; }
    std::size_t PieceCount() const { return m_tree.PieceCount(); }
    bool IsOnePiece() const { return m_tree.IsOnePiece(); }
    // The bytes its sources hold in ordinary memory.
    std::int64_t MemoryBytes() const { return m_memoryBytes; }
    // Whether this is a document held in memory (a file read whole, a new
    // one), as against one whose file is mapped.
    bool HeldInMemory() const { return m_maxSize <= kInMemoryMaxSize; }
    // The bytes of ordinary memory (typed bytes, a file read whole) that
    // pieces point at: of the n bytes at offset, or of a whole tree.
    std::int64_t HeldBytes(std::int64_t offset, std::int64_t n) const;
    static std::int64_t HeldBytes(const CPieceTree& pieces);

    // Reading. Spans() is valid until the next edit.
    ByteSpans Spans() const { return ByteSpans(m_tree); }
    // The source that holds the file the document was opened from (read
    // into memory or mapped), or null.
    const CByteSource* FileSource() const { return m_file; }
    // The pieces as a save writes them, those of the file the document was
    // opened from told as stretches of fileFd when that is that file,
    // unchanged (a mapped file's own descriptor, or the file found by
    // OpenIfUnchanged), else -1. Valid until the next edit.
    SaveBytes BytesToSave(int fileFd) const;
    // The byte at offset; 0 outside the document or when it cannot be read.
    std::uint8_t ByteAt(std::int64_t offset) const;
    // Copies n bytes from offset; false outside the document or when a
    // byte cannot be read.
    bool Read(std::int64_t offset, void* destination, std::int64_t n) const;
    // Record index of unit bytes, the last one padded with zero bytes;
    // the document's bytes copied, 0 when index is not a record.
    std::int64_t ReadUnit(std::int64_t index, std::int64_t unit, void* destination) const;

    // Puts the bytes before offset, stored with the typed bytes; typing on
    // where the last insert ended makes no new piece.
    bool Insert(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Puts n copies of value before offset, as one fill piece.
    bool InsertFill(std::int64_t offset, std::uint8_t value, std::int64_t n);
    // The bytes as pieces of their own, stored with the typed bytes, for
    // Exchange; nothing without memory.
    std::optional<CPieceTree> Store(std::span<const std::uint8_t> bytes);
    // Puts the pieces of `in` (this table's own, or adopted) in the place of
    // the n bytes at offset, and returns the pieces that made way; `in` is
    // empty then. Nothing (the table and `in` as they were) when the range
    // is not inside, the size would pass MaxSize() or without memory.
    std::optional<CPieceTree> Exchange(std::int64_t offset, std::int64_t n, CPieceTree&& in);
    // Puts the bytes in the place of the n bytes at offset, stored with the
    // typed bytes (typing on over old bytes makes no new piece either), and
    // returns the pieces that made way; nothing (the table as it was) when
    // the range is not inside, the size would pass MaxSize() or without
    // memory.
    std::optional<CPieceTree> Replace(std::int64_t offset, std::int64_t n,
                                      std::span<const std::uint8_t> bytes);
    // Puts a whole other tree of this table's pieces in place of its own.
    void SwapTree(CPieceTree& other) { std::swap(m_tree, other); }

    // Pieces of a document with the sources they point into, to be put into
    // this or another document later; the sources stay alive with it.
    struct Clip {
        std::vector<Piece> pieces;
        std::vector<std::shared_ptr<const CByteSource>> sources;
        std::int64_t size = 0;
    };
    std::optional<Clip> CopyPieces(std::int64_t offset, std::int64_t n) const;
    // The clip made again with bytes of its own in place of its pieces of
    // the sources of memory that only it keeps alive (their documents
    // closed), when those pieces come to under a quarter of the memory they
    // keep: so that the rest can go. Nothing when that would free little,
    // or without memory; the clip then stays as it is.
    static std::optional<Clip> OwnBytes(const Clip& clip);
    // A clip's pieces as a tree of this table's, its sources adopted; for
    // Exchange. Nothing without memory.
    std::optional<CPieceTree> Adopt(const Clip& clip);

    // Replaces every occurrence of the pattern, as CMemBlock::ReplaceAll
    // does, on pieces: the hits are counted first, then the new tree is
    // built in one pass with the replacement stored once; the gate sees
    // the plan before anything changes. The tree as it was comes back in
    // *old (when given) for an undo record. Hits counted already (by a
    // counting pass over these very bytes, CountHitsInSteps) are taken as
    // they are instead of being counted again.
    ReplaceAllOutcome ReplaceAll(std::span<const std::uint8_t> pattern,
                                 std::span<const std::uint8_t> replacement, bool exactCase,
                                 const ReplaceAllGate& gate = {}, CPieceTree* old = nullptr,
                                 const CountedHits* counted = nullptr);

  private:
    // Keeps a source alive with the table; false without memory.
    bool Keep(const std::shared_ptr<const CByteSource>& source);
    // Lets go of a source that no piece points into.
    void Forget(const CByteSource* source);
    // A typed chunk with room for n more bytes: the one typed into last, or
    // a new one (kept); null without memory.
    CTypedSource* RoomFor(std::int64_t n);
    // A typed chunk of its own of capacity bytes, as large as this
    // document may take; null without memory.
    std::shared_ptr<CTypedSource> MakeChunk(std::int64_t capacity) const;
    // The fill source of value; null without memory.
    const CByteSource* FillOf(std::uint8_t value);
    // Forgets every piece and source.
    void Clear();
    bool Fits(std::int64_t removed, std::int64_t added) const {
        return added <= SizeLimit() - (GetSize() - removed);
    }
    // MaxSize(), or less while a test limits the memory of documents.
    std::int64_t SizeLimit() const;

    CPieceTree m_tree;
    std::unordered_map<const CByteSource*, std::shared_ptr<const CByteSource>> m_sources;
    std::shared_ptr<CTypedSource> m_typing;  // the chunk typed into last
    std::array<const CByteSource*, 256> m_fills{};
    std::int64_t m_memoryBytes = 0;
    std::int64_t m_maxSize = kInMemoryMaxSize;
    const CByteSource* m_file = nullptr;  // one of m_sources
};

}  // namespace corvane
