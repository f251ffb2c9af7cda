#pragma once

#include <optional>
#include <string_view>

namespace corvane {

// The program's numbered texts: messages, captions, prompts and menu texts are
// looked up by number so that every caller shows the same words.
// Returns nothing when the table has no text under that number.
std::optional<std::string_view> LoadString(unsigned id);

// The text under id, or fallback when there is none.
std::string_view LoadStringOr(unsigned id, std::string_view fallback);

}  // namespace corvane
