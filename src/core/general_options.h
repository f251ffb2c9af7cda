#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// The largest undo budget the General Options dialog takes, in kilobytes.
inline constexpr std::uint32_t UNDO_BUFFER_MAX_K = 2048;

// The undo size typed into General Options, read as atol reads it (blanks,
// an optional sign, digits up to the first other character, saturating at
// the 32-bit limits: "64K" is 64, "4294967297" is past the range). Nothing
// when the value lies outside 0 to UNDO_BUFFER_MAX_K, or when the text has no
// digits at all, so that only a typed 0 switches undo off.
std::optional<std::uint32_t> ReadUndoBufferK(std::string_view text);

}  // namespace corvane
