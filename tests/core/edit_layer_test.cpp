#include "core/edit_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/fill_source.h"
#include "core/hex_format.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Contents(const CEditLayer& layer) {
    const auto bytes = layer.Bytes();
    return Bytes(bytes.begin(), bytes.end());
}

// A layer over the given bytes that remembers every notice it sent and every
// flip of its modified state.
struct Fixture {
    explicit Fixture(const std::string& text, std::uint32_t budgetK = 4) {
        CMemBlock block;
        EXPECT_TRUE(block.Allocate(static_cast<std::int32_t>(text.size())));
        for (std::size_t i = 0; i < text.size(); ++i)
            block.GetData()[i] = static_cast<std::uint8_t>(text[i]);
        layer.Reset(std::move(block));
        layer.SetUndoLimitK(budgetK);
        layer.SetChangeListener([this](const ChangeNotice& n) { notices.push_back(n); });
        layer.SetModifiedListener([this](bool m) { flips.push_back(m); });
    }
    std::string Text() const {
        const Bytes b = Contents(layer);
        return std::string(b.begin(), b.end());
    }
    CEditLayer layer;
    std::vector<ChangeNotice> notices;
    std::vector<bool> flips;
};

// A document not held in memory, as a mapped file is: n bytes of 0xEE.
bool ResetNotInMemory(CEditLayer& layer, std::int64_t n) {
    const auto fill = std::make_shared<CFillSource>(0xEE);
    const Piece whole{fill.get(), 0, n};
    CPieceTable table;
    if (!table.Reset({fill}, std::span(&whole, 1), INT64_MAX)) return false;
    layer.Reset(std::move(table));
    return true;
}

