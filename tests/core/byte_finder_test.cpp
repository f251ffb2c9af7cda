/*
 * Holds the scans of CByteFinder against a plain loop that tries one offset after another. The
 * EveryPath tests run once for each scan path the processor offers: they make data from fixed
 * seeds, plant the pattern in it and compare FindFirst and FindLast with PlainFind over chosen
 * ranges. The data is handed over as one span, as two, or as the pieces of a piece tree, often
 * right against an unreadable page. The tests at the end check the list of paths, case folding and
 * ranges at the 64-bit limits.
 */
#include "core/byte_finder.h"

#include "core/fill_source.h"
#include "core/piece_tree.h"
#include "core/typed_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes 0x20 off the letters a to z and leaves every other byte alone, so 'a' (0x61) becomes 'A'
// (0x41) while '{' and 0xE9 stay as they are.
std::uint8_t Fold(std::uint8_t b) { return (b >= 'a' && b <= 'z') ? b - 0x20 : b; }

// The rule itself, one offset at a time.
bool PlainMatch(const Bytes& data, std::int64_t p, const Bytes& pattern, bool ignoreCase) {
    // There is no bounds check: callers pass only a p from 0 to data.size() - pattern.size().
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::uint8_t a = data[static_cast<std::size_t>(p) + i];
        const std::uint8_t b = pattern[i];
        if (ignoreCase ? Fold(a) != Fold(b) : a != b) return false;
    }
    return true;
}

// lo and hi are offsets where a hit may start, both included, and are cut to the offsets where the
// whole pattern fits. With 5 bytes of data and a pattern of 2, a range of -5..40 becomes 0..3. An
// empty or reversed range gives -1, as does a pattern that is not found.
std::int64_t PlainFind(const Bytes& data, const Bytes& pattern, bool ignoreCase, std::int64_t lo,
                       std::int64_t hi, bool last) {
    const std::int64_t top = static_cast<std::int64_t>(data.size() - pattern.size());
    // This has to return before top is used, because the unsigned subtraction above wraps when the
    // pattern is longer than the data.
    if (pattern.empty() || pattern.size() > data.size()) return -1;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, top);
    for (std::int64_t i = lo; i <= hi; ++i) {
        // For the last hit the same loop runs downwards: with lo 2 and hi 5 it tries 5, 4, 3, 2.
        const std::int64_t p = last ? hi - (i - lo) : i;
        if (PlainMatch(data, p, pattern, ignoreCase)) return p;
    }
    return -1;
}

// Bytes that end where an unreadable page begins, or (atStart) begin where
// one ends, so that a scan reading one byte outside them crashes the test.
class GuardedBytes {
  public:
    GuardedBytes(const Bytes& bytes, bool atStart) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // The pages the bytes need, rounded up, and one guard page on either side. With pages of
        // 4096, 100 bytes take 1 + 2 = 3 pages; no bytes at all take just the two guards.
        const std::size_t pages = (bytes.size() + page - 1) / page + 2;
        m_length = pages * page;
        m_base = static_cast<std::uint8_t*>(
            ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (m_base == MAP_FAILED) std::abort();
        ::mprotect(m_base, page, PROT_NONE);
        ::mprotect(m_base + m_length - page, page, PROT_NONE);
        // At the start the first byte follows the lower guard directly; otherwise the last byte
        // lies directly below the upper one. For 100 bytes in three pages of 4096 that is offset
        // 4096 or 12288 - 4096 - 100 = 8092.
        m_data = atStart ? m_base + page : m_base + m_length - page - bytes.size();
        if (!bytes.empty()) std::memcpy(m_data, bytes.data(), bytes.size());
        m_size = bytes.size();
    }
    ~GuardedBytes() { ::munmap(m_base, m_length); }
    // The destructor unmaps the pages, so a copy would unmap them a second time.
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    // The span points into the mapping and must not be used after this object is gone.
    std::span<const std::uint8_t> span() const { return {m_data, m_size}; }

