#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/byte_spans.h"
#include "core/mem_block.h"
#include "core/piece_table.h"
#include "core/undo_list.h"

namespace corvane {

// What an edit did.
enum class EditResult {
    Done,       // the bytes changed as asked (with an undo record when one could be kept)
    Cancelled,  // the budget question was answered with Cancel: nothing changed
    NoMemory,   // the block could not grow or the result would pass its limit: nothing changed
    Refused,    // the range does not lie inside the document: nothing changed
};

// One change of the bytes: at offset, `removed` bytes went and `inserted`
// bytes took their place. An overwritten byte is (offset, 1, 1).
struct ChangeNotice {
    std::int64_t offset = 0;
    std::int64_t removed = 0;
    std::int64_t inserted = 0;
    friend bool operator==(const ChangeNotice&, const ChangeNotice&) = default;
};

struct ReplaceAllResult {
    EditResult result = EditResult::Done;
    std::int64_t count = 0;  // replacements made
};

// The one place where a document's bytes change. It owns the pieces the
// bytes lie in (CPieceTable), the undo list and the modified state; every edit records how to take
// it back, marks the document modified and tells the listener what changed, in one notice, after
// the bytes have changed.
//
// The undo rules: a record that cannot be kept (recording is off, no memory
// for its bytes, or larger than the whole budget and the person goes on)
// takes every older record with it, since they describe a document without
// this change; an edit that fails for lack of memory leaves bytes, records
// and modified state exactly as they were.
class CEditLayer {
  public:
    using ChangeListener = std::function<void(const ChangeNotice&)>;
    using ModifiedListener = std::function<void(bool modified)>;
    // Asked when the record of a change of `length` bytes is larger than the
    // whole undo budget: true goes on without a record, false cancels the
    // edit. Edits given no question go on without one.
    using BudgetQuestion = std::function<bool(std::int64_t length)>;

    CEditLayer();

    // Told after every change of the bytes, and whenever the modified state
    // flips.
    void SetChangeListener(ChangeListener listener);
    void SetModifiedListener(ModifiedListener listener);

    // New contents (a file just read, a new document): no undo records, not
    // modified, no notice. Rows are read ROW_BYTES at a time.
    void Reset(CMemBlock&& block);
    // The same with contents already in pieces (a file mapped, say).
    void Reset(CPieceTable&& table);
    // The same bytes in other pieces (a mapped file once it has been read
    // into memory): the undo records and the modified state stay, and no
    // notice is sent. The pieces given up come back, so that a reader of
    // their spans may go on with them until the caller lets them go.
    CPieceTable ReplaceTable(CPieceTable&& table);

    // Reading.
    std::int64_t GetSize() const { return static_cast<std::int64_t>(m_table.GetSize()); }
    // The whole document in one piece: where it lies when it is one piece
    // of memory (a file as it was read), else a copy made once; empty when
    // the copy cannot be had. Valid until the next edit.
    std::span<const std::uint8_t> Bytes() const;
    // The whole document in the spans its bytes lie in, without copying a
    // byte: for work over the whole document, such as a search or a save.
    // Valid until the next edit.
    ByteSpans Spans() const { return m_table.Spans(); }
    // The byte at offset; 0 outside the document.
    std::uint8_t ByteAt(std::int64_t offset) const;
    // Copies n bytes from offset; false (nothing copied) outside the document.
    bool Read(std::int64_t offset, std::uint8_t* destination, std::int64_t n) const;
    // Row `row` of ROW_BYTES bytes, the last one padded with zero bytes;
    // returns the document's bytes copied, 0 past the end.
    std::int64_t ReadRow(std::int64_t row, std::uint8_t* destination) const;
    // Rows of ROW_BYTES bytes, the last one possibly short; 0 when empty.
    std::int64_t RowCount() const;
    // The pieces, for reading their state (how many, the memory they hold).
    const CPieceTable& Table() const { return m_table; }

    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified);

    // Undo budget in kilobytes; 0 switches recording off.
    void SetUndoLimitK(std::uint32_t k) { m_undo.SetLimitK(k); }
    const CUndoList& UndoList() const { return m_undo; }
    bool CanUndo() const { return !m_undo.IsEmpty(); }
    // The kind of the record that Undo would take back.
    std::optional<UndoKind> NewestUndoKind() const;
    bool CanRedo() const { return m_undo.NextRedo() != nullptr; }
    // The kind of the change that Redo would make again (the kind of that
    // change's own undo record).
    std::optional<UndoKind> NextRedoKind() const;

    // The edits. Offsets and lengths are the document's, 64-bit; a
    // document held in memory still never passes 2147483647 bytes, nor
    // takes more in one edit. Each returns what it did.

