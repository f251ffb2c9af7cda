#include "core/undo_list.h"

#include <new>
#include <utility>

namespace corvane {

CUndoList::CUndoList() { SetLimitK(4); }

void CUndoList::SetLimitK(std::uint32_t k) {
    m_nLimit = static_cast<std::int64_t>(k) * 1024;
    m_bEnabled = m_nLimit > 0;
}

void CUndoList::SetEnabled(bool enabled) { m_bEnabled = enabled; }

PushResult CUndoList::Push(UndoKind kind, std::int32_t length, std::int32_t newLength,
                           std::int32_t offset, const std::uint8_t* source) {
    if (!m_bEnabled) return UNDO_RECORDED;

    PushResult result = UNDO_RECORDED;
    if (kind != UNDO_INSERT && kind != UNDO_DELETE && kind != UNDO_REPLACE) {
        result = UNDO_BAD_KIND;
    } else if (length < 0 || offset < 0 || (kind == UNDO_REPLACE && newLength < 0)) {
        result = UNDO_BAD_KIND;
    } else if (kind != UNDO_INSERT && length > m_nLimit) {
        result = UNDO_TOO_LARGE;
    } else if (kind != UNDO_INSERT && length > 0 && source == nullptr) {
        result = UNDO_BAD_KIND;
    } else {
        try {
            CUndoRecord record;
            record.kind = kind;
            record.length = length;
            record.newLength = kind == UNDO_REPLACE ? newLength : 0;
            record.offset = offset;
            if (kind != UNDO_INSERT) record.saved.assign(source, source + length);
            m_records.push_back(std::move(record));
            if (kind != UNDO_INSERT) m_nTotal += length;
        } catch (const std::bad_alloc&) {
            // Nothing was kept: the record and its bytes went with the scope.
            result = UNDO_NO_MEMORY;
        }
    }

    Trim();
    return result;
}

bool CUndoList::Pop(CUndoRecord* out) {
    if (m_records.empty()) return false;
    CUndoRecord& newest = m_records.back();
    if (newest.kind != UNDO_INSERT) m_nTotal -= newest.length;
    if (out != nullptr) *out = std::move(newest);
    m_records.pop_back();
    return true;
}

const CUndoRecord* CUndoList::Newest() const {
    return m_records.empty() ? nullptr : &m_records.back();
}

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
    while (m_nTotal > m_nLimit && !m_records.empty()) {
        const CUndoRecord& oldest = m_records.front();
        if (oldest.kind != UNDO_INSERT) m_nTotal -= oldest.length;
        m_records.pop_front();
    }
}

void CUndoList::FreeAll() {
    m_records.clear();
    m_nTotal = 0;
}

}  // namespace corvane
