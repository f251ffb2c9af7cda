#include "core/edit_layer.h"

#include <algorithm>
#include <utility>

#include "core/hex_format.h"
#include "core/undo_apply.h"

namespace corvane {

CEditLayer::CEditLayer() { m_block.SetUnit(ROW_BYTES); }

void CEditLayer::SetChangeListener(ChangeListener listener) {
    m_changeListener = std::move(listener);
}

void CEditLayer::SetModifiedListener(ModifiedListener listener) {
    m_modifiedListener = std::move(listener);
}

void CEditLayer::Reset(CMemBlock&& block) {
    m_undo.FreeAll();
    m_block = std::move(block);
    m_block.SetUnit(ROW_BYTES);
    SetModified(false);
}

std::span<const std::uint8_t> CEditLayer::Bytes() const {
    if (m_block.GetSize() == 0) return {};
    return {m_block.GetData(), static_cast<std::size_t>(m_block.GetSize())};
}

std::uint8_t CEditLayer::ByteAt(std::int32_t offset) const {
    return InDocument(offset, 1) ? m_block.GetData()[offset] : 0;
}

bool CEditLayer::Read(std::int32_t offset, std::uint8_t* destination, std::int32_t n) const {
    return m_block.Read(offset, destination, n);
}

std::int32_t CEditLayer::ReadRow(std::int32_t row, std::uint8_t* destination) const {
    return m_block.ReadUnit(row, destination);
}

void CEditLayer::SetModified(bool modified) {
    if (modified == m_bModified) return;
    m_bModified = modified;
    if (m_modifiedListener) m_modifiedListener(modified);
}

std::optional<UndoKind> CEditLayer::NewestUndoKind() const {
    const CUndoRecord* newest = m_undo.Newest();
    if (!newest) return std::nullopt;
    return newest->kind;
}

bool CEditLayer::InDocument(std::int32_t offset, std::int32_t n) const {
    return offset >= 0 && n >= 0 && std::int64_t{offset} + n <= m_block.GetSize();
}

CEditLayer::Recording CEditLayer::Record(UndoKind kind, std::int32_t length, std::int32_t newLength,
                                         std::int32_t offset, const BudgetQuestion& ask) {
    Recording r;
    if (!m_undo.IsEnabled()) return r;
    const std::uint8_t* source = kind == UNDO_INSERT ? nullptr : m_block.GetData() + offset;
    const PushResult result = m_undo.Push(kind, length, newLength, offset, source);
    r.recorded = result == UNDO_RECORDED;
    if (result == UNDO_TOO_LARGE && ask) r.cancelled = !ask(length);
    return r;
}

EditResult CEditLayer::Finish(bool done, const Recording& recording, const ChangeNotice& notice) {
    if (!done) {
        // The document is as it was, so the record of the change goes too.
        if (recording.recorded) m_undo.Pop();
        return EditResult::NoMemory;
    }
    if (!recording.recorded) m_undo.FreeAll();
    SetModified(true);
    Notify(notice);
    return EditResult::Done;
}

void CEditLayer::Notify(const ChangeNotice& notice) {
    if (m_changeListener) m_changeListener(notice);
}

EditResult CEditLayer::Overwrite(std::int32_t offset, std::uint8_t value) {
    if (!InDocument(offset, 1)) return EditResult::Refused;
    const Recording recording = Record(UNDO_REPLACE, 1, 1, offset, {});
    m_block.GetData()[offset] = value;
    return Finish(true, recording, {offset, 1, 1});
}

EditResult CEditLayer::Insert(std::int32_t offset, std::span<const std::uint8_t> bytes) {
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (offset < 0 || offset > m_block.GetSize() || n > CMemBlock::kMaxSize)
        return EditResult::Refused;
    if (n == 0) return EditResult::Done;
    const auto length = static_cast<std::int32_t>(n);
    // Growing first: an insert record saves no bytes, so nothing is lost
    // when the block cannot grow.
    if (!m_block.Insert(offset, bytes.data(), length)) return EditResult::NoMemory;
    return Finish(true, Record(UNDO_INSERT, length, 0, offset, {}), {offset, 0, length});
}

EditResult CEditLayer::InsertFill(std::int32_t offset, std::uint8_t value, std::int32_t n) {
    if (offset < 0 || offset > m_block.GetSize() || n < 0) return EditResult::Refused;
    if (n == 0) return EditResult::Done;
    if (!m_block.InsertFill(offset, value, n)) return EditResult::NoMemory;
    return Finish(true, Record(UNDO_INSERT, n, 0, offset, {}), {offset, 0, n});
}

EditResult CEditLayer::Delete(std::int32_t offset, std::int32_t n, const BudgetQuestion& ask) {
    if (!InDocument(offset, n)) return EditResult::Refused;
    if (n == 0) return EditResult::Done;
    const Recording recording = Record(UNDO_DELETE, n, 0, offset, ask);
    if (recording.cancelled) return EditResult::Cancelled;
    return Finish(m_block.Delete(offset, n), recording, {offset, n, 0});
}

EditResult CEditLayer::Replace(std::int32_t offset, std::int32_t oldLength,
                               std::span<const std::uint8_t> bytes, const BudgetQuestion& ask) {
    const auto n = static_cast<std::int64_t>(bytes.size());
    if (!InDocument(offset, oldLength) || n > CMemBlock::kMaxSize) return EditResult::Refused;
    const auto newLength = static_cast<std::int32_t>(n);
    const Recording recording = Record(UNDO_REPLACE, oldLength, newLength, offset, ask);
    if (recording.cancelled) return EditResult::Cancelled;
    return Finish(m_block.Replace(offset, oldLength, bytes.data(), newLength), recording,
                  {offset, oldLength, newLength});
}

ReplaceAllResult CEditLayer::ReplaceAll(std::span<const std::uint8_t> pattern,
                                        std::span<const std::uint8_t> replacement, bool exactCase) {
    const auto patternLength = static_cast<std::int64_t>(pattern.size());
    const auto replacementLength = static_cast<std::int64_t>(replacement.size());
    if (patternLength > CMemBlock::kMaxSize || replacementLength > CMemBlock::kMaxSize)
        return {EditResult::Done, 0};
    // The record is taken once the block knows its hits and before it
    // changes a byte: one span from the first hit to the end of the last.
    Recording recording;
    ChangeNotice notice;
    const auto record = [&](const CMemBlock::ReplaceAllPlan& plan) {
        const auto oldSpan = static_cast<std::int32_t>(plan.lastHitEnd - plan.firstHit);
        const auto newSpan = static_cast<std::int32_t>(oldSpan + plan.newSize - m_block.GetSize());
        notice = {static_cast<std::int32_t>(plan.firstHit), oldSpan, newSpan};
        recording = Record(UNDO_REPLACE, oldSpan, newSpan, notice.offset, {});
        return true;
    };
    const CMemBlock::ReplaceAllResult done = m_block.ReplaceAll(
        pattern.data(), static_cast<std::int32_t>(patternLength), replacement.data(),
        static_cast<std::int32_t>(replacementLength), exactCase, record);
    if (done.status != CMemBlock::ReplaceAllStatus::kReplaced) return {EditResult::NoMemory, 0};
    if (done.count == 0) return {EditResult::Done, 0};
    return {Finish(true, recording, notice), static_cast<std::int32_t>(done.count)};
}

EditResult CEditLayer::Undo(std::int32_t* offset) {
    const CUndoRecord* newest = m_undo.Newest();
    if (!newest) return EditResult::Refused;
    if (!UndoOnBlock(m_block, *newest)) return EditResult::NoMemory;
    const bool hasBytes = newest->kind == UNDO_INSERT ||
                          newest->saved.size() == static_cast<std::size_t>(newest->length);
    ChangeNotice notice{newest->offset, 0, 0};
    if (hasBytes) {
        switch (newest->kind) {
            case UNDO_INSERT:
                notice.removed = newest->length;
                break;
            case UNDO_DELETE:
                notice.inserted = newest->length;
                break;
            case UNDO_REPLACE:
                notice.removed = newest->newLength;
                notice.inserted = newest->length;
                break;
        }
    }
    if (offset) *offset = newest->offset;
    m_undo.Pop();
    // The bytes differ from the file's now, whatever they were before, so
    // closing must ask to save them.
    SetModified(true);
    if (hasBytes) Notify(notice);
    return EditResult::Done;
}

}  // namespace corvane
