#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "core/piece.h"

namespace corvane {

// A document as a sequence of pieces in a balanced tree whose every node
// counts the bytes below it (64-bit), so that finding an offset,
// inserting, cutting out a range and putting a cut range back each cost a
// few dozen steps whatever the document's size and the range's length.
//
// The tree is a treap: a binary tree ordered by document position and kept
// balanced by a pseudo-random priority of each node (drawn from its
// address). It is a treap rather than a B+ tree because splitting and
// joining whole trees is its one basic operation: a cut range comes out as a
// tree of its own in O(log n), however many pieces it holds, and goes back
// in just as fast, which is what an undo record of a delete of any length
// needs. Nodes hold one piece each and come from the node pool
// (node_pool.h).
//
// Every operation that can fail for lack of memory takes its memory first
// and leaves the tree as it was; nothing here throws. The tree is
// move-only.
class CPieceTree {
  public:
    CPieceTree() = default;
    ~CPieceTree();
    CPieceTree(const CPieceTree&) = delete;
    CPieceTree& operator=(const CPieceTree&) = delete;
    CPieceTree(CPieceTree&& other) noexcept;
    CPieceTree& operator=(CPieceTree&& other) noexcept;

    // A tree of the pieces in order (empty ones left out), built in one
    // pass; nothing when the memory cannot be had.
    static std::optional<CPieceTree> FromPieces(std::span<const Piece> pieces);
    // The same, the pieces handed in one at a time, so that they need not
    // be held anywhere else first.
    class Builder;

    std::int64_t Size() const;
    // Walks every piece: for tests and figures, not for every edit.
    std::size_t PieceCount() const;
    // Whether the tree is one piece.
    bool IsOnePiece() const;
    bool IsEmpty() const { return m_root == nullptr; }

    // Puts the piece before offset (0..Size()). A piece that goes on where
    // the piece just before offset ends in the same source lengthens that
    // one instead, so that typing on makes no new piece. False (the tree as
    // it was) for an offset outside or without memory.
    bool Insert(std::int64_t offset, const Piece& piece);
    // Puts the piece in the place of the n bytes at offset and returns
    // those, as a tree of their own; the piece lengthens the one before
    // offset where it goes on from it, as Insert does. Nothing (the tree as
    // it was) when the range is not inside or without memory.
    std::optional<CPieceTree> Replace(std::int64_t offset, std::int64_t n, const Piece& piece);
    // Takes the n bytes at offset out, as a tree of their own. Nothing (the
    // tree as it was) when the range is not inside or without memory.
    std::optional<CPieceTree> Cut(std::int64_t offset, std::int64_t n);
    // Puts a whole tree before offset (0..Size()), which is then empty.
    // False (both as they were) for an offset outside or without memory.
    bool Paste(std::int64_t offset, CPieceTree&& other);
    // Puts a whole tree in the place of the n bytes at offset and returns
    // those, as a tree of their own; `in` is empty then. Nothing (both as
    // they were) when the range is not inside or without memory.
    std::optional<CPieceTree> Exchange(std::int64_t offset, std::int64_t n, CPieceTree&& in);
    // The pieces of the n bytes at offset, cut to the range, in order.
    // Nothing when the range is not inside or without memory.
    std::optional<std::vector<Piece>> Copy(std::int64_t offset, std::int64_t n) const;

    // Calls visit(piece) for the pieces of the n bytes at offset, cut to
    // the range, in order, while it returns true. False when a visit
    // stopped the walk or the range is not inside.
    template <class Visit>
    bool ForEachPiece(std::int64_t offset, std::int64_t n, Visit&& visit) const {
        if (!InRange(offset, n)) return false;
        if (n == 0) return true;
        return Walk(m_root, 0, offset, offset + n, &visit, [](void* v, const Piece& p) {
            return (*static_cast<std::remove_reference_t<Visit>*>(v))(p);
        });
    }

    // The piece holding the byte at offset (inside the document), whole,
    // and where it starts in the document.
    struct Found {
        Piece piece;
        std::int64_t pieceOffset = 0;
    };
    std::optional<Found> PieceAt(std::int64_t offset) const;

    // Takes every piece out.
    void Clear();

    // A node of the tree; only the tree's own code looks inside.
    struct Node;

  private:
    friend class Builder;
    using Visitor = bool (*)(void* visit, const Piece& piece);

    explicit CPieceTree(Node* root) : m_root(root) {}
    bool InRange(std::int64_t offset, std::int64_t n) const {
        return offset >= 0 && n >= 0 && offset <= Size() - n;
    }
    static bool Walk(const Node* t, std::int64_t base, std::int64_t lo, std::int64_t hi,
                     void* visit, Visitor call);
    // Replace, the piece lengthening the one before offset only when
    // `lengthen` says so.
    std::optional<CPieceTree> Put(std::int64_t offset, std::int64_t n, const Piece& piece,
                                  bool lengthen);
    // The piece that ends exactly at offset; null when offset lies inside
    // a piece or is 0.
    const Piece* PieceEndingAt(std::int64_t offset) const;
    // Lengthens by n the piece holding the byte before offset, and the
    // counts on the way to it.
    void Lengthen(std::int64_t offset, std::int64_t n);

    Node* m_root = nullptr;
};

// Builds a tree from pieces handed in order, in one pass: each new node
// takes the nodes of lower priority before it as its left side (a Cartesian
// tree, its right spine kept on a stack).
class CPieceTree::Builder {
  public:
    Builder();
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // Adds the piece after those before (an empty one is left out); false
    // without memory, and the builder then gives nothing.
    bool Add(const Piece& piece);
    // The tree of the pieces added; nothing when an Add failed. The builder
    // is empty afterwards.
    std::optional<CPieceTree> Finish();

  private:
    std::vector<Node*> m_spine;
    bool m_failed = false;
};

}  // namespace corvane
