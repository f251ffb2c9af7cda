/*
 * Turns find settings into a pattern and runs the search as one or two legs over the document,
 * with the progress kept in CSearchState between calls. StartSearch or NextSearchStart sets the
 * position and the anchor, then ScanLeg searches to an end or to the anchor. When a leg ends with
 * a wrap due, Scan asks if it has to, calls WrapScan and runs the next leg. A caller that drives
 * ScanLeg itself must keep the same order.
 */
#include "core/search.h"

#include <algorithm>

#include "core/byte_finder.h"
#include "core/byte_text.h"
#include "core/clipboard_text.h"
#include "core/conversion.h"

namespace corvane {
namespace {

// A view, not a copy: the string must outlive what is built on it.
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
        const auto digits = HexToBytes(HexPairDigits(text));
        if (!digits) return std::nullopt;
        bytes.assign(digits->begin(), digits->end());
    }
    // The cut comes after the conversion and so counts bytes: 70 hex digits make 35 bytes, of
    // which 32 stay.
    if (bytes.size() > MAX_PATTERN_LENGTH) bytes.resize(MAX_PATTERN_LENGTH);
    return bytes;
}

SearchRequest MakeSearchRequest(const FindSettings& find, bool noteWrap) {
    SearchRequest request;
    // A text that is no pattern becomes an empty one, which ScanLeg answers with kNotFound.
    request.pattern = BuildPattern(find.searchStrings[0], find.findAscii == 1).value_or("");
    request.ignoreCase = SearchIgnoresCase(find);
    request.down = find.findDown != 0;
    request.askBeforeWrap = noteWrap;
    return request;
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
    // An empty searchPos, as a failed search leaves it, never equals the caret, so the search then
    // starts at the caret.
    if (state.searchPos == caretPos) {
        std::int64_t next = *state.searchPos + (down ? selLength : -selLength);
        // With 100 bytes and a pattern of 4, a next of 104 restarts at 0 without a wrap. From 97
        // to 103 the pattern no longer fits, so the leg finds nothing and the wrap is due.
        // patternLength is still that of the previous scan.
        if (down && next >= docSize + state.patternLength) next = 0;
        state.searchPos = next;
    } else {
        state.searchPos = caretPos;
    }
    state.searchWrapped = false;
}

ScanResult Scan(std::span<const std::uint8_t> doc, const SearchRequest& request,
                CSearchState& state, const WrapQuestion& askWrap) {
    return Scan(ByteSpans{doc, {}}, request, state, askWrap);
}

ScanResult Scan(const ByteSpans& doc, const SearchRequest& request, CSearchState& state,
                const WrapQuestion& askWrap) {
    for (;;) {
        switch (ScanLeg(doc, request, state)) {
            case LegEnd::kFound:
                return ScanResult::kFound;
            case LegEnd::kNotFound:
                return ScanResult::kNotFound;
            case LegEnd::kReadError:
                return ScanResult::kReadError;
            case LegEnd::kStopped:  // no steps told, none stopped
                return ScanResult::kCancelled;
            case LegEnd::kWrapDue:
                if (request.askBeforeWrap &&
                    !askWrap(request.down ? WrapTo::kStart : WrapTo::kEnd)) {
                    state.searchCancelled = true;
                    return ScanResult::kCancelled;
                }
                // One wrap is the most there can be: the new position is at or before the stop in
                // scan order, so the next leg ends there and not with another wrap.
                WrapScan(state, request.down);
                break;
        }
    }
}

LegEnd ScanLeg(const ByteSpans& doc, const SearchRequest& request, CSearchState& state,
               const ScanSteps& steps) {
    const CByteFinder finder(AsBytes(request.pattern), request.ignoreCase);
    const std::int64_t n = doc.Size();
    const std::int64_t length = finder.Length();
    state.searchDocSize = n;
    state.patternLength = length;
    state.searchDone = false;
    // This also keeps last from going below zero, which the clamp below needs.
    if (length == 0 || length > n || !state.searchPos) {
        state.searchPos.reset();
        return LegEnd::kNotFound;
    }

    const bool down = request.down;
    const std::int64_t last = n - length;  // the highest offset where the pattern fits
    // A caret near the end is pulled back to where a hit can begin: with 10 bytes, a pattern of 4
    // and the anchor at 9, stop is 6.
    const std::int64_t stop = std::clamp<std::int64_t>(state.searchAnchor, 0, last);
    const std::int64_t p = *state.searchPos;
    // After a wrap the range ends at the stop position, once the scan has
    // come round to it.
    const bool endsAtStop = state.searchWrapped && (down ? p <= stop : p >= stop);
    const std::int64_t hit = down
                                 ? FindFirstInSteps(finder, doc, p, endsAtStop ? stop : last, steps)
                                 : FindLastInSteps(finder, doc, endsAtStop ? stop : 0, p, steps);
    if (hit >= 0) {
        state.searchPos = hit;
        state.searchDone = true;
        return LegEnd::kFound;
    }
    // From here on searchPos still holds the start of this leg unless the search is over, so a
    // stopped leg run again begins anew.
    if (hit == CByteFinder::kReadError) return LegEnd::kReadError;
    if (hit == kScanStopped) return LegEnd::kStopped;
    if (endsAtStop) {
        state.searchPos.reset();
        return LegEnd::kNotFound;
    }
    return LegEnd::kWrapDue;
}

void WrapScan(CSearchState& state, bool down) {
    // Relies on the size and length that ScanLeg stored, so a leg must have run first: 10 bytes
    // and a pattern of 4 give 6 going up.
    state.searchPos = down ? 0 : state.searchDocSize - state.patternLength;
    state.searchWrapped = true;
}

}  // namespace corvane
