#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// Longest face name (in bytes) or find-history entry (in characters, each of
// them one pattern byte when typed as ASCII) that the settings keep.
inline constexpr std::size_t OPTION_TEXT_MAX = 31;

// text cut to at most OPTION_TEXT_MAX bytes, whole characters only.
std::string CutOptionText(std::string_view text);

}  // namespace corvane
