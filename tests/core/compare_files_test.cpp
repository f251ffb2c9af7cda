/*
 * Pins CompareCyclic, which walks two documents pair by pair from given offsets, wraps each side
 * at its own end and stops at a difference or when either side is back at its start. A table of
 * small cases fixes the results, and a random test holds the function against ReferenceCompare, a
 * plain loop over flat vectors, with the same bytes also laid out in piece trees by InPieces.
 * Other tests cover resuming through NextCompareOffset, the match message, stopping from the
 * progress callback and a mapped file that shrinks.
 */
#include "core/compare_files.h"

#include "core/fill_source.h"
#include "core/typed_source.h"
#include "mapped_document.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A view into the string without a copy, so the string must outlive the result.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

using S = CompareStatus;

// For a difference the results are the positions of the differing pair. For a match or a bad
// offset they are the starting offsets, unchanged.
struct CompareCase {
    const char* name;
    std::string file1;
    std::int32_t offset1;
    std::string file2;
    std::int32_t offset2;
    S status;
    std::int32_t result1, result2;  // the offsets that come back
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of its raw bytes.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class CompareCyclicCases : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareCyclicCases, FindsTheFirstDifferingPair) {
    const CompareCase& c = GetParam();
    const CompareResult r = CompareCyclic(Bytes(c.file1), c.offset1, Bytes(c.file2), c.offset2);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.offset1, c.result1);
    EXPECT_EQ(r.offset2, c.result2);
    EXPECT_EQ(r.sizesDiffer, c.file1.size() != c.file2.size());
}

// In "difference after a wrap" the first side reads a, b, then wraps to x, y, z, while the second
// reads a, b, x, y, Q; the fifth pair differs, at 2 and 4. An empty side matches whatever its own
// offset is, but the other side's offset is still checked, and when both are bad the first is the
// one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareCyclicCases,
    testing::Values(
        CompareCase{"identical", "abcdefgh", 0, "abcdefgh", 0, S::Match, 0, 0},
        CompareCase{"first difference at 5", "abcdeXgh", 0, "abcdeYgh", 0, S::Difference, 5, 5},
        CompareCase{"3 bytes against more", "abc", 0, "abcdef", 0, S::Match, 0, 0},
        CompareCase{"more against 3 bytes", "abcdef", 3, "def", 0, S::Match, 3, 0},
        CompareCase{"short one differs", "abd", 0, "abcdef", 0, S::Difference, 2, 2},
        CompareCase{"itself at 0 and 0", "aabcc", 0, "aabcc", 0, S::Match, 0, 0},
        CompareCase{"itself at 0 and 1", "aabcc", 0, "aabcc", 1, S::Difference, 1, 2},
        CompareCase{"difference in the last byte", "abcd", 0, "abcX", 0, S::Difference, 3, 3},
        CompareCase{"each wraps on its own", "xyzab", 3, "abxyz", 0, S::Match, 3, 0},
        CompareCase{"difference after a wrap", "xyzab", 3, "abxyQ", 0, S::Difference, 2, 4},
        CompareCase{"both wrap", "cdab", 2, "dabc", 1, S::Match, 2, 1},
        CompareCase{"empty first", "", 7, "abc", 2, S::Match, 7, 2},
        CompareCase{"empty second", "abc", 0, "", 0, S::Match, 0, 0},
        CompareCase{"both empty", "", 0, "", 0, S::Match, 0, 0},
        CompareCase{"first offset at the end", "abc", 3, "abc", 0, S::BadOffset1, 3, 0},
        CompareCase{"first offset negative", "abc", -1, "abc", 0, S::BadOffset1, -1, 0},
        CompareCase{"second offset past the end", "abc", 0, "abc", 9, S::BadOffset2, 0, 9},
        CompareCase{"both offsets bad", "abc", 3, "abc", 3, S::BadOffset1, 3, 3},
        CompareCase{"bad offset beside an empty one", "", 0, "abc", 3, S::BadOffset2, 0, 3}));

// Compare Again after a difference: one byte on, then the next difference.
TEST(CompareAgain, ContinuesAfterEachDifference) {
    const std::string a = "abcdeXgZi";
    const std::string b = "abcdeYgWi";
    CompareResult r = CompareCyclic(Bytes(a), 0, Bytes(b), 0);
    ASSERT_EQ(r.status, S::Difference);
    EXPECT_EQ(r.offset1, 5);
    // Resumes at 6 on both sides; g equals g there, so the next difference is Z against W at 7.
    r = CompareCyclic(Bytes(a), NextCompareOffset(r.offset1, 9), Bytes(b),
                      NextCompareOffset(r.offset2, 9));
    ASSERT_EQ(r.status, S::Difference);
    EXPECT_EQ(r.offset1, 7);
    EXPECT_EQ(r.offset2, 7);
    // From 8 the walk goes round to 5 first.
    r = CompareCyclic(Bytes(a), NextCompareOffset(r.offset1, 9), Bytes(b),
                      NextCompareOffset(r.offset2, 9));
    EXPECT_EQ(r.offset1, 5);
}

