#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/byte_spans.h"
#include "core/find_pattern.h"

namespace corvane {

// One place where a Find All's pattern lies.
struct FoundHit {
    std::int64_t offset = 0;
    std::int64_t length = 0;
    friend bool operator==(const FoundHit&, const FoundHit&) = default;
};

// The most hits a Find All lists.
inline constexpr std::size_t kFindAllCap = 1'000'000;

enum class FindAllStatus {
    Done,        // the whole scope was scanned (or the cap reached)
    Stopped,     // the progress report said stop; the hits so far are kept
    ReadError,   // a byte of the document could not be read (a mapped file cut short)
    BadPattern,  // the regular expression was refused; error says why
};

struct FindAllResult {
    std::vector<FoundHit> hits;
    // The cap was reached and the scope holds at least one more hit.
    bool more = false;
    FindAllStatus status = FindAllStatus::Done;
    std::string error;
};

// Told now and then how many of the scope's bytes are scanned; false stops
// the scan.
using FindAllProgress = std::function<bool(std::int64_t scanned, std::int64_t total)>;

// Every hit of pattern that starts and ends inside [begin, end) of data, in
// order of offset, hits across span boundaries included. Hits do not overlap:
// the scan goes on after the end of each one (as Find Again does), taking the
// leftmost hit and, of the alternatives there, the longest. At most cap hits
// are listed. A regular expression is matched over the bytes (a character a
// byte, "." any byte, a-z against A-Z where the pattern ignores case).
FindAllResult FindAll(const ByteSpans& data, std::int64_t begin, std::int64_t end,
                      const FindPattern& pattern, const FindAllProgress& progress = {},
                      std::size_t cap = kFindAllCap);

}  // namespace corvane
