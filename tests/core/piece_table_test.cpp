#include "core/piece_table.h"
#include "core/scan_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Contents(const CPieceTable& table) {
    Bytes out(static_cast<std::size_t>(table.GetSize()));
    EXPECT_TRUE(table.Read(0, out.data(), table.GetSize()));
    return out;
}

CPieceTable TableOf(const Bytes& bytes) {
    CMemBlock block;
    EXPECT_TRUE(block.Insert(0, bytes.data(), static_cast<std::int32_t>(bytes.size())));
    CPieceTable table;
    EXPECT_TRUE(table.Reset(std::move(block)));
    return table;
}

// Every occurrence, left to right, never overlapping, the case of a-z
// ignored when asked.
Bytes PlainReplaceAll(const Bytes& data, const Bytes& pattern, const Bytes& replacement,
                      bool exactCase, std::int64_t* count) {
    const auto fold = [&](std::uint8_t b) {
        return !exactCase && b >= 'A' && b <= 'Z' ? static_cast<std::uint8_t>(b | 0x20) : b;
    };
    Bytes out;
    *count = 0;
    for (std::size_t i = 0; i < data.size();) {
        bool hit = i + pattern.size() <= data.size();
        for (std::size_t k = 0; hit && k < pattern.size(); ++k)
            hit = fold(data[i + k]) == fold(pattern[k]);
        if (hit) {
            out.insert(out.end(), replacement.begin(), replacement.end());
            i += pattern.size();
            ++*count;
        } else {
            out.push_back(data[i++]);
        }
    }
    return out;
}

TEST(PieceTable, ThousandBytesTypedOnStayOnePieceAndAThousandPlacesAtMostTwoThousandOne) {
    CPieceTable table = TableOf(Bytes(1 << 16, 'x'));
    for (int i = 0; i < 1000; ++i) {
        const std::uint8_t b = static_cast<std::uint8_t>('a' + i % 26);
        ASSERT_TRUE(table.Insert(100 + i, std::span(&b, 1)));
    }
    EXPECT_EQ(table.PieceCount(), 3u);  // the file's two halves and the typed run
    std::mt19937 random(5);
    const std::int64_t before = table.MemoryBytes();
    CPieceTable other = TableOf(Bytes(1 << 16, 'x'));
    for (int i = 0; i < 1000; ++i) {
        const std::uint8_t b = 'q';
        ASSERT_TRUE(other.Insert(static_cast<std::int64_t>(random() % (other.GetSize() + 1)),
                                 std::span(&b, 1)));
    }
    EXPECT_LE(other.PieceCount(), 2001u);
    EXPECT_LE(other.MemoryBytes() - before, std::int64_t{1} << 20);
}

TEST(PieceTable, ADocumentHeldInMemoryStaysWithinTheLargestSize) {
    CPieceTable table = TableOf(Of("abc"));
    // Fills cost nothing, so the limit itself can be reached.
    ASSERT_TRUE(table.InsertFill(1, 0, CPieceTable::kInMemoryMaxSize - 4));
    EXPECT_EQ(table.GetSize(), CPieceTable::kInMemoryMaxSize - 1);
    EXPECT_FALSE(table.InsertFill(0, 0, 2));
    EXPECT_FALSE(table.Insert(0, Of("xy")));
    auto two = table.Store(Of("xy"));
    ASSERT_TRUE(two);
    EXPECT_FALSE(table.Exchange(0, 0, std::move(*two)));
    EXPECT_FALSE(two->IsEmpty());
    EXPECT_TRUE(table.Exchange(0, 1, std::move(*two)));
    EXPECT_EQ(table.GetSize(), CPieceTable::kInMemoryMaxSize);
    EXPECT_EQ(table.ByteAt(0), 'x');
    EXPECT_EQ(table.ByteAt(table.GetSize() - 1), 'c');
    EXPECT_EQ(table.PieceCount(), 3u);
}

TEST(PieceTable, ReadsOutsideTheDocumentAreRefused) {
    const CPieceTable table = TableOf(Of("abcdef"));
    std::uint8_t out[8] = {};
    EXPECT_FALSE(table.Read(4, out, 3));
    EXPECT_FALSE(table.Read(-1, out, 1));
    EXPECT_EQ(table.ByteAt(6), 0);
    std::uint8_t row[4] = {9, 9, 9, 9};
    EXPECT_EQ(table.ReadUnit(1, 4, row), 2);
    EXPECT_EQ(Bytes(row, row + 4), (Bytes{'e', 'f', 0, 0}));
    EXPECT_EQ(table.ReadUnit(2, 4, row), 0);
    // An empty document has no first row, and nothing is written.
    std::uint8_t untouched[4] = {9, 9, 9, 9};
    EXPECT_EQ(CPieceTable().ReadUnit(0, 4, untouched), 0);
    EXPECT_EQ(Bytes(untouched, untouched + 4), (Bytes{9, 9, 9, 9}));
}

