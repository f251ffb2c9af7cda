#include "core/edit_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

        std::int32_t at = -1;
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
    const CapacityLimitForTesting limit(f.layer.Block().GetCapacity());
    const Bytes big(f.layer.Block().GetCapacity(), 'z');
    EXPECT_EQ(f.layer.Insert(0, big), EditResult::NoMemory);
    EXPECT_EQ(f.layer.InsertFill(0, 0, f.layer.Block().GetCapacity()), EditResult::NoMemory);
    // The replace record was made before the block refused to grow: it goes
    // again.
    EXPECT_EQ(f.layer.Replace(0, 1, big), EditResult::NoMemory);
    EXPECT_EQ(f.layer.UndoList().GetCount(), 1u);
    EXPECT_EQ(f.layer.NewestUndoKind(), UNDO_REPLACE);
    EXPECT_EQ(f.layer.GetSize(), 100);
    EXPECT_FALSE(f.layer.IsModified());
    EXPECT_TRUE(f.notices.empty());
    EXPECT_TRUE(f.flips.empty());
}

TEST(EditLayer, UndoThatCannotGetMemoryKeepsItsRecord) {
    // A large deletion gives memory back, so taking it back must grow the
    // block again.
    Fixture f(std::string(20000, 'a'), 64);
    ASSERT_EQ(f.layer.Delete(0, 19000), EditResult::Done);
    ASSERT_LT(f.layer.Block().GetCapacity(), 20000);
    const CapacityLimitForTesting limit(f.layer.Block().GetCapacity());
    f.notices.clear();
    EXPECT_EQ(f.layer.Undo(), EditResult::NoMemory);
    EXPECT_EQ(f.layer.GetSize(), 1000);
    EXPECT_EQ(f.layer.NewestUndoKind(), UNDO_DELETE);
    EXPECT_TRUE(f.notices.empty());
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
    const CapacityLimitForTesting limit(f.layer.Block().GetCapacity());
    const ReplaceAllResult r = f.layer.ReplaceAll(Of("a"), Of("bb"), true);
    EXPECT_EQ(r.result, EditResult::NoMemory);
    EXPECT_EQ(f.Text(), std::string(64, 'a'));
    EXPECT_FALSE(f.layer.CanUndo());
    EXPECT_FALSE(f.layer.IsModified());
}

// Seeded random edits and undos against a plain byte array: after every step
// the bytes agree and the notices replay the change on a copy; undoing every
// record that is left walks back through the models before each edit.
TEST(EditLayer, RandomEditsAndUndosAgreeWithAPlainModel) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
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
        // A budget of 1 K, so that the oldest records go now and then.
        Fixture f(std::string(model.begin(), model.end()), 1);
        Bytes replay = model;
        f.layer.SetChangeListener([&](const ChangeNotice& n) {
            replay.erase(replay.begin() + n.offset, replay.begin() + n.offset + n.removed);
            const auto now = f.layer.Bytes();
            replay.insert(replay.begin() + n.offset, now.begin() + n.offset,
                          now.begin() + n.offset + n.inserted);
        });
        auto goOn = [](std::int32_t) { return true; };
        std::vector<Bytes> before;  // the model before each record still held
        for (int step = 0; step < 400; ++step) {
            const auto size = static_cast<std::int32_t>(model.size());
            const int op = below(6);
            const std::int32_t at = below(size + 1);
            const Bytes prior = model;
            EditResult r = EditResult::Refused;
            if (op == 0 && at < size) {
                const auto v = static_cast<std::uint8_t>(below(256));
                r = f.layer.Overwrite(at, v);
                model[at] = v;
            } else if (op == 1) {
                const Bytes b = randomBytes(1 + below(40));
                r = f.layer.Insert(at, b);
                model.insert(model.begin() + at, b.begin(), b.end());
            } else if (op == 2) {
                const auto v = static_cast<std::uint8_t>(below(256));
                const std::int32_t count = 1 + below(30);
                r = f.layer.InsertFill(at, v, count);
                model.insert(model.begin() + at, count, v);
            } else if (op == 3 && at < size) {
                const std::int32_t n = 1 + below(size - at);
                r = f.layer.Delete(at, n, goOn);
                model.erase(model.begin() + at, model.begin() + at + n);
            } else if (op == 4) {
                const std::int32_t n = below(size - at + 1);
                const Bytes b = randomBytes(below(40));
                r = f.layer.Replace(at, n, b, goOn);
                model.erase(model.begin() + at, model.begin() + at + n);
                model.insert(model.begin() + at, b.begin(), b.end());
            } else if (f.layer.CanUndo()) {
                ASSERT_FALSE(before.empty());
                ASSERT_EQ(f.layer.Undo(), EditResult::Done);
                model = before.back();
                before.pop_back();
            }
            if (r == EditResult::Done) {
                // A kept record is the newest; a change without one takes
                // every older record with it.
                const std::size_t held = f.layer.UndoList().GetCount();
                if (held == 0) {
                    before.clear();
                } else {
                    before.push_back(prior);
                    // The budget drops the oldest records first.
                    while (before.size() > held) before.erase(before.begin());
                }
            }
            ASSERT_EQ(before.size(), f.layer.UndoList().GetCount()) << "step " << step;
            ASSERT_EQ(Contents(f.layer), model) << "step " << step << ", op " << op;
            ASSERT_EQ(replay, model) << "step " << step << ", op " << op;
        }
        while (f.layer.CanUndo()) {
            ASSERT_EQ(f.layer.Undo(), EditResult::Done);
            model = before.back();
            before.pop_back();
            ASSERT_EQ(Contents(f.layer), model);
            ASSERT_EQ(replay, model);
        }
    }
}

}  // namespace
}  // namespace corvane
