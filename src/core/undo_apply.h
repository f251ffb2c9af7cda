#pragma once

#include <cstdint>
#include <optional>

#include "core/piece_table.h"
#include "core/undo_record.h"

namespace corvane {

// Takes the change that a record describes back out of a document, in one
// step: an insert's bytes are cut out, a delete's pieces (or saved bytes)
// go back in, and a replace's new bytes make way for its old ones again.
// The record's pieces move into the document; the pieces that made way go
// to *madeWay (when given). A delete or replace record that holds neither
// its pieces nor its bytes changes nothing.
//
// False, with the document and the record as they were, when the document
// cannot grow or the record does not fit it.
bool UndoOnTable(CPieceTable& table, CUndoRecord& record, CPieceTree* madeWay = nullptr);

// The record that takes back what UndoOnTable(table, record, &madeWay) has
// just done, made of the pieces that made way: an insert becomes a delete
// record holding them, a delete an insert record, and a replace a replace
// record the other way round. Applied with UndoOnTable, it makes the change
// again.
//
// With countHeld the new record counts only the bytes of ordinary memory
// its pieces keep alive (a document not held in memory), else its length.
// Nothing when it would count more than maxSaved bytes, or when madeWay
// does not hold what it needs.
std::optional<CUndoRecord> InverseRecord(const CUndoRecord& record, CPieceTree&& madeWay,
                                         std::int64_t maxSaved, bool countHeld = false);

// The kind of the change that a record takes back when it is applied:
// applying an insert record deletes, applying a delete record inserts.
UndoKind InverseKind(UndoKind kind);

}  // namespace corvane
