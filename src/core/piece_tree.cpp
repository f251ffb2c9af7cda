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

// Joins two trees, every byte of a before every byte of b, walking down
// their facing sides once; each node's count grows by what comes below it.
Node* Merge(Node* a, Node* b) {
    Node* root = nullptr;
    Node** at = &root;
    if (!a || !b) return a ? a : b;
    // Each step moves down one side: the other's priority is known.
    std::uint64_t pa = Priority(a);
    std::uint64_t pb = Priority(b);
    for (;;) {
        if (pa > pb) {
            a->bytes += b->bytes;  // b goes below a's right side
            *at = a;
            at = &a->right;
            a = a->right;
            if (!a) break;
            pa = Priority(a);
        } else {
            b->bytes += a->bytes;
            *at = b;
            at = &b->left;
            b = b->left;
            if (!b) break;
            pb = Priority(b);
        }
    }
    *at = a ? a : b;
    return root;
}

// Splits t into the first `offset` bytes and the rest, in one walk down:
// each node on the way goes to one side, and its count loses at once what
// goes to the other. A piece that the offset falls inside is cut in two,
// its second half taking *spare (which is then null); the caller has one
// ready whenever that may happen.
void Split(Node* t, std::int64_t offset, Node*& l, Node*& r, Node*& spare) {
    Node** left = &l;   // where the left part's next node hangs
    Node** right = &r;  // where the right part's next node hangs
    while (t) {
        const std::int64_t leftBytes = Bytes(t->left);
        const std::int64_t pieceEnd = leftBytes + t->piece.length;
        if (offset <= leftBytes) {
            // t goes right; the first offset bytes of its left side do not.
            t->bytes -= offset;
            *right = t;
            right = &t->left;
            t = t->left;
        } else if (offset >= pieceEnd) {
            // t goes left with what of its right side lies before offset.
            t->bytes = offset;
            *left = t;
            left = &t->right;
            t = t->right;
            offset -= pieceEnd;
        } else {
            // Inside this piece: its head stays here, its tail goes right
            // with t's right side.
            const std::int64_t head = offset - leftBytes;
            Node* tail = spare;
            spare = nullptr;
            tail->left = tail->right = nullptr;
            tail->piece = t->piece.Part(head, t->piece.length - head);
            tail->bytes = tail->piece.length;
            t->piece.length = head;
            t->bytes = offset;
            *right = Merge(tail, t->right);
            t->right = nullptr;
            *left = t;
            return;
        }
    }
    *left = nullptr;
    *right = nullptr;
}

// The last piece of t lengthened by piece, when piece goes on where that
// one ends in the same source; false (t as it was) otherwise.
bool LengthenLast(Node* t, const Piece& piece) {
    if (!t) return false;
    Node* last = t;
    while (last->right) last = last->right;
    if (last->piece.source != piece.source || last->piece.start + last->piece.length != piece.start)
        return false;
    for (Node* n = t; n; n = n->right) n->bytes += piece.length;
    last->piece.length += piece.length;
    return true;
}

// Two nodes for the cuts at both ends of a range, each of which may fall
// inside a piece; false (none taken) without memory.
bool TakeSpares(Node*& a, Node*& b) {
    a = TakeNode();
    b = a ? TakeNode() : nullptr;
    if (b) return true;
    GiveNode(a);
    a = nullptr;
    return false;
}

// The n bytes at offset of root cut out and `in` put in their place; what
// was cut comes back. When `in` is the one node of `typed` and the piece
// before offset can be lengthened by it instead, it is, and `in` goes. The
// spares are given back after.
Node* Swap(Node*& root, std::int64_t offset, std::int64_t n, Node* in, Node* spare, Node* other,
           const Piece* typed = nullptr) {
    Node* l = nullptr;
    Node* r = nullptr;
    Node* mid = nullptr;
    Split(root, offset, l, r, spare);
    if (n > 0) {
        if (!spare) std::swap(spare, other);
        Node* rest = r;
        Split(rest, n, mid, r, spare);
    }
    if (typed && LengthenLast(l, *typed)) {
        GiveNode(in);
        in = nullptr;
    }
    root = Merge(Merge(l, in), r);
    GiveNode(spare);
    GiveNode(other);
    return mid;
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
    // A piece cut in two at offset is not lengthened: only one that ended
    // there already.
    return Put(offset, 0, piece, false).has_value();
}

std::optional<CPieceTree> CPieceTree::Replace(std::int64_t offset, std::int64_t n,
                                              const Piece& piece) {
    return Put(offset, n, piece, true);
}

std::optional<CPieceTree> CPieceTree::Put(std::int64_t offset, std::int64_t n, const Piece& piece,
                                          bool lengthen) {
    if (!InRange(offset, n) || piece.length < 0) return std::nullopt;
    Node* spare = nullptr;
    Node* other = nullptr;
    if (!TakeSpares(spare, other)) return std::nullopt;
    Node* t = piece.length > 0 ? NewNode(piece) : nullptr;
    if (piece.length > 0 && !t) {
        GiveNode(spare);
        GiveNode(other);
        return std::nullopt;
    }
    return CPieceTree(Swap(m_root, offset, n, t, spare, other, t && lengthen ? &piece : nullptr));
}

std::optional<CPieceTree> CPieceTree::Cut(std::int64_t offset, std::int64_t n) {
    return Exchange(offset, n, CPieceTree());
}

bool CPieceTree::Paste(std::int64_t offset, CPieceTree&& other) {
    if (offset < 0 || offset > Size()) return false;
    return Exchange(offset, 0, std::move(other)).has_value();
}

std::optional<CPieceTree> CPieceTree::Exchange(std::int64_t offset, std::int64_t n,
                                               CPieceTree&& in) {
    if (!InRange(offset, n)) return std::nullopt;
    if (n == 0 && in.IsEmpty()) return CPieceTree();
    Node* spare = nullptr;
    Node* other = nullptr;
    if (!TakeSpares(spare, other)) return std::nullopt;
    return CPieceTree(Swap(m_root, offset, n, std::exchange(in.m_root, nullptr), spare, other));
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
