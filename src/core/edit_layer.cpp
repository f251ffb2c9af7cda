#include "core/edit_layer.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/hex_format.h"
#include "core/undo_apply.h"

namespace corvane {

CEditLayer::CEditLayer() = default;

void CEditLayer::SetChangeListener(ChangeListener listener) {
    m_changeListener = std::move(listener);
}

void CEditLayer::SetModifiedListener(ModifiedListener listener) {
    m_modifiedListener = std::move(listener);
}

void CEditLayer::Reset(CMemBlock&& block) {
    m_undo.FreeAll();
    ForgetFlat();
    // A table without memory for its first piece holds nothing: the
    // document is then empty rather than the old one.
    if (!m_table.Reset(std::move(block))) m_table.Reset(CMemBlock());
    SetModified(false);
}

void CEditLayer::Reset(CPieceTable&& table) {
    m_undo.FreeAll();
    ForgetFlat();
    m_table = std::move(table);
    SetModified(false);
}

CPieceTable CEditLayer::ReplaceTable(CPieceTable&& table) {
    // A flat copy of the same bytes stays right; one of other bytes goes.
    if (table.GetSize() != m_table.GetSize()) ForgetFlat();
    return std::exchange(m_table, std::move(table));
}

void CEditLayer::ForgetFlat() const {
    if (m_flat.empty()) return;
    m_flat.clear();
    m_flat.shrink_to_fit();
}

std::span<const std::uint8_t> CEditLayer::Bytes() const {
    const std::int64_t size = m_table.GetSize();
    if (size == 0) return {};
    // A document in one piece of memory (a file as it was read) is shown
    // where it lies; any other is copied once into one piece.
    if (m_table.IsOnePiece()) {
        const auto [at, span] = Spans().SpanAt(0);
        if (span.kind == SpanKind::Memory) return {span.data, static_cast<std::size_t>(size)};
    }
    if (static_cast<std::int64_t>(m_flat.size()) != size) {
        try {
            m_flat.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            return {};
        }
        if (!m_table.Read(0, m_flat.data(), size)) return {};
    }
    return m_flat;
}

std::uint8_t CEditLayer::ByteAt(std::int64_t offset) const { return m_table.ByteAt(offset); }

bool CEditLayer::Read(std::int64_t offset, std::uint8_t* destination, std::int64_t n) const {
    return m_table.Read(offset, destination, n);
}

std::int64_t CEditLayer::ReadRow(std::int64_t row, std::uint8_t* destination) const {
    return static_cast<std::int64_t>(m_table.ReadUnit(row, ROW_BYTES, destination));
}

std::int64_t CEditLayer::RowCount() const {
    return static_cast<std::int64_t>((m_table.GetSize() + ROW_BYTES - 1) / ROW_BYTES);
}

void CEditLayer::SetModified(bool modified) {
    if (modified == m_bModified) return;
    m_bModified = modified;
    // The flag is already set here, so a listener that asks IsModified gets the new state.
    if (m_modifiedListener) m_modifiedListener(modified);
}

std::optional<UndoKind> CEditLayer::NewestUndoKind() const {
    const CUndoRecord* newest = m_undo.Newest();
    if (!newest) return std::nullopt;
    return newest->kind;
}

std::optional<UndoKind> CEditLayer::NextRedoKind() const {
    const CUndoRecord* next = m_undo.NextRedo();
    if (!next) return std::nullopt;
    // The redo record takes the undo back: the inverse of the change's own.
    return InverseKind(next->kind);
}

std::int64_t CEditLayer::LongestInsert() const {
    return m_table.HeldInMemory() ? CMemBlock::kMaxSize : INT64_MAX;
}

bool CEditLayer::InDocument(std::int64_t offset, std::int64_t n) const {
    return offset >= 0 && n >= 0 && std::int64_t{offset} + n <= m_table.GetSize();
}

CEditLayer::Recording CEditLayer::Record(UndoKind kind, std::int64_t length, std::int64_t newLength,
                                         std::int64_t offset, const BudgetQuestion& ask) {
    Recording r;
    // A new change ends the way forward; until it is done the redo records
    // neither count against the budget nor go.
    if (m_undo.GetRedoCount() > 0) r.redo = m_undo.TakeRedo();
    if (!m_undo.IsEnabled()) return r;
    // The record takes the pieces that make way once the change is made.
    // A document not held in memory counts only the memory a record keeps:
    // a change no longer than the budget cannot be too large, and its record
    // counts its pieces once it has them, without a walk of the document.
    const bool counted = kind != UNDO_INSERT && !m_table.HeldInMemory();
    r.countHeldAfter = counted && length <= m_undo.GetLimit();
    const std::int64_t held = !counted           ? -1
                              : r.countHeldAfter ? 0
                                                 : m_table.HeldBytes(offset, length);
    const PushResult result = m_undo.PushAwaiting(kind, length, newLength, offset, held);
    r.recorded = result == UNDO_RECORDED;
    if (result == UNDO_TOO_LARGE && ask) r.cancelled = !ask(length);
    if (r.cancelled && r.redo) m_undo.RestoreRedo(std::move(*r.redo));
    return r;
}

EditResult CEditLayer::Finish(std::optional<CPieceTree>&& madeWay, Recording&& recording,
                              const ChangeNotice& notice) {
    if (!madeWay) {
        // The document is as it was, so the record of the change goes too.
        if (recording.recorded) m_undo.Pop();
        if (recording.redo) m_undo.RestoreRedo(std::move(*recording.redo));
        return EditResult::NoMemory;
    }
    if (recording.recorded) {
        CUndoRecord& newest = *m_undo.Newest();
        newest.pieces = std::move(*madeWay);
        if (recording.countHeldAfter) m_undo.SettleNewest(CPieceTable::HeldBytes(newest.pieces));
    }
    if (!recording.recorded) m_undo.FreeAll();
    SetModified(true);
    Notify(notice);
    return EditResult::Done;
}

void CEditLayer::Notify(const ChangeNotice& notice) {
    ForgetFlat();
    if (m_changeListener) m_changeListener(notice);
}

EditResult CEditLayer::Overwrite(std::int64_t offset, std::uint8_t value) {
    if (!InDocument(offset, 1)) return EditResult::Refused;
    Recording recording = Record(UNDO_REPLACE, 1, 1, offset, {});
    return Finish(m_table.Replace(offset, 1, std::span(&value, 1)), std::move(recording),
                  {offset, 1, 1});
}

EditResult CEditLayer::Insert(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (offset < 0 || offset > m_table.GetSize() || n > LongestInsert()) return EditResult::Refused;
    if (n == 0) return EditResult::Done;
    const auto length = static_cast<std::int64_t>(n);
    // Growing first: an insert record saves no bytes, so nothing is lost
    // when the document cannot grow.
    if (!m_table.Insert(offset, bytes)) return EditResult::NoMemory;
    return Finish(CPieceTree(), Record(UNDO_INSERT, length, 0, offset, {}), {offset, 0, length});
}

EditResult CEditLayer::InsertFill(std::int64_t offset, std::uint8_t value, std::int64_t n) {
    if (offset < 0 || offset > m_table.GetSize() || n < 0) return EditResult::Refused;
    if (n == 0) return EditResult::Done;
    if (!m_table.InsertFill(offset, value, n)) return EditResult::NoMemory;
    return Finish(CPieceTree(), Record(UNDO_INSERT, n, 0, offset, {}), {offset, 0, n});
}

EditResult CEditLayer::Delete(std::int64_t offset, std::int64_t n, const BudgetQuestion& ask) {
    if (!InDocument(offset, n)) return EditResult::Refused;
    if (n == 0) return EditResult::Done;
    Recording recording = Record(UNDO_DELETE, n, 0, offset, ask);
    if (recording.cancelled) return EditResult::Cancelled;
    return Finish(m_table.Exchange(offset, n, CPieceTree()), std::move(recording), {offset, n, 0});
}

EditResult CEditLayer::Replace(std::int64_t offset, std::int64_t oldLength,
                               std::span<const std::uint8_t> bytes, const BudgetQuestion& ask) {
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (!InDocument(offset, oldLength) || n > LongestInsert()) return EditResult::Refused;
    const auto newLength = static_cast<std::int64_t>(n);
    Recording recording = Record(UNDO_REPLACE, oldLength, newLength, offset, ask);
    if (recording.cancelled) return EditResult::Cancelled;
    return Finish(m_table.Replace(offset, oldLength, bytes), std::move(recording),
                  {offset, oldLength, newLength});
}

std::optional<CPieceTable::Clip> CEditLayer::CopyPieces(std::int64_t offset, std::int64_t n) const {
    if (!InDocument(offset, n)) return std::nullopt;
    return m_table.CopyPieces(offset, n);
}

EditResult CEditLayer::PastePieces(std::int64_t offset, std::int64_t oldLength,
                                   const CPieceTable::Clip& clip, const BudgetQuestion& ask) {
    if (!InDocument(offset, oldLength) || clip.size > LongestInsert()) return EditResult::Refused;
    const auto newLength = static_cast<std::int64_t>(clip.size);
    if (oldLength == 0 && newLength == 0) return EditResult::Done;
    std::optional<CPieceTree> in = m_table.Adopt(clip);
    if (!in) return EditResult::NoMemory;
    if (oldLength == 0) {
        // Growing first, as Insert does: an insert record holds nothing.
        if (!m_table.Exchange(offset, 0, std::move(*in))) return EditResult::NoMemory;
        return Finish(CPieceTree(), Record(UNDO_INSERT, newLength, 0, offset, {}),
                      {offset, 0, newLength});
    }
    Recording recording = Record(UNDO_REPLACE, oldLength, newLength, offset, ask);
    if (recording.cancelled) return EditResult::Cancelled;
    return Finish(m_table.Exchange(offset, oldLength, std::move(*in)), std::move(recording),
                  {offset, oldLength, newLength});
}

ReplaceAllResult CEditLayer::ReplaceAll(std::span<const std::uint8_t> pattern,
                                        std::span<const std::uint8_t> replacement, bool exactCase,
                                        const CountedHits* counted) {
    const auto patternLength = static_cast<std::int64_t>(pattern.size());
    const auto replacementLength = static_cast<std::int64_t>(replacement.size());
    if (patternLength > LongestInsert() || replacementLength > LongestInsert())
        return {EditResult::Done, 0};
    // The record is taken once the table knows its hits and before it
    // changes a piece: one span from the first hit to the end of the last.
    Recording recording;
    ChangeNotice notice;
    const auto record = [&](const ReplaceAllPlan& plan) {
        const auto oldSpan = static_cast<std::int64_t>(plan.lastHitEnd - plan.firstHit);
        const auto newSpan = static_cast<std::int64_t>(oldSpan + plan.newSize - m_table.GetSize());
        notice = {static_cast<std::int64_t>(plan.firstHit), oldSpan, newSpan};
        recording = Record(UNDO_REPLACE, oldSpan, newSpan, notice.offset, {});
        return true;
    };
    CPieceTree old;
    const ReplaceAllOutcome done =
        m_table.ReplaceAll(pattern, replacement, exactCase, record, &old, counted);
    if (done.status != ReplaceAllStatus::kReplaced)
        return {Finish(std::nullopt, std::move(recording), notice), 0};
    if (done.count == 0) return {EditResult::Done, 0};
    // The record holds the old pieces of the stretch that changed; cut out
    // of the old tree, which goes. Without memory for that, no record.
    std::optional<CPieceTree> oldStretch = old.Cut(notice.offset, notice.removed);
    if (!oldStretch && recording.recorded) {
        m_undo.Pop();
        recording.recorded = false;
    }
    return {Finish(oldStretch ? std::move(oldStretch) : CPieceTree(), std::move(recording), notice),
            static_cast<std::int64_t>(done.count)};
}

namespace {

// What applying a record that holds its bytes changes.
ChangeNotice NoticeOf(const CUndoRecord& record) {
    switch (record.kind) {
        case UNDO_INSERT:
            return {record.offset, record.length, 0};
        case UNDO_DELETE:
            return {record.offset, 0, record.length};
        case UNDO_REPLACE:
            return {record.offset, record.newLength, record.length};
    }
    return {record.offset, 0, 0};
}

}  // namespace

EditResult CEditLayer::Undo(std::int64_t* offset) { return TakeBack(Side::Undo, offset); }

EditResult CEditLayer::Redo(std::int64_t* offset) { return TakeBack(Side::Redo, offset); }

EditResult CEditLayer::TakeBack(Side from, std::int64_t* offset) {
    CUndoRecord* record = from == Side::Undo ? m_undo.Newest() : m_undo.NextRedo();
    if (!record) return EditResult::Refused;
    const bool hasBytes = record->HoldsItsBytes();
    CPieceTree madeWay;
    if (!UndoOnTable(m_table, *record, &madeWay)) return EditResult::NoMemory;
    const ChangeNotice notice = NoticeOf(*record);
    if (offset) *offset = record->offset;
    // What takes this step back again: the pieces that just made way.
    std::optional<CUndoRecord> inverse =
        hasBytes
            ? InverseRecord(*record, std::move(madeWay), m_undo.GetLimit(), !m_table.HeldInMemory())
            : std::nullopt;
    if (from == Side::Undo) {
        m_undo.Pop();
    } else {
        m_undo.PopRedo();
    }
    if (hasBytes) {
        const bool kept = inverse && (from == Side::Undo ? m_undo.PushRedo(std::move(*inverse))
                                                         : m_undo.PushRecord(std::move(*inverse)));
        // The records beyond this step on the other side describe a
        // document that had it.
        if (!kept) {
            if (from == Side::Undo) {
                m_undo.FreeRedo();
            } else {
                m_undo.FreeUndo();
            }
        }
    }
    // The bytes differ from the file's now, whatever they were before, so
    // closing must ask to save them.
    SetModified(true);
    if (hasBytes) Notify(notice);
    return EditResult::Done;
}

}  // namespace corvane