TEST(EditLayer, EachEditChangesRecordsNotifiesAndUndoesExactly) {
    const Bytes xy = Of("XY");
    struct Case {
        const char* name;
        std::function<EditResult(CEditLayer&)> edit;
        std::string after;
        ChangeNotice notice;
        UndoKind kind;
    };
    const std::vector<Case> cases = {
        {"overwrite",
         [](CEditLayer& l) { return l.Overwrite(2, 'z'); },
         "abzdef",
         {2, 1, 1},
         UNDO_REPLACE},
        {"insert",
         [&](CEditLayer& l) { return l.Insert(6, xy); },
         "abcdefXY",
         {6, 0, 2},
         UNDO_INSERT},
        {"insert fill",
         [](CEditLayer& l) { return l.InsertFill(0, '.', 3); },
         "...abcdef",
         {0, 0, 3},
         UNDO_INSERT},
        {"delete", [](CEditLayer& l) { return l.Delete(1, 4); }, "af", {1, 4, 0}, UNDO_DELETE},
        {"replace, longer",
         [&](CEditLayer& l) { return l.Replace(1, 1, xy); },
         "aXYcdef",
         {1, 1, 2},
         UNDO_REPLACE},
        {"replace, shorter",
         [&](CEditLayer& l) { return l.Replace(0, 5, xy); },
         "XYf",
         {0, 5, 2},
         UNDO_REPLACE},
        {"replace by nothing",
         [](CEditLayer& l) { return l.Replace(4, 2, {}); },
         "abcd",
         {4, 2, 0},
         UNDO_REPLACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f("abcdef");
        ASSERT_EQ(c.edit(f.layer), EditResult::Done);
        EXPECT_EQ(f.Text(), c.after);
        ASSERT_EQ(f.notices.size(), 1u);
        EXPECT_EQ(f.notices[0], c.notice);
        EXPECT_EQ(f.flips, std::vector<bool>{true});
        EXPECT_EQ(f.layer.NewestUndoKind(), c.kind);

        std::int64_t at = -1;
        ASSERT_EQ(f.layer.Undo(&at), EditResult::Done);
        EXPECT_EQ(f.Text(), "abcdef");
        EXPECT_EQ(at, c.notice.offset);
        ASSERT_EQ(f.notices.size(), 2u);
        EXPECT_EQ(f.notices[1],
                  (ChangeNotice{c.notice.offset, c.notice.inserted, c.notice.removed}));
        EXPECT_FALSE(f.layer.CanUndo());
        // Undone bytes still differ from the file's.
        EXPECT_TRUE(f.layer.IsModified());
    }
}

TEST(EditLayer, RangesOutsideTheDocumentAreRefusedWithoutAChange) {
    Fixture f("abc");
    EXPECT_EQ(f.layer.Overwrite(3, 'x'), EditResult::Refused);
    EXPECT_EQ(f.layer.Overwrite(-1, 'x'), EditResult::Refused);
    EXPECT_EQ(f.layer.Insert(4, Of("x")), EditResult::Refused);
    EXPECT_EQ(f.layer.InsertFill(-1, 0, 1), EditResult::Refused);
    EXPECT_EQ(f.layer.Delete(2, 2), EditResult::Refused);
    EXPECT_EQ(f.layer.Replace(1, 3, Of("x")), EditResult::Refused);
    EXPECT_EQ(f.layer.Undo(), EditResult::Refused);
    EXPECT_EQ(f.Text(), "abc");
    EXPECT_TRUE(f.notices.empty());
    EXPECT_FALSE(f.layer.IsModified());
}

TEST(EditLayer, ARecordLargerThanTheBudgetAsksAndCancelChangesNothing) {
    Fixture f(std::string(5000, 'q'));
    ASSERT_EQ(f.layer.Delete(0, 10), EditResult::Done);
    std::vector<std::int32_t> asked;
    auto cancel = [&](std::int32_t n) {
        asked.push_back(n);
        return false;
    };
    EXPECT_EQ(f.layer.Delete(0, 4097, cancel), EditResult::Cancelled);
    EXPECT_EQ(asked, std::vector<std::int32_t>{4097});
    EXPECT_EQ(f.layer.GetSize(), 4990);
    EXPECT_EQ(f.layer.UndoList().GetCount(), 1u);

    // Going on deletes without a record, and the older record goes too.
    EXPECT_EQ(f.layer.Delete(0, 4097, [](std::int32_t) { return true; }), EditResult::Done);
    EXPECT_EQ(f.layer.GetSize(), 893);
    EXPECT_FALSE(f.layer.CanUndo());

    // 4096 bytes fit a budget of 4 K and need no question.
    Fixture g(std::string(5000, 'q'));
    EXPECT_EQ(g.layer.Delete(0, 4096, cancel), EditResult::Done);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(g.layer.NewestUndoKind(), UNDO_DELETE);
}

TEST(EditLayer, AnEditWithoutARecordDropsTheOlderOnes) {
    // Recording switched off: nothing is kept, and what was kept goes.
    Fixture f("abcdef");
    ASSERT_EQ(f.layer.Overwrite(0, 'x'), EditResult::Done);
    f.layer.SetUndoLimitK(0);
    ASSERT_EQ(f.layer.Overwrite(1, 'y'), EditResult::Done);
    EXPECT_FALSE(f.layer.CanUndo());
    EXPECT_EQ(f.Text(), "xycdef");

    // Too large, asked nothing (as a replace-all is): no record.
    Fixture g(std::string(5000, 'q'));
    ASSERT_EQ(g.layer.Overwrite(0, 'x'), EditResult::Done);
    ASSERT_EQ(g.layer.Delete(0, 4500), EditResult::Done);
    EXPECT_FALSE(g.layer.CanUndo());
}

TEST(EditLayer, AnEditThatCannotGetMemoryLeavesEverythingAsItWas) {
    Fixture f(std::string(100, 'a'));
    ASSERT_EQ(f.layer.Overwrite(5, 'b'), EditResult::Done);
    f.layer.SetModified(false);
    f.notices.clear();
    f.flips.clear();
    const CapacityLimitForTesting limit(f.layer.GetSize());
    const Bytes big(static_cast<std::size_t>(f.layer.GetSize()), 'z');
    EXPECT_EQ(f.layer.Insert(0, big), EditResult::NoMemory);
    EXPECT_EQ(f.layer.InsertFill(0, 0, f.layer.GetSize()), EditResult::NoMemory);
    // The replace record was made before the document refused to grow: it
    // goes again.
    EXPECT_EQ(f.layer.Replace(0, 1, big), EditResult::NoMemory);
    EXPECT_EQ(f.layer.UndoList().GetCount(), 1u);
    EXPECT_EQ(f.layer.NewestUndoKind(), UNDO_REPLACE);
    EXPECT_EQ(f.layer.GetSize(), 100);
    EXPECT_FALSE(f.layer.IsModified());
    EXPECT_TRUE(f.notices.empty());
    EXPECT_TRUE(f.flips.empty());
}

TEST(EditLayer, UndoThatCannotGetMemoryKeepsItsRecord) {
    // Taking a large deletion back grows the document again.
    Fixture f(std::string(20000, 'a'), 64);
    ASSERT_EQ(f.layer.Delete(0, 19000), EditResult::Done);
    const CapacityLimitForTesting limit(f.layer.GetSize());
    f.notices.clear();
    EXPECT_EQ(f.layer.Undo(), EditResult::NoMemory);
    EXPECT_EQ(f.layer.GetSize(), 1000);
    EXPECT_EQ(f.layer.NewestUndoKind(), UNDO_DELETE);
    EXPECT_TRUE(f.notices.empty());
}

TEST(EditLayer, ALargeDeleteItsUndoAndItsRedoTakeNoMemory) {
    constexpr std::int32_t kSize = 4 << 20;
    constexpr std::int32_t kCut = kSize - 2000;
    Fixture f(std::string(kSize, 'q'), 2 * kSize / 1024);
    // The record keeps the pieces, not a copy of the bytes; taking it back
    // and making it again move pieces only.
    const std::int64_t memory = f.layer.Table().MemoryBytes();
    ASSERT_EQ(f.layer.Delete(1000, kCut), EditResult::Done);
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    ASSERT_EQ(f.layer.Redo(), EditResult::Done);
    EXPECT_EQ(f.layer.Table().MemoryBytes(), memory);
    {
        // Taking it back needs no more than the document had.
        const CapacityLimitForTesting limit(kSize);
        ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    }
    EXPECT_EQ(f.layer.GetSize(), kSize);
    // Without a record (larger than the budget, and the person goes on).
    f.layer.SetUndoLimitK(1);
    ASSERT_EQ(f.layer.Delete(1000, kCut, [](std::int32_t) { return true; }), EditResult::Done);
    EXPECT_FALSE(f.layer.CanUndo());
    EXPECT_EQ(f.layer.Table().MemoryBytes(), memory);
    EXPECT_EQ(f.Text(), std::string(2000, 'q'));
}

TEST(EditLayer, PiecesCopiedOutOfOneDocumentArePastedIntoAnotherAndTakenBack) {
    std::optional<CPieceTable::Clip> clip;
    constexpr std::int32_t kSize = 4 << 20;
    {
        Fixture from(std::string(kSize, 'q'));
        ASSERT_EQ(from.layer.Insert(2, Of("XY")), EditResult::Done);
        ASSERT_EQ(from.layer.InsertFill(0, '.', 3), EditResult::Done);
        const std::int64_t memory = from.layer.Table().MemoryBytes();
        // Every byte but the first: no byte is copied.
        clip = from.layer.CopyPieces(1, kSize + 4);
        ASSERT_TRUE(clip);
        EXPECT_EQ(from.layer.Table().MemoryBytes(), memory);
        EXPECT_FALSE(from.layer.CopyPieces(1, kSize + 5));
    }
    // The clip keeps its sources alive after its document has gone.
    const std::string pasted = ".." + std::string(2, 'q') + "XY" + std::string(kSize - 2, 'q');
    Fixture to("<>", 4 * kSize / 1024);
    ASSERT_EQ(to.layer.PastePieces(1, 0, *clip), EditResult::Done);
    EXPECT_EQ(to.Text(), "<" + pasted + ">");
    EXPECT_EQ(to.notices.back(), (ChangeNotice{1, 0, kSize + 4}));
    EXPECT_EQ(to.layer.NewestUndoKind(), UNDO_INSERT);
    // In the place of bytes, a replace record that asks when it is too large.
    std::vector<std::int32_t> asked;
    const auto cancel = [&](std::int32_t n) { return asked.push_back(n), false; };
    to.layer.SetUndoLimitK(1);
    EXPECT_EQ(to.layer.PastePieces(0, 1200, *clip, cancel), EditResult::Cancelled);
    EXPECT_EQ(asked, std::vector<std::int32_t>{1200});
    to.layer.SetUndoLimitK(4 * kSize / 1024);
    ASSERT_EQ(to.layer.PastePieces(0, 1, *clip, cancel), EditResult::Done);
    EXPECT_EQ(to.Text(), pasted + pasted + ">");
    ASSERT_EQ(to.layer.Undo(), EditResult::Done);
    ASSERT_EQ(to.layer.Undo(), EditResult::Done);
    EXPECT_EQ(to.Text(), "<>");
    ASSERT_EQ(to.layer.Redo(), EditResult::Done);
    ASSERT_EQ(to.layer.Redo(), EditResult::Done);
    EXPECT_EQ(to.Text(), pasted + pasted + ">");
    EXPECT_EQ(to.layer.PastePieces(to.layer.GetSize(), 1, *clip), EditResult::Refused);
}

// A document not held in memory (a file mapped, here a gigabyte of fill)
// counts against the budget only the memory a record keeps alive.
TEST(EditLayer, ARecordOfADocumentNotInMemoryCountsOnlyTheMemoryItKeeps) {
    const std::int64_t kGiB = std::int64_t{1} << 30;
    CEditLayer layer;
    ASSERT_TRUE(ResetNotInMemory(layer, kGiB));
    layer.SetUndoLimitK(1);
    std::vector<std::int64_t> asked;
    const auto cancel = [&](std::int64_t n) { return asked.push_back(n), false; };
    // 10 MiB of the file: no memory kept, no question, a record.
    ASSERT_EQ(layer.Delete(0, 10 << 20, cancel), EditResult::Done);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(layer.NewestUndoKind(), UNDO_DELETE);
    EXPECT_EQ(layer.UndoList().GetTotal(), 0);
    // 2,000 typed bytes are memory: past the budget, so the question.
    ASSERT_EQ(layer.Insert(5, Bytes(2000, 'x')), EditResult::Done);
    EXPECT_EQ(layer.Delete(0, 2010, cancel), EditResult::Cancelled);
    EXPECT_EQ(asked, std::vector<std::int64_t>{2010});
    // Taken back, the insert's way forward would keep the typed bytes: it
    // cannot be kept; the delete's way back keeps none.
    ASSERT_EQ(layer.Undo(), EditResult::Done);
    EXPECT_FALSE(layer.CanRedo());
    ASSERT_EQ(layer.Undo(), EditResult::Done);
    EXPECT_EQ(layer.GetSize(), kGiB);
    EXPECT_TRUE(layer.CanRedo());
    EXPECT_EQ(layer.UndoList().GetTotal(), 0);
    // The same delete in a document held in memory counts its length.
    Fixture f(std::string(4096, 'q'), 1);
    EXPECT_EQ(f.layer.Delete(0, 2000, cancel), EditResult::Cancelled);
    EXPECT_EQ(asked.size(), 2u);
}

// Records no longer than the budget count the memory of their pieces once
// they hold them, and press the oldest records out as any record does.
TEST(EditLayer, SmallRecordsOfADocumentNotInMemoryCountTheTypedBytesTheyKeep) {
    CEditLayer layer;
    ASSERT_TRUE(ResetNotInMemory(layer, std::int64_t{1} << 30));
    layer.SetUndoLimitK(1);
    ASSERT_EQ(layer.Insert(0, Bytes(1000, 'x')), EditResult::Done);
    ASSERT_EQ(layer.Delete(0, 600), EditResult::Done);
    ASSERT_EQ(layer.Delete(0, 400), EditResult::Done);
    EXPECT_EQ(layer.UndoList().GetTotal(), 1000);
    // Half typed bytes, half file: 100 bytes more pass the budget of 1,024,
    // so the oldest record with bytes goes, with the insert before it.
    ASSERT_EQ(layer.Insert(0, Bytes(100, 'z')), EditResult::Done);
    ASSERT_EQ(layer.Overwrite(150, 'y'), EditResult::Done);
    ASSERT_EQ(layer.Delete(0, 200), EditResult::Done);
    EXPECT_EQ(layer.UndoList().GetTotal(), 400 + 101);
    EXPECT_EQ(layer.UndoList().GetCount(), 4u);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(layer.Undo(), EditResult::Done);
    EXPECT_EQ(layer.Undo(), EditResult::Refused);
    std::uint8_t head[4] = {};
    ASSERT_TRUE(layer.Read(0, head, 4));
    EXPECT_EQ(Bytes(head, head + 4), Bytes(4, 'x'));
    EXPECT_EQ(layer.GetSize(), (std::int64_t{1} << 30) + 400);
}

// One paste may put in more than 2,147,483,647 bytes only where the
// document is not held in memory.
TEST(EditLayer, APasteOfMoreThan2GiBGoesIntoADocumentNotInMemoryOnly) {
    const std::int64_t k3GiB = std::int64_t{3} << 30;
    CEditLayer source;
    ASSERT_TRUE(ResetNotInMemory(source, k3GiB));
    const auto clip = source.CopyPieces(0, k3GiB);
    ASSERT_TRUE(clip);

    Fixture inMemory("abc");
    EXPECT_EQ(inMemory.layer.PastePieces(1, 0, *clip), EditResult::Refused);
    EXPECT_EQ(inMemory.Text(), "abc");
    EXPECT_FALSE(inMemory.layer.CanUndo());

    CEditLayer mapped;
    ASSERT_TRUE(ResetNotInMemory(mapped, 10));
    ASSERT_EQ(mapped.PastePieces(5, 0, *clip), EditResult::Done);
    EXPECT_EQ(mapped.GetSize(), k3GiB + 10);
    ASSERT_EQ(mapped.PastePieces(0, 4, *clip), EditResult::Done);
    EXPECT_EQ(mapped.GetSize(), 2 * k3GiB + 6);
    ASSERT_EQ(mapped.Undo(), EditResult::Done);
    ASSERT_EQ(mapped.Undo(), EditResult::Done);
    EXPECT_EQ(mapped.GetSize(), 10);
    ASSERT_EQ(mapped.Redo(), EditResult::Done);
    EXPECT_EQ(mapped.GetSize(), k3GiB + 10);
}

TEST(EditLayer, SpansShowTheDocumentInThePiecesOfItsEdits) {
    Fixture f("abcdef");
    ASSERT_EQ(f.layer.Insert(3, Of("XY")), EditResult::Done);
    std::vector<Bytes> pieces;
    ASSERT_TRUE(f.layer.Spans().ForEachSpan(0, 8, [&](std::int64_t, const Span& span) {
        pieces.emplace_back(span.data, span.data + span.length);
        return true;
    }));
    EXPECT_EQ(pieces, (std::vector<Bytes>{Of("abc"), Of("XY"), Of("def")}));
    EXPECT_EQ(f.Text(), "abcXYdef");
    EXPECT_EQ(f.layer.ByteAt(4), 'Y');
    EXPECT_EQ(f.layer.ByteAt(8), 0);
}

TEST(EditLayer, ResetTakesNewBytesWithoutRecordsOrModifiedMark) {
    Fixture f("abc");
    ASSERT_EQ(f.layer.Overwrite(0, 'x'), EditResult::Done);
    CMemBlock fresh;
    ASSERT_TRUE(fresh.Allocate(40));
    f.layer.Reset(std::move(fresh));
    EXPECT_EQ(f.layer.GetSize(), 40);
    EXPECT_FALSE(f.layer.CanUndo());
    EXPECT_FALSE(f.layer.IsModified());
    EXPECT_EQ(f.flips, (std::vector<bool>{true, false}));
    std::uint8_t row[ROW_BYTES];
    EXPECT_EQ(f.layer.ReadRow(2, row), 8);
}

TEST(EditLayer, ReplacedPiecesStayReadableAndTheStateStays) {
    Fixture f("abcdef");
    ASSERT_EQ(f.layer.Overwrite(0, 'a'), EditResult::Done);
    const ByteSpans before = f.layer.Spans();
    const std::size_t notices = f.notices.size();
    CMemBlock same;
    ASSERT_TRUE(same.Allocate(6));
    std::memcpy(same.GetData(), "abcdef", 6);
    CPieceTable fresh;
    ASSERT_TRUE(fresh.Reset(std::move(same)));

    const CPieceTable old = f.layer.ReplaceTable(std::move(fresh));
    // The spans of the old pieces still read, as long as they are kept.
    std::uint8_t read[6] = {};
    ASSERT_TRUE(before.Read(0, read, 6));
    EXPECT_EQ(Bytes(read, read + 6), Of("abcdef"));
    EXPECT_EQ(old.GetSize(), 6);
    EXPECT_EQ(f.Text(), "abcdef");
    EXPECT_TRUE(f.layer.CanUndo());
    EXPECT_TRUE(f.layer.IsModified());
    EXPECT_EQ(f.notices.size(), notices);
}

TEST(EditLayer, ReplaceAllRecordsOneSpanFromTheFirstHitToTheEndOfTheLast) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        bool exactCase;
        const char* after;
        std::int32_t count;
        ChangeNotice notice;
    };
    const Case cases[] = {
        {"xaxxaxx", "a", "aa", true, "xaaxxaaxx", 2, {1, 4, 6}},
        {"aaaa", "aa", "b", true, "bb", 2, {0, 4, 2}},
        {"abAB", "ab", "", false, "", 2, {0, 4, 0}},
        {"abAB", "ab", "-", true, "-AB", 1, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" / ") + c.pattern);
        Fixture f(c.text);
        ASSERT_EQ(f.layer.Overwrite(0, static_cast<std::uint8_t>(c.text[0])), EditResult::Done);
        f.notices.clear();
        const ReplaceAllResult r =
            f.layer.ReplaceAll(Of(c.pattern), Of(c.replacement), c.exactCase);
        EXPECT_EQ(r.result, EditResult::Done);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(f.Text(), c.after);
        ASSERT_EQ(f.notices.size(), 1u);
        EXPECT_EQ(f.notices[0], c.notice);
        // The older record stays and Undo takes the replacements back.
        EXPECT_EQ(f.layer.UndoList().GetCount(), 2u);
        ASSERT_EQ(f.layer.Undo(), EditResult::Done);
        EXPECT_EQ(f.Text(), c.text);
    }
}

