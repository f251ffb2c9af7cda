#include "core/undo_apply.h"

#include <cstddef>

namespace corvane {

bool UndoOnBlock(CMemBlock& block, const CUndoRecord& record) {
    if (record.kind == UNDO_INSERT) return block.Delete(record.offset, record.length);
    if (record.kind != UNDO_DELETE && record.kind != UNDO_REPLACE) return true;
    if (record.length < 0 || record.saved.size() != static_cast<std::size_t>(record.length))
        return true;
    const std::int32_t newLength = record.kind == UNDO_REPLACE ? record.newLength : 0;
    return block.Replace(record.offset, newLength, record.saved.data(), record.length);
}

}  // namespace corvane
