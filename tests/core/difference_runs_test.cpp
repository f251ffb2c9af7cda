/*
 * Compares FindDifferenceRuns with a plain byte loop that is simple enough to serve as the
 * reference. Random bytes and a changed copy of them are wrapped in Document objects, which lay
 * the same content out as split memory or as a piece tree, so the result has to depend on the
 * bytes and not on the layout. The random tests run this with and without a thread count; the rest
 * pin the edges: equal and empty input, bad offsets, the cap on kept runs, progress and stopping,
 * and fills too long to read. Documents have to outlive the calls, as their spans are views.
 */
#include "core/difference_runs.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "core/fill_source.h"
#include "core/piece_tree.h"
#include "core/typed_source.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The runs as a plain byte loop finds them.
DifferenceReport PlainRuns(const Bytes& a, std::int64_t offset1, const Bytes& b,
                           std::int64_t offset2) {
    DifferenceReport report;
    // Both offsets have to lie within their documents, since one past the end would make the count
    // negative. This loop does not check them.
    const auto left1 = static_cast<std::int64_t>(a.size()) - offset1;
    const auto left2 = static_cast<std::int64_t>(b.size()) - offset2;
    const std::int64_t pairs = std::min(left1, left2);
    for (std::int64_t i = 0; i < pairs; ++i) {
        const auto i1 = static_cast<std::size_t>(offset1 + i);
        const auto i2 = static_cast<std::size_t>(offset2 + i);
        if (a[i1] == b[i2]) continue;
        ++report.differingBytes;
        if (!report.runs.empty()) {
            DifferenceRun& last = report.runs.back();
            // The last run grows when it ends right at this byte. Testing the first document's
            // offset is enough, because both offsets advance together and their distance stays the
            // same.
            if (last.offset1 + last.length == offset1 + i) {
                ++last.length;
                continue;
            }
        }
        report.runs.push_back({offset1 + i, offset2 + i, 1});
    }
    // What is compared is the bytes left after the offsets, so two documents of equal size still
    // count as different when the offsets differ.
    report.sizesDiffer = left1 != left2;
    if (report.sizesDiffer) {
        const std::int64_t tail = std::max(left1, left2) - pairs;
        // The tail is a run of its own even when it touches the run before it. With 10 and 12
        // bytes, the last shared one differing, the runs are {9, 9, 1} and {10, 10, 2}.
        report.runs.push_back({offset1 + pairs, offset2 + pairs, tail});
        report.differingBytes += tail;
    }
    report.runCount = static_cast<std::int64_t>(report.runs.size());
    return report;
}

// One fill source per byte value, made on first use and kept until the program ends. Pieces hold
// plain pointers to them, so a source that lived in a single Document would tie shared trees to
// its lifetime.
std::array<std::unique_ptr<CFillSource>, 256>& Fills() {
    static std::array<std::unique_ptr<CFillSource>, 256> fills = [] {
        std::array<std::unique_ptr<CFillSource>, 256> made;
        for (int v = 0; v < 256; ++v) made[v] = std::make_unique<CFillSource>(v);
        return made;
    }();
    return fills;
}

// A document's bytes laid out as the editor may hold them: two pieces of
// memory split anywhere (a block around its gap), or a piece tree of short
// and long pieces in which stretches of one value are often fills.
class Document {
  public:
    // The spans are taken from the member copy and not from the parameter, so the caller's vector
    // may go away afterwards.
    Document(const Bytes& bytes, std::mt19937& random, bool inPieces) : m_bytes(bytes) {
        const std::size_t size = bytes.size();
        if (!inPieces) {
            const std::size_t split = size == 0 ? 0 : random() % (size + 1);
            m_spans = ByteSpans(std::span(m_bytes).first(split), std::span(m_bytes).subspan(split));
            return;
        }
        m_chunk = CTypedSource::Make(static_cast<std::int64_t>(size) + 1);
        std::vector<Piece> pieces;
        for (std::size_t at = 0; at < size;) {
            // Three pieces in four have up to 40 bytes and the rest up to 9000, cut off at the end
            // of the data.
            const std::size_t length =
                std::min<std::size_t>(size - at, 1 + random() % (random() % 4 ? 40 : 9000));
            const auto span = std::span(m_bytes).subspan(at, length);
            const bool oneValue = std::ranges::all_of(span, [&](auto c) { return c == span[0]; });
            // Half of the one-value stretches stay in memory, so that a fill also meets equal
            // bytes that are not a fill.
            if (oneValue && random() % 2) {
                pieces.push_back({Fills()[span[0]].get(), 0, static_cast<std::int64_t>(length)});
            } else {
                // Read before the append: the old size of the chunk is where this piece begins.
                const std::int64_t start = m_chunk->Size();
                m_chunk->Append(span);
                pieces.push_back({m_chunk.get(), start, static_cast<std::int64_t>(length)});
            }
            at += length;
        }
        m_tree = CPieceTree::FromPieces(pieces);
        m_spans = ByteSpans(*m_tree);
    }
    // A copy would carry spans that still point into the bytes or the tree of the original, so
    // copying is ruled out.
    Document(const Document&) = delete;

