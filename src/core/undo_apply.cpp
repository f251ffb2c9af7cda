#include "core/undo_apply.h"

#include <cstddef>
#include <new>

namespace corvane {

bool UndoOnTable(CPieceTable& table, const CUndoRecord& record) {
    if (record.kind == UNDO_INSERT)
        return record.length >= 0 && table.Exchange(record.offset, record.length, CPieceTree());
    if (record.kind != UNDO_DELETE && record.kind != UNDO_REPLACE) return true;
    if (record.length < 0 || record.saved.size() != static_cast<std::size_t>(record.length))
        return true;
    const std::int32_t newLength = record.kind == UNDO_REPLACE ? record.newLength : 0;
    return table.Replace(record.offset, newLength, record.saved).has_value();
}

std::optional<CUndoRecord> InverseRecord(const CPieceTable& table, const CUndoRecord& record,
                                         std::int64_t maxSaved) {
    const bool hasBytes =
        record.kind == UNDO_INSERT ||
        (record.length >= 0 && record.saved.size() == static_cast<std::size_t>(record.length));
    if (!hasBytes) return std::nullopt;
    CUndoRecord inverse;
    inverse.kind = InverseKind(record.kind);
    inverse.offset = record.offset;
    // The bytes that applying the record takes out of the document.
    std::int32_t removed = 0;
    switch (record.kind) {
        case UNDO_INSERT:
            inverse.length = removed = record.length;
            break;
        case UNDO_DELETE:
            inverse.length = record.length;
            break;
        case UNDO_REPLACE:
            inverse.length = removed = record.newLength;
            inverse.newLength = record.length;
            break;
    }
    if (record.offset < 0 || removed < 0 || std::int64_t{record.offset} + removed > table.GetSize())
        return std::nullopt;
    if (inverse.kind != UNDO_INSERT) {
        if (inverse.length > maxSaved) return std::nullopt;
        try {
            inverse.saved.resize(static_cast<std::size_t>(removed));
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
        if (!table.Read(record.offset, inverse.saved.data(), removed)) return std::nullopt;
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
