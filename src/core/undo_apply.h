#pragma once

#include <cstdint>
#include <optional>

#include "core/piece_table.h"
#include "core/undo_record.h"

namespace corvane {

// Takes the change that a record describes back out of a document, in one
// step: an insert's bytes are removed, a delete's saved bytes go back in,
// and a replace's new bytes make way for the saved ones again. A delete or
// replace record without its saved bytes changes nothing.
//
// False, with the document as it was, when it cannot grow or the record
// does not fit it.
bool UndoOnTable(CPieceTable& table, const CUndoRecord& record);

// The record that takes back what UndoOnTable(table, record) is about to
// do, read from the document before it does: an insert's bytes are saved in a
// delete record, a delete becomes an insert record, and a replace saves the
// bytes that are to make way. Applied with UndoOnTable after the first, it
// makes the change again.
//
// Nothing when the record changes nothing (a delete or replace without its
// saved bytes) or does not fit the document, when the new record would save
// more than maxSaved bytes, or when its bytes cannot be had.
std::optional<CUndoRecord> InverseRecord(const CPieceTable& table, const CUndoRecord& record,
                                         std::int64_t maxSaved);

// The kind of the change that a record takes back when it is applied:
// applying an insert record deletes, applying a delete record inserts.
UndoKind InverseKind(UndoKind kind);

}  // namespace corvane