TEST(EditLayer, ReplaceAllWithoutAHitChangesNothingAndKeepsTheRecords) {
    Fixture f("abcabc");
    ASSERT_EQ(f.layer.Overwrite(0, 'a'), EditResult::Done);
    f.notices.clear();
    for (const char* pattern : {"x", "", "abcabcabc"}) {
        const ReplaceAllResult r = f.layer.ReplaceAll(Of(pattern), Of("y"), true);
        EXPECT_EQ(r.result, EditResult::Done);
        EXPECT_EQ(r.count, 0);
    }
    EXPECT_TRUE(f.notices.empty());
    EXPECT_EQ(f.layer.UndoList().GetCount(), 1u);
}

TEST(EditLayer, ReplaceAllPastTheBudgetKeepsNoRecordAndDropsTheOlderOnes) {
    std::string text(6000, 'a');
    Fixture f(text);
    ASSERT_EQ(f.layer.Overwrite(0, 'a'), EditResult::Done);
    const ReplaceAllResult r = f.layer.ReplaceAll(Of("a"), Of("b"), true);
    EXPECT_EQ(r.count, 6000);
    EXPECT_FALSE(f.layer.CanUndo());
}

TEST(EditLayer, ReplaceAllThatCannotGetMemoryLeavesEverythingAsItWas) {
    Fixture f(std::string(64, 'a'));
    const CapacityLimitForTesting limit(f.layer.GetSize());
    const ReplaceAllResult r = f.layer.ReplaceAll(Of("a"), Of("bb"), true);
    EXPECT_EQ(r.result, EditResult::NoMemory);
    EXPECT_EQ(f.Text(), std::string(64, 'a'));
    EXPECT_FALSE(f.layer.CanUndo());
    EXPECT_FALSE(f.layer.IsModified());
}