  private:
    std::uint8_t* m_base = nullptr;
    std::size_t m_length = 0;
    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

// The result becomes part of a test's name, so it has to be made of letters, digits and
// underscores and to differ from path to path.
std::string PathName(FinderPath path) {
    switch (path) {
        case FinderPath::kScalar:
            return "Scalar";
        case FinderPath::kSse2:
            return "Sse2";
        case FinderPath::kAvx2:
            return "Avx2";
    }
    return "Unknown";
}

class EveryPath : public testing::TestWithParam<FinderPath> {
  protected:
    // Both scans of every range in ranges against the plain loop, with the
    // bytes against either guard page.
    void ExpectPlainResults(const Bytes& data, const Bytes& pattern, bool ignoreCase,
                            const std::vector<std::pair<std::int64_t, std::int64_t>>& ranges) {
        const CByteFinder finder(pattern, ignoreCase, GetParam());
        // Makes sure that the finder runs the path asked for; had it taken another, the
        // comparisons below would pass without testing this one.
        ASSERT_EQ(finder.Path(), GetParam());
        // Bytes against the upper guard catch a scan that loads past the end of the data, bytes
        // against the lower guard one that loads before its start.
        for (const bool atStart : {false, true}) {
            const GuardedBytes guarded(data, atStart);
            for (const auto& [lo, hi] : ranges) {
                ASSERT_EQ(finder.FindFirst(guarded.span(), lo, hi),
                          PlainFind(data, pattern, ignoreCase, lo, hi, false))
                    << "first, length " << pattern.size() << " size " << data.size() << " range "
                    << lo << ".." << hi << (ignoreCase ? " ignoring case" : "");
                ASSERT_EQ(finder.FindLast(guarded.span(), lo, hi),
                          PlainFind(data, pattern, ignoreCase, lo, hi, true))
                    << "last, length " << pattern.size() << " size " << data.size() << " range "
                    << lo << ".." << hi << (ignoreCase ? " ignoring case" : "");
            }
        }
    }
};

// Letters of both cases, the bytes that differ from them by 0x20 alone
// ('@' '[' '`' '{'...), 0xC9 and 0xE9, and a few others: folding the wrong
// bytes shows up as a false hit.
const Bytes kAlphabet = {'a', 'A', 'z',  'Z',  'q',  'Q',  '@',  '`',  '[',  '{',
                         '^', '~', 0xC9, 0xE9, 0x00, 0x01, 0x20, 0x7F, 0x80, 0xFF};

// The standard fixes the output of mt19937 for a given seed, so a failure comes back with the same
// bytes on every run. Adding or removing a draw changes all the data made after it.
Bytes RandomBytes(std::mt19937& random, std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = kAlphabet[random() % kAlphabet.size()];
    return b;
}

// The pattern with each letter's case flipped at random.
Bytes CaseVariant(std::mt19937& random, Bytes pattern) {
    // Setting 0x20 brings both cases into a..z and keeps the neighbours out: '@' becomes 0x60,
    // just below 'a', and '[' becomes 0x7B, just above 'z'. Flipping the same bit turns 'Q' (0x51)
    // into 'q' (0x71) and back.
    for (auto& b : pattern) {
        if (((b | 0x20) >= 'a' && (b | 0x20) <= 'z') && random() % 2) b ^= 0x20;
    }
    return pattern;
}

TEST_P(EveryPath, AHitAtEveryOffsetOfTheVectorsAndTheEnds) {
    std::mt19937 random(20240613);
    constexpr std::size_t kSize = 3 * 64 + 11;  // two double AVX2 passes, one single, a tail
    for (std::size_t length = 1; length <= 32; ++length) {
        for (const bool ignoreCase : {false, true}) {
            const Bytes pattern = RandomBytes(random, length);
            // Near misses everywhere: the pattern with its first, last or a
            // middle byte changed.
            Bytes base = RandomBytes(random, kSize + length);
            for (std::size_t at = 0; at + length <= base.size(); at += length + 3) {
                Bytes miss = pattern;
                // One changed bit is enough to make the copy miss, also when case is ignored,
                // since 0x04 is not the case bit: 'a' becomes 'e'. Where a chance hit turns up all
                // the same, the plain loop finds it too.
                miss[random() % length] ^= 0x04;
                std::copy(miss.begin(), miss.end(), base.begin() + static_cast<long>(at));
            }
            // This is kSize, 203, for every length, because base is longer than kSize by exactly
            // the pattern.
            const std::int64_t top = static_cast<std::int64_t>(base.size() - length);
            for (std::int64_t q = 0; q <= top; ++q) {
                Bytes data = base;
                const Bytes planted = ignoreCase ? CaseVariant(random, pattern) : pattern;
                std::copy(planted.begin(), planted.end(), data.begin() + q);
                // Ranges that begin or end on the planted hit must find it there, and those that
                // begin one after it or end one before it must pass it by. With q at 0 the range
                // 0..-1 is empty. The range -5..top + 40 reaches past both ends, and 33 is one
                // more than the 32 bytes of an AVX2 vector.
                ExpectPlainResults(data, pattern, ignoreCase,
                                   {{0, top},
                                    {q, top},
                                    {0, q},
                                    {q, q},
                                    {q + 1, top},
                                    {0, q - 1},
                                    {-5, top + 40},
                                    {q - 33, q + 33}});
                // An ASSERT that fails in the helper returns from the helper only; without this
                // line the loops would go on and report the same fault thousands of times.
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST_P(EveryPath, EveryHitOfDenseData) {
    // A small alphabet makes many candidates in one vector; walking from
    // hit to hit in both directions must see each of them.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const bool ignoreCase = round % 2 == 1;
        const std::string letters = ignoreCase ? "aAbB" : "ab";
        auto pick = [&](std::size_t n) {
            Bytes b(n);
            for (auto& x : b) x = static_cast<std::uint8_t>(letters[random() % letters.size()]);
            return b;
        };
        const Bytes data = pick(4096 + random() % 64);
        const Bytes pattern = pick(1 + random() % 6);
        const CByteFinder finder(pattern, ignoreCase, GetParam());
        const GuardedBytes guarded(data, false);
        const std::int64_t top = static_cast<std::int64_t>(data.size() - pattern.size());
        std::vector<std::int64_t> forward, backward, plain;
        for (std::int64_t p = 0; p <= top; ++p) {
            if (PlainMatch(data, p, pattern, ignoreCase)) plain.push_back(p);
        }
        // The next search starts one after the hit, not after its end, so overlapping hits count:
        // "aa" in "aaa" is found at 0 and at 1. After a hit at top the range is empty and the walk
        // ends.
        for (std::int64_t p = finder.FindFirst(guarded.span(), 0, top); p >= 0;
             p = finder.FindFirst(guarded.span(), p + 1, top))
            forward.push_back(p);
        // After a hit at 0 the range ends at -1, which finds nothing and stops the walk. Each hit
        // goes in at the front, so the list comes out rising like the plain one.
        for (std::int64_t p = finder.FindLast(guarded.span(), 0, top); p >= 0;
             p = finder.FindLast(guarded.span(), 0, p - 1))
            backward.insert(backward.begin(), p);
        ASSERT_EQ(forward, plain) << "round " << round;
        ASSERT_EQ(backward, plain) << "round " << round;
    }
}

// Data made of the pattern's own bytes makes a candidate of nearly every
// offset: the scans go on in linear time there, and find what the plain loop
// finds, in both directions, from any range. Every other round ignores case,
// over letters of both cases.
TEST_P(EveryPath, DataOfThePatternsOwnBytesGivesThePlainLoopsHits) {
    std::mt19937 random(31);
    for (int round = 0; round < 48; ++round) {
        const bool ignoreCase = round % 2 == 1;
        const std::uint8_t letters[] = {'a', 'B', 'A', 'b'};
        // Gives 0 or 1, or one of four letters when case is ignored. bit(0) and bit(1) differ in
        // either mode, also after folding ('a' and 'B'), which the rounds with data of one value
        // rely on.
        const auto bit = [&](std::uint32_t r) {
            return ignoreCase ? letters[r % 4] : static_cast<std::uint8_t>(r % 2);
        };
        Bytes data(70000 + random() % 5000);
        for (auto& b : data) b = bit(random());
        if (round % 3 == 0) std::fill(data.begin(), data.end(), bit(0));  // one value
        Bytes pattern(4 + random() % 29);
        for (auto& b : pattern) b = bit(random());
        // In these rounds the pattern is the data's one value with a single other byte in its
        // middle. Nearly every offset then agrees in all places but one, and only the copies
        // planted below can hit.
        if (round % 3 == 0)
            pattern.assign(pattern.size(), bit(0)), pattern[pattern.size() / 2] = bit(1);
        // The copies may overlap and spoil one another, so the test does not count on three hits
        // but on what the plain loop finds.
        for (int k = 0; k < 3; ++k) {
            const std::size_t at = random() % (data.size() - pattern.size());
            std::copy(pattern.begin(), pattern.end(),
                      data.begin() + static_cast<std::ptrdiff_t>(at));
        }
        const CByteFinder finder(pattern, ignoreCase, GetParam());
        const GuardedBytes guarded(data, false);
        const auto size = static_cast<std::int64_t>(data.size());
        // lo is drawn from the lower half and hi from the upper, so the range is never reversed.
        const std::int64_t lo = random() % (size / 2);
        const std::int64_t hi = size / 2 + random() % (size / 2);
        for (const auto& [a, b] : {std::pair{std::int64_t{0}, size}, std::pair{lo, hi}}) {
            ASSERT_EQ(finder.FindFirst(guarded.span(), a, b),
                      PlainFind(data, pattern, ignoreCase, a, b, false))
                << "round " << round << " range " << a << ".." << b;
            ASSERT_EQ(finder.FindLast(guarded.span(), a, b),
                      PlainFind(data, pattern, ignoreCase, a, b, true))
                << "round " << round << " range " << a << ".." << b;
        }
    }
}

// low and high are places in the pattern, in order of offset and not of rarity: in 00 00 01 00 the
// rarest byte is at 2, yet low is 0. Among equal bytes the earlier place wins, and a pattern of
// one byte gives the same place twice.
TEST(ByteFinder, TheRarestPairOfBytesIsComparedFirst) {
    struct Case {
        Bytes pattern;
        finder::RarePair pair;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x01, 0x00}, {0, 2}},       // 0x01 the rarest, then the first zero
        {{0x00, 0x00, 0x00, 0x00}, {0, 1}},       // all alike: the first two
        {{'a', 0x00, 0xC7, 0x9A, 0xFF}, {2, 3}},  // the high bytes
        {{0x41}, {0, 0}},
        {{0xFF, 0x00}, {0, 1}},
    };
    for (const Case& c : cases) {
        const Bytes none(c.pattern.size(), 0);
        const finder::RarePair got = finder::RarestPair(
            c.pattern.data(), none.data(), static_cast<std::int64_t>(c.pattern.size()));
        EXPECT_EQ(got.low, c.pair.low);
        EXPECT_EQ(got.high, c.pair.high);
    }
}

TEST_P(EveryPath, LongRandomBlocksWithAndWithoutHits) {
    std::mt19937 random(99);
    for (int round = 0; round < 60; ++round) {
        const bool ignoreCase = round % 2 == 1;
        Bytes data(20000 + random() % 300);
        for (auto& b : data) b = static_cast<std::uint8_t>(random());
        const std::size_t length = 1 + random() % 32;
        Bytes pattern(length);
        for (auto& b : pattern) b = static_cast<std::uint8_t>(random());
        // Every third round plants nothing. Long patterns are then all but sure to be absent, so
        // the scans have to run through the whole range and return -1.
        if (round % 3 != 0) {
            const std::size_t at = random() % (data.size() - length + 1);
            std::copy(pattern.begin(), pattern.end(), data.begin() + static_cast<long>(at));
        }
        const std::int64_t top = static_cast<std::int64_t>(data.size() - length);
        ExpectPlainResults(data, pattern, ignoreCase, {{0, top}, {top / 3, top}, {0, top / 2}});
        if (HasFatalFailure()) return;
    }
}

TEST_P(EveryPath, TwoPiecesAgreeWithThePlainLoopWhereverTheSeamLies) {
    // The pattern planted at every offset that crosses the seam, for seams
    // at every place, each piece against a guard page on its seam side; the
    // scans see one document.
    std::mt19937 random(4242);
    for (const std::size_t length : {1, 2, 3, 5, 16, 17, 32, 40}) {
        for (const bool ignoreCase : {false, true}) {
            const Bytes pattern = RandomBytes(random, length);
            const CByteFinder finder(pattern, ignoreCase, GetParam());
            const Bytes base = RandomBytes(random, 2 * length + 9);
            const auto size = static_cast<std::int64_t>(base.size());
            const std::int64_t top = size - static_cast<std::int64_t>(length);
            // Seams at 0 and at size leave one of the two pieces empty, which must not disturb the
            // scans.
            for (std::int64_t seam = 0; seam <= size; ++seam) {
                // From a hit that ends right at the seam (q = seam - length) to one that begins
                // there (q = seam); those between have bytes on both sides. For length 3 and seam
                // 10, q runs from 7 to 10, and 8 and 9 cross.
                for (std::int64_t q = std::max<std::int64_t>(0, seam - length);
                     q <= std::min(seam, top); ++q) {
                    Bytes data = base;
                    const Bytes planted = ignoreCase ? CaseVariant(random, pattern) : pattern;
                    std::copy(planted.begin(), planted.end(), data.begin() + q);
                    // The first piece ends at an unreadable page and the second begins after one,
                    // so a scan that simply reads on from one piece towards the other crashes.
                    const GuardedBytes first(Bytes(data.begin(), data.begin() + seam), false);
                    const GuardedBytes second(Bytes(data.begin() + seam, data.end()), true);
                    const ByteSpans pieces{first.span(), second.span()};
                    // The ranges around the seam split the work: from seam up only the second
                    // piece can hold a hit, while up to seam - 1 a hit may still start in the
                    // first piece and end in the second. The last range allows a single start, on
                    // the final byte of the first piece.
                    for (const auto& [lo, hi] :
                         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, top},
                                                                            {q, q},
                                                                            {q + 1, top},
                                                                            {0, q - 1},
                                                                            {-5, top + 40},
                                                                            {seam, top},
                                                                            {0, seam - 1},
                                                                            {seam - 1, seam - 1}}) {
                        ASSERT_EQ(finder.FindFirst(pieces, lo, hi),
                                  PlainFind(data, pattern, ignoreCase, lo, hi, false))
                            << "first, length " << length << " seam " << seam << " hit " << q
                            << " range " << lo << ".." << hi;
                        ASSERT_EQ(finder.FindLast(pieces, lo, hi),
                                  PlainFind(data, pattern, ignoreCase, lo, hi, true))
                            << "last, length " << length << " seam " << seam << " hit " << q
                            << " range " << lo << ".." << hi;
                    }
                }
            }
        }
    }
}