TEST(CompareAgain, NextOffsetStaysInsideTheDocument) {
    EXPECT_EQ(NextCompareOffset(3, 10), 4);
    EXPECT_EQ(NextCompareOffset(9, 10), 0);   // after the last byte
    EXPECT_EQ(NextCompareOffset(91, 50), 0);  // the document shrank
    EXPECT_EQ(NextCompareOffset(0, 0), 0);
    EXPECT_EQ(NextCompareOffset(-5, 10), 0);
    // One more than this offset does not fit in 32 signed bits, yet the answer must still be a
    // clean wrap to 0.
    EXPECT_EQ(NextCompareOffset(2147483647, 2147483647), 0);
}

TEST(CompareMatchText, NamesBothAndAddsTheSizesWhenTheyDiffer) {
    EXPECT_EQ(CompareMatchText("a.bin", 5, "b.bin", 5), "The Files a.bin and b.bin match exactly");
    // A match with unequal sizes is possible because the walk ends once the shorter side has been
    // gone round, hence the extra line.
    EXPECT_EQ(CompareMatchText("a.bin", 3, "b.bin", 10),
              "The Files a.bin and b.bin match exactly\nTheir sizes differ: 3 and 10 bytes.");
}

// The walk as the editor has always done it: one pair at a time.
CompareResult ReferenceCompare(const std::vector<std::uint8_t>& f1, std::int32_t o1,
                               const std::vector<std::uint8_t>& f2, std::int32_t o2) {
    // Starts out as the match result, with the starting offsets. They are not range-checked here,
    // so callers must pass offsets inside non-empty documents.
    CompareResult r{S::Match, o1, o2, f1.size() != f2.size()};
    if (f1.empty() || f2.empty()) return r;
    const auto n1 = static_cast<std::int32_t>(f1.size());
    const auto n2 = static_cast<std::int32_t>(f2.size());
    std::int32_t i1 = o1, i2 = o2;
    for (;;) {
        const std::uint8_t b2 = f2[static_cast<std::size_t>(i2)];
        const std::uint8_t b1 = f1[static_cast<std::size_t>(i1)];
        const std::int32_t p1 = i1, p2 = i2;
        if (++i1 == n1) i1 = 0;
        if (++i2 == n2) i2 = 0;
        // The difference is tested before the end of the walk, or the last pair would be lost: in
        // "abcd" against "abcX" both indexes have already wrapped to 0 when the pair at 3 is
        // judged. p1 and p2 keep the positions from before that step.
        if (b1 != b2) return CompareResult{S::Difference, p1, p2, r.sizesDiffer};
        if (i1 == o1 || i2 == o2) return r;
    }
}

// A document in random pieces of typed bytes, some of them fills (whose
// bytes the vector then holds too).
struct InPieces {
    // With fills on, the constructor overwrites parts of the caller's vector, so copies of it must
    // be taken afterwards. The pieces point into chunk and fills; tree is declared last and is
    // therefore destroyed before them.
    InPieces(std::vector<std::uint8_t>& bytes, std::mt19937& rng, bool withFills) {
        chunk = CTypedSource::Make(static_cast<std::int64_t>(bytes.size()));
        std::vector<Piece> pieces;
        for (std::size_t at = 0; at < bytes.size();) {
            // From 1 to 300 bytes, cut to what is left, so the loop always advances and the pieces
            // cover the vector exactly.
            const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 + rng() % 300);
            if (withFills && rng() % 4 == 0) {
                fills.push_back(std::make_unique<CFillSource>(bytes[at]));
                std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, bytes[at]);
                pieces.push_back({fills.back().get(), 0, static_cast<std::int64_t>(n)});
                chunk->AppendFill(bytes[at], static_cast<std::int64_t>(n));
            } else {
                const std::int64_t start = chunk->Append(std::span(bytes).subspan(at, n));
                pieces.push_back({chunk.get(), start, static_cast<std::int64_t>(n)});
            }
            at += n;
        }
        tree = std::move(*CPieceTree::FromPieces(pieces));
    }
    std::shared_ptr<CTypedSource> chunk;
    std::vector<std::unique_ptr<CFillSource>> fills;
    CPieceTree tree;
};

