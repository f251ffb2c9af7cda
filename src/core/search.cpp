/*
 * Finds a byte pattern in a document, going up or down and round the end once, and keeps the
 * history of search texts. StartSearch or NextSearchStart sets the start and the anchor in
 * CSearchState, then Scan looks from there and leaves the hit in searchPos. NextSearchStart relies
 * on that position and on the patternLength of the last Scan to step past a hit.
 */
#include "core/search.h"

#include <algorithm>

#include "core/byte_finder.h"
#include "core/byte_text.h"
#include "core/conversion.h"

namespace corvane {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::optional<std::string> BuildPattern(std::string_view text, bool ascii) {
    std::string bytes;
    if (ascii) {
        auto typed = TextToBytes(text);
        if (!typed) return std::nullopt;
        bytes = std::move(*typed);
    } else {
        const auto digits = HexToBytes(text);
        if (!digits) return std::nullopt;
        bytes.assign(digits->begin(), digits->end());
    }
    // The limit counts converted bytes, not typed characters, and a longer pattern is cut without
    // an error.
    if (bytes.size() > MAX_PATTERN_LENGTH) bytes.resize(MAX_PATTERN_LENGTH);
    return bytes;
}

bool SearchIgnoresCase(const COptions& settings) {
    // As the dialogs show them: 1 is ASCII and Match, anything else Hex and Ignore.
    return settings.findAscii == 1 && settings.findMatchCase != 1;
}

void StartSearch(CSearchState& state, std::int64_t caretPos, std::int64_t docSize) {
    state.searchAnchor = caretPos;
    state.searchPos = caretPos;
    state.searchDocSize = docSize;
    state.searchWrapped = false;
    state.searchDone = false;
    state.searchCancelled = false;
}

void NextSearchStart(CSearchState& state, std::int64_t docSize, std::int64_t caretPos,
                     std::int64_t selLength, bool down) {
    state.searchDocSize = docSize;
    state.searchAnchor = caretPos;
    // Equal means the caret still stands on the last hit, so the search steps over it: from 10
    // with 4 bytes selected, to 14 going down or 6 going up. A caret moved since, or a searchPos
    // cleared by a failed scan, starts at the caret.
    if (state.searchPos == caretPos) {
        std::int64_t next = *state.searchPos + (down ? selLength : -selLength);
        if (down && next >= docSize + state.patternLength) next = 0;
        state.searchPos = next;
    } else {
        state.searchPos = caretPos;
    }
    state.searchWrapped = false;
}

ScanResult Scan(std::span<const std::uint8_t> doc, const COptions& settings, CSearchState& state,
                const WrapQuestion& askWrap) {
    return Scan(ByteSpans{doc, {}}, settings, state, askWrap);
}

ScanResult Scan(const ByteSpans& doc, const COptions& settings, CSearchState& state,
                const WrapQuestion& askWrap) {
    const std::string pattern =
        BuildPattern(settings.searchStrings[0], settings.findAscii == 1).value_or(std::string());
    const CByteFinder finder(AsBytes(pattern), SearchIgnoresCase(settings));
    const std::int64_t n = doc.Size();
    const std::int64_t length = finder.Length();
    state.searchDocSize = n;
    state.patternLength = length;
    state.searchDone = false;
    // Must come before last is computed: a pattern longer than the document would make it
    // negative, and clamp needs an upper bound not below 0.
    if (length == 0 || length > n || !state.searchPos) {
        state.searchPos.reset();
        return ScanResult::kNotFound;
    }

    const bool down = settings.findDown != 0;
    const std::int64_t last = n - length;  // the highest offset where the pattern fits
    // With 100 bytes and a pattern of 4, an anchor at 99 becomes 96, the last place a hit can
    // start.
    const std::int64_t stop = std::clamp<std::int64_t>(state.searchAnchor, 0, last);
    std::int64_t p = *state.searchPos;
    for (;;) {
        // After a wrap the range ends at the stop position, once the scan
        // has come round to it.
        const bool endsAtStop = state.searchWrapped && (down ? p <= stop : p >= stop);
        const std::int64_t hit = down ? finder.FindFirst(doc, p, endsAtStop ? stop : last)
                                      : finder.FindLast(doc, endsAtStop ? stop : 0, p);
        if (hit >= 0) {
            state.searchPos = hit;
            state.searchDone = true;
            return ScanResult::kFound;
        }
        if (endsAtStop) {
            state.searchPos.reset();
            return ScanResult::kNotFound;
        }
        // With noteWrap 0 the question is not asked. A refusal leaves searchPos where this scan
        // began.
        if (settings.noteWrap != 0 && !askWrap(down ? WrapTo::kStart : WrapTo::kEnd)) {
            state.searchCancelled = true;
            return ScanResult::kCancelled;
        }
        p = down ? 0 : last;
        state.searchWrapped = true;
    }
}

void UpdateSearchHistory(COptions& settings, std::string_view text) {
    // Cut before comparing, or a long text would never equal its stored form and would be added
    // again each time.
    std::string entry = CutChars(text, OPTION_TEXT_MAX);
    if (entry == settings.searchStrings[0]) return;
    const int count = std::clamp<int>(settings.numSearchStrings, 0, SEARCH_STRING_COUNT);
    // Runs from the back so that no entry is overwritten before it has moved; in a full list the
    // oldest drops out. Only the newest entry is compared above, so an older equal one stays.
    for (int i = std::min<int>(count, SEARCH_STRING_COUNT - 1); i > 0; --i)
        settings.searchStrings[i] = std::move(settings.searchStrings[i - 1]);
    settings.searchStrings[0] = std::move(entry);
    settings.numSearchStrings =
        static_cast<std::int16_t>(std::min<int>(count + 1, SEARCH_STRING_COUNT));
}

}  // namespace corvane