// Backward scans where the compared pair agrees with the data nearly
// everywhere, so that they go on in linear time: every hit walked from the
// top down as Find Up steps, in a document cut into spans through some of
// the hits, and from a range inside it, against the plain loop.
TEST_P(EveryPath, BackwardScansOfDenseCandidatesFindEveryHitAcrossSpans) {
    // Each case chooses data in which a great many offsets look like the start of a hit. Patterns
    // need at least two bytes, because a cut is placed inside a planted hit by a remainder of the
    // length less one.
    struct Case {
        const char* name;
        Bytes alphabet;  // the data's bytes, at random or (periodic) in turn
        bool periodic;
        Bytes pattern;
        std::size_t spacing;  // between planted hits
        bool ignoreCase;
    };
    const Bytes bits24 = {1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0};
    Bytes longBits(9000);
    // A fixed mix of zeros and ones without a draw from random, 9000 bytes long and so longer than
    // the other patterns by far.
    for (std::size_t i = 0; i < longBits.size(); ++i) longBits[i] = (i * 7 / 5 + i / 3) % 2;
    const Case cases[] = {
        {"0/1 data, hits far apart", {0, 1}, false, bits24, 70001, false},
        {"0/1 data, hits a few KiB apart", {0, 1}, false, bits24, 5003, false},
        {"0/1 data, hits closer than the stretches", {0, 1}, false, bits24, 301, false},
        {"zeros, 00 00 01 00", {0}, false, {0, 0, 1, 0}, 9001, false},
        {"periodic data, the period broken at the end",
         {1, 0, 0, 0},
         true,
         {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1},
         6007,
         false},
        {"periodic data, the period shifted inside",
         {1, 0, 0},
         true,
         {1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0},
         20011,
         false},
        {"letters of either case",
         {'a', 'B', 'A', 'b'},
         false,
         {'a', 'b', 'b', 'A', 'b', 'a', 'a', 'B', 'a', 'b', 'A', 'a'},
         4099,
         true},
        {"a pattern longer than the reversed stretches take",
         {0, 1},
         false,
         longBits,
         30011,
         false},
    };
    std::mt19937 random(2027);
    for (const Case& c : cases) {
        Bytes whole(150000 + random() % 50000);
        for (std::size_t i = 0; i < whole.size(); ++i)
            whole[i] =
                c.alphabet[c.periodic ? i % c.alphabet.size() : random() % c.alphabet.size()];
        std::vector<std::int64_t> cuts = {0};
        int planted = 0;
        // Copies start at a random offset below spacing and then follow at equal steps. Each
        // spacing is larger than its pattern, so no copy overwrites another.
        for (std::size_t at = random() % c.spacing; at + c.pattern.size() <= whole.size();
             at += c.spacing) {
            std::copy(c.pattern.begin(), c.pattern.end(),
                      whole.begin() + static_cast<std::ptrdiff_t>(at));
            // Every other hit has a span end inside it.
            if (planted++ % 2 == 0 && at > static_cast<std::size_t>(cuts.back()) + 8192)
                cuts.push_back(
                    static_cast<std::int64_t>(at + 1 + random() % (c.pattern.size() - 1)));
        }
        const auto size = static_cast<std::int64_t>(whole.size());
        const auto source = CTypedSource::Make(size);
        ASSERT_TRUE(source);
        source->Append(whole);
        // With 0 in front and size at the end, each pair of neighbouring cuts bounds one piece,
        // and the pieces cover the data without gap or overlap. Since they all lie in one source
        // at their own offsets, whole remains the exact contents of the document.
        cuts.push_back(size);
        std::vector<Piece> pieces;
        for (std::size_t i = 1; i < cuts.size(); ++i)
            pieces.push_back(Piece{source.get(), cuts[i - 1], cuts[i] - cuts[i - 1]});
        const auto tree = CPieceTree::FromPieces(pieces);
        ASSERT_TRUE(tree);
        const ByteSpans doc(*tree);
        const CByteFinder finder(c.pattern, c.ignoreCase, GetParam());

        std::int64_t hits = 0;
        // Each round searches below the hit before it, and the plain loop has to agree every time,
        // also on the final -1. A hit at 0 makes top -1, which ends the walk.
        for (std::int64_t top = size;; ++hits) {
            const std::int64_t at = finder.FindLast(doc, 0, top);
            ASSERT_EQ(at, PlainFind(whole, c.pattern, c.ignoreCase, 0, top, true))
                << c.name << ", from " << top << " down";
            if (at < 0) break;
            top = at - 1;
        }
        // Guards against a test that passes because nothing was there to find. The random start
        // and the room needed at the end can each cost a copy: 150000 bytes with a spacing of
        // 70001 give 2 - 1 = 1 hit at least. Chance hits only add to the number.
        EXPECT_GE(hits, static_cast<std::int64_t>(whole.size() / c.spacing) - 1) << c.name;
        const std::int64_t lo = random() % (size / 2);
        const std::int64_t hi = lo + random() % (size - lo);
        EXPECT_EQ(finder.FindLast(doc, lo, hi),
                  PlainFind(whole, c.pattern, c.ignoreCase, lo, hi, true))
            << c.name << ", range " << lo << ".." << hi;
    }
}

