#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

// Where the searching of one running editor stands, kept beside the find
// settings and never saved. Every search command refreshes it from the view
// that issues it, so it follows whichever view searched last. It holds no
// pointer to a document or a view: documents close and their bytes move
// between commands, so each command hands the scan the bytes afresh.
struct CSearchState {
    // Bytes of the pattern of the last scan.
    std::int64_t patternLength = 0;
    // Where the command started (the caret); a scan that has wrapped stops
    // when it comes back here.
    std::int64_t searchAnchor = 0;
    // Where the next scan begins; after a hit, the hit. Below 0 (a next
    // start before the first byte) an upward scan wraps at once. Nothing
    // after a scan that found nothing: a scan from there finds nothing.
    std::optional<std::int64_t> searchPos = 0;
    // Size of the searched document at the last command.
    std::int64_t searchDocSize = 0;
    // The current scan has wrapped around.
    bool searchWrapped = false;
    // The last scan found a hit: Find Again and Find Next go on from it.
    bool searchDone = false;
    // The person declined to wrap, or a Replace All is on its way from the
    // Replace dialog: no "not found" message.
    bool searchCancelled = false;
};

// The last Replace With text, at most OPTION_TEXT_MAX characters, and the
// bytes it stands for (BuildPattern); both empty at start-up.
struct ReplaceTexts {
    std::string text;
    std::string bytes;
};

}  // namespace corvane
