/*
 * Checks a search for all hits in a document made of pieces against a slow scan written here that
 * tries the offsets in turn. Random documents with planted matches are cut at random places, so
 * that hits can straddle piece ends, and both searches must give equal lists. Byte patterns take
 * their reference matcher from the pattern itself, while each regular expression compared this way
 * comes with one written by hand. The remaining tests cover refused expressions, the cap on hits,
 * progress and stopping, and a mapped file that shrinks.
 */
#include "core/find_all.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "core/file_io.h"
#include "core/fill_source.h"
#include "core/piece_tree.h"
#include "core/regex_scan.h"
#include "core/typed_source.h"
#include "temp_folder.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A document's bytes in many pieces cut at random places: runs of one byte
// as fills, everything else from one typed chunk that holds the whole.
class PiecedDoc {
  public:
    // The pieces point into m_chunk and at the two fill members, so this object must outlive its
    // spans and must not be copied or moved.
    PiecedDoc(Bytes whole, std::mt19937& random) : m_whole(std::move(whole)) {
        m_chunk = CTypedSource::Make(static_cast<std::int64_t>(m_whole.size()));
        m_chunk->Append(m_whole);
        std::vector<Piece> pieces;
        for (std::size_t at = 0; at < m_whole.size();) {
            const std::size_t n = std::min<std::size_t>(1 + random() % 97, m_whole.size() - at);
            const bool oneByte =
                n > 1 && std::all_of(m_whole.begin() + at, m_whole.begin() + at + n,
                                     [&](std::uint8_t b) { return b == m_whole[at]; });
            // Only zero and 'A' have a fill source; a piece becomes a fill only if it lies wholly
            // inside such a run and is longer than one byte. Otherwise the chunk serves it, where
            // the offset equals the document offset because the chunk holds the whole.
            if (oneByte && (m_whole[at] == 0 || m_whole[at] == 'A'))
                pieces.push_back({&Fill(m_whole[at]), 0, static_cast<std::int64_t>(n)});
            else
                pieces.push_back(
                    {m_chunk.get(), static_cast<std::int64_t>(at), static_cast<std::int64_t>(n)});
            at += n;
        }
        m_tree = CPieceTree::FromPieces(pieces);
    }
    ByteSpans Spans() const { return ByteSpans(*m_tree); }
    const Bytes& Whole() const { return m_whole; }

  private:
    const CFillSource& Fill(std::uint8_t value) { return value == 0 ? m_zero : m_a; }
    Bytes m_whole;
    std::shared_ptr<CTypedSource> m_chunk;
    CFillSource m_zero{0};
    CFillSource m_a{'A'};
    std::optional<CPieceTree> m_tree;
};

// The length of the longest match at pos that ends by end, 0 for none.
using MatchAt = std::function<std::int64_t(const Bytes&, std::int64_t pos, std::int64_t end)>;

// Every offset from the left, the scan going on after each hit.
std::vector<FoundHit> PlainScan(const Bytes& data, std::int64_t begin, std::int64_t end,
                                const MatchAt& match) {
    std::vector<FoundHit> hits;
    for (std::int64_t pos = begin; pos < end;) {
        // Skipping the whole hit keeps hits from overlapping: "00 00" on four zero bytes gives
        // hits at 0 and 2, not at 1.
        if (const std::int64_t n = match(data, pos, end)) {
            hits.push_back({pos, n});
            pos += n;
        } else {
            ++pos;
        }
    }
    return hits;
}

// Folds ASCII capitals only, 'H' 0x48 to 'h' 0x68; other bytes stay as they are.
std::uint8_t Fold(std::uint8_t b) { return b >= 'A' && b <= 'Z' ? b + 0x20 : b; }

// Builds a matcher from the pattern's alternatives, such as the two byte orders of one number. The
// pattern is captured by value, so the matcher stays usable after p is gone.
MatchAt RunsMatch(const FindPattern& p) {
    return [p](const Bytes& d, std::int64_t pos, std::int64_t end) {
        std::int64_t longest = 0;
        for (const MaskedBytes& run : p.alternatives) {
            const auto n = static_cast<std::int64_t>(run.size());
            if (pos + n > end) continue;
            bool same = true;
            for (std::int64_t i = 0; same && i < n; ++i) {
                const std::uint8_t have = d[pos + i];
                same = !run.fixed[i] ||
                       (p.ignoreCase ? Fold(have) == Fold(run.bytes[i]) : have == run.bytes[i]);
            }
            // With several alternatives matching at one offset the longest counts, whatever their
            // order.
            if (same) longest = std::max(longest, n);
        }
        return longest;
    };
}