// A document in many pieces, short and long, with fills among them (some
// of a letter the patterns hold): every hit, across any number of piece
// ends, in any range, forwards and backwards.
TEST_P(EveryPath, HitsAcrossAnyPieceEndsAndFillsOfADocumentInPieces) {
    std::mt19937 random(77);
    const auto chunk = CTypedSource::Make(4096);
    ASSERT_TRUE(chunk);
    chunk->Append(RandomBytes(random, 4096));
    const CFillSource fills[] = {CFillSource('a'), CFillSource('A'), CFillSource(0)};
    for (int round = 0; round < 60; ++round) {
        std::vector<Piece> pieces;
        Bytes whole;
        for (int i = 0, n = 1 + static_cast<int>(random() % 12); i < n; ++i) {
            // Every third piece has up to 40 bytes and the others 1 to 3, so a pattern of up to 6
            // bytes can run over several piece ends. A piece that starts at 3999 at the latest
            // stays well inside the 4096 bytes of the chunk.
            const std::int64_t length = 1 + static_cast<std::int64_t>(random() % (i % 3 ? 3 : 40));
            const Piece piece =
                random() % 4 == 0
                    ? Piece{&fills[random() % 3], 0, length}
                    : Piece{chunk.get(), static_cast<std::int64_t>(random() % 4000), length};
            pieces.push_back(piece);
            const std::size_t at = whole.size();
            whole.resize(at + static_cast<std::size_t>(length));
            // Builds the same document as flat bytes, which is what the plain loop searches.
            piece.source->CopyOut(piece.start, length, whole.data() + at);
        }
        const auto tree = CPieceTree::FromPieces(pieces);
        ASSERT_TRUE(tree);
        const ByteSpans doc(*tree);
        const auto size = static_cast<std::int64_t>(whole.size());
        for (int p = 0; p < 12; ++p) {
            // Patterns taken from the document itself, so that most are found.
            const std::int64_t length = 1 + static_cast<std::int64_t>(random() % 6);
            if (length > size) continue;
            const std::int64_t from = static_cast<std::int64_t>(random()) % (size - length + 1);
            Bytes pattern(whole.begin() + from, whole.begin() + from + length);
            const bool ignoreCase = random() % 2 == 0;
            if (ignoreCase) pattern = CaseVariant(random, pattern);
            const CByteFinder finder(pattern, ignoreCase, GetParam());
            // Both ends run from -1 to size, one step outside the data on either side, and are
            // drawn apart. The range lo..hi below may therefore be reversed and must then find
            // nothing; the third range puts the same ends in order.
            const std::int64_t lo = static_cast<std::int64_t>(random() % (size + 2)) - 1;
            const std::int64_t hi = static_cast<std::int64_t>(random() % (size + 2)) - 1;
            for (const auto& [a, b] : std::vector<std::pair<std::int64_t, std::int64_t>>{
                     {0, size}, {lo, hi}, {std::min(lo, hi), std::max(lo, hi)}}) {
                ASSERT_EQ(finder.FindFirst(doc, a, b),
                          PlainFind(whole, pattern, ignoreCase, a, b, false))
                    << "round " << round << " pattern at " << from << " range " << a << ".." << b;
                ASSERT_EQ(finder.FindLast(doc, a, b),
                          PlainFind(whole, pattern, ignoreCase, a, b, true))
                    << "round " << round << " pattern at " << from << " range " << a << ".." << b;
            }
        }
    }
}

