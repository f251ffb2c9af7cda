/*
 * Reverses one edit in the piece table and builds the record that reverses it again. UndoOnTable
 * goes first: it gives up the record's pieces but leaves kind, offset and lengths, from which
 * InverseRecord, given the pieces that made way, forms the opposite record.
 */
#include "core/undo_apply.h"

#include <cstddef>
#include <utility>

namespace corvane {

bool UndoOnTable(CPieceTable& table, CUndoRecord& record, CPieceTree* madeWay) {
    std::optional<CPieceTree> out;
    if (record.kind == UNDO_INSERT) {
        if (record.length < 0) return false;
        out = table.Exchange(record.offset, record.length, CPieceTree());
    } else if (record.kind != UNDO_DELETE && record.kind != UNDO_REPLACE) {
        return true;
    } else if (!record.HoldsItsBytes()) {
        // Without its bytes the record changes nothing; table and madeWay stay as they are.
        return true;
    } else {
        // A deletion left nothing in the table to take out; a replacement left newLength bytes.
        const std::int64_t newLength = record.kind == UNDO_REPLACE ? record.newLength : 0;
        out = record.pieces.Size() == record.length && record.saved.empty()
                  ? table.Exchange(record.offset, newLength, std::move(record.pieces))
                  : table.Replace(record.offset, newLength, record.saved);
    }
    if (!out) return false;
    if (madeWay) *madeWay = std::move(*out);
    return true;
}

std::optional<CUndoRecord> InverseRecord(const CUndoRecord& record, CPieceTree&& madeWay,
                                         std::int64_t maxSaved, bool countHeld) {
    CUndoRecord inverse;
    inverse.kind = InverseKind(record.kind);
    inverse.offset = record.offset;
    switch (record.kind) {
        case UNDO_INSERT:
        case UNDO_DELETE:
            inverse.length = record.length;
            break;
        case UNDO_REPLACE:
            // The lengths swap: 3 bytes replaced by 5 have length 3 and newLength 5, the inverse
            // length 5 and newLength 3.
            inverse.length = record.newLength;
            inverse.newLength = record.length;
            break;
    }
    // Reversing an insertion takes only its length, so just the other kinds keep pieces and are
    // held to maxSaved.
    if (inverse.kind != UNDO_INSERT) {
        if (madeWay.Size() != inverse.length) return std::nullopt;
        if (countHeld) inverse.held = CPieceTable::HeldBytes(madeWay);
        if (inverse.Counted() > maxSaved) return std::nullopt;
        inverse.pieces = std::move(madeWay);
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