TEST(CompareCyclicRandom, AgreesWithThePairByPairWalk) {
    // The fixed seed repeats the same rounds on every run with the same standard library.
    std::mt19937 rng(20240614);
    const auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    int matches = 0, farDifferences = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        // Small sizes or sizes past the stretch that one memcmp takes, often
        // both the same.
        const bool big = below(2) == 0;
        const auto size = [&] { return big ? 60000 + below(80000) : 1 + below(40); };
        std::vector<std::uint8_t> f1(size());
        for (auto& b : f1) b = static_cast<std::uint8_t>(below(256));
        // Every third round both documents lie in pieces, the first with
        // fills among them, which the second then repeats.
        const bool inPieces = round % 3 == 0;
        std::optional<InPieces> p1, p2;
        std::mt19937 cuts(static_cast<unsigned>(round));
        // Has to come before f2 is filled from f1, since the fills change f1.
        if (inPieces) p1.emplace(f1, cuts, true);
        const auto o1 = static_cast<std::int32_t>(below(f1.size()));
        // The second one repeats the first from a random place, so that long
        // runs match, with a few bytes changed.
        std::vector<std::uint8_t> f2(below(3) == 0 ? f1.size() : size());
        const std::size_t from = below(f1.size());
        for (std::size_t k = 0; k < f2.size(); ++k) f2[k] = f1[(from + k) % f1.size()];
        // Up to three changes; two that hit the same byte cancel out, because the same bit is
        // flipped back.
        for (std::size_t changes = below(4); changes > 0; --changes) f2[below(f2.size())] ^= 0x10;
        // Mostly where the copy lines up with the first offset.
        const std::size_t aligned = (o1 + f1.size() - from) % f1.size();
        // With 10 bytes in f1, from 7 and o1 2, aligned is (2 + 10 - 7) % 10 = 5, and f2[5] was
        // copied from f1[2]. A quarter of the rounds, and those where f2 is too short, start
        // anywhere instead.
        const auto o2 = static_cast<std::int32_t>(
            below(4) != 0 && aligned < f2.size() ? aligned : below(f2.size()));
        const bool itself = below(8) == 0;
        const auto& second = itself ? f1 : f2;
        const auto o2used = itself ? static_cast<std::int32_t>(below(f1.size())) : o2;

        // Built after the changes and without fills, so f2 stays as the reference walk reads it.
        if (inPieces) p2.emplace(f2, cuts, false);
        const CompareResult want = ReferenceCompare(f1, o1, second, o2used);
        const CompareResult got =
            inPieces ? CompareCyclic(ByteSpans(p1->tree), o1,
                                     ByteSpans(itself ? p1->tree : p2->tree), o2used)
                     : CompareCyclic(f1, o1, second, o2used);
        EXPECT_EQ(got.status, want.status);
        EXPECT_EQ(got.offset1, want.offset1);
        EXPECT_EQ(got.offset2, want.offset2);
        EXPECT_EQ(got.sizesDiffer, want.sizesDiffer);
        if (want.status == S::Match) ++matches;
        // Past the first stretch that one memcmp takes.
        const std::size_t pairsBefore = (want.offset1 + f1.size() - o1) % f1.size();
        if (want.status == S::Difference && pairsBefore > 65536) ++farDifferences;
    }
    // The pairs are made so that both outcomes come up often.
    EXPECT_GT(matches, 20);
    // Guards the test itself: if the generator stopped producing late differences, the rounds
    // could all agree without reaching past the first stretch.
    EXPECT_GE(farDifferences, 10);
}

// A comparison told of its progress goes in steps and stops when told so;
// a mapped side cut short under it is a read error, not a difference.
TEST(CompareCyclic, StopsWhenItsProgressSaysAndFailsOnAFileCutShort) {
    const CFillSource a('a');
    const std::vector<Piece> pieces = {Piece{&a, 0, 3 * kCompareStep}};
    const auto tree = CPieceTree::FromPieces(pieces);
    ASSERT_TRUE(tree);
    const ByteSpans spans(*tree);
    std::vector<std::int64_t> told;
    const auto stopSecond = [&](std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, 3 * kCompareStep);
        told.push_back(done);
        // True after the first step and false after the second, so exactly two positions are
        // recorded.
        return told.size() < 2;
    };
    EXPECT_EQ(CompareCyclic(spans, 0, spans, 0, stopSecond).status, CompareStatus::Stopped);
    EXPECT_EQ(told, (std::vector<std::int64_t>{kCompareStep, 2 * kCompareStep}));
    EXPECT_EQ(CompareCyclic(spans, 0, spans, 0, [](auto, auto) { return true; }).status,
              CompareStatus::Match);

    test::TempFolder dir;
    const std::string path = dir.Path("cut.bin");
    test::WriteFile(path, std::string(std::size_t{1} << 20, 'a'));
    const test::MappedDocument mapped(path);
    ASSERT_TRUE(mapped.tree);
    const std::string same(std::size_t{1} << 20, 'a');
    // The cut must follow the mapping, so that pages already mapped lose their file behind them.
    // Both sides hold the same letter, so no real difference can end the walk before it reaches
    // the missing part.
    ASSERT_EQ(::truncate(path.c_str(), 4096), 0);
    const CompareResult r =
        CompareCyclic(ByteSpans(*mapped.tree), 0, ByteSpans(Bytes(same), {}), 0);
    EXPECT_EQ(r.status, CompareStatus::ReadError);
}

}  // namespace
}  // namespace corvane
