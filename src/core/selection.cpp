/*
 * Turns a caret and a signed length into ordered offsets, and pulls both ends into a document.
 * Both jobs use one saturating sum, so an extreme length cannot overflow.
 */
#include "core/selection.h"

#include <algorithm>
#include <cstdint>

namespace corvane {
namespace {

// caretPos + selLength, held at the 64-bit limits.
std::int64_t OtherEnd(std::int64_t caretPos, std::int64_t selLength) {
    std::int64_t other = 0;
    if (__builtin_add_overflow(caretPos, selLength, &other))
        other = selLength > 0 ? INT64_MAX : INT64_MIN;
    return other;
}

}  // namespace

ByteRange SelectionRange(std::int64_t caretPos, std::int64_t selLength) {
    const std::int64_t end = std::max<std::int64_t>(OtherEnd(caretPos, selLength), 0);
    return selLength >= 0 ? ByteRange{caretPos, end} : ByteRange{end, caretPos};
}

Selection Selection::FittedTo(std::int64_t size) const {
    const std::int64_t last = std::max<std::int64_t>(size, 0);
    // Each end is clamped by itself and the length rebuilt: caret 8, length 5 in 10 bytes gives
    // ends 8 and 10, length 2.
    const std::int64_t caret = std::clamp<std::int64_t>(caretPos, 0, last);
    const std::int64_t other = std::clamp<std::int64_t>(OtherEnd(caretPos, selLength), 0, last);
    return {caret, other - caret};
}

}  // namespace corvane