TEST(PieceTable, ReplaceAllPastThePieceBudgetStoresTheChangedStretchAsBytes) {
    // Three hits a piece more than the budget allows, between an untouched
    // head and tail.
    const std::int64_t hits = CPieceTable::kPieceBudget / 2 + 1;
    Bytes data = Of("####");
    data.insert(data.end(), static_cast<std::size_t>(hits), 'a');
    const Bytes tail = Of("$$$$");
    data.insert(data.end(), tail.begin(), tail.end());
    CPieceTable table = TableOf(data);
    CPieceTree old;
    const ReplaceAllOutcome r = table.ReplaceAll(Of("a"), Of("bc"), true, {}, &old);
    ASSERT_EQ(r.status, ReplaceAllStatus::kReplaced);
    EXPECT_EQ(r.count, hits);
    EXPECT_EQ(table.PieceCount(), 3u);
    std::int64_t count = 0;
    EXPECT_EQ(Contents(table), PlainReplaceAll(data, Of("a"), Of("bc"), true, &count));
    // The old tree is the document as it was.
    table.SwapTree(old);
    EXPECT_EQ(Contents(table), data);
}

TEST(PieceTable, ReplaceAllTellsItsPlanAndChangesNothingWhenCalledOff) {
    CPieceTable table = TableOf(Of("xxAbxab--ab"));
    ReplaceAllPlan seen;
    const ReplaceAllOutcome r = table.ReplaceAll(Of("ab"), Of("Q"), false, [&](const auto& plan) {
        seen = plan;
        return false;
    });
    EXPECT_EQ(r.status, ReplaceAllStatus::kCalledOff);
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.firstHit, 2);
    EXPECT_EQ(seen.lastHitEnd, 11);
    EXPECT_EQ(seen.newSize, 8);
    EXPECT_EQ(Contents(table), Of("xxAbxab--ab"));
    EXPECT_EQ(table.ReplaceAll(Of("zz"), Of("Q"), false).count, 0);
    EXPECT_EQ(table.ReplaceAll({}, Of("Q"), false).count, 0);
}

// Hits counted beforehand over a copy of the pieces (as a counting pass on
// another thread does) replace exactly what a Replace All that counts them
// itself replaces, across pieces of every kind.
TEST(PieceTable, ReplaceAllTakesHitsCountedBeforehandOverACopy) {
    const auto make = [] {
        CPieceTable table = TableOf(Of("abXabYab"));
        EXPECT_TRUE(table.Insert(4, Of("bab")));
        EXPECT_TRUE(table.InsertFill(0, 'a', 3));
        return table;
    };
    CPieceTable table = make();
    CPieceTable same = make();
    const auto copy = table.CopyPieces(0, table.GetSize());
    ASSERT_TRUE(copy);
    const auto tree = CPieceTree::FromPieces(copy->pieces);
    ASSERT_TRUE(tree);
    const CByteFinder finder(Of("ab"), false);
    CountedHits counted;
    ASSERT_EQ(CountHitsInSteps(finder, ByteSpans(*tree), {}, counted), CountEnd::kDone);
    const ReplaceAllOutcome r = table.ReplaceAll(Of("ab"), Of("Q"), true, {}, nullptr, &counted);
    EXPECT_EQ(r.count, counted.count);
    EXPECT_EQ(r.count, same.ReplaceAll(Of("ab"), Of("Q"), true).count);
    EXPECT_EQ(Contents(table), Contents(same));
}

TEST(PieceTable, AClipKeepsItsSourcesAliveAndGoesIntoAnotherDocument) {
    CPieceTable::Clip clip;
    {
        CPieceTable from = TableOf(Of("0123456789"));
        ASSERT_TRUE(from.Insert(5, Of("typed")));
        ASSERT_TRUE(from.InsertFill(0, '-', 3));
        auto copied = from.CopyPieces(1, 12);
        ASSERT_TRUE(copied);
        clip = std::move(*copied);
    }
    EXPECT_EQ(clip.size, 12);
    CPieceTable to = TableOf(Of("<>"));
    auto pieces = to.Adopt(clip);
    ASSERT_TRUE(pieces);
    ASSERT_TRUE(to.Exchange(1, 0, std::move(*pieces)));
    clip = {};
    EXPECT_EQ(Contents(to), Of("<--01234typed>"));
}

