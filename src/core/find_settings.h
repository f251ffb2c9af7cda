#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::size_t SEARCH_STRING_COUNT = 20;

// What the Find and Replace dialogs start from and keep: the history of
// Find What texts, entry 0 the most recent, and the settings of a search.
// The history texts are UTF-8, at most OPTION_TEXT_MAX characters each
// (UpdateSearchHistory keeps them so).
struct FindSettings {
    std::array<std::string, SEARCH_STRING_COUNT> searchStrings{};
    std::int16_t numSearchStrings = 0;  // entries in use, 0 to 20
    std::uint8_t findDown = 1;          // search towards the end of the file
    std::uint8_t findAscii = 1;         // 1 = ASCII text, 0 = hex digits
    std::uint8_t findMatchCase = 1;     // an ASCII pattern matches case exactly

    bool operator==(const FindSettings&) const = default;
};

// Whether scans and Replace All take a-z and A-Z as the same letters: for an
// ASCII pattern with Match case off. A Hex pattern always matches exactly.
bool SearchIgnoresCase(const FindSettings& find);

// A Find What text accepted by the Find or Replace dialog becomes history
// entry 0, cut to OPTION_TEXT_MAX characters; the older entries move down one
// place and the 20th drops off. A text equal to entry 0 changes nothing;
// equal texts further down stay where they are.
void UpdateSearchHistory(FindSettings& find, std::string_view text);

}  // namespace corvane