// A fill is passed in one step, however long: a terabyte of it is no
// slower than a byte, unless the pattern is all that byte.
TEST_P(EveryPath, ALongFillIsPassedWithoutReadingIt) {
    const CFillSource fill('x');
    const auto chunk = CTypedSource::Make(8);
    ASSERT_TRUE(chunk);
    const Bytes tail = {'x', 'y', 'x', 'x'};
    chunk->Append(tail);
    const std::int64_t tera = std::int64_t{1} << 40;
    // The document is a terabyte of x, then x y x x, then another terabyte of x. The only y is at
    // tera + 1, and the size is 2 * tera + 4.
    const auto tree = CPieceTree::FromPieces(
        std::vector<Piece>{{&fill, 0, tera}, {chunk.get(), 0, 4}, {&fill, 0, tera}});
    ASSERT_TRUE(tree);
    const ByteSpans doc(*tree);
    const Bytes xy = {'x', 'y'};
    const Bytes yx = {'Y', 'X'};
    const Bytes xxx = {'x', 'x', 'x'};
    // The x before the y is the first byte of the chunk, so the hit starts at tera and not in the
    // fill.
    EXPECT_EQ(CByteFinder(xy, false, GetParam()).FindFirst(doc, 0, INT64_MAX), tera);
    EXPECT_EQ(CByteFinder(xy, false, GetParam()).FindLast(doc, 0, INT64_MAX), tera);
    EXPECT_EQ(CByteFinder(yx, true, GetParam()).FindLast(doc, 0, INT64_MAX), tera + 1);
    EXPECT_EQ(CByteFinder(xxx, false, GetParam()).FindFirst(doc, 5, INT64_MAX), 5);
    // Starts at tera - 1, tera and tera + 1 all take in the y. The first that does not is tera +
    // 2, with two bytes from the chunk and the third from the second fill.
    EXPECT_EQ(CByteFinder(xxx, false, GetParam()).FindFirst(doc, tera - 1, INT64_MAX), tera + 2);
    EXPECT_EQ(CByteFinder(xxx, false, GetParam()).FindLast(doc, 0, INT64_MAX), 2 * tera + 4 - 3);
    // Here the hit has two bytes in the first fill and one in the chunk: tera - 2, tera - 1 and
    // tera. The three starts above it reach the y.
    EXPECT_EQ(CByteFinder(xxx, false, GetParam()).FindLast(doc, 0, tera + 1), tera - 2);
    const Bytes xz = {'x', 'z'};
    // Every x could begin this pattern and no z follows anywhere, so both fills have to be passed
    // to the end before -1 is returned.
    EXPECT_EQ(CByteFinder(xz, false, GetParam()).FindFirst(doc, 0, INT64_MAX), -1);
    EXPECT_EQ(CByteFinder(xz, false, GetParam()).FindLast(doc, 0, INT64_MAX), -1);
}

