#pragma once

#include "core/mem_block.h"
#include "core/undo_record.h"

namespace corvane {

// Takes the change that a record describes back out of a block, in one
// step: an insert's bytes are removed, a delete's saved bytes go back in,
// and a replace's new bytes make way for the saved ones again. A delete or
// replace record without its saved bytes changes nothing.
//
// False, with the block as it was, when the block cannot grow or the record
// does not fit it.
bool UndoOnBlock(CMemBlock& block, const CUndoRecord& record);

}  // namespace corvane