    const ByteSpans& Spans() const { return m_spans; }

  private:
    Bytes m_bytes;
    std::shared_ptr<CTypedSource> m_chunk;
    std::optional<CPieceTree> m_tree;
    ByteSpans m_spans;
};

// Random bytes with stretches of one value among them.
Bytes MakeBytes(std::mt19937& random, std::size_t size) {
    Bytes bytes(size);
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = std::min<std::size_t>(size - at, 1 + random() % 3000);
        const bool oneValue = random() % 3 == 0;
        const auto value = static_cast<std::uint8_t>(random());
        for (std::size_t i = at; i < at + length; ++i)
            bytes[i] = oneValue ? value : static_cast<std::uint8_t>(random());
        at += length;
    }
    return bytes;
}

// The second document: the first one's bytes, longer or shorter, changed
// in runs of every kind: single bytes, runs one equal byte apart, long
// runs, runs at the very start and at the end, or half of all bytes.
Bytes Changed(std::mt19937& random, Bytes bytes) {
    // One document in three gets a new length, from 0 to twice the old one plus 1. Bytes added by
    // resize are zero.
    if (random() % 3 == 0) bytes.resize(random() % (bytes.size() * 2 + 2));
    const std::size_t size = bytes.size();
    if (size == 0) return bytes;
    // The mask is 1 to 255 and so not zero, which means that a single flip does change the byte.
    // The range is clipped at the end, so callers may ask for more than is left.
    auto flip = [&](std::size_t at, std::size_t n) {
        for (std::size_t i = at; i < std::min(size, at + n); ++i)
            bytes[i] ^= static_cast<std::uint8_t>(1 + random() % 255);
    };
    switch (random() % 4) {
        case 0:  // dense: every byte may differ, so runs touch and split often
            for (std::size_t i = 0; i < size; ++i)
                if (random() % 2) flip(i, 1);
            break;
        case 1:  // alternating bytes
            for (std::size_t i = random() % 2; i < size; i += 2) flip(i, 1);
            break;
        default:
            for (int k = 0, n = static_cast<int>(random() % 30); k < n; ++k)
                flip(random() % size, 1 + random() % (random() % 5 ? 4 : 20000));
            if (random() % 2) flip(0, 1 + random() % 3);
            // Starts at one of the last three bytes and asks for three; the clipping makes the run
            // reach the very end.
            if (random() % 2) flip(size - 1 - random() % std::min<std::size_t>(size, 3), 3);
    }
    return bytes;
}

std::int64_t SomeOffset(std::mt19937& random, std::size_t size) {
    switch (random() % 4) {
        case 0:
            return 0;
        case 1:
            return static_cast<std::int64_t>(size);
        default:
            return static_cast<std::int64_t>(random() % (size + 1));
    }
}

void ExpectSame(const DifferenceReport& got, const DifferenceReport& want) {
    EXPECT_EQ(got.status, DifferenceStatus::Done);
    EXPECT_EQ(got.runs, want.runs);
    EXPECT_EQ(got.runCount, want.runCount);
    EXPECT_EQ(got.differingBytes, want.differingBytes);
    EXPECT_EQ(got.sizesDiffer, want.sizesDiffer);
    EXPECT_FALSE(got.Capped());
}

// Seeded random pairs in both layouts, from offsets at the start, the end
// and in the middle: every run as the byte loop finds it.
TEST(FindDifferenceRuns, FindsTheRunsAPlainLoopFinds) {
    // The fixed seed makes the rounds repeat, so the round number in the trace is enough to find a
    // failing pair again.
    std::mt19937 random(2207);
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = random() % (round % 10 == 0 ? 300000 : 5000);
        const Bytes a = MakeBytes(random, size);
        const Bytes b = Changed(random, a);
        const bool samePlace = random() % 2;
        const std::int64_t offset1 = samePlace ? 0 : SomeOffset(random, a.size());
        const std::int64_t offset2 = samePlace ? 0 : SomeOffset(random, b.size());
        const Document first(a, random, random() % 2);
        const Document second(b, random, random() % 2);
        SCOPED_TRACE(testing::Message() << "round " << round << " sizes " << a.size() << ", "
                                        << b.size() << " offsets " << offset1 << ", " << offset2);
        ExpectSame(FindDifferenceRuns(first.Spans(), offset1, second.Spans(), offset2),
                   PlainRuns(a, offset1, b, offset2));
        if (HasFailure()) return;
    }
}

