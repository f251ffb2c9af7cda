#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/byte_spans.h"
#include "core/find_all.h"

namespace corvane {

// FindAll for a regular expression over bytes, through Vectorscan in
// streaming mode: the document's spans are handed to one stream in order,
// so a match across span boundaries is found like any other. Each match is
// told with its leftmost start; of matches that overlap, the one that starts
// first is kept (the longest of those that start there), and the scan goes on
// after its end. An expression the library refuses gives BadPattern with the
// library's own reason.
FindAllResult FindRegex(const ByteSpans& data, std::int64_t begin, std::int64_t end,
                        const std::string& regex, bool ignoreCase, const FindAllProgress& progress,
                        std::size_t cap);

// The library's reason for refusing the expression, or empty when it takes it.
std::string RegexError(const std::string& regex, bool ignoreCase);

}  // namespace corvane
