/*
 * Answers from the stored flags whether a search ignores case, and keeps the Find What history
 * with the latest text in front.
 */
#include "core/find_settings.h"

#include <algorithm>

#include "core/byte_text.h"
#include "core/setting_text.h"

namespace corvane {

bool SearchIgnoresCase(const FindSettings& find) {
    // As the dialogs show them: 1 is ASCII and Match, anything else Hex and Ignore.
    return find.findAscii == 1 && find.findMatchCase != 1;
}

void UpdateSearchHistory(FindSettings& find, std::string_view text) {
    std::string entry = CutChars(text, OPTION_TEXT_MAX);
    if (entry == find.searchStrings[0]) return;
    // Clamped so that a count out of range cannot index past the array. With 20 in use, the shift
    // starts at entry 19 and overwrites the oldest.
    const int count = std::clamp<int>(find.numSearchStrings, 0, SEARCH_STRING_COUNT);
    for (int i = std::min<int>(count, SEARCH_STRING_COUNT - 1); i > 0; --i)
        find.searchStrings[i] = std::move(find.searchStrings[i - 1]);
    find.searchStrings[0] = std::move(entry);
    find.numSearchStrings =
        static_cast<std::int16_t>(std::min<int>(count + 1, SEARCH_STRING_COUNT));
}

}  // namespace corvane
