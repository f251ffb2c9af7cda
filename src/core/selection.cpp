/*
 * Works out ordered offsets from a caret and a signed selection length, and fits such a pair into
 * a document's size.
 */
#include "core/selection.h"

#include <algorithm>
#include <cstdint>

namespace corvane {

ByteRange SelectionRange(std::int32_t caretPos, std::int32_t selLength) {
    const std::int64_t other = static_cast<std::int64_t>(caretPos) + selLength;
    const auto end = static_cast<std::int32_t>(std::clamp<std::int64_t>(other, 0, INT32_MAX));
    return selLength >= 0 ? ByteRange{caretPos, end} : ByteRange{end, caretPos};
}

Selection Selection::FittedTo(std::int32_t size) const {
    const std::int32_t caret = std::clamp(caretPos, 0, std::max(size, 0));
    const std::int64_t other =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(caretPos) + selLength, 0, size);
    // Measured from the moved caret: caret 10, length -4 in 8 bytes gives caret 8, length -2.
    return {caret, static_cast<std::int32_t>(other - caret)};
}

}  // namespace corvane