// Shared among threads, the runs are the same, one run across the end of a
// part among them, and so are the first runs kept under a cap.
TEST(FindDifferenceRuns, ThreadsFindTheSameRunsAcrossTheEndsOfTheirParts) {
    std::mt19937 random(2208);
    for (int round = 0; round < 40; ++round) {
        const std::size_t size = 65536 * (1 + random() % 12) + random() % 1000;
        const Bytes a = MakeBytes(random, size);
        Bytes b = Changed(random, a);
        // Runs over every block end, where parts may end.
        for (std::size_t end = 65536; end + 3 < b.size(); end += 65536)
            if (random() % 2)
                for (std::size_t i = end - 3; i < end + 3; ++i) b[i] ^= 0xA5;
        const std::int64_t offset1 = random() % 3 ? 0 : SomeOffset(random, a.size());
        const std::int64_t offset2 = random() % 3 ? offset1 : SomeOffset(random, b.size());
        // Taking over offset1 can overshoot when the second document was cut shorter. Such an
        // offset would be refused, and the plain loop could not handle it either.
        if (offset2 > static_cast<std::int64_t>(b.size())) continue;
        const Document first(a, random, random() % 2);
        const Document second(b, random, random() % 2);
        const auto threads = static_cast<unsigned>(2 + random() % 4);
        SCOPED_TRACE(testing::Message() << "round " << round << " threads " << threads);
        const DifferenceReport want = PlainRuns(a, offset1, b, offset2);
        ExpectSame(FindDifferenceRuns(first.Spans(), offset1, second.Spans(), offset2, {},
                                      kDifferenceRunCap, threads),
                   want);
        const std::size_t cap = 1 + random() % 6;
        const DifferenceReport capped =
            FindDifferenceRuns(first.Spans(), offset1, second.Spans(), offset2, {}, cap, threads);
        // The cap limits which runs are kept, not what is counted: both totals have to equal those
        // of the full report, even when the parts of several threads are joined.
        EXPECT_EQ(capped.runCount, want.runCount);
        EXPECT_EQ(capped.differingBytes, want.differingBytes);
        const std::size_t kept = std::min(cap, want.runs.size());
        EXPECT_EQ(capped.runs, std::vector<DifferenceRun>(
                                   want.runs.begin(), want.runs.begin() + static_cast<long>(kept)));
        if (HasFailure()) return;
    }
}

TEST(FindDifferenceRuns, EqualDocumentsAndEmptyOnesHaveNoRuns) {
    std::mt19937 random(5);
    const Bytes a = MakeBytes(random, 70000);
    // The same bytes are cut into pieces twice with different random choices, so equal content has
    // to be recognised across unlike layouts.
    const Document first(a, random, true), second(a, random, true);
    const DifferenceReport same = FindDifferenceRuns(first.Spans(), 0, second.Spans(), 0);
    EXPECT_TRUE(same.runs.empty());
    EXPECT_EQ(same.differingBytes, 0);
    EXPECT_FALSE(same.sizesDiffer);
    const DifferenceReport empty = FindDifferenceRuns(ByteSpans(), 0, ByteSpans(), 0);
    EXPECT_EQ(empty.status, DifferenceStatus::Done);
    EXPECT_TRUE(empty.runs.empty());
    // Against an empty document, the other one is all tail.
    const DifferenceReport tail = FindDifferenceRuns(first.Spans(), 10, ByteSpans(), 0);
    EXPECT_TRUE(tail.sizesDiffer);
    // The offsets 10 and 0 are kept apart in the run, and its length is what is left after the
    // first one.
    EXPECT_EQ(tail.runs, (std::vector<DifferenceRun>{{10, 0, 70000 - 10}}));
}

TEST(FindDifferenceRuns, RefusesAnOffsetPastTheEnd) {
    const Bytes a(10, 1);
    std::mt19937 random(1);
    const Document doc(a, random, false);
    // An offset may equal the size, which leaves nothing to compare: 10 of 10 is Done, 11 is
    // refused. When both are bad, the first one is reported.
    struct Case {
        std::int64_t offset1, offset2;
        DifferenceStatus status;
    };
    for (const Case& c :
         {Case{11, 0, DifferenceStatus::BadOffset1}, Case{-1, 0, DifferenceStatus::BadOffset1},
          Case{0, 11, DifferenceStatus::BadOffset2}, Case{11, 11, DifferenceStatus::BadOffset1},
          Case{10, 10, DifferenceStatus::Done}}) {
        const DifferenceReport r =
            FindDifferenceRuns(doc.Spans(), c.offset1, doc.Spans(), c.offset2);
        EXPECT_EQ(r.status, c.status) << c.offset1 << ", " << c.offset2;
        EXPECT_TRUE(r.runs.empty());
    }
}

