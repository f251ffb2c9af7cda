#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/undo_record.h"

namespace corvane {

// Results of CUndoList::Push, with their numbers.
enum class PushResult : int {
    Recorded = 0,  // recorded, or recording is off
    BadKind = 1,   // not one of the three kinds (or unusable arguments)
    NoMemory = 2,  // the saved bytes could not be had
    TooLarge = 3,  // the change alone is larger than the budget
};
inline constexpr PushResult UNDO_RECORDED = PushResult::Recorded;
inline constexpr PushResult UNDO_BAD_KIND = PushResult::BadKind;
inline constexpr PushResult UNDO_NO_MEMORY = PushResult::NoMemory;
inline constexpr PushResult UNDO_TOO_LARGE = PushResult::TooLarge;

// A document's multi-level undo: records pile up newest first until the
// bytes they hold exceed a budget, then the oldest are dropped. Insert
// records hold no bytes and never count towards the budget.
//
// Beside them it keeps the redo records: for each change that Undo took
// back, the record that takes that undo back again. Both kinds count
// against the one budget, but a redo record never costs an undo record:
// the redo records farthest from the document as it is now go first, then
// the oldest undo records. A record that holds no bytes goes only together
// with the first one behind it that does, never alone for room it cannot
// make.
//
// A new list is empty, enabled, with a budget of 4 K.
class CUndoList {
  public:
    CUndoList();

    // Budget of k kilobytes; a budget of 0 switches recording off, any other
    // on. Records already held are not trimmed until the next Push.
    void SetLimitK(std::uint32_t k);
    void SetEnabled(bool enabled);

    // Records a change that begins at offset. For delete and replace the
    // first `length` bytes of source are saved (source may be null only when
    // length is 0); insert ignores source and newLength is kept for replace
    // only. Returns one of the UNDO_* results above; with any result but
    // UNDO_RECORDED nothing is kept. A negative length, newLength or offset
    // is refused like an unknown kind. Never throws.
    PushResult Push(UndoKind kind, std::int64_t length, std::int64_t newLength, std::int64_t offset,
                    const std::uint8_t* source);

    // Records a change as Push does, saving nothing yet: the edit fills in
    // the newest record's pieces once it has made the change. Source is not
    // needed; the budget counts `length` bytes as for a record that saves
    // them, or `held` bytes when given (the memory the pieces keep alive,
    // for a document not held in memory).
    PushResult PushAwaiting(UndoKind kind, std::int64_t length, std::int64_t newLength,
                            std::int64_t offset, std::int64_t held = -1);

    // Counts `held` bytes for the newest record from now on (one pushed
    // awaiting its pieces, once it has them), dropping the records the
    // budget then cannot hold as a push does.
    void SettleNewest(std::int64_t held);

    // Takes the newest record out; its saved bytes move to *out, which may be
    // null to just drop it. False when the list is empty.
    bool Pop(CUndoRecord* out = nullptr);

    // The newest record, bytes and all, left in the list; null when the
    // list is empty.
    const CUndoRecord* Newest() const;
    CUndoRecord* Newest();

    // Shows the newest record without removing it: *out (may be null) gets
    // its kind, lengths and offset; out->saved is left empty, the bytes stay
    // with the list. False when the list is empty.
    bool Peek(CUndoRecord* out = nullptr) const;

    // Keeps a record made elsewhere (bytes and all) as the newest undo
    // record, or as the nearest redo record. False, with nothing kept or
    // dropped, while recording is off or when its bytes alone are larger
    // than the budget. Otherwise the records the budget then cannot hold are
    // dropped, and the record just kept stays, with one exception: a redo
    // record that does not fit beside the undo records goes, and with it
    // every redo record (false).
    bool PushRecord(CUndoRecord&& record);
    bool PushRedo(CUndoRecord&& record);

    // Takes the nearest redo record out, as Pop does an undo record.
    bool PopRedo(CUndoRecord* out = nullptr);
    // The redo record that Redo would use; null when there is none.
    const CUndoRecord* NextRedo() const;
    CUndoRecord* NextRedo();

    // Whether a record that saves this many bytes could be kept now.
    bool CanKeep(std::int64_t savedBytes) const;

    // Drops records while the saved bytes exceed the budget: the farthest
    // redo records first, then the oldest undo records.
    void Trim();

    // Drops every record of both kinds with its saved bytes.
    void FreeAll();
    // Drops the undo records alone, or the redo records alone.
    void FreeUndo();
    void FreeRedo();

    // The redo records, taken out with their bytes (which then no longer
    // count), and put back in their place exactly as they were: so that a
    // new change can be recorded without the redo records it is about to
    // end pressing on the budget, and a change that fails leaves them.
    // Restoring no records leaves the redo records as they are.
    std::deque<CUndoRecord> TakeRedo();
    void RestoreRedo(std::deque<CUndoRecord>&& redo);

    // Every record, oldest first.
    const std::deque<CUndoRecord>& Records() const { return m_records; }

    // The redo records, farthest first (the nearest, which Redo uses, last).
    const std::deque<CUndoRecord>& RedoRecords() const { return m_redo; }

    bool IsEmpty() const { return m_records.empty(); }
    std::size_t GetCount() const { return m_records.size(); }
    std::size_t GetRedoCount() const { return m_redo.size(); }
    bool IsEnabled() const { return m_bEnabled; }
    // The budget in bytes.
    std::int64_t GetLimit() const { return m_nLimit; }
    // The saved bytes held by all records, undo and redo.
    std::int64_t GetTotal() const { return m_nTotal; }

  private:
    PushResult PushChecked(UndoKind kind, std::int64_t length, std::int64_t newLength,
                           std::int64_t offset, const std::uint8_t* source, bool awaiting,
                           std::int64_t held);
    // Drops the records of one side farthest from the document as it is
    // now while the saved bytes exceed the budget, leaving the `keep`
    // nearest.
    void DropFarthest(std::deque<CUndoRecord>& side, std::size_t keep);
    bool Keep(std::deque<CUndoRecord>& side, CUndoRecord&& record);
    bool PopBack(std::deque<CUndoRecord>& side, CUndoRecord* out);

    // Oldest at the front, newest at the back.
    std::deque<CUndoRecord> m_records;
    // Farthest at the front, nearest at the back.
    std::deque<CUndoRecord> m_redo;
    // 64-bit so that budgets of any 32-bit number of kilobytes and sums of
    // records near the largest document size compare without overflow.
    std::int64_t m_nLimit = 0;
    std::int64_t m_nTotal = 0;
    bool m_bEnabled = true;
};

}  // namespace corvane
