/*
 * Reads a typed undo size leniently and lets through only a number within the limit.
 */
#include "core/general_options.h"

#include "core/conversion.h"

namespace corvane {

std::optional<std::uint32_t> ReadUndoBufferK(std::string_view text) {
    const ParsedLong p = StrToLong(text);
    // An end of 0 means no number was read.
    if (p.end == 0 || p.value < 0 || static_cast<std::uint32_t>(p.value) > UNDO_BUFFER_MAX_K) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(p.value);
}

}  // namespace corvane