// Past the cap the runs are counted, not kept; the tail is counted too.
TEST(FindDifferenceRuns, KeepsTheFirstRunsUpToTheCapAndCountsTheRest) {
    Bytes a(1000, 0), b(1001, 0);
    for (std::size_t i = 0; i < 1000; i += 10) b[i] = 1;
    std::mt19937 random(3);
    const Document first(a, random, true), second(b, random, true);
    const DifferenceReport r = FindDifferenceRuns(first.Spans(), 0, second.Spans(), 0, {}, 7);
    ASSERT_EQ(r.runs.size(), 7u);
    EXPECT_EQ(r.runs[6], (DifferenceRun{60, 60, 1}));
    // Offsets 0, 10 and so on up to 990 make 100 runs of one byte, and the one extra byte of the
    // second document is run 101.
    EXPECT_EQ(r.runCount, 101);
    EXPECT_EQ(r.differingBytes, 101);
    EXPECT_TRUE(r.Capped());
    EXPECT_TRUE(r.sizesDiffer);
}

// The progress callback hears of the work as it goes and at the end, and
// stops it: the runs found before the stop are kept.
TEST(FindDifferenceRuns, ProgressIsToldAndCanStop) {
    const std::size_t size = std::size_t{40} << 20;
    Bytes a(size, 0), b(size, 0);
    b[5] = b[6] = 1;
    b[size - 1] = 1;
    std::mt19937 random(9);
    const Document first(a, random, false), second(b, random, false);
    std::vector<std::int64_t> told;
    const DifferenceReport whole = FindDifferenceRuns(
        first.Spans(), 0, second.Spans(), 0, [&](std::int64_t done, std::int64_t total) {
            EXPECT_EQ(total, static_cast<std::int64_t>(size));
            told.push_back(done);
            return true;
        });
    EXPECT_EQ(whole.runCount, 2);
    // An ASSERT, because back() below needs at least one entry. Three reports over 40 MiB show
    // that progress comes during the work and not just at its end.
    ASSERT_GE(told.size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(told));
    EXPECT_EQ(told.back(), static_cast<std::int64_t>(size));

    // The callback refuses at its first call, and the last argument asks for one thread. The two
    // differing bytes at 5 and 6 were found by then and form one run; the difference in the last
    // byte lies beyond the stop and is missing.
    const DifferenceReport stopped = FindDifferenceRuns(
        first.Spans(), 0, second.Spans(), 0, [](std::int64_t, std::int64_t) { return false; },
        kDifferenceRunCap, 1);
    EXPECT_EQ(stopped.status, DifferenceStatus::Stopped);
    EXPECT_EQ(stopped.runs, (std::vector<DifferenceRun>{{5, 5, 2}}));
}

// Fills are compared by value, however long; against memory, byte by byte.
TEST(FindDifferenceRuns, ComparesFillsWithoutReadingThem) {
    // At 2^40 bytes per fill, a comparison that went byte by byte would not finish in any
    // reasonable time.
    const std::int64_t tera = std::int64_t{1} << 40;
    const auto chunk = CTypedSource::Make(8);
    const Bytes bytes = {7, 7, 9, 7};
    chunk->Append(bytes);
    const auto one = CPieceTree::FromPieces(std::vector<Piece>{
        {Fills()[7].get(), 0, tera}, {chunk.get(), 0, 4}, {Fills()[0].get(), 0, tera}});
    const auto other = CPieceTree::FromPieces(
        std::vector<Piece>{{Fills()[7].get(), 0, tera + 4}, {Fills()[1].get(), 0, tera}});
    ASSERT_TRUE(one && other);
    const DifferenceReport r = FindDifferenceRuns(ByteSpans(*one), 0, ByteSpans(*other), 0);
    // The second document's 7s cover the first fill and the four bytes in memory, of which just
    // the 9 at index 2 differs. From tera + 4 on, a fill of 0 meets a fill of 1, which is a single
    // run of tera bytes. The 7 in between is equal and keeps the two runs apart.
    EXPECT_EQ(r.runs,
              (std::vector<DifferenceRun>{{tera + 2, tera + 2, 1}, {tera + 4, tera + 4, tera}}));
    EXPECT_EQ(r.differingBytes, tera + 1);
}

}  // namespace
}  // namespace corvane
