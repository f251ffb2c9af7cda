// A document's edit layer (CEditLayer: the bytes, the undo and redo records,
// the modified state) driven by any sequence of edits, undos, redos and
// saves, against a plain model: a vector of bytes and two stacks of the
// whole texts from before and after each edit kept. After every step the
// layer holds what the model holds; each edit answers as the model says
// (Done, Refused outside the document, Cancelled when the budget question
// says so, NoMemory when the block would pass a small limit, which changes
// nothing); it tells the one change it made; the records kept are the
// newest that fit the one budget, the redo records going first and never
// at the cost of an undo record, a change that cannot be recorded drops
// them all, a new change ends the redo records; and undoing and redoing
// give back exactly the texts from before and after the edit; and a walk
// over the spans of any stretch hands out its bytes as the model has them.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/edit_layer.h"
#include "core/hex_format.h"
#include "fuzz_input.h"

namespace {

using namespace corvane;
using fuzz::Check;
using fuzz::FuzzInput;

using Bytes = std::vector<std::uint8_t>;

// Folds ASCII letters only; bytes from 0x80 up compare as they are.
std::uint8_t Fold(std::uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// An edit as the model keeps it, on the undo side or the redo side.
struct Kept {
    // Whole texts rather than differences, so the model undoes or redoes by plain assignment and
    // shares no offset arithmetic with the layer it checks.
    Bytes before, after;     // the texts before and after the edit
    // 0 for an insert, since taking bytes out again needs only their place and length.
    std::int64_t saved;      // bytes its undo record holds
    std::int64_t redoSaved;  // bytes its redo record holds (what undoing takes out)
    UndoKind kind;
    ChangeNotice done;    // what making it (again) tells
    ChangeNotice undone;  // what undoing it tells
};

// What an edit is to do, worked out on the model.
struct Expected {
    // The default member values describe a plain insert; each case of Step overrides what differs.
    // The after text is filled in only when inDocument holds, because the helpers that build it
    // need valid offsets.
    bool inDocument = true;
    bool nothingToDo = false;  // an empty insert or delete: Done, and nothing else
    UndoKind kind = UNDO_INSERT;
    std::int32_t saved = 0;  // bytes its record saves
    bool mayAsk = false;     // it asks when its record is larger than the budget
    ChangeNotice notice;
    ChangeNotice undone;
    Bytes after;
};

class Session {
  public:
    // The limit serves only the model's predictions; the layer meets the same number through the
    // capacity object set up by the caller.
    Session(FuzzInput& in, std::int32_t limit) : m_in(in), m_limit(limit) {
        m_layer.SetChangeListener([this](const ChangeNotice& n) { m_notices.push_back(n); });
        m_layer.SetModifiedListener([this](bool modified) {
            // m_modified starts false and follows the listener, so a repeated "modified" without a
            // save in between fails here.
            Check(modified != m_modified, "the modified state is told only when it flips");
            m_modified = modified;
        });
    }

    // One action chosen by the input, then the checks after the switch, which hold whichever
    // action ran and whether it was done or turned down.
    void Step() {
        const auto size = static_cast<std::int32_t>(m_bytes.size());
        switch (m_in.Number(0, 10)) {
            case 0: {
                // The range reaches one place past either end, so that refusals are tried too.
                // Inserting at size itself is allowed and appends.
                const auto at = static_cast<std::int32_t>(m_in.Number(-1, size + 1));
                const std::string text = m_in.Text(40);
                const Bytes source(text.begin(), text.end());
                Expected e;
                e.inDocument = at >= 0 && at <= size;
                e.nothingToDo = source.empty();
                const auto n = static_cast<std::int32_t>(source.size());
                // A notice holds the offset, the bytes removed and the bytes inserted, and its
                // undo swaps the last two: inserting 3 bytes at 5 tells {5, 0, 3}, and undoing
                // that tells {5, 3, 0}.
                e.notice = {at, 0, n};
                e.undone = {at, n, 0};
                if (e.inDocument) e.after = Inserted(at, source);
                Edit(e, [&] { return m_layer.Insert(at, source); });
                break;
            }
            case 1: {
                const auto at = static_cast<std::int32_t>(m_in.Number(-1, size + 1));
                const std::uint8_t value = m_in.Byte();
                const auto n = static_cast<std::int32_t>(m_in.Number(-1, 300));
                Expected e;
                // A negative count is refused like a bad offset. Without this guard the cast to
                // size_t below would turn -1 into a huge length.
                e.inDocument = at >= 0 && at <= size && n >= 0;
                e.nothingToDo = n == 0;
                e.notice = {at, 0, n};
                e.undone = {at, n, 0};
                if (e.inDocument) e.after = Inserted(at, Bytes(static_cast<std::size_t>(n), value));
                Edit(e, [&] { return m_layer.InsertFill(at, value, n); });
                break;
            }
            case 2: {
                const auto at = static_cast<std::int32_t>(m_in.Number(-1, size));
                // Up to one byte more than is left after the offset, so a delete that runs over
                // the end is tried as well.
                const auto n = static_cast<std::int32_t>(m_in.Number(-1, size - at + 1));
                // Decided before the edit, because the question is answered from inside the
                // layer's call. It is drawn from the input whether or not the question comes.
                m_answer = m_in.Flag();
                Expected e;
                e.inDocument = at >= 0 && n >= 0 && at + n <= size;
                e.nothingToDo = n == 0;
                e.kind = UNDO_DELETE;
                e.saved = n;
                e.mayAsk = true;
                e.notice = {at, n, 0};
                e.undone = {at, 0, n};
                if (e.inDocument) e.after = Replaced(at, n, {});
                Edit(e, [&] { return m_layer.Delete(at, n, Ask()); });
                break;
            }
            case 3: {
                const auto at = static_cast<std::int32_t>(m_in.Number(-1, size));
                const auto old = static_cast<std::int32_t>(m_in.Number(-1, size - at + 1));
                const std::string text = m_in.Text(40);
                const Bytes source(text.begin(), text.end());
                m_answer = m_in.Flag();
                const auto n = static_cast<std::int32_t>(source.size());
                // nothingToDo stays false here: even replacing 0 bytes by none must tell its
                // change, mark the document modified and keep a record.
                Expected e;
                e.inDocument = at >= 0 && old >= 0 && at + old <= size;
                e.kind = UNDO_REPLACE;
                e.saved = old;
                e.mayAsk = true;
                e.notice = {at, old, n};
                e.undone = {at, n, old};
                if (e.inDocument) e.after = Replaced(at, old, source);
                Edit(e, [&] { return m_layer.Replace(at, old, source, Ask()); });
                break;
            }
            case 4: {
                const auto at = static_cast<std::int32_t>(m_in.Number(-1, size));
                const std::uint8_t value = m_in.Byte();
                Expected e;
                // Unlike an insert, this needs an existing byte, so an offset equal to size is
                // refused.
                e.inDocument = at >= 0 && at < size;
                e.kind = UNDO_REPLACE;
                // mayAsk stays false, since Overwrite takes no question. If even this one byte is
                // over the budget, the edit is still done, but without a record.
                e.saved = 1;
                e.notice = {at, 1, 1};
                e.undone = {at, 1, 1};
                if (e.inDocument) e.after = Replaced(at, 1, {value});
                Edit(e, [&] { return m_layer.Overwrite(at, value); });
                break;
            }
            case 5:
                Undo();
                break;
            case 6:
                Redo();
                break;
            case 7:
                // The model is left alone on purpose: the counts checked after the switch must
                // still agree, so the new limit may not drop records by itself.
                m_layer.SetUndoLimitK(static_cast<std::uint32_t>(m_in.Number(0, 2)));
                break;
            case 8:
                ReplaceEverywhere();
                break;
            case 9:
                // A save.
                m_layer.SetModified(false);
                // The stacks are not touched, so the counts below also show that saving keeps the
                // undo and redo records.
                Check(!m_layer.IsModified() && !m_modified, "saved, the document is not modified");
                break;
            default:
                Reads();
                break;
        }
        // Comparing with both end iterators also catches a layer whose bytes are longer or shorter
        // than the model's.
        Check(std::equal(m_bytes.begin(), m_bytes.end(), m_layer.Bytes().begin(),
                         m_layer.Bytes().end()),
              "the layer holds what the model holds");
        Check(m_layer.UndoList().GetCount() == m_undo.size(), "one record for each edit kept");
        Check(m_layer.UndoList().GetRedoCount() == m_redo.size(), "one for each edit undone");
        Check(m_layer.CanRedo() == !m_redo.empty(), "redo is there while redo records are");
        if (!m_redo.empty())
            Check(m_layer.NextRedoKind() == m_redo.back().kind, "the next redo's kind");
        Check(m_layer.UndoList().GetTotal() == Total(), "the list counts its records' bytes");
        Check(m_layer.IsModified() == m_modified, "the modified state is the one told");
        Check(m_layer.CanUndo() == !m_undo.empty(), "undo is there while records are");
        if (!m_undo.empty())
            Check(m_layer.NewestUndoKind() == m_undo.back().kind, "the newest record's kind");
    }

    // Undoes everything that can be, then redoes it all.
    void UndoAndRedoAll() {
        while (!m_undo.empty()) Undo();
        // Each kept text was once the document and so within the limit; every turn of the loop
        // above therefore takes one record off m_undo, and the loop ends.
        Check(!m_layer.CanUndo(), "nothing left to undo");
        while (!m_redo.empty()) Redo();
        // This may redo fewer edits than were undone, because a redo record over the budget ends
        // all redo on the way back.
        Check(!m_layer.CanRedo(), "nothing left to redo");
    }

  private:
    // Needs 0 <= at <= size. It works on a copy, so m_bytes keeps the old text until the layer's
    // answer is known.
    Bytes Inserted(std::int32_t at, const Bytes& source) const {
        Bytes b = m_bytes;
        b.insert(b.begin() + at, source.begin(), source.end());
        return b;
    }
    // Needs at and old to lie within the text. An empty source makes it a delete; in "abcdef",
    // replacing 2 bytes at 1 by "X" gives "aXdef".
    Bytes Replaced(std::int32_t at, std::int32_t old, const Bytes& source) const {
        Bytes b = m_bytes;
        b.erase(b.begin() + at, b.begin() + at + old);
        b.insert(b.begin() + at, source.begin(), source.end());
        return b;
    }

    // Builds the callback the layer may call when a record is over the budget. It notes the length
    // asked about and gives the prepared answer; m_asked stays empty when no question comes, which
    // Edit tells apart from any length.
    CEditLayer::BudgetQuestion Ask() {
        m_asked.reset();
        return [this](std::int32_t length) {
            m_asked = length;
            return m_answer;
        };
    }

    // Drops the model's oldest records where the list dropped its own (a
    // lowered budget trims them at the next record): the oldest undo
    // records, the redo records farthest from the text as it is.
    void TrimToTheList() {
        while (m_undo.size() > m_layer.UndoList().GetCount()) m_undo.erase(m_undo.begin());
        while (m_redo.size() > m_layer.UndoList().GetRedoCount()) m_redo.erase(m_redo.begin());
    }

    std::int64_t RedoTotal() const {
        std::int64_t total = 0;
        for (const Kept& k : m_redo) total += k.redoSaved;
        return total;
    }

    std::int64_t Total() const {
        std::int64_t total = RedoTotal();
        for (const Kept& k : m_undo) total += k.saved;
        return total;
    }

    // Right after a record is kept (a lowered budget trims only then).
    void CheckBudget() const {
        Check(Total() <= m_layer.UndoList().GetLimit(), "the records fit the budget");
    }

    // A record of 0 bytes fits any limit that is not negative, but only while the list is enabled.
    bool Fits(std::int64_t saved) const {
        return m_layer.UndoList().IsEnabled() && saved <= m_layer.UndoList().GetLimit();
    }

    // Takes the notice count and the modified state from before the call, so a stray notice fails
    // even if the bytes are the same. The sizes are compared first, which keeps std::equal from
    // reading past the layer's bytes.
    void Unchanged(const char* why, std::size_t notices, bool modified) {
        Check(m_layer.Bytes().size() == m_bytes.size() &&
                  std::equal(m_bytes.begin(), m_bytes.end(), m_layer.Bytes().begin()),
              why);
        Check(m_notices.size() == notices && m_modified == modified, why);
        // Trimming only ever shortens the model, so a list that holds more records than the model
        // still fails the counts in Step.
        TrimToTheList();
    }

    // The order of the tests below says which answer wins when several apply: an empty delete
    // outside the document is Refused, and a cancelled replace that would also pass the memory
    // limit is Cancelled.
    void Edit(const Expected& e, const std::function<EditResult()>& edit) {
        const std::size_t notices = m_notices.size();
        const bool modified = m_modified;
        const bool enabled = m_layer.UndoList().IsEnabled();
        // Read before the edit, so the prediction rests on the budget the layer saw. A disabled
        // list is never too large: the edit then goes ahead without a question and without a
        // record.
        const bool tooLarge =
            enabled && e.kind != UNDO_INSERT && e.saved > m_layer.UndoList().GetLimit();
        m_asked.reset();
        const EditResult result = edit();

        if (!e.inDocument) {
            Check(result == EditResult::Refused, "an edit outside the document is refused");
            return Unchanged("a refused edit changes nothing", notices, modified);
        }
        if (e.nothingToDo) {
            Check(result == EditResult::Done, "an empty edit is done");
            return Unchanged("an empty edit changes nothing", notices, modified);
        }
        // Both ways are checked: a question that should have come, and one that should not.
        Check(m_asked.has_value() == (tooLarge && e.mayAsk), "the budget question, when too large");
        if (m_asked) Check(*m_asked == e.saved, "the question names the change's length");
        if (m_asked && !m_answer) {
            Check(result == EditResult::Cancelled, "Cancel cancels");
            return Unchanged("a cancelled edit changes nothing", notices, modified);
        }
        // Reached only when no question came or the user's side agreed, so the memory failure must
        // still leave everything as it was after the answer.
        if (static_cast<std::int64_t>(e.after.size()) > m_limit) {
            Check(result == EditResult::NoMemory, "an edit past the block's limit has no memory");
            return Unchanged("an edit without memory changes nothing", notices, modified);
        }
        Check(result == EditResult::Done, "the edit is done");
        Check(m_notices.size() == notices + 1 && m_notices.back() == e.notice,
              "the edit tells its change, once");
        Check(m_modified, "an edit marks the document modified");
        // Undoing takes the inserted bytes out of the text, so the redo record must hold them to
        // put them back. A delete is redone from its place and length alone.
        const std::int64_t redoSaved = e.kind == UNDO_DELETE ? 0 : e.notice.inserted;
        // m_bytes is still the old text here and becomes the record's before text, so it may be
        // replaced only after this call.
        Keep({m_bytes, e.after, e.kind == UNDO_INSERT ? 0 : e.saved, redoSaved, e.kind, e.notice,
              e.undone},
             enabled && !tooLarge);
        m_bytes = e.after;
    }

    // A new change's record kept, or, for a change without one, none of the
    // older either; the redo records end either way.
    void Keep(Kept record, bool recorded) {
        // Cleared before the budget is checked, because Total counts both stacks and a new change
        // ends the old redo records.
        m_redo.clear();
        if (recorded) {
            m_undo.push_back(std::move(record));
            TrimToTheList();
            CheckBudget();
        } else {
            Check(m_layer.UndoList().GetCount() == 0, "a change without a record drops the others");
            m_undo.clear();
        }
    }

    void Undo() {
        const std::size_t notices = m_notices.size();
        const bool modified = m_modified;
        std::int64_t offset = -1;
        const EditResult result = m_layer.Undo(&offset);
        if (m_undo.empty()) {
            Check(result == EditResult::Refused, "nothing to undo");
            return Unchanged("an undo of nothing changes nothing", notices, modified);
        }
        const Kept& newest = m_undo.back();
        if (static_cast<std::int64_t>(newest.before.size()) > m_limit) {
            Check(result == EditResult::NoMemory, "an undo past the block's limit has no memory");
            return Unchanged("an undo without memory changes nothing", notices, modified);
        }
        Check(result == EditResult::Done && offset == newest.undone.offset, "the undo is done");
        Check(m_notices.size() == notices + 1 && m_notices.back() == newest.undone,
              "the undo tells its change, once");
        Check(m_modified, "an undone document differs from its file");
        m_bytes = newest.before;
        Kept undone = std::move(m_undo.back());
        m_undo.pop_back();
        Check(m_layer.UndoList().GetCount() == m_undo.size(),
              "keeping a redo record costs no undo record");
        // Its redo record, where the budget holds it; else no redo at all.
        if (Fits(undone.redoSaved)) {
            m_redo.push_back(std::move(undone));
            TrimToTheList();
            // Undo records over a budget lowered since stay until the next
            // record of a change; beside them only redo records without
            // bytes are kept.
            if (RedoTotal() > 0) CheckBudget();
        } else {
            m_redo.clear();
            TrimToTheList();
        }
    }

    void Redo() {
        const std::size_t notices = m_notices.size();
        const bool modified = m_modified;
        std::int64_t offset = -1;
        const EditResult result = m_layer.Redo(&offset);
        if (m_redo.empty()) {
            Check(result == EditResult::Refused, "nothing to redo");
            return Unchanged("a redo of nothing changes nothing", notices, modified);
        }
        const Kept& nearest = m_redo.back();
        if (static_cast<std::int64_t>(nearest.after.size()) > m_limit) {
            Check(result == EditResult::NoMemory, "a redo past the block's limit has no memory");
            return Unchanged("a redo without memory changes nothing", notices, modified);
        }
        Check(result == EditResult::Done && offset == nearest.done.offset, "the redo is done");
        Check(m_notices.size() == notices + 1 && m_notices.back() == nearest.done,
              "the redo tells its change, once");
        Check(m_modified, "a redone document differs from its file");
        m_bytes = nearest.after;
        Kept redone = std::move(m_redo.back());
        m_redo.pop_back();
        // Its undo record again, where the budget holds it; else no undo at all.
        if (Fits(redone.saved)) {
            m_undo.push_back(std::move(redone));
            const bool undoDropped = m_layer.UndoList().GetCount() < m_undo.size();
            TrimToTheList();
            // Redo records left beside dropped undo records hold no bytes.
            Check(!undoDropped || RedoTotal() == 0,
                  "the redo records that hold bytes go before any undo record");
            CheckBudget();
        } else {
            m_undo.clear();
            TrimToTheList();
        }
    }

    void ReplaceEverywhere() {
        const std::string p = m_in.Text(4), r = m_in.Text(6);
        const Bytes pattern(p.begin(), p.end()), replacement(r.begin(), r.end());
        const bool exact = m_in.Flag();
        // The plain loop: from the start, matches never overlap and replaced
        // bytes are not looked at again.
        Bytes after;
        // first is -1 until there is a hit; first and lastEnd are both offsets in the old text.
        std::int32_t count = 0, first = -1, lastEnd = 0;
        // Replacing "aa" by "b" in "xaaay" hits at 1 and goes on at 3, where "ay" does not match:
        // the result is "xbay", with a count of 1, first 1 and lastEnd 3.
        for (std::size_t i = 0; i < m_bytes.size();) {
            // An empty pattern never matches; otherwise i would not move on and the loop would not
            // end.
            bool match = !pattern.empty() && i + pattern.size() <= m_bytes.size();
            for (std::size_t k = 0; match && k < pattern.size(); ++k)
                match =
                    exact ? m_bytes[i + k] == pattern[k] : Fold(m_bytes[i + k]) == Fold(pattern[k]);
            if (match) {
                after.insert(after.end(), replacement.begin(), replacement.end());
                if (first < 0) first = static_cast<std::int32_t>(i);
                i += pattern.size();
                lastEnd = static_cast<std::int32_t>(i);
                ++count;
            } else {
                after.push_back(m_bytes[i++]);
            }
        }
        const std::size_t notices = m_notices.size();
        const bool modified = m_modified;
        const bool enabled = m_layer.UndoList().IsEnabled();
        // ReplaceAll gets no budget question, so an oversized record is not asked about; the
        // change is made and the records are dropped.
        const ReplaceAllResult done = m_layer.ReplaceAll(pattern, replacement, exact);
        if (count == 0) {
            Check(done.result == EditResult::Done && done.count == 0, "nothing found is done");
            return Unchanged("nothing found changes nothing", notices, modified);
        }
        if (static_cast<std::int64_t>(after.size()) > m_limit) {
            Check(done.result == EditResult::NoMemory, "Replace All past the limit has no memory");
            return Unchanged("Replace All without memory changes nothing", notices, modified);
        }
        Check(done.result == EditResult::Done && done.count == count,
              "Replace All counts its replacements");
        // Bytes outside the span do not change, so the whole difference in size falls inside it.
        // Replacing each X in "aXbXc" by "YY" gives first 1 and lastEnd 4, an old span of 3, and a
        // new span of 3 + 7 - 5 = 5.
        const std::int32_t oldSpan = lastEnd - first;
        const auto newSpan =
            static_cast<std::int32_t>(oldSpan + static_cast<std::int64_t>(after.size()) -
                                      static_cast<std::int64_t>(m_bytes.size()));
        Check(m_notices.size() == notices + 1 &&
                  m_notices.back() == ChangeNotice{first, oldSpan, newSpan},
              "Replace All tells the span from the first hit to the last");
        // One record for all the hits, so a single undo takes the whole operation back. Its size
        // is the full old span, the untouched bytes between hits included, and not just the bytes
        // matched.
        Keep({m_bytes,
              after,
              oldSpan,
              newSpan,
              UNDO_REPLACE,
              {first, oldSpan, newSpan},
              {first, newSpan, oldSpan}},
             enabled && oldSpan <= m_layer.UndoList().GetLimit());
        m_bytes = after;
    }

    void Reads() {
        const auto size = static_cast<std::int32_t>(m_bytes.size());
        const std::int32_t rows = (size + ROW_BYTES - 1) / ROW_BYTES;
        Check(m_layer.GetSize() == size && m_layer.RowCount() == rows, "size and rows");
        const auto at = static_cast<std::int32_t>(m_in.Number(-1, size));
        const std::uint8_t expected =
            at >= 0 && at < size ? m_bytes[static_cast<std::size_t>(at)] : 0;
        Check(m_layer.ByteAt(at) == expected, "the byte at an offset, 0 outside");
        if (rows > 0) {
            std::uint8_t row[ROW_BYTES];
            std::memset(row, 0xEE, sizeof row);
            const std::int32_t tail = size - (rows - 1) * ROW_BYTES;
            Check(m_layer.ReadRow(rows - 1, row) == tail, "the last row's bytes");
            for (std::int32_t i = 0; i < ROW_BYTES; ++i) {
                const std::uint8_t b =
                    i < tail ? m_bytes[static_cast<std::size_t>((rows - 1) * ROW_BYTES + i)] : 0;
                Check(row[i] == b, "the last row, padded with zeros");
            }
        }
        Check(m_layer.ReadRow(rows, nullptr) == 0, "no row past the last");
        // A walk over any stretch hands out its bytes once each, in order,
        // in spans that lie end to end, and no more of them than pieces.
        const auto from = static_cast<std::int64_t>(m_in.Number(0, size));
        const auto n = static_cast<std::int64_t>(m_in.Number(0, size - from));
        std::int64_t next = from;
        std::size_t spans = 0;
        bool same = true;
        m_layer.Spans().ForEachSpan(from, n, [&](std::int64_t start, const Span& span) {
            same = same && start == next && span.length > 0;
            for (std::int64_t i = 0; same && i < span.length; ++i) {
                const std::uint8_t b = span.IsFill() ? span.value : span.data[i];
                same = b == m_bytes[static_cast<std::size_t>(start + i)];
            }
            next = start + span.length;
            ++spans;
            return same;
        });
        Check(same && next == from + n, "a span walk hands out the bytes in order");
        Check(spans <= m_layer.Table().PieceCount(), "a span walk, one span a piece at most");
    }

    FuzzInput& m_in;
    const std::int32_t m_limit;
    CEditLayer m_layer;
    Bytes m_bytes;
    std::vector<Kept> m_undo;  // oldest first
    std::vector<Kept> m_redo;  // farthest first
    // Kept for the whole run and never cleared; the checks compare its length before and after
    // each call.
    std::vector<ChangeNotice> m_notices;
    bool m_modified = false;
    bool m_answer = true;
    std::optional<std::int32_t> m_asked;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    // Small enough that growing fails now and then.
    const auto limit = static_cast<std::int32_t>(in.Number(64, 4096));
    // Declared before the session, so the limit is in force when the layer is built and outlasts
    // it. The model must get the same number, or its NoMemory predictions would not match.
    CapacityLimitForTesting capacity(limit);
    Session session(in, limit);
    while (!in.empty()) session.Step();
    // Whatever the input left on the stacks is walked to both ends, so even a short run tests undo
    // and redo.
    session.UndoAndRedoAll();
    return 0;
}