// The bytes a clip pastes.
Bytes BytesOf(const CPieceTable::Clip& clip) {
    CPieceTable table;
    auto pieces = table.Adopt(clip);
    EXPECT_TRUE(pieces && table.Exchange(0, 0, std::move(*pieces)));
    return Contents(table);
}

// A clip that alone keeps a closed document's memory alive takes bytes of
// its own when it holds under a quarter of that memory; fills and what
// other documents keep stay pieces.
TEST(PieceTable, ASmallClipOfAClosedDocumentTakesBytesOfItsOwn) {
    Bytes file(64 << 10);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 + i / 253);
    const struct {
        const char* name;
        std::int64_t from, n;
        bool keepOpen;
        bool owns;
    } cases[] = {
        {"fill, file and typed bytes of a closed document", 2, 1000, false, true},
        {"a quarter of the file or more", 5000, 40000, false, false},
        {"a document still open", 2, 1000, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CPieceTable> from = TableOf(file);
        ASSERT_TRUE(from->Insert(300, Of("typed")));
        ASSERT_TRUE(from->InsertFill(0, '-', 10));
        auto copied = from->CopyPieces(c.from, c.n);
        ASSERT_TRUE(copied);
        CPieceTable::Clip clip = std::move(*copied);
        const Bytes bytes = BytesOf(clip);
        std::weak_ptr<const CByteSource> fileSource;
        for (const auto& source : clip.sources)
            if (source.get() == from->FileSource()) fileSource = source;
        ASSERT_FALSE(fileSource.expired());
        if (!c.keepOpen) from.reset();
        std::optional<CPieceTable::Clip> own = CPieceTable::OwnBytes(clip);
        ASSERT_EQ(own.has_value(), c.owns);
        if (!own) continue;
        clip = std::move(*own);
        EXPECT_TRUE(fileSource.expired());
        EXPECT_EQ(BytesOf(clip), bytes);
        EXPECT_EQ(clip.size, c.n);
        // The fill's 8 bytes stay a fill; the file's and the typed ones are
        // one piece of a chunk of exactly their size.
        ASSERT_EQ(clip.pieces.size(), 2u);
        EXPECT_EQ(clip.pieces[0].source->Kind(), SourceKind::Fill);
        EXPECT_EQ(clip.pieces[0].length, 8);
        EXPECT_EQ(clip.pieces[1].source->Kind(), SourceKind::Typed);
        EXPECT_EQ(clip.pieces[1].source->MemoryBytes(), c.n - 8);
    }
}

