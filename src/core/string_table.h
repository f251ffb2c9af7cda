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

// Numbers of texts that more than one place shows.
inline constexpr unsigned IDS_PROGRAM_CAPTION = 4;  // "Corvane"
inline constexpr unsigned IDS_NO_MEMORY = 61216;    // not enough memory for the operation
inline constexpr unsigned IDS_WARNING = 32794;      // caption of the edit questions
inline constexpr unsigned IDS_DELETE_QUESTION = 32793;
inline constexpr unsigned IDS_INSERT_QUESTION = 32816;
inline constexpr unsigned IDS_REPLACE_QUESTION = 32817;
inline constexpr unsigned IDS_PASTE_NOT_BYTES = 61217;    // other programs' text without bytes
inline constexpr unsigned IDS_COPY_NOT_SHARED = 61219;    // a copy too large for other programs
inline constexpr unsigned IDS_WRAP_CAPTION = 57621;       // "Wrap Notification"
inline constexpr unsigned IDS_WRAP_TO_BEGINNING = 57609;  // go on from the beginning?
inline constexpr unsigned IDS_WRAP_TO_END = 57620;        // go on from the end?

}  // namespace corvane
