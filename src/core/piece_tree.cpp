#include "core/piece_tree.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "core/node_pool.h"

namespace corvane {

// 48 bytes, a slot of the node pool: a Replace All makes two a hit.
struct CPieceTree::Node {
    Node* left = nullptr;
    Node* right = nullptr;
    Piece piece;
    std::int64_t bytes = 0;  // of the piece and everything below
};
static_assert(sizeof(CPieceTree::Node) <= node_pool::kSlotBytes);

namespace {

using Node = CPieceTree::Node;

std::int64_t Bytes(const Node* t) { return t ? t->bytes : 0; }

void Update(Node* t) { t->bytes = t->piece.length + Bytes(t->left) + Bytes(t->right); }

// The node's heap priority, mixed from its address so that it needs no
// room and behaves like a random draw.
std::uint64_t Priority(const Node* t) {
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// A node of the pool, unlinked; null without memory.
Node* TakeNode() {
    void* slot = node_pool::Take();
    return slot ? new (slot) Node : nullptr;
}

void GiveNode(Node* t) {
    if (!t) return;
    static_assert(std::is_trivially_destructible_v<Node>);
    node_pool::Give(t);
}

Node* NewNode(const Piece& piece) {
    Node* t = TakeNode();
    if (t) {
        t->piece = piece;
        Update(t);
    }
    return t;
}

// Frees a whole tree without recursion: left children are rotated up until
// the root has none, then the root goes.
void FreeTree(Node* t) {
    while (t) {
        if (Node* l = t->left) {
            t->left = l->right;
            l->right = t;
            t = l;
        } else {
            Node* next = t->right;
            GiveNode(t);
            t = next;
        }
    }
}

Node* Merge(Node* a, Node* b) {
    if (!a) return b;
    if (!b) return a;
    if (Priority(a) > Priority(b)) {
        a->right = Merge(a->right, b);
        Update(a);
        return a;
    }
    b->left = Merge(a, b->left);
    Update(b);
    return b;
}

// Splits t into the first `offset` bytes and the rest. A piece that the
// offset falls inside is cut in two, its second half taking *spare (which
// is then null); the caller has one ready whenever that may happen.
void Split(Node* t, std::int64_t offset, Node*& l, Node*& r, Node*& spare) {
    if (!t) {
        l = r = nullptr;
        return;
    }
    const std::int64_t leftBytes = Bytes(t->left);
    if (offset <= leftBytes) {
        Split(t->left, offset, l, t->left, spare);
        Update(t);
        r = t;
        return;
    }
    const std::int64_t pieceEnd = leftBytes + t->piece.length;
    if (offset >= pieceEnd) {
        Split(t->right, offset - pieceEnd, t->right, r, spare);
        Update(t);
        l = t;
        return;
    }
    // Inside this piece: its head stays here, its tail goes right.
    const std::int64_t head = offset - leftBytes;
    Node* tail = spare;
    spare = nullptr;
    tail->left = tail->right = nullptr;
    tail->piece = t->piece.Part(head, t->piece.length - head);
    Update(tail);
    t->piece.length = head;
    r = Merge(tail, t->right);
    t->right = nullptr;
    Update(t);
    l = t;
}

// A spare node for a split at offset that falls inside a piece; true
// without one when no piece needs cutting there.
bool SpareFor(const CPieceTree& tree, std::int64_t offset, Node*& spare) {
    if (offset == 0 || offset == tree.Size()) return true;
    const auto found = tree.PieceAt(offset);
    if (found && found->pieceOffset == offset) return true;
    spare = TakeNode();
    return spare != nullptr;
}

}  // namespace

CPieceTree::~CPieceTree() { FreeTree(m_root); }

CPieceTree::CPieceTree(CPieceTree&& other) noexcept
    : m_root(std::exchange(other.m_root, nullptr)) {}

CPieceTree& CPieceTree::operator=(CPieceTree&& other) noexcept {
    if (this != &other) {
        FreeTree(m_root);
        m_root = std::exchange(other.m_root, nullptr);
    }
    return *this;
}

void CPieceTree::Clear() { FreeTree(std::exchange(m_root, nullptr)); }

std::int64_t CPieceTree::Size() const { return Bytes(m_root); }

bool CPieceTree::IsOnePiece() const { return m_root && !m_root->left && !m_root->right; }

std::size_t CPieceTree::PieceCount() const {
    std::size_t n = 0;
    ForEachPiece(0, Size(), [&](const Piece&) { return ++n, true; });
    return n;
}

std::optional<CPieceTree> CPieceTree::FromPieces(std::span<const Piece> pieces) {
    Builder builder;
    for (const Piece& piece : pieces) {
        if (!builder.Add(piece)) return std::nullopt;
    }
    return builder.Finish();
}

CPieceTree::Builder::Builder() {
    try {
        m_spine.reserve(64);
    } catch (const std::bad_alloc&) {
        m_failed = true;
    }
}

// What was built so far hangs from the bottom of the spine, whose nodes
// are linked by their right sides.
CPieceTree::Builder::~Builder() {
    if (!m_spine.empty()) FreeTree(m_spine.front());
}

bool CPieceTree::Builder::Add(const Piece& piece) {
    if (m_failed) return false;
    if (piece.length <= 0) return true;
    Node* t = NewNode(piece);
    if (!t) {
        m_failed = true;
        return false;
    }
    Node* last = nullptr;
    while (!m_spine.empty() && Priority(m_spine.back()) < Priority(t)) {
        // Its right side is complete: the nodes popped before it.
        last = m_spine.back();
        m_spine.pop_back();
        Update(last);
    }
    t->left = last;
    if (!m_spine.empty()) m_spine.back()->right = t;
    try {
        m_spine.push_back(t);
    } catch (const std::bad_alloc&) {
        // t is linked in already (or is the new bottom, which the spine
        // must hold to free it).
        if (m_spine.empty()) FreeTree(t);
        m_failed = true;
        return false;
    }
    return true;
}

std::optional<CPieceTree> CPieceTree::Builder::Finish() {
    if (m_failed) return std::nullopt;
    for (std::size_t i = m_spine.size(); i-- > 0;) Update(m_spine[i]);
    CPieceTree built(m_spine.empty() ? nullptr : m_spine.front());
    m_spine.clear();
    return built;
}

bool CPieceTree::Walk(const Node* t, std::int64_t base, std::int64_t lo, std::int64_t hi,
                      void* visit, Visitor call) {
    while (t) {
        if (hi <= base || lo >= base + t->bytes) return true;
        const std::int64_t pieceStart = base + Bytes(t->left);
        if (lo < pieceStart && !Walk(t->left, base, lo, hi, visit, call)) return false;
        const std::int64_t pieceEnd = pieceStart + t->piece.length;
        const std::int64_t from = std::max(lo, pieceStart);
        const std::int64_t to = std::min(hi, pieceEnd);
        if (from < to && !call(visit, t->piece.Part(from - pieceStart, to - from))) return false;
        if (hi <= pieceEnd) return true;
        t = t->right;  // the right side without another level of recursion
        base = pieceEnd;
    }
    return true;
}

std::optional<CPieceTree::Found> CPieceTree::PieceAt(std::int64_t offset) const {
    if (offset < 0 || offset >= Size()) return std::nullopt;
    std::int64_t base = 0;
    for (const Node* t = m_root; t;) {
        const std::int64_t pieceStart = base + Bytes(t->left);
        if (offset < pieceStart) {
            t = t->left;
        } else if (offset < pieceStart + t->piece.length) {
            return Found{t->piece, pieceStart};
        } else {
            base = pieceStart + t->piece.length;
            t = t->right;
        }
    }
    return std::nullopt;
}

const Piece* CPieceTree::PieceEndingAt(std::int64_t offset) const {
    if (offset <= 0 || offset > Size()) return nullptr;
    std::int64_t base = 0;
    const std::int64_t last = offset - 1;
    for (const Node* t = m_root; t;) {
        const std::int64_t pieceStart = base + Bytes(t->left);
        if (last < pieceStart) {
            t = t->left;
        } else if (last < pieceStart + t->piece.length) {
            return pieceStart + t->piece.length == offset ? &t->piece : nullptr;
        } else {
            base = pieceStart + t->piece.length;
            t = t->right;
        }
    }
    return nullptr;
}

void CPieceTree::Lengthen(std::int64_t offset, std::int64_t n) {
    std::int64_t base = 0;
    const std::int64_t last = offset - 1;
    for (Node* t = m_root; t;) {
        t->bytes += n;
        const std::int64_t pieceStart = base + Bytes(t->left);
        if (last < pieceStart) {
            t = t->left;
        } else if (last < pieceStart + t->piece.length) {
            t->piece.length += n;
            return;
        } else {
            base = pieceStart + t->piece.length;
            t = t->right;
        }
    }
}

bool CPieceTree::Insert(std::int64_t offset, const Piece& piece) {
    if (offset < 0 || offset > Size() || piece.length < 0) return false;
    if (piece.length == 0) return true;
    if (const Piece* before = PieceEndingAt(offset);
        before && before->source == piece.source && before->start + before->length == piece.start) {
        Lengthen(offset, piece.length);
        return true;
    }
    Node* spare = nullptr;
    if (!SpareFor(*this, offset, spare)) return false;
    Node* t = NewNode(piece);
    if (!t) {
        GiveNode(spare);
        return false;
    }
    Node* l = nullptr;
    Node* r = nullptr;
    Split(m_root, offset, l, r, spare);
    m_root = Merge(Merge(l, t), r);
    GiveNode(spare);  // not needed when the offset was a boundary after all
    return true;
}

std::optional<CPieceTree> CPieceTree::Cut(std::int64_t offset, std::int64_t n) {
    if (!InRange(offset, n)) return std::nullopt;
    if (n == 0) return CPieceTree();
    Node* spareStart = nullptr;
    Node* spareEnd = nullptr;
    if (!SpareFor(*this, offset, spareStart)) return std::nullopt;
    if (!SpareFor(*this, offset + n, spareEnd)) {
        GiveNode(spareStart);
        return std::nullopt;
    }
    // Both ends may lie inside one piece: then the first split's tail
    // takes one spare and the second split, inside that tail, the other.
    Node* l = nullptr;
    Node* rest = nullptr;
    Node* mid = nullptr;
    Node* r = nullptr;
    Node* spare = spareStart ? spareStart : spareEnd;
    Node* other = spareStart ? spareEnd : nullptr;
    Split(m_root, offset, l, rest, spare);
    if (!spare) spare = other, other = nullptr;
    Split(rest, n, mid, r, spare);
    GiveNode(spare);
    GiveNode(other);
    m_root = Merge(l, r);
    return CPieceTree(mid);
}

bool CPieceTree::Paste(std::int64_t offset, CPieceTree&& other) {
    if (offset < 0 || offset > Size()) return false;
    if (other.IsEmpty()) return true;
    Node* spare = nullptr;
    if (!SpareFor(*this, offset, spare)) return false;
    Node* l = nullptr;
    Node* r = nullptr;
    Split(m_root, offset, l, r, spare);
    GiveNode(spare);
    m_root = Merge(Merge(l, std::exchange(other.m_root, nullptr)), r);
    return true;
}

std::optional<CPieceTree> CPieceTree::Exchange(std::int64_t offset, std::int64_t n,
                                               CPieceTree&& in) {
    std::optional<CPieceTree> out = Cut(offset, n);
    // The cut leaves a piece boundary at offset, so the paste needs no
    // memory and cannot fail.
    if (out) Paste(offset, std::move(in));
    return out;
}

std::optional<std::vector<Piece>> CPieceTree::Copy(std::int64_t offset, std::int64_t n) const {
    if (!InRange(offset, n)) return std::nullopt;
    std::vector<Piece> pieces;
    try {
        ForEachPiece(offset, n, [&](const Piece& p) {
            pieces.push_back(p);
            return true;
        });
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return pieces;
}

}  // namespace corvane