// Random bytes with the pattern's runs planted often (a wildcard byte
// planted as anything), and runs of zeros and of 'A' that become fills.
Bytes Planted(std::mt19937& random, std::size_t size, const std::vector<Bytes>& plants) {
    Bytes data(size);
    for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(random());
    // One plant for each 40 bytes, so 75 in 3000; about one in five is a run of 2 to 61 equal
    // bytes, shorter at the end of the data. Later plants may overwrite earlier ones, which leaves
    // near misses behind.
    for (int k = 0; k < static_cast<int>(size / 40); ++k) {
        const std::size_t at = random() % size;
        if (random() % 5 == 0) {
            const std::size_t n = std::min<std::size_t>(2 + random() % 60, size - at);
            std::fill_n(data.begin() + at, n, random() % 2 ? 0 : 'A');
            continue;
        }
        const Bytes& plant = plants[random() % plants.size()];
        // A plant near the end is cut off there, leaving an incomplete match at the last bytes.
        for (std::size_t i = 0; i < plant.size() && at + i < size; ++i) data[at + i] = plant[i];
    }
    return data;
}

struct KindCase {
    const char* text;
    PatternOptions options;
};

TEST(FindAll, EveryKindAgreesWithAPlainScanAcrossPieceEnds) {
    // Some of these as bytes: the UTF-8 text is "Aéz", in little-endian UTF-16 41 00 E9 00 7A 00;
    // 4660 is 0x1234 and matches 34 12 as well as 12 34; -7 in 32 bits is FF FF FF F9 or its
    // reverse; 1.5 as a big-endian float is 3F C0 00 00.
    const KindCase cases[] = {
        {"41 46 ?? 00", {.kind = PatternKind::Hex}},
        {"?? 00 ?? 00 7F", {.kind = PatternKind::Hex}},
        {"00 00", {.kind = PatternKind::Hex}},
        {"Hello", {.kind = PatternKind::Latin1, .ignoreCase = true}},
        {"Hello", {.kind = PatternKind::Latin1}},
        {"A\xC3\xA9z", {.kind = PatternKind::Utf16Le}},
        {"A\xC3\xA9z", {.kind = PatternKind::Utf16Be}},
        {"4660",
         {.kind = PatternKind::Integer, .bits = 16, .isSigned = false, .order = NumberOrder::Both}},
        {"-7", {.kind = PatternKind::Integer, .bits = 32, .order = NumberOrder::Both}},
        {"1.5", {.kind = PatternKind::Float, .bits = 32, .order = NumberOrder::Big}},
    };
    std::mt19937 random(2025);
    for (const KindCase& c : cases) {
        const PatternRead read = ReadPattern(c.text, c.options);
        ASSERT_TRUE(read.pattern) << c.text << ": " << read.error;
        std::vector<Bytes> plants;
        for (const MaskedBytes& run : read.pattern->alternatives) {
            plants.push_back(run.bytes);
            // Each letter's case is flipped with 0x20, so "Hello" is planted as "hELLO" too; a
            // search that ignored the case option would then find too few.
            if (read.pattern->ignoreCase)  // a variant in the other case
                for (std::uint8_t& b : plants.emplace_back(run.bytes))
                    b = b ^ (std::isalpha(b) ? 0x20 : 0);
        }
        for (int round = 0; round < 8; ++round) {
            const PiecedDoc doc(Planted(random, 3000 + random() % 3000, plants), random);
            const auto size = static_cast<std::int64_t>(doc.Whole().size());
            std::int64_t begin = random() % size, end = random() % size;
            // The first round searches the whole document; the others take a random range whose
            // ends may cut through a match.
            if (round == 0) begin = 0, end = size;
            if (begin > end) std::swap(begin, end);
            const FindAllResult got = FindAll(doc.Spans(), begin, end, *read.pattern);
            const std::vector<FoundHit> want =
                PlainScan(doc.Whole(), begin, end, RunsMatch(*read.pattern));
            ASSERT_EQ(got.status, FindAllStatus::Done);
            ASSERT_EQ(got.hits, want) << c.text << " round " << round;
            if (round == 0) {
                // Guards against two empty lists agreeing: the planting must have produced real
                // hits.
                EXPECT_GT(want.size(), 10u) << c.text;
            }
        }
    }
}

struct RegexCase {
    const char* regex;
    bool ignoreCase;
    MatchAt match;
    std::vector<Bytes> plants;
};