// Seeded random edits, undos and redos against a plain byte array: after
// every step the bytes agree and the notices replay the change on a copy.
// The model keeps the document before each undo record and after each redo
// record; the budget may drop them only at the far ends (the oldest undo
// records, the farthest redo records), so a wrong drop shows as wrong bytes
// at a later undo or redo. At the end every redo and then every undo that
// is left walks through the models.
TEST(EditLayer, RandomEditsUndosAndRedosAgreeWithAPlainModel) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto below = [&](std::int64_t n) {
            return static_cast<std::int32_t>(
                std::uniform_int_distribution<std::int64_t>(0, n - 1)(rng));
        };
        auto randomBytes = [&](std::int32_t n) {
            Bytes b(n);
            for (auto& x : b) x = static_cast<std::uint8_t>(below(256));
            return b;
        };
        Bytes model = randomBytes(below(300));
        // A budget of 1 K, so that records go now and then.
        Fixture f(std::string(model.begin(), model.end()), 1);
        Bytes replay = model;
        f.layer.SetChangeListener([&](const ChangeNotice& n) {
            replay.erase(replay.begin() + n.offset, replay.begin() + n.offset + n.removed);
            const auto now = f.layer.Bytes();
            replay.insert(replay.begin() + n.offset, now.begin() + n.offset,
                          now.begin() + n.offset + n.inserted);
        });
        auto goOn = [](std::int32_t) { return true; };
        std::vector<Bytes> before;  // the model before each undo record, oldest first
        std::vector<Bytes> after;   // the model after each redo record, farthest first
        const CUndoList& list = f.layer.UndoList();
        auto check = [&](int step, int op) {
            // What the budget dropped, from the far ends only.
            while (before.size() > list.GetCount()) before.erase(before.begin());
            while (after.size() > list.GetRedoCount()) after.erase(after.begin());
            ASSERT_EQ(before.size(), list.GetCount()) << "step " << step;
            ASSERT_EQ(after.size(), list.GetRedoCount()) << "step " << step;
            ASSERT_LE(list.GetTotal(), list.GetLimit()) << "step " << step;
            ASSERT_EQ(Contents(f.layer), model) << "step " << step << ", op " << op;
            ASSERT_EQ(replay, model) << "step " << step << ", op " << op;
        };
        auto undo = [&] {
            ASSERT_EQ(f.layer.Undo(), EditResult::Done);
            after.push_back(model);
            model = before.back();
            before.pop_back();
        };
        auto redo = [&] {
            ASSERT_EQ(f.layer.Redo(), EditResult::Done);
            before.push_back(model);
            model = after.back();
            after.pop_back();
        };
        for (int step = 0; step < 600; ++step) {
            const auto size = static_cast<std::int32_t>(model.size());
            const int op = below(9);
            const std::int32_t at = below(size + 1);
            const Bytes prior = model;
            EditResult r = EditResult::Refused;
            if (op == 0 && at < size) {
                const auto v = static_cast<std::uint8_t>(below(256));
                r = f.layer.Overwrite(at, v);
                model[at] = v;
            } else if (op == 1) {
                const Bytes b = randomBytes(1 + below(300));
                r = f.layer.Insert(at, b);
                model.insert(model.begin() + at, b.begin(), b.end());
            } else if (op == 2) {
                const auto v = static_cast<std::uint8_t>(below(256));
                const std::int32_t count = 1 + below(300);
                r = f.layer.InsertFill(at, v, count);
                model.insert(model.begin() + at, count, v);
            } else if (op == 3 && at < size) {
                const std::int32_t n = 1 + below(size - at);
                r = f.layer.Delete(at, n, goOn);
                model.erase(model.begin() + at, model.begin() + at + n);
            } else if (op == 4) {
                const std::int32_t n = below(size - at + 1);
                const Bytes b = randomBytes(below(300));
                r = f.layer.Replace(at, n, b, goOn);
                model.erase(model.begin() + at, model.begin() + at + n);
                model.insert(model.begin() + at, b.begin(), b.end());
            } else if (op == 5 || op == 6) {
                // Runs of undos, so that the undo records run out now and
                // then and the redo records alone press on the budget.
                for (int n = 1 + below(op == 5 ? 1 : 12); n > 0; --n) {
                    ASSERT_EQ(f.layer.CanUndo(), !before.empty());
                    if (!f.layer.CanUndo()) break;
                    undo();
                    check(step, op);
                }
            } else if (op == 7 || op == 8) {
                ASSERT_EQ(f.layer.CanRedo(), !after.empty());
                if (f.layer.CanRedo()) {
                    redo();
                } else {
                    ASSERT_EQ(f.layer.Redo(), EditResult::Refused);
                }
            }
            if (r == EditResult::Done) {
                // A new edit ends the way forward; its record, when kept,
                // is the newest, and a change without one takes every older
                // record with it.
                EXPECT_FALSE(f.layer.CanRedo());
                after.clear();
                if (list.GetCount() == 0) {
                    before.clear();
                } else {
                    before.push_back(prior);
                }
            }
            check(step, op);
        }
        while (f.layer.CanRedo()) {
            redo();
            check(-1, 7);
        }
        while (f.layer.CanUndo()) {
            undo();
            check(-1, 5);
        }
    }
}

