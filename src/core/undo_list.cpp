#include "core/undo_list.h"

#include <algorithm>
#include <new>
#include <utility>

namespace corvane {
namespace {

std::int64_t SavedBytes(const CUndoRecord& record) { return record.Counted(); }

}  // namespace

CUndoList::CUndoList() { SetLimitK(4); }

void CUndoList::SetLimitK(std::uint32_t k) {
    // Widened before multiplying: 4194304 K is 2^32 bytes, which would wrap to 0 in 32 bits.
    m_nLimit = static_cast<std::int64_t>(k) * 1024;
    m_bEnabled = m_nLimit > 0;
}

void CUndoList::SetEnabled(bool enabled) { m_bEnabled = enabled; }

PushResult CUndoList::Push(UndoKind kind, std::int64_t length, std::int64_t newLength,
                           std::int64_t offset, const std::uint8_t* source) {
    return PushChecked(kind, length, newLength, offset, source, false, -1);
}

PushResult CUndoList::PushAwaiting(UndoKind kind, std::int64_t length, std::int64_t newLength,
                                   std::int64_t offset, std::int64_t held) {
    return PushChecked(kind, length, newLength, offset, nullptr, true, held);
}

PushResult CUndoList::PushChecked(UndoKind kind, std::int64_t length, std::int64_t newLength,
                                  std::int64_t offset, const std::uint8_t* source, bool awaiting,
                                  std::int64_t held) {
    if (!m_bEnabled) return UNDO_RECORDED;
    const std::int64_t counted = held >= 0 ? held : length;

    PushResult result = UNDO_RECORDED;
    if (kind != UNDO_INSERT && kind != UNDO_DELETE && kind != UNDO_REPLACE) {
        result = UNDO_BAD_KIND;
    } else if (length < 0 || offset < 0 || (kind == UNDO_REPLACE && newLength < 0)) {
        result = UNDO_BAD_KIND;
    } else if (kind != UNDO_INSERT && counted > m_nLimit) {
        result = UNDO_TOO_LARGE;
    } else if (kind != UNDO_INSERT && length > 0 && source == nullptr && !awaiting) {
        result = UNDO_BAD_KIND;
    } else {
        try {
            CUndoRecord record;
            record.kind = kind;
            record.length = length;
            record.newLength = kind == UNDO_REPLACE ? newLength : 0;
            record.offset = offset;
            record.held = held;
            if (kind != UNDO_INSERT && !awaiting) record.saved.assign(source, source + length);
            m_records.push_back(std::move(record));
            m_nTotal += SavedBytes(m_records.back());
        } catch (const std::bad_alloc&) {
            // Nothing was kept: the record and its bytes went with the scope.
            result = UNDO_NO_MEMORY;
        }
    }

    // The record just made stays: it fits the budget by itself.
    DropFarthest(m_redo, 0);
    DropFarthest(m_records, result == UNDO_RECORDED ? 1 : 0);
    return result;
}

void CUndoList::SettleNewest(std::int64_t held) {
    if (m_records.empty()) return;
    CUndoRecord& newest = m_records.back();
    m_nTotal -= SavedBytes(newest);
    newest.held = held;
    m_nTotal += SavedBytes(newest);
    DropFarthest(m_redo, 0);
    DropFarthest(m_records, 1);
}

bool CUndoList::CanKeep(std::int64_t savedBytes) const {
    // Compared with the whole budget, not with what is left of it, because older records can be
    // dropped to make room.
    return m_bEnabled && savedBytes <= m_nLimit;
}

bool CUndoList::Keep(std::deque<CUndoRecord>& side, CUndoRecord&& record) {
    if (!CanKeep(SavedBytes(record))) return false;
    try {
        side.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_nTotal += SavedBytes(side.back());
    return true;
}

bool CUndoList::PushRecord(CUndoRecord&& record) {
    if (!Keep(m_records, std::move(record))) return false;
    DropFarthest(m_redo, 0);
    DropFarthest(m_records, 1);
    return true;
}

bool CUndoList::PushRedo(CUndoRecord&& record) {
    if (!Keep(m_redo, std::move(record))) return false;
    DropFarthest(m_redo, 1);
    // Still over the budget, the farther redo records hold no bytes; the
    // undo records are over it alone (a budget lowered since) or with this
    // record. A record that holds no bytes costs nothing and stays. Else it
    // does not fit beside the undo records, and an undo record never makes
    // room for a redo: it goes, and the farther ones, which need it, too.
    if (m_nTotal <= m_nLimit || SavedBytes(m_redo.back()) == 0) return true;
    FreeRedo();
    return false;
}

bool CUndoList::PopRedo(CUndoRecord* out) { return PopBack(m_redo, out); }

const CUndoRecord* CUndoList::NextRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }

CUndoRecord* CUndoList::NextRedo() { return m_redo.empty() ? nullptr : &m_redo.back(); }

bool CUndoList::Pop(CUndoRecord* out) { return PopBack(m_records, out); }

bool CUndoList::PopBack(std::deque<CUndoRecord>& side, CUndoRecord* out) {
    if (side.empty()) return false;
    CUndoRecord& last = side.back();
    // Has to come before pop_back, which destroys the record that last refers to.
    m_nTotal -= SavedBytes(last);
    if (out != nullptr) *out = std::move(last);
    side.pop_back();
    return true;
}

const CUndoRecord* CUndoList::Newest() const {
    return m_records.empty() ? nullptr : &m_records.back();
}

CUndoRecord* CUndoList::Newest() { return m_records.empty() ? nullptr : &m_records.back(); }

bool CUndoList::Peek(CUndoRecord* out) const {
    if (m_records.empty()) return false;
    if (out != nullptr) {
        const CUndoRecord& newest = m_records.back();
        out->kind = newest.kind;
        out->length = newest.length;
        out->newLength = newest.newLength;
        out->offset = newest.offset;
        out->saved.clear();
    }
    return true;
}

void CUndoList::Trim() {
    DropFarthest(m_redo, 0);
    DropFarthest(m_records, 0);
}

void CUndoList::DropFarthest(std::deque<CUndoRecord>& side, std::size_t keep) {
    while (m_nTotal > m_nLimit && side.size() > keep) {
        // A record that holds no bytes goes only with the first one behind it
        // that does: alone it would make no room.
        const auto end = side.end() - static_cast<std::ptrdiff_t>(keep);
        const auto holder =
            std::find_if(side.begin(), end, [](const CUndoRecord& r) { return SavedBytes(r) > 0; });
        if (holder == end) return;
        m_nTotal -= SavedBytes(*holder);
        side.erase(side.begin(), holder + 1);
    }
}

void CUndoList::FreeAll() {
    m_records.clear();
    m_redo.clear();
    m_nTotal = 0;
}

void CUndoList::FreeUndo() {
    for (const CUndoRecord& r : m_records) m_nTotal -= SavedBytes(r);
    m_records.clear();
}

void CUndoList::FreeRedo() {
    for (const CUndoRecord& r : m_redo) m_nTotal -= SavedBytes(r);
    m_redo.clear();
}

std::deque<CUndoRecord> CUndoList::TakeRedo() {
    std::deque<CUndoRecord> redo;
    redo.swap(m_redo);
    for (const CUndoRecord& r : redo) m_nTotal -= SavedBytes(r);
    return redo;
}

void CUndoList::RestoreRedo(std::deque<CUndoRecord>&& redo) {
    // Nothing was taken: the redo records held now stay.
    if (redo.empty()) return;
    FreeRedo();
    // The total grows again without a trim, so it may stand above the budget until a later call
    // trims.
    for (const CUndoRecord& r : redo) m_nTotal += SavedBytes(r);
    m_redo = std::move(redo);
}

}  // namespace corvane