// Only paths this processor can run are instantiated, so the set of tests differs from machine to
// machine.
INSTANTIATE_TEST_SUITE_P(Paths, EveryPath, testing::ValuesIn(AvailableFinderPaths()),
                         [](const auto& info) { return PathName(info.param); });

TEST(ByteFinder, TheVectorPathsAreThereWhereTheProcessorHasThem) {
    const std::vector<FinderPath> paths = AvailableFinderPaths();
    ASSERT_FALSE(paths.empty());
    // The list begins with the scalar path, which needs no vector instructions, and ends with the
    // one that is used by default as the best.
    EXPECT_EQ(paths.front(), FinderPath::kScalar);
    EXPECT_EQ(BestFinderPath(), paths.back());
#if defined(__x86_64__)
    // SSE2 belongs to every x86-64 processor, so it must be listed. AVX2 does not, so its place in
    // the list has to agree with what the processor reports, in both directions.
    EXPECT_NE(std::find(paths.begin(), paths.end(), FinderPath::kSse2), paths.end());
    const bool avx2 = __builtin_cpu_supports("avx2");
    EXPECT_EQ(std::find(paths.begin(), paths.end(), FinderPath::kAvx2) != paths.end(), avx2);
#endif
}

TEST(ByteFinder, OnlyAsciiLettersFoldAndOnlyWhenAsked) {
    struct Case {
        Bytes data, pattern;
        bool ignoreCase, match;
    } cases[] = {
        {{'a', 'B', 'c'}, {'A', 'b', 'C'}, true, true},
        {{'a', 'B', 'c'}, {'A', 'b', 'C'}, false, false},
        {{0xC9}, {0xE9}, true, false},  // É and é are not ASCII letters
        {{'@'}, {'`'}, true, false},    // 0x40 and 0x60 differ by the case bit only
        {{'['}, {'{'}, true, false},
        {{'z', '1', 'Z'}, {'Z', '1', 'z'}, true, true},
        {{'a', 'b'}, {'a', 'b', 'c'}, true, false},  // longer than the data
        {{'a'}, {}, false, false},                   // an empty pattern is never found
    };
    for (const Case& c : cases) {
        for (const FinderPath path : AvailableFinderPaths()) {
            const CByteFinder finder(c.pattern, c.ignoreCase, path);
            EXPECT_EQ(finder.MatchesAt(c.data, 0), c.match) << PathName(path);
            // The ranges reach well past the data on purpose. In the cases that match, the pattern
            // is as long as the data, so 0 is the only offset a hit can have.
            EXPECT_EQ(finder.FindFirst(c.data, 0, 100), c.match ? 0 : -1) << PathName(path);
            EXPECT_EQ(finder.FindLast(c.data, -100, 100), c.match ? 0 : -1) << PathName(path);
        }
    }
}