// The way back and forth in order: each undo can be redone, Redo's item
// kind is the kind of the change it makes, and a new edit ends the way
// forward.
TEST(EditLayer, RedoMakesUndoneChangesAgainUntilANewEdit) {
    Fixture f("abcdef");
    ASSERT_EQ(f.layer.Insert(6, Of("XY")), EditResult::Done);
    ASSERT_EQ(f.layer.Delete(0, 2), EditResult::Done);
    ASSERT_EQ(f.layer.Replace(1, 1, Of("123")), EditResult::Done);
    EXPECT_EQ(f.Text(), "c123efXY");
    EXPECT_FALSE(f.layer.CanRedo());
    EXPECT_EQ(f.layer.Redo(), EditResult::Refused);

    const std::vector<std::string> back = {"cdefXY", "abcdefXY", "abcdef"};
    const std::vector<UndoKind> kinds = {UNDO_REPLACE, UNDO_DELETE, UNDO_INSERT};
    for (std::size_t i = 0; i < back.size(); ++i) {
        ASSERT_EQ(f.layer.Undo(), EditResult::Done);
        EXPECT_EQ(f.Text(), back[i]);
        EXPECT_EQ(f.layer.NextRedoKind(), kinds[i]);
    }
    f.notices.clear();
    std::int64_t at = -1;
    ASSERT_EQ(f.layer.Redo(&at), EditResult::Done);
    EXPECT_EQ(f.Text(), "abcdefXY");
    EXPECT_EQ(at, 6);
    EXPECT_EQ(f.notices, (std::vector<ChangeNotice>{{6, 0, 2}}));
    EXPECT_EQ(f.layer.NewestUndoKind(), UNDO_INSERT);
    EXPECT_EQ(f.layer.NextRedoKind(), UNDO_DELETE);
    ASSERT_EQ(f.layer.Redo(&at), EditResult::Done);
    EXPECT_EQ(f.Text(), "cdefXY");
    EXPECT_EQ(at, 0);

    // Undone and redone bytes differ from the file's.
    f.layer.SetModified(false);
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    EXPECT_TRUE(f.layer.IsModified());
    f.layer.SetModified(false);
    ASSERT_EQ(f.layer.Redo(), EditResult::Done);
    EXPECT_TRUE(f.layer.IsModified());

    // A new edit, also one without a record of its own, ends the way
    // forward; an edit that does not happen does not.
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    ASSERT_TRUE(f.layer.CanRedo());
    EXPECT_EQ(f.layer.Delete(2, 50), EditResult::Refused);
    EXPECT_EQ(f.layer.Insert(0, {}), EditResult::Done);
    EXPECT_TRUE(f.layer.CanRedo());
    ASSERT_EQ(f.layer.Overwrite(0, 'z'), EditResult::Done);
    EXPECT_FALSE(f.layer.CanRedo());
    EXPECT_EQ(f.Text(), "zbcdefXY");
}

