#include "core/piece_tree.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/fill_source.h"
#include "core/node_pool.h"
#include "core/typed_source.h"

namespace corvane {
namespace {

// The bytes of a tree, walked piece by piece.
std::vector<std::uint8_t> BytesOf(const CPieceTree& tree) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(tree.ForEachPiece(0, tree.Size(), [&](const Piece& p) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(p.length));
        return p.source->CopyOut(p.start, p.length, out.data() + at);
    }));
    return out;
}

// The node pool's slots in use (a node each).
std::int64_t NodesInUse() { return node_pool::InUse().slots; }

class PieceTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_source = CTypedSource::Make(1 << 16);
        ASSERT_TRUE(m_source);
        std::mt19937 random(7);
        std::vector<std::uint8_t> bytes(1 << 16);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        m_source->Append(bytes);
    }
    // The bytes a piece of the test source stands for.
    std::vector<std::uint8_t> Expected(const Piece& p) const {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(p.length));
        p.source->CopyOut(p.start, p.length, out.data());
        return out;
    }
    Piece Of(std::int64_t start, std::int64_t n) const { return {m_source.get(), start, n}; }

    std::shared_ptr<CTypedSource> m_source;
};

TEST_F(PieceTreeTest, TypingOnWhereTheLastPieceEndsLengthensItInsteadOfAddingOne) {
    CPieceTree tree;
    ASSERT_TRUE(tree.Insert(0, Of(100, 1)));
    for (int i = 1; i < 1000; ++i) ASSERT_TRUE(tree.Insert(i, Of(100 + i, 1)));
    EXPECT_EQ(tree.PieceCount(), 1u);
    EXPECT_EQ(tree.Size(), 1000);
    // Not contiguous in the source, or not at the piece's end: new pieces.
    ASSERT_TRUE(tree.Insert(1000, Of(5000, 1)));
    ASSERT_TRUE(tree.Insert(500, Of(600, 1)));
    EXPECT_EQ(tree.PieceCount(), 4u);
}

TEST_F(PieceTreeTest, ACutRangeComesOutWholeAndGoesBackAsItWas) {
    auto built = CPieceTree::FromPieces(std::vector<Piece>{Of(0, 10), Of(50, 10), Of(200, 10)});
    ASSERT_TRUE(built);
    CPieceTree tree = std::move(*built);
    const std::vector<std::uint8_t> before = BytesOf(tree);
    // Both ends inside one piece, both inside different pieces, whole pieces.
    for (const auto& [offset, n] :
         std::vector<std::pair<int, int>>{{2, 5}, {5, 20}, {10, 10}, {0, 30}}) {
        auto cut = tree.Cut(offset, n);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->Size(), n);
        EXPECT_EQ(BytesOf(*cut),
                  std::vector<std::uint8_t>(before.begin() + offset, before.begin() + offset + n));
        EXPECT_EQ(tree.Size(), 30 - n);
        ASSERT_TRUE(tree.Paste(offset, std::move(*cut)));
        EXPECT_EQ(BytesOf(tree), before);
    }
}

TEST_F(PieceTreeTest, RangesOutsideTheTreeAreRefusedAndChangeNothing) {
    auto built = CPieceTree::FromPieces(std::vector<Piece>{Of(0, 10)});
    ASSERT_TRUE(built);
    CPieceTree tree = std::move(*built);
    EXPECT_FALSE(tree.Insert(11, Of(0, 1)));
    EXPECT_FALSE(tree.Insert(-1, Of(0, 1)));
    EXPECT_FALSE(tree.Cut(5, 6));
    EXPECT_FALSE(tree.Cut(-1, 1));
    EXPECT_FALSE(tree.Cut(INT64_MAX, 1));
    EXPECT_FALSE(tree.Copy(0, INT64_MAX));
    EXPECT_FALSE(tree.Paste(11, CPieceTree()));
    EXPECT_FALSE(tree.PieceAt(10));
    EXPECT_EQ(BytesOf(tree), Expected(Of(0, 10)));
}

TEST_F(PieceTreeTest, CountsReachFarPastThirtyTwoBits) {
    const CFillSource fill(0xAB);
    const std::int64_t huge = std::int64_t{100} << 30;  // 100 GiB
    auto built =
        CPieceTree::FromPieces(std::vector<Piece>{{&fill, 0, huge}, Of(0, 4), {&fill, 0, huge}});
    ASSERT_TRUE(built);
    CPieceTree tree = std::move(*built);
    EXPECT_EQ(tree.Size(), 2 * huge + 4);
    const auto at = tree.PieceAt(huge + 2);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->pieceOffset, huge);
    EXPECT_EQ(at->piece.source, m_source.get());
    auto cut = tree.Cut(huge / 2, huge);  // 50 GiB out, in one step
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Size(), huge);
    EXPECT_EQ(tree.Size(), huge + 4);
    const auto copy = cut->Copy(huge / 2 - 1, 6);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->size(), 3u);
    EXPECT_EQ((*copy)[0].length, 1);
    EXPECT_EQ((*copy)[1], Of(0, 4));
    EXPECT_EQ((*copy)[2].length, 1);
}

