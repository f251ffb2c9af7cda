/*
 * Applies one undo record to a block and builds the record that reverses that step. InverseRecord
 * has to run first, because it copies bytes that UndoOnBlock then takes out of the block. An
 * inverse is an ordinary record, so the same pair of calls serves in both directions.
 */
#include "core/undo_apply.h"

#include <cstddef>
#include <new>
#include <span>

namespace corvane {

bool UndoOnBlock(CMemBlock& block, const CUndoRecord& record) {
    if (record.kind == UNDO_INSERT) return block.Delete(record.offset, record.length);
    if (record.kind != UNDO_DELETE && record.kind != UNDO_REPLACE) return true;
    // A record filled by CUndoList::Peek ends here when its length is above 0, since its saved
    // bytes stay with the list. The result is true because the block was not asked to change.
    if (record.length < 0 || record.saved.size() != static_cast<std::size_t>(record.length))
        return true;
    // A delete left nothing at offset, so zero bytes make way and the saved ones are purely
    // inserted.
    const std::int32_t newLength = record.kind == UNDO_REPLACE ? record.newLength : 0;
    return block.Replace(record.offset, newLength, record.saved.data(), record.length);
}

std::optional<CUndoRecord> InverseRecord(const CMemBlock& block, const CUndoRecord& record,
                                         std::int64_t maxSaved) {
    const bool hasBytes =
        record.kind == UNDO_INSERT ||
        (record.length >= 0 && record.saved.size() == static_cast<std::size_t>(record.length));
    if (!hasBytes) return std::nullopt;
    CUndoRecord inverse;
    inverse.kind = InverseKind(record.kind);
    inverse.offset = record.offset;
    // The bytes that applying the record takes out of the block.
    std::int32_t removed = 0;
    switch (record.kind) {
        case UNDO_INSERT:
            inverse.length = removed = record.length;
            break;
        case UNDO_DELETE:
            inverse.length = record.length;
            break;
        case UNDO_REPLACE:
            // The lengths swap: undoing a replace of 3 bytes by 5 removes 5 and puts 3 back, so
            // the inverse has length 5 and newLength 3.
            inverse.length = removed = record.newLength;
            inverse.newLength = record.length;
            break;
    }
    // Added in 64 bits, as two large 32-bit values could overflow.
    if (record.offset < 0 || removed < 0 || std::int64_t{record.offset} + removed > block.GetSize())
        return std::nullopt;
    if (inverse.kind != UNDO_INSERT) {
        if (inverse.length > maxSaved) return std::nullopt;
        try {
            const std::span<const std::uint8_t> bytes = block.View(record.offset, removed);
            inverse.saved.assign(bytes.begin(), bytes.end());
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
    }
    return inverse;
}

UndoKind InverseKind(UndoKind kind) {
    switch (kind) {
        case UNDO_INSERT:
            return UNDO_DELETE;
        case UNDO_DELETE:
            return UNDO_INSERT;
        case UNDO_REPLACE:
            return UNDO_REPLACE;
    }
    return kind;
}

}  // namespace corvane