TEST(EditLayer, RedoRecordsCountAgainstTheUndoBudget) {
    // Undoing an insertion saves its bytes for the redo; beside the undo
    // record left they do not fit the 4 K, so the redo goes, not the undo.
    Fixture f(std::string(5000, 'a'));
    ASSERT_EQ(f.layer.Delete(0, 2000), EditResult::Done);
    ASSERT_EQ(f.layer.Insert(0, Bytes(3000, 'i')), EditResult::Done);
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    EXPECT_FALSE(f.layer.CanRedo());
    EXPECT_EQ(f.layer.UndoList().GetTotal(), 2000);
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    EXPECT_EQ(f.Text(), std::string(5000, 'a'));
    ASSERT_EQ(f.layer.Redo(), EditResult::Done);
    EXPECT_EQ(f.Text(), std::string(3000, 'a'));
    EXPECT_FALSE(f.layer.CanRedo());

    // With no undo record left, the farthest redo records go first.
    Fixture g("ab");
    for (char c : {'x', 'y', 'z'}) ASSERT_EQ(g.layer.Insert(0, Bytes(2000, c)), EditResult::Done);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(g.layer.Undo(), EditResult::Done);
    EXPECT_EQ(g.layer.UndoList().GetRedoCount(), 2u);
    ASSERT_EQ(g.layer.Redo(), EditResult::Done);
    ASSERT_EQ(g.layer.Redo(), EditResult::Done);
    EXPECT_FALSE(g.layer.CanRedo());
    EXPECT_EQ(g.Text(), std::string(2000, 'y') + std::string(2000, 'x') + "ab");

    // A redo record larger than the whole budget is not kept, and the
    // farther ones, which need it, go with it.
    Fixture h("ab");
    ASSERT_EQ(h.layer.Overwrite(0, 'x'), EditResult::Done);
    ASSERT_EQ(h.layer.Insert(1, Bytes(5000, 'i')), EditResult::Done);
    ASSERT_EQ(h.layer.Overwrite(0, 'y'), EditResult::Done);
    ASSERT_EQ(h.layer.Undo(), EditResult::Done);
    EXPECT_TRUE(h.layer.CanRedo());
    ASSERT_EQ(h.layer.Undo(), EditResult::Done);
    EXPECT_FALSE(h.layer.CanRedo());
    ASSERT_EQ(h.layer.Undo(), EditResult::Done);
    EXPECT_EQ(h.Text(), "ab");
    ASSERT_EQ(h.layer.Redo(), EditResult::Done);
    EXPECT_EQ(h.Text(), "xb");
    EXPECT_FALSE(h.layer.CanRedo());

    // With recording off Undo still works, but keeps no redo.
    Fixture k("ab");
    ASSERT_EQ(k.layer.Overwrite(0, 'x'), EditResult::Done);
    k.layer.SetUndoLimitK(0);
    ASSERT_EQ(k.layer.Undo(), EditResult::Done);
    EXPECT_EQ(k.Text(), "ab");
    EXPECT_FALSE(k.layer.CanRedo());
}