TEST(ByteFinder, TwoPiecesPassOverOffsetsUpToTheSixtyFourBitLimits) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const Bytes pattern = {'a', 'b'};
    // Hits in both pieces, in the second alone and across the seam.
    const std::vector<std::pair<Bytes, Bytes>> documents = {
        {{'x', 'a', 'b', 'x'}, {'x', 'a', 'b', 'x'}},
        {{'x', 'x'}, {'x', 'a', 'b'}},
        {{'x', 'a'}, {'b', 'x'}},
    };
    // The width of kMin..kMax does not fit in 64 bits, and neither does kMin less the length of
    // the first piece, so a scan has to cut the range to the document before it calculates with
    // it. In the first document the hits are at 1 and 5: kMin..2 gives 1, and 2..kMax gives 5.
    // kMax..kMin is reversed and finds nothing.
    const std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {
        {kMin, kMax}, {kMin, kMin}, {kMax, kMax},  {kMin, 2},        {2, kMax},
        {kMax, kMin}, {kMin, -1},   {kMin + 1, 0}, {kMax - 1, kMax}, {0, kMax - 3},
    };
    for (const FinderPath path : AvailableFinderPaths()) {
        const CByteFinder finder(pattern, false, path);
        for (const auto& [first, second] : documents) {
            Bytes whole = first;
            whole.insert(whole.end(), second.begin(), second.end());
            const ByteSpans pieces{first, second};
            for (const auto& [lo, hi] : ranges) {
                EXPECT_EQ(finder.FindFirst(pieces, lo, hi),
                          PlainFind(whole, pattern, false, lo, hi, false))
                    << PathName(path) << " first, range " << lo << ".." << hi;
                EXPECT_EQ(finder.FindLast(pieces, lo, hi),
                          PlainFind(whole, pattern, false, lo, hi, true))
                    << PathName(path) << " last, range " << lo << ".." << hi;
            }
        }
    }
}

TEST(ByteFinder, MatchesAtOnlyWhereThePatternFitsWhole) {
    const Bytes data = {'x', 'a', 'b'};
    const CByteFinder finder(Bytes{'a', 'b'}, false);
    EXPECT_TRUE(finder.MatchesAt(data, 1));
    EXPECT_FALSE(finder.MatchesAt(data, 0));
    // At 2 the pattern would need a byte at offset 3, past the three there are. That, a negative
    // offset and empty data all have to give false without a read outside the data.
    EXPECT_FALSE(finder.MatchesAt(data, 2));
    EXPECT_FALSE(finder.MatchesAt(data, -1));
    EXPECT_FALSE(finder.MatchesAt({}, 0));
}

}  // namespace
}  // namespace corvane