TEST(FindAll, RegularExpressionsAgreeWithAPlainScanAcrossPieceEnds) {
    const auto isDigit = [](std::uint8_t b) { return b >= '0' && b <= '9'; };
    const RegexCase cases[] = {
        {"PK\\x03\\x04.{4}",
         false,
         [](const Bytes& d, std::int64_t p, std::int64_t e) -> std::int64_t {
             // The dot stands for any byte here, a line feed included, so only the room for the
             // last four bytes is checked.
             return p + 8 <= e && d[p] == 'P' && d[p + 1] == 'K' && d[p + 2] == 3 && d[p + 3] == 4
                        ? 8
                        : 0;
         },
         {{'P', 'K', 3, 4}}},
        {"pk\\x00",
         true,
         [](const Bytes& d, std::int64_t p, std::int64_t e) -> std::int64_t {
             return p + 3 <= e && Fold(d[p]) == 'p' && Fold(d[p + 1]) == 'k' && d[p + 2] == 0 ? 3
                                                                                              : 0;
         },
         {{'P', 'k', 0}, {'p', 'K', 0}}},
        {"[0-9]{3}",
         false,
         [&](const Bytes& d, std::int64_t p, std::int64_t e) -> std::int64_t {
             return p + 3 <= e && isDigit(d[p]) && isDigit(d[p + 1]) && isDigit(d[p + 2]) ? 3 : 0;
         },
         {{'1', '2', '3', '4', '5'}, {'9', '9', '9'}}},
        {"a[bc]+d",
         false,
         [](const Bytes& d, std::int64_t p, std::int64_t e) -> std::int64_t {
             if (d[p] != 'a') return 0;
             std::int64_t q = p + 1;
             while (q < e && (d[q] == 'b' || d[q] == 'c')) ++q;
             // At least one b or c is needed, so "ad" fails and "abd" gives 3. As d is not in the
             // class, only one length is possible from a given start.
             return q > p + 1 && q < e && d[q] == 'd' ? q + 1 - p : 0;
         },
         {{'a', 'b', 'd'}, {'a', 'b', 'c', 'b', 'c', 'b', 'c', 'b', 'c', 'd'}}},
        {"\\x00{3}",
         false,
         [](const Bytes& d, std::int64_t p, std::int64_t e) -> std::int64_t {
             return p + 3 <= e && d[p] == 0 && d[p + 1] == 0 && d[p + 2] == 0 ? 3 : 0;
         },
         {{0, 0, 0, 0}}},
    };
    std::mt19937 random(4711);
    for (const RegexCase& c : cases) {
        FindPattern pattern;
        pattern.regex = c.regex;
        pattern.ignoreCase = c.ignoreCase;
        for (int round = 0; round < 8; ++round) {
            const PiecedDoc doc(Planted(random, 3000 + random() % 3000, c.plants), random);
            const auto size = static_cast<std::int64_t>(doc.Whole().size());
            std::int64_t begin = random() % size, end = random() % size;
            if (round == 0) begin = 0, end = size;
            if (begin > end) std::swap(begin, end);
            const FindAllResult got = FindAll(doc.Spans(), begin, end, pattern);
            ASSERT_EQ(got.status, FindAllStatus::Done) << got.error;
            const std::vector<FoundHit> want = PlainScan(doc.Whole(), begin, end, c.match);
            ASSERT_EQ(got.hits, want) << c.regex << " round " << round;
            if (round == 0) {
                EXPECT_GT(want.size(), 10u) << c.regex;
            }
        }
    }
}

TEST(FindAll, RefusedExpressionsGiveTheLibrarysReason) {
    // An open group, an expression that also matches the empty string, and a range the wrong way
    // round.
    for (const char* bad : {"(ab", "a*", "[z-a]"}) {
        FindPattern pattern;
        pattern.regex = bad;
        const Bytes data(100, 'a');
        const FindAllResult got = FindAll(ByteSpans(data, {}), 0, 100, pattern);
        EXPECT_EQ(got.status, FindAllStatus::BadPattern) << bad;
        EXPECT_FALSE(got.error.empty()) << bad;
        // The check without a search must give the very same reason as the search.
        EXPECT_EQ(RegexError(bad, false), got.error);
    }
    EXPECT_EQ(RegexError("PK\\x03\\x04.{26}", false), "");
}

// The cap keeps the first hits and says whether there are more, for the
// runs and for an expression alike.
TEST(FindAll, TheCapKeepsTheFirstHitsAndTellsOfMore) {
    const Bytes data(40, 'x');  // 20 hits of "xx"
    FindPattern runs = *ReadPattern("xx", {.kind = PatternKind::Latin1}).pattern;
    FindPattern regex;
    regex.regex = "xx";
    for (const FindPattern& p : {runs, regex}) {
        // With a cap of 20 all hits fit and more is false; with 19 the list is full as well, but a
        // twentieth hit is left over.
        for (const auto& [cap, more] : std::vector<std::pair<std::size_t, bool>>{
                 {5, true}, {19, true}, {20, false}, {21, false}}) {
            const FindAllResult got = FindAll(ByteSpans(data, {}), 0, 40, p, {}, cap);
            ASSERT_EQ(got.hits.size(), std::min<std::size_t>(cap, 20)) << cap;
            EXPECT_EQ(got.more, more) << cap;
            EXPECT_EQ(got.hits.back(),
                      (FoundHit{static_cast<std::int64_t>(got.hits.size() - 1) * 2, 2}));
        }
    }
}