// Redo records never push out an undo record, and records that hold no
// bytes are not dropped for room they cannot make: with 1 K, three
// insertions (1, 600 and 600 bytes) can all be undone, and the two nearest
// redone.
TEST(EditLayer, KeepingRedoRecordsNeverCostsAnUndo) {
    Fixture f("", 1);
    ASSERT_EQ(f.layer.InsertFill(0, 'a', 1), EditResult::Done);
    ASSERT_EQ(f.layer.InsertFill(1, 'b', 600), EditResult::Done);
    ASSERT_EQ(f.layer.InsertFill(601, 'c', 600), EditResult::Done);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(f.layer.Undo(), EditResult::Done) << i;
    EXPECT_EQ(f.Text(), "");
    EXPECT_FALSE(f.layer.CanUndo());
    EXPECT_EQ(f.layer.UndoList().GetRedoCount(), 2u);
    ASSERT_EQ(f.layer.Redo(), EditResult::Done);
    ASSERT_EQ(f.layer.Redo(), EditResult::Done);
    EXPECT_EQ(f.Text(), "a" + std::string(600, 'b'));
    EXPECT_FALSE(f.layer.CanRedo());
    // Redone, the insertions are undone again to the start.
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    EXPECT_EQ(f.Text(), "");
}

TEST(EditLayer, RedoThatCannotGetMemoryKeepsItsRecordAndFailedEditsKeepTheRedo) {
    Fixture f(std::string(20000, 'a'), 19);
    ASSERT_EQ(f.layer.Delete(0, 19000), EditResult::Done);
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    // Redoing the deletion gives memory back; its undo record needs the bytes
    // again. First an edit that cannot grow the block: the redo stays.
    {
        const CapacityLimitForTesting limit(f.layer.GetSize());
        const Bytes big(static_cast<std::size_t>(f.layer.GetSize()), 'z');
        EXPECT_EQ(f.layer.Replace(0, 1, big), EditResult::NoMemory);
        EXPECT_EQ(f.layer.Insert(0, big), EditResult::NoMemory);
    }
    EXPECT_TRUE(f.layer.CanRedo());
    EXPECT_EQ(f.layer.UndoList().GetCount(), 0u);
    // A budget question answered with Cancel keeps it too.
    EXPECT_EQ(f.layer.Delete(0, 20000, [](std::int32_t) { return false; }), EditResult::Cancelled);
    EXPECT_TRUE(f.layer.CanRedo());
    EXPECT_EQ(f.layer.GetSize(), 20000);
    ASSERT_EQ(f.layer.Redo(), EditResult::Done);
    EXPECT_EQ(f.layer.GetSize(), 1000);

    // Undone, then redone in a document that may not grow: the undo fails
    // and keeps its record.
    {
        const CapacityLimitForTesting limit(f.layer.GetSize());
        f.notices.clear();
        EXPECT_EQ(f.layer.Undo(), EditResult::NoMemory);
        EXPECT_TRUE(f.notices.empty());
    }
    ASSERT_EQ(f.layer.Undo(), EditResult::Done);
    EXPECT_EQ(f.layer.GetSize(), 20000);
    // An insertion redone where the block cannot grow keeps its redo.
    Fixture g(std::string(1000, 'a'), 19);
    ASSERT_EQ(g.layer.Insert(0, Bytes(19000, 'i')), EditResult::Done);
    ASSERT_EQ(g.layer.Undo(), EditResult::Done);
    {
        const CapacityLimitForTesting limit(g.layer.GetSize());
        g.notices.clear();
        EXPECT_EQ(g.layer.Redo(), EditResult::NoMemory);
        EXPECT_TRUE(g.notices.empty());
        EXPECT_EQ(g.Text(), std::string(1000, 'a'));
        EXPECT_EQ(g.layer.NextRedoKind(), UNDO_INSERT);
        EXPECT_FALSE(g.layer.CanUndo());
    }
    ASSERT_EQ(g.layer.Redo(), EditResult::Done);
    EXPECT_EQ(g.Text(), std::string(19000, 'i') + std::string(1000, 'a'));
}

}  // namespace
}  // namespace corvane
