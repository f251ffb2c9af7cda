// CPieceTable::ReplaceAll: one counting pass with the search engine over
// the document's spans, then the new tree built in one pass and put in
// place of the old one, which moves no byte. The replacement is stored
// once and every hit's piece points at it. Past the piece budget, the
// stretch from the first hit to the end of the last is written out as
// bytes into one chunk of its own instead, so that a dense Replace All
// makes three pieces, not millions.

#include <new>

#include "core/byte_finder.h"
#include "core/hit_scan.h"
#include "core/piece_table.h"

namespace corvane {
namespace {

// Hands the pieces of a stretch of a tree to a builder; false without
// memory.
bool CopyStretch(const CPieceTree& tree, std::int64_t from, std::int64_t to,
                 CPieceTree::Builder& builder) {
    bool added = true;
    tree.ForEachPiece(from, to - from, [&](const Piece& p) { return added = builder.Add(p); });
    return added;
}

// Pieces as the tree holds them: at most this many for a stretch.
std::int64_t PiecesOf(const CPieceTree& tree, std::int64_t from, std::int64_t to) {
    std::int64_t n = 0;
    tree.ForEachPiece(from, to - from, [&](const Piece&) { return ++n, true; });
    return n;
}

}  // namespace

ReplaceAllOutcome CPieceTable::ReplaceAll(std::span<const std::uint8_t> pattern,
                                          std::span<const std::uint8_t> replacement, bool exactCase,
                                          const ReplaceAllGate& gate, CPieceTree* old,
                                          const CountedHits* counted) {
    const auto oldLength = static_cast<std::int64_t>(pattern.size());
    const auto newLength = static_cast<std::int64_t>(replacement.size());
    if (oldLength <= 0 || oldLength > GetSize()) return {};
    const CByteFinder finder(pattern, !exactCase);
    const HitScan scan(finder, Spans());
    CountedHits hits;
    try {
        hits = counted ? *counted : scan.Count();
    } catch (const std::bad_alloc&) {
        return {ReplaceAllStatus::kNoMemory, 0};
    }
    if (hits.count == 0) return {};
    const std::int64_t size = GetSize();
    const std::int64_t newSize = size + hits.count * (newLength - oldLength);
    if (newSize > SizeLimit()) return {ReplaceAllStatus::kNoMemory, 0};
    const ReplaceAllPlan plan{hits.count, hits.runStarts[0], hits.lastHitEnd, newSize};
    const std::int64_t first = plan.firstHit;
    const std::int64_t last = plan.lastHitEnd;

    CPieceTree::Builder builder;
    std::optional<CPieceTree> built;
    const std::int64_t outside = PiecesOf(m_tree, 0, first) + PiecesOf(m_tree, last, size);
    const std::int64_t inside = PiecesOf(m_tree, first, last) + 2 * hits.count;
    if (outside + inside <= kPieceBudget) {
        // Every hit points at the one stored replacement, written once the
        // gate has agreed; the room for it is had first.
        CTypedSource* chunk = newLength > 0 ? RoomFor(newLength) : nullptr;
        if (newLength > 0 && !chunk) return {ReplaceAllStatus::kNoMemory, 0};
        const Piece stored{chunk, chunk ? chunk->Size() : 0, newLength};
        bool added = true;
        std::int64_t done = 0;
        scan.ForEach(hits, [&](std::int64_t at) {
            added = added && CopyStretch(m_tree, done, at, builder) && builder.Add(stored);
            done = at + oldLength;
        });
        if (added) CopyStretch(m_tree, done, size, builder);
        built = builder.Finish();
        if (!built) return {ReplaceAllStatus::kNoMemory, 0};
        if (gate && !gate(plan)) return {ReplaceAllStatus::kCalledOff, 0};
        if (chunk) chunk->Append(replacement);
    } else {
        // The changed stretch as bytes, in a chunk that is kept only once
        // the gate has agreed.
        const std::int64_t stretch = last - first + (newSize - size);
        std::shared_ptr<CTypedSource> chunk = MakeChunk(stretch);
        if (!chunk) return {ReplaceAllStatus::kNoMemory, 0};
        bool read = true;
        std::int64_t done = first;
        const ByteSpans data = Spans();
        const auto copyTo = [&](std::int64_t end) {
            data.ForEachSpan(done, end - done, [&](std::int64_t, const Span& span) {
                return read = chunk->AppendSpan(span);
            });
        };
        scan.ForEach(hits, [&](std::int64_t at) {
            if (!read) return;
            copyTo(at);
            chunk->Append(replacement);
            done = at + oldLength;
        });
        if (!read) return {ReplaceAllStatus::kNoMemory, 0};
        if (CopyStretch(m_tree, 0, first, builder) && builder.Add(Piece{chunk.get(), 0, stretch}))
            CopyStretch(m_tree, last, size, builder);
        built = builder.Finish();
        if (!built || !Keep(chunk)) return {ReplaceAllStatus::kNoMemory, 0};
        if (gate && !gate(plan)) {
            Forget(chunk.get());
            return {ReplaceAllStatus::kCalledOff, 0};
        }
    }
    std::swap(m_tree, *built);
    if (old) *old = std::move(*built);
    return {ReplaceAllStatus::kReplaced, hits.count};
}

}  // namespace corvane
