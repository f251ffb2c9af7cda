/*
 * Holds a document as a tree of pieces that name stretches of byte sources, so an edit changes
 * pieces and leaves the bytes already stored where they are. New bytes go to the end of a typing
 * chunk, and runs of one value come from a shared fill source. The source map owns what the pieces
 * point to, so a source has to be kept before a piece of it enters the tree. Store and Adopt
 * prepare loose trees that Exchange then puts into the document. Failures come back as false, null
 * or nullopt.
 */
#include "core/piece_table.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/fill_source.h"
#include "core/memory_source.h"

namespace corvane {

CPieceTable::CPieceTable() = default;
CPieceTable::CPieceTable(CPieceTable&&) noexcept = default;
CPieceTable& CPieceTable::operator=(CPieceTable&&) noexcept = default;
CPieceTable::~CPieceTable() = default;

// The fill table and the file pointer are raw pointers into the source map, so they are emptied
// along with it; a stale entry would let FillOf hand out a destroyed source. The size limit is
// left alone, which is why Reset sets it after calling this.
void CPieceTable::Clear() {
    m_tree.Clear();
    m_sources.clear();
    m_typing.reset();
    m_fills.fill(nullptr);
    m_memoryBytes = 0;
    m_file = nullptr;
}

// Keeping a source twice is harmless: emplace reports that it is already there, and its memory is
// counted once.
bool CPieceTable::Keep(const std::shared_ptr<const CByteSource>& source) {
    try {
        if (m_sources.emplace(source.get(), source).second) m_memoryBytes += source->MemoryBytes();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CPieceTable::Forget(const CByteSource* source) {
    const auto it = m_sources.find(source);
    if (it == m_sources.end()) return;
    if (source == m_file) m_file = nullptr;
    // The memory is read before the erase, which may drop the last owner and destroy the source.
    m_memoryBytes -= source->MemoryBytes();
    m_sources.erase(it);
}

bool CPieceTable::Reset(CMemBlock&& block) {
    if (block.GetSize() == 0) {
        Clear();
        m_maxSize = kInMemoryMaxSize;
        return true;
    }
    std::shared_ptr<const CByteSource> file;
    try {
        file = std::make_shared<CMemorySource>(std::move(block));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The size is asked of the new source, since the block has been moved from by now.
    const Piece whole{file.get(), 0, file->Size()};
    return Reset({file}, std::span(&whole, 1), kInMemoryMaxSize, file.get());
}

bool CPieceTable::Reset(std::vector<std::shared_ptr<const CByteSource>> sources,
                        std::span<const Piece> pieces, std::int64_t maxSize,
                        const CByteSource* file) {
    std::optional<CPieceTree> tree = CPieceTree::FromPieces(pieces);
    if (!tree) return false;
    // Everything that can fail is done on a separate table, so running out of memory here leaves
    // the present document as it was.
    CPieceTable fresh;
    for (const auto& source : sources) {
        if (!fresh.Keep(source)) return false;
    }
    fresh.m_tree = std::move(*tree);
    fresh.m_maxSize = maxSize;
    fresh.m_file = file;
    *this = std::move(fresh);
    return true;
}

SaveBytes CPieceTable::BytesToSave(int fileFd) const {
    return BytesOf(m_tree, m_file, m_file ? fileFd : -1);
}

std::int64_t CPieceTable::SizeLimit() const {
    const std::int64_t testing = CMemBlock::CapacityLimit();
    // The block capacity limit counts only when it has been lowered below its normal maximum;
    // otherwise the document's own limit holds.
    return testing < CMemBlock::kMaxSize ? std::min(m_maxSize, testing) : m_maxSize;
}

namespace {

// Counts the bytes of typed text and of a file held in memory; a piece from any other kind of
// source counts as 0, however long it is.
std::int64_t HeldBy(const Piece& p) {
    const SourceKind kind = p.source->Kind();
    return kind == SourceKind::Typed || kind == SourceKind::FileInMemory ? p.length : 0;
}

}  // namespace

std::int64_t CPieceTable::HeldBytes(std::int64_t offset, std::int64_t n) const {
    std::int64_t held = 0;
    // The comma expression adds the piece and then yields true, whatever the sum is.
    m_tree.ForEachPiece(offset, n, [&](const Piece& p) { return held += HeldBy(p), true; });
    return held;
}

std::int64_t CPieceTable::HeldBytes(const CPieceTree& pieces) {
    std::int64_t held = 0;
    pieces.ForEachPiece(0, pieces.Size(), [&](const Piece& p) { return held += HeldBy(p), true; });
    return held;
}

// A failed read gives 0, which the caller cannot tell from a stored zero byte.
std::uint8_t CPieceTable::ByteAt(std::int64_t offset) const {
    std::uint8_t b = 0;
    return Read(offset, &b, 1) ? b : 0;
}

bool CPieceTable::Read(std::int64_t offset, void* destination, std::int64_t n) const {
    return Spans().Read(offset, destination, n);
}

std::int64_t CPieceTable::ReadUnit(std::int64_t index, std::int64_t unit, void* destination) const {
    // An empty document has no rows, not one row of nothing.
    if (index < 0 || unit <= 0 || GetSize() == 0 || index > (GetSize() - 1) / unit) return 0;
    // The division above has already bounded index, so this product cannot overflow. With 10 bytes
    // and units of 4 the last index is 9 / 4 = 2: start is 8, 2 bytes are present, the other 2 are
    // zeroed and 2 is returned.
    const std::int64_t start = index * unit;
    const std::int64_t present = std::min(unit, GetSize() - start);
    auto* out = static_cast<std::uint8_t*>(destination);
    if (present < unit) std::fill(out + present, out + unit, std::uint8_t{0});
    // A failed read shows as zeros, and the unit still reports its full count of present bytes.
    if (!Read(start, out, present)) std::fill(out, out + present, std::uint8_t{0});
    return present;
}

// Returns a chunk with at least n bytes free, or null without memory. The raw pointer stays good
// because the source map owns the chunk. The caller appends the bytes itself.
CTypedSource* CPieceTable::RoomFor(std::int64_t n) {
    if (m_typing && m_typing->Room() >= n) return m_typing.get();
    // A chunk never larger than a test lets a document grow.
    const std::int64_t room =
        std::max(n, std::min<std::int64_t>(CTypedSource::kChunkBytes, CMemBlock::CapacityLimit()));
    std::shared_ptr<CTypedSource> chunk = MakeChunk(room);
    if (!chunk || !Keep(chunk)) return nullptr;
    // Typing goes on in the chunk with the most room left.
    if (!m_typing || chunk->Room() - n > m_typing->Room()) m_typing = chunk;
    return chunk.get();
}

std::shared_ptr<CTypedSource> CPieceTable::MakeChunk(std::int64_t capacity) const {
    return HeldInMemory() ? CTypedSource::Make(capacity)
                          : CTypedSource::Make(capacity, SizeLimit());
}

// Makes one source per byte value, on first use. The table entry is set only once the source is
// kept, so it never points to one that has no owner.
const CByteSource* CPieceTable::FillOf(std::uint8_t value) {
    if (!m_fills[value]) {
        std::shared_ptr<const CByteSource> fill;
        try {
            fill = std::make_shared<CFillSource>(value);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        if (!Keep(fill)) return nullptr;
        m_fills[value] = fill.get();
    }
    return m_fills[value];
}

bool CPieceTable::Insert(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (offset < 0 || offset > GetSize() || !Fits(0, n)) return false;
    if (n == 0) return true;
    CTypedSource* chunk = RoomFor(n);
    if (!chunk) return false;
    // The piece names the bytes before they are written: nothing reads them
    // in between, and an insert that fails writes none.
    if (!m_tree.Insert(offset, Piece{chunk, chunk->Size(), n})) return false;
    chunk->Append(bytes);
    return true;
}

bool CPieceTable::InsertFill(std::int64_t offset, std::uint8_t value, std::int64_t n) {
    if (offset < 0 || offset > GetSize() || n < 0 || !Fits(0, n)) return false;
    if (n == 0) return true;
    const CByteSource* fill = FillOf(value);
    return fill && m_tree.Insert(offset, Piece{fill, 0, n});
}

// The document's size is not checked here, as the tree is not part of it yet; Exchange does that
// when the tree goes in.
std::optional<CPieceTree> CPieceTable::Store(std::span<const std::uint8_t> bytes) {
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (n == 0) return CPieceTree();
    CTypedSource* chunk = RoomFor(n);
    if (!chunk) return std::nullopt;
    const Piece piece{chunk, chunk->Size(), n};
    std::optional<CPieceTree> tree = CPieceTree::FromPieces(std::span(&piece, 1));
    if (tree) chunk->Append(bytes);
    return tree;
}

// The sources of the incoming pieces must already be kept by this table, as Store and Adopt see
// to. Comparing offset with the size less n avoids the sum offset + n, which could overflow.
std::optional<CPieceTree> CPieceTable::Exchange(std::int64_t offset, std::int64_t n,
                                                CPieceTree&& in) {
    if (offset < 0 || n < 0 || offset > GetSize() - n || !Fits(n, in.Size())) return std::nullopt;
    return m_tree.Exchange(offset, n, std::move(in));
}

std::optional<CPieceTree> CPieceTable::Replace(std::int64_t offset, std::int64_t n,
                                               std::span<const std::uint8_t> bytes) {
    const auto added = static_cast<std::int64_t>(bytes.size());
    if (offset < 0 || n < 0 || offset > GetSize() - n || !Fits(n, added)) return std::nullopt;
    // Replacing by nothing is a plain cut: it needs no chunk and leaves no empty piece behind.
    if (added == 0) return m_tree.Cut(offset, n);
    CTypedSource* chunk = RoomFor(added);
    if (!chunk) return std::nullopt;
    // As Insert: the bytes are written once the pieces are in place.
    std::optional<CPieceTree> out = m_tree.Replace(offset, n, Piece{chunk, chunk->Size(), added});
    if (out) chunk->Append(bytes);
    return out;
}

std::optional<CPieceTable::Clip> CPieceTable::CopyPieces(std::int64_t offset,
                                                         std::int64_t n) const {
    std::optional<std::vector<Piece>> pieces = m_tree.Copy(offset, n);
    if (!pieces) return std::nullopt;
    Clip clip;
    clip.size = n;
    try {
        std::vector<const CByteSource*> used;
        for (const Piece& p : *pieces) used.push_back(p.source);
        // Pieces often share a source, so sorting and dropping repeats lists each once: A, B, A
        // becomes A, B. The clip then owns a share in each and can outlive this document.
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        for (const CByteSource* source : used) clip.sources.push_back(m_sources.at(source));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    clip.pieces = std::move(*pieces);
    return clip;
}

// Copies the clip's bytes into a chunk of their own when a small copy would otherwise keep large
// sources in memory. Nullopt means that the clip should be used as it is, be it because copying
// gains too little or because it failed.
std::optional<CPieceTable::Clip> CPieceTable::OwnBytes(const Clip& clip) {
    // The sources of memory that nothing but the clip keeps alive.
    const auto lonely = [&](const CByteSource* source) {
        for (const auto& kept : clip.sources) {
            // A use count of 1 is the clip's own share. Sources that pass this test are never
            // added to the new clip, so the answer stays the same throughout the loops below.
            if (kept.get() == source) return kept.use_count() == 1 && source->MemoryBytes() > 0;
        }
        return false;
    };
    std::int64_t pinned = 0;
    for (const auto& source : clip.sources) {
        if (lonely(source.get())) pinned += source->MemoryBytes();
    }
    std::int64_t held = 0;
    for (const Piece& p : clip.pieces) {
        if (lonely(p.source)) held += p.length;
    }
    // Copying pays only if less than a quarter of the pinned memory is in use: with 1000 bytes
    // pinned, 249 are copied and 250 are not.
    if (pinned == 0 || held >= pinned / 4) return std::nullopt;
    const std::shared_ptr<CTypedSource> chunk = CTypedSource::Make(held, held);
    if (!chunk) return std::nullopt;
    Clip own;
    own.size = clip.size;
    try {
        own.sources.push_back(chunk);
        for (const auto& source : clip.sources) {
            if (!lonely(source.get())) own.sources.push_back(source);
        }
        for (const Piece& p : clip.pieces) {
            if (!lonely(p.source)) {
                own.pieces.push_back(p);
                continue;
            }
            const std::int64_t at = chunk->Size();
            if (!chunk->AppendSpan(p.ToSpan())) return std::nullopt;
            Piece* last = own.pieces.empty() ? nullptr : &own.pieces.back();
            // Copied pieces that follow each other become one: lengths 3 and 5 land at 0 and 3 and
            // give a single piece of 8. A shared piece between them breaks the run.
            if (last && last->source == chunk.get() && last->start + last->length == at) {
                last->length += p.length;
            } else {
                own.pieces.push_back({chunk.get(), at, p.length});
            }
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return own;
}

// Keeps the clip's sources here as well, so the returned tree stays valid after the clip is gone;
// sources this table already has are not counted again.
std::optional<CPieceTree> CPieceTable::Adopt(const Clip& clip) {
    std::optional<CPieceTree> tree = CPieceTree::FromPieces(clip.pieces);
    if (!tree) return std::nullopt;
    // A source kept for nothing, should a later one fail, costs no more
    // than the clip already holds.
    for (const auto& source : clip.sources) {
        if (!Keep(source)) return std::nullopt;
    }
    return tree;
}

}  // namespace corvane