// A long document reports its progress, and a stop keeps the hits so far.
TEST(FindAll, ProgressIsToldAndAStopKeepsTheHitsSoFar) {
    const CFillSource zero(0);
    const auto chunk = CTypedSource::Make(4);
    const Bytes mark = {'M', 'A', 'R', 'K'};
    chunk->Append(mark);
    std::vector<Piece> pieces;
    // Eight stretches of 8 MiB of zeros, each followed by the mark: 64 MiB and 32 bytes to scan,
    // while all pieces share one fill and one four-byte chunk.
    for (int i = 0; i < 8; ++i) {
        pieces.push_back({&zero, 0, 8 << 20});
        pieces.push_back({chunk.get(), 0, 4});
    }
    const auto tree = CPieceTree::FromPieces(pieces);
    const ByteSpans doc(*tree);
    FindPattern runs = *ReadPattern("MARK", {.kind = PatternKind::Latin1}).pattern;
    FindPattern regex;
    regex.regex = "MA.K";
    for (const FindPattern& p : {runs, regex}) {
        std::vector<std::int64_t> told;
        const FindAllResult all =
            FindAll(doc, 0, doc.Size(), p, [&](std::int64_t done, std::int64_t total) {
                EXPECT_EQ(total, doc.Size());
                told.push_back(done);
                return true;
            });
        EXPECT_EQ(all.status, FindAllStatus::Done);
        EXPECT_EQ(all.hits.size(), 8u);
        ASSERT_GE(told.size(), 2u);
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));

        // Refusing the first report must end the scan before the last hit. The hits kept are a
        // prefix of the full list, and an empty one is allowed.
        const FindAllResult stopped =
            FindAll(doc, 0, doc.Size(), p, [](std::int64_t, std::int64_t) { return false; });
        EXPECT_EQ(stopped.status, FindAllStatus::Stopped);
        EXPECT_LT(stopped.hits.size(), 8u);
        EXPECT_TRUE(std::equal(stopped.hits.begin(), stopped.hits.end(), all.hits.begin()));
    }
}

// A mapped file cut short under the scan is a read error, not a crash, for
// the runs and for an expression (which the library scans in the mapping
// itself); the hits in the bytes still there are kept.
TEST(FindAll, AMappedFileCutShortIsAReadError) {
    test::TempFolder dir;
    const std::string path = dir.Path("cut.bin");
    std::string bytes(4 << 20, 'a');
    // Marks stand at 100 and each 524288 bytes after it, eight in all.
    for (std::size_t at = 100; at + 4 < bytes.size(); at += 1 << 19) bytes.replace(at, 4, "MARK");
    test::WriteFile(path, bytes);
    const MapResult mapped = MapFile(path);
    ASSERT_TRUE(mapped.ok) << mapped.message;
    const auto tree = CPieceTree::FromPieces(mapped.pieces);
    const ByteSpans doc(*tree);
    // The cut comes after the mapping, so the pages past 1 MiB lose their backing and reading them
    // raises SIGBUS. Only the marks at 100 and 524388 remain; the third, at 1048676, is gone.
    ASSERT_EQ(::truncate(path.c_str(), 1 << 20), 0);

    FindPattern runs = *ReadPattern("MARK", {.kind = PatternKind::Latin1}).pattern;
    FindPattern regex;
    regex.regex = "MA.K";
    for (const FindPattern& p : {runs, regex}) {
        const FindAllResult got = FindAll(doc, 0, doc.Size(), p);
        EXPECT_EQ(got.status, FindAllStatus::ReadError);
        // An upper bound only: the failing scan may report fewer than the two remaining hits.
        EXPECT_LE(got.hits.size(), 2u);
        for (const FoundHit& hit : got.hits) EXPECT_LT(hit.offset, 1 << 20);
    }
    // A second scan of the bytes still there goes as before.
    const FindAllResult head = FindAll(doc, 0, 1 << 20, regex);
    // This range ends exactly at the new file size, so it needs no lost page, and the earlier
    // failures must have left nothing behind that spoils it.
    EXPECT_EQ(head.status, FindAllStatus::Done);
    EXPECT_EQ(head.hits.size(), 2u);
}

}  // namespace
}  // namespace corvane
