#pragma once

#include <cstdint>
#include <vector>

#include "core/piece_tree.h"

namespace corvane {

// What an undo record takes back. The numbers are the kinds' own.
enum class UndoKind : int {
    Insert = 1,   // bytes were inserted: undo deletes them
    Delete = 2,   // bytes were deleted: undo puts the saved ones back
    Replace = 3,  // bytes were replaced: undo swaps the saved ones back in
};
inline constexpr UndoKind UNDO_INSERT = UndoKind::Insert;
inline constexpr UndoKind UNDO_DELETE = UndoKind::Delete;
inline constexpr UndoKind UNDO_REPLACE = UndoKind::Replace;

// One recorded change of a document. Offsets and lengths are byte counts in
// a document, 64-bit like the document's own. Move-only: the pieces
// it may hold are its own.
struct CUndoRecord {
    UndoKind kind = UNDO_INSERT;
    // Insert: the number of bytes inserted. Delete and replace: the number
    // of bytes saved.
    std::int64_t length = 0;
    // Replace only: the number of bytes that took the place of the saved ones.
    std::int64_t newLength = 0;
    // Document offset where the change begins.
    std::int64_t offset = 0;
    // Delete and replace: what was there before, either as the `length`
    // bytes themselves or as the pieces of a document that they lay in
    // (pointing into that document's sources, which it keeps while it keeps
    // the record). Insert records hold neither.
    std::vector<std::uint8_t> saved;
    CPieceTree pieces;

    // What the record counts against the undo budget, when not its length
    // (-1): the bytes of ordinary memory its pieces keep alive, for a
    // document that is not held in memory.
    std::int64_t held = -1;

    // The bytes the record counts against the budget; an insert record
    // counts none.
    std::int64_t Counted() const {
        if (kind == UndoKind::Insert) return 0;
        return held >= 0 ? held : length;
    }

    // Whether the record holds what taking it back needs.
    bool HoldsItsBytes() const {
        const auto n = static_cast<std::int64_t>(length);
        return kind == UndoKind::Insert || static_cast<std::int64_t>(saved.size()) == n ||
               pieces.Size() == n;
    }
};

}  // namespace corvane