    // Puts value in the place of the byte at offset (a replace record of one
    // byte).
    EditResult Overwrite(std::int64_t offset, std::uint8_t value);
    // Inserts the bytes before offset (0..size); an insert record.
    EditResult Insert(std::int64_t offset, std::span<const std::uint8_t> bytes);
    // Inserts n copies of value before offset; an insert record.
    EditResult InsertFill(std::int64_t offset, std::uint8_t value, std::int64_t n);
    // Removes n bytes at offset; a delete record, asking when it is larger
    // than the budget.
    EditResult Delete(std::int64_t offset, std::int64_t n, const BudgetQuestion& ask = {});
    // Puts the bytes in the place of oldLength bytes at offset; a replace
    // record, asking when it is larger than the budget.
    EditResult Replace(std::int64_t offset, std::int64_t oldLength,
                       std::span<const std::uint8_t> bytes, const BudgetQuestion& ask = {});
    // The pieces of the n bytes at offset, with the sources they point
    // into, for a clipboard: a copy of any length copies no bytes, and
    // stays valid whatever becomes of this document. Nothing outside the
    // document or without memory.
    std::optional<CPieceTable::Clip> CopyPieces(std::int64_t offset, std::int64_t n) const;
    // Puts a clip's pieces (from this document or another) in the place of
    // oldLength bytes at offset: with none to go an insert record, as
    // Insert; else a replace record, asking as Replace does.
    EditResult PastePieces(std::int64_t offset, std::int64_t oldLength,
                           const CPieceTable::Clip& clip, const BudgetQuestion& ask = {});
    // Replaces every occurrence of the pattern from offset 0 on (see
    // CPieceTable::ReplaceAll). One replace record spans the first hit to the
    // end of the last, kept without a question when it fits the budget.
    // Nothing found is Done with a count of 0, and keeps the older records.
    // Hits counted already over these bytes may be given.
    ReplaceAllResult ReplaceAll(std::span<const std::uint8_t> pattern,
                                std::span<const std::uint8_t> replacement, bool exactCase,
                                const CountedHits* counted = nullptr);
    // Takes the newest record's change back; *offset (may be null) gets
    // where that change began. Refused when there is no record; NoMemory
    // leaves the record for another try. A record without its saved bytes
    // is consumed and changes nothing.
    EditResult Undo(std::int64_t* offset = nullptr);
    // Makes the change again that the last Undo took back, as long as no new
    // edit came since; *offset (may be null) gets where it begins. Each Undo
    // keeps a redo record and each Redo an undo record again, against the
    // same budget; one that cannot be kept ends the way on that side (the
    // redo records after an undo, the older undo records after a redo).
    // Refused when there is nothing to redo; NoMemory changes nothing and
    // leaves the record for another try.
    EditResult Redo(std::int64_t* offset = nullptr);

  private:
    // How an edit records itself: the budget question, if any, decides
    // about a record that is too large.
    struct Recording {
        bool recorded = false;
        bool cancelled = false;
        // The record of a document not held in memory counts the memory
        // its pieces hold once it has them.
        bool countHeldAfter = false;
        // The redo records, which a new change ends, set aside until the
        // change is done; a change that fails or is cancelled puts them back.
        std::optional<std::deque<CUndoRecord>> redo;
    };
    Recording Record(UndoKind kind, std::int64_t length, std::int64_t newLength,
                     std::int64_t offset, const BudgetQuestion& ask);
    // After the change of the pieces, given the pieces that made way
    // (nothing when it failed): a failure takes the new record back, a
    // kept record takes those pieces, and a change without a record drops
    // the older ones. Then the document is
    // modified and the listener is told.
    EditResult Finish(std::optional<CPieceTree>&& madeWay, Recording&& recording,
                      const ChangeNotice& notice);
    // Undo takes the newest undo record back, Redo the nearest redo record.
    enum class Side { Undo, Redo };
    // Applies the record of that side: the bytes change back, the record
    // goes to the other side as its inverse (or, when that cannot be kept,
    // the other side's records go), the document is modified and the
    // listener is told.
    EditResult TakeBack(Side from, std::int64_t* offset);
    void Notify(const ChangeNotice& notice);
    // Drops the copy that Bytes() made.
    void ForgetFlat() const;
    bool InDocument(std::int64_t offset, std::int64_t n) const;
    // The most bytes one edit may put in: 2147483647 in a document held in
    // memory, any number in one that is not.
    std::int64_t LongestInsert() const;

    CPieceTable m_table;
    mutable std::vector<std::uint8_t> m_flat;  // Bytes() of a document in pieces
    CUndoList m_undo;
    bool m_bModified = false;
    ChangeListener m_changeListener;
    ModifiedListener m_modifiedListener;
};

}  // namespace corvane