// The tree against a plain byte array: random inserts, cuts, pastes of
// what was cut (as undo does), copies and rebuilds, everything compared
// after every step, and no node kept that no tree holds.
TEST_F(PieceTreeTest, RandomEditsMatchAPlainByteArray) {
    const std::int64_t nodesBefore = NodesInUse();
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        const auto below = [&](std::int64_t n) {
            return n <= 0 ? 0 : static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n));
        };
        CPieceTree tree;
        std::vector<std::uint8_t> model;
        struct Kept {
            CPieceTree tree;
            std::vector<std::uint8_t> bytes;
        };
        std::vector<Kept> cuts;
        Piece typed;
        std::int64_t typedEnd = 0;
        for (int step = 0; step < 400; ++step) {
            const auto size = static_cast<std::int64_t>(model.size());
            const int op = static_cast<int>(random() % 6);
            if (op <= 1 || size == 0) {
                // Half of the short inserts type on where the last one ended.
                const bool typeOn = op == 0 && random() % 2 == 0 && typed.length > 0;
                const std::int64_t offset = typeOn ? typedEnd : below(size + 1);
                const Piece piece = typeOn ? Of(typed.start + typed.length, 1 + below(4))
                                           : Of(below(1 << 15), 1 + below(op == 0 ? 4 : 300));
                ASSERT_TRUE(tree.Insert(offset, piece));
                const auto bytes = Expected(piece);
                model.insert(model.begin() + offset, bytes.begin(), bytes.end());
                typed = piece;
                typedEnd = offset + piece.length;
            } else if (op == 2) {
                const std::int64_t offset = below(size);
                const std::int64_t n = below(std::min<std::int64_t>(size - offset, 500) + 1);
                auto cut = tree.Cut(offset, n);
                ASSERT_TRUE(cut);
                std::vector<std::uint8_t> bytes(model.begin() + offset, model.begin() + offset + n);
                model.erase(model.begin() + offset, model.begin() + offset + n);
                ASSERT_EQ(BytesOf(*cut), bytes);
                cuts.push_back({std::move(*cut), std::move(bytes)});
            } else if (op == 3 && !cuts.empty()) {
                const std::int64_t offset = below(size + 1);
                Kept kept = std::move(cuts.back());
                cuts.pop_back();
                ASSERT_TRUE(tree.Paste(offset, std::move(kept.tree)));
                EXPECT_TRUE(kept.tree.IsEmpty());
                model.insert(model.begin() + offset, kept.bytes.begin(), kept.bytes.end());
            } else if (op == 4) {
                const std::int64_t offset = below(size);
                const std::int64_t n = below(size - offset + 1);
                const auto pieces = tree.Copy(offset, n);
                ASSERT_TRUE(pieces);
                auto copied = CPieceTree::FromPieces(*pieces);
                ASSERT_TRUE(copied);
                ASSERT_EQ(BytesOf(*copied), std::vector<std::uint8_t>(model.begin() + offset,
                                                                      model.begin() + offset + n));
            } else if (op == 5 && step % 50 == 0) {
                const auto pieces = tree.Copy(0, size);
                ASSERT_TRUE(pieces);
                auto rebuilt = CPieceTree::FromPieces(*pieces);
                ASSERT_TRUE(rebuilt);
                tree = std::move(*rebuilt);
            }
            if (op > 1 && size > 0) typed = {};
            ASSERT_EQ(tree.Size(), static_cast<std::int64_t>(model.size()));
            std::size_t held = tree.PieceCount();
            for (const Kept& kept : cuts) held += kept.tree.PieceCount();
            ASSERT_EQ(NodesInUse() - nodesBefore, static_cast<std::int64_t>(held));
            ASSERT_EQ(BytesOf(tree), model) << "step " << step;
            if (!model.empty()) {
                const std::int64_t at = below(static_cast<std::int64_t>(model.size()));
                const auto found = tree.PieceAt(at);
                ASSERT_TRUE(found);
                std::uint8_t b = 0;
                found->piece.source->CopyOut(found->piece.start + (at - found->pieceOffset), 1, &b);
                ASSERT_EQ(b, model[static_cast<std::size_t>(at)]);
            }
        }
    }
    EXPECT_EQ(NodesInUse(), nodesBefore);
}

}  // namespace
}  // namespace corvane