// The table against a plain byte array: seeded random inserts, fills,
// deletes, replaces and Replace Alls, each taken back and made again in
// random order through the trees they gave back (as undo and redo do),
// clips pasted, every byte and a span walk compared after every step.
TEST(PieceTable, RandomEditsUndosAndRedosMatchAPlainByteArray) {
    for (const unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        const auto below = [&](std::int64_t n) {
            return n <= 0 ? 0 : static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n));
        };
        const auto someBytes = [&](std::int64_t n) {
            Bytes b(static_cast<std::size_t>(n));
            for (auto& x : b) x = static_cast<std::uint8_t>("abAB-"[random() % 5]);
            return b;
        };
        Bytes model = someBytes(200);
        CPieceTable table = TableOf(model);
        // A change that can be taken back: where, and the pieces that are
        // there now or were there before.
        struct Step {
            bool whole = false;  // a Replace All: the whole tree
            std::int64_t offset = 0, length = 0;
            CPieceTree pieces;
            Bytes before;
        };
        std::vector<Step> undo;
        // Puts the step's pieces back, keeping the ones they replace in
        // their place: the next call makes the change again.
        const auto takeBack = [&](Step& s) {
            if (s.whole) {
                table.SwapTree(s.pieces);
                return true;
            }
            const std::int64_t back = s.pieces.Size();
            auto out = table.Exchange(s.offset, s.length, std::move(s.pieces));
            if (!out) return false;
            s.pieces = std::move(*out);
            s.length = back;
            return true;
        };
        for (int step = 0; step < 300; ++step) {
            const auto size = static_cast<std::int64_t>(model.size());
            const int op = static_cast<int>(random() % 8);
            if (op == 0) {
                const std::int64_t offset = below(size + 1);
                const Bytes bytes = someBytes(1 + below(8));
                ASSERT_TRUE(table.Insert(offset, bytes));
                model.insert(model.begin() + offset, bytes.begin(), bytes.end());
                undo.clear();
            } else if (op == 1) {
                const std::int64_t offset = below(size + 1);
                const std::int64_t n = 1 + below(40);
                const auto value = static_cast<std::uint8_t>("aB\0"[random() % 3]);
                ASSERT_TRUE(table.InsertFill(offset, value, n));
                model.insert(model.begin() + offset, static_cast<std::size_t>(n), value);
                undo.clear();
            } else if (op <= 3 && size > 0) {
                // Delete (nothing goes in) or replace.
                const std::int64_t offset = below(size);
                const std::int64_t n = below(std::min<std::int64_t>(size - offset, 30) + 1);
                const Bytes bytes = op == 2 ? Bytes{} : someBytes(below(6));
                auto in = table.Store(bytes);
                ASSERT_TRUE(in);
                Step s;
                s.offset = offset;
                s.length = static_cast<std::int64_t>(bytes.size());
                auto out = table.Exchange(offset, n, std::move(*in));
                ASSERT_TRUE(out);
                s.pieces = std::move(*out);
                s.before = model;
                model.erase(model.begin() + offset, model.begin() + offset + n);
                model.insert(model.begin() + offset, bytes.begin(), bytes.end());
                undo.push_back(std::move(s));
            } else if (op == 4) {
                const Bytes pattern = someBytes(1 + below(2));
                const Bytes replacement = someBytes(below(4));
                const bool exactCase = random() % 2 == 0;
                std::int64_t count = 0;
                const Bytes expected =
                    PlainReplaceAll(model, pattern, replacement, exactCase, &count);
                Step s;
                s.whole = true;
                s.before = model;
                const ReplaceAllOutcome r =
                    table.ReplaceAll(pattern, replacement, exactCase, {}, &s.pieces);
                ASSERT_EQ(r.status, ReplaceAllStatus::kReplaced);
                ASSERT_EQ(r.count, count);
                model = expected;
                if (count > 0) undo.push_back(std::move(s));
            } else if (op == 5 && !undo.empty()) {
                // Undo: the pieces go back, and what they replace becomes
                // the record of the redo, which comes at once half the time.
                Step s = std::move(undo.back());
                undo.pop_back();
                const Bytes now = model;
                ASSERT_TRUE(takeBack(s));
                model = s.before;
                ASSERT_EQ(Contents(table), model);
                if (random() % 2 == 0) {
                    ASSERT_TRUE(takeBack(s));
                    model = now;
                    undo.push_back(std::move(s));
                } else {
                    undo.clear();  // the way forward is given up
                }
            } else if (op == 6 && size > 0) {
                const std::int64_t offset = below(size);
                const std::int64_t n = below(size - offset + 1);
                auto clip = table.CopyPieces(offset, n);
                ASSERT_TRUE(clip);
                const std::int64_t to = below(size + 1);
                auto pieces = table.Adopt(*clip);
                ASSERT_TRUE(pieces);
                ASSERT_TRUE(table.Exchange(to, 0, std::move(*pieces)));
                const Bytes copied(model.begin() + offset, model.begin() + offset + n);
                model.insert(model.begin() + to, copied.begin(), copied.end());
                undo.clear();
            }
            ASSERT_EQ(table.GetSize(), static_cast<std::int64_t>(model.size()));
            ASSERT_EQ(Contents(table), model) << "step " << step << " op " << op;
            // A walk over a random stretch hands out every byte once, in order.
            const std::int64_t from = below(static_cast<std::int64_t>(model.size()) + 1);
            const std::int64_t n = below(static_cast<std::int64_t>(model.size()) - from + 1);
            Bytes walked;
            ASSERT_TRUE(table.Spans().ForEachSpan(from, n, [&](std::int64_t at, const Span& s) {
                EXPECT_EQ(at, from + static_cast<std::int64_t>(walked.size()));
                for (std::int64_t i = 0; i < s.length; ++i)
                    walked.push_back(s.IsFill() ? s.value : s.data[i]);
                return true;
            }));
            ASSERT_EQ(walked, Bytes(model.begin() + from, model.begin() + from + n));
        }
    }
}

}  // namespace
}  // namespace corvane
