#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/byte_spans.h"
#include "core/find_settings.h"
#include "core/scan_steps.h"
#include "core/search_state.h"

namespace corvane {

// The search engine of the Find and Replace commands: the pattern rules, the
// scan with its wrap and stop rules, Find Again's next start and the find
// history, over the document's bytes and a request made from the find
// settings.

// Longest pattern, in bytes.
inline constexpr std::size_t MAX_PATTERN_LENGTH = 32;

// The bytes that a Find What or Replace With text stands for, at most
// MAX_PATTERN_LENGTH of them. ASCII: one byte a character (TextToBytes).
// Hex: digit pairs (HexToBytes), so "0d0A" gives 0x0D 0x0A, and so do
// "0d 0A" and "0x0d 0x0A" (HexPairDigits drops what stands between pairs);
// a lone first digit of an odd number is a byte of its own. Nothing when the text
// cannot be a pattern: an ASCII text with a character beyond U+00FF, a Hex
// text with a character that is not a hexadecimal digit.
std::optional<std::string> BuildPattern(std::string_view text, bool ascii);

// What one scan looks for and how: the pattern's bytes, the case rule, the
// direction, and whether a scan that reaches an end asks before it wraps.
struct SearchRequest {
    std::string pattern;
    bool ignoreCase = false;
    bool down = true;
    bool askBeforeWrap = true;
};

// The request of the find settings: the pattern of history entry 0
// (BuildPattern; empty when it is none), case by SearchIgnoresCase, the
// direction of findDown; it asks before a wrap when noteWrap says so.
SearchRequest MakeSearchRequest(const FindSettings& find, bool noteWrap);

// The state of a new search from the caret (the Find and Replace commands):
// anchor and start at the caret, no wrap, no hit, nothing declined.
void StartSearch(CSearchState& state, std::int64_t caretPos, std::int64_t docSize);

// Where Find Again and Find Next go on. With the caret still on the last hit,
// one selection length (selLength, signed) past it: Down from the hit plus
// selLength, or from 0 once that reaches docSize + patternLength; Up from the
// hit minus selLength, which below 0 makes the scan wrap by its own rule.
// After the caret has moved, from the caret. Anchors at the caret and clears
// the wrap.
void NextSearchStart(CSearchState& state, std::int64_t docSize, std::int64_t caretPos,
                     std::int64_t selLength, bool down);

enum class ScanResult {
    kFound,
    kNotFound,
    kCancelled,
    kReadError,  // a mapped file could not be read (another program shortened it)
};

// Where a scan that has reached one end goes on.
enum class WrapTo {
    kStart,  // a downward scan, at the beginning of the document
    kEnd,    // an upward scan, at the end
};
// Asks whether to wrap around; true goes on. Called only when the request
// asks before a wrap.
using WrapQuestion = std::function<bool(WrapTo to)>;

// Scans doc for the request's pattern in its direction, from searchPos.
// Every offset where the pattern fits is compared once before a wrap; after
// the wrap the scan stops at the anchor (limited to the offsets where the
// pattern fits), which is compared again. Found: searchPos holds the hit and
// searchDone is set. Not found (no position, an empty pattern, or one longer
// than the document): no position and searchDone clear. Cancelled (the
// question said no): searchCancelled set and searchDone clear.
// patternLength and searchDocSize are set from this scan. The document may
// come in two pieces (a hit across their seam is found like any other) or
// in one. A byte that cannot be read ends the scan with kReadError and no
// hit.
ScanResult Scan(const ByteSpans& doc, const SearchRequest& request, CSearchState& state,
                const WrapQuestion& askWrap);
ScanResult Scan(std::span<const std::uint8_t> doc, const SearchRequest& request,
                CSearchState& state, const WrapQuestion& askWrap);

// The same scan in legs, for one that runs on a thread of its own and asks
// its wrap question on the program's thread in between: a leg goes from
// searchPos to the end in the scan's direction, or after the wrap to the
// stop position. kWrapDue: it reached the end without a hit; ask, and on a
// yes WrapScan and run the next leg (on a no, set searchCancelled). kStopped:
// the steps' report stopped it (the state is as for kWrapDue).
enum class LegEnd { kFound, kNotFound, kWrapDue, kReadError, kStopped };
LegEnd ScanLeg(const ByteSpans& doc, const SearchRequest& request, CSearchState& state,
               const ScanSteps& steps = {});
// The next leg starts at the other end: 0 going down, the last offset where
// the pattern fits going up.
void WrapScan(CSearchState& state, bool down);

}  // namespace corvane
