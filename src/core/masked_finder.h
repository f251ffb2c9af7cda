#pragma once

#include <cstdint>

#include "core/byte_finder.h"
#include "core/byte_spans.h"
#include "core/find_pattern.h"

namespace corvane {

// A run of bytes where some may be any byte, found over a document in spans:
// its longest stretch of fixed bytes is scanned for with a CByteFinder, and
// the whole run checked where that stretch lies.
class CMaskedFinder {
  public:
    // run holds one fixed byte at least. ignoreCase as CByteFinder's.
    CMaskedFinder(const MaskedBytes& run, bool ignoreCase);

    std::int64_t Length() const { return static_cast<std::int64_t>(m_run.size()); }
    // The lowest offset from lo to hi (both included) where the run lies
    // wholly inside data, -1 when there is none, CByteFinder::kReadError
    // when a byte could not be read.
    std::int64_t FindFirst(const ByteSpans& data, std::int64_t lo, std::int64_t hi) const;

  private:
    // Whether the run lies at offset pos (the anchor known to lie there).
    int CheckAt(const ByteSpans& data, std::int64_t pos) const;

    MaskedBytes m_run;
    std::int64_t m_anchorAt = 0;  // where the anchor starts in the run
    CByteFinder m_anchor;
    bool m_ignoreCase;
    bool m_allFixed;  // the anchor is the whole run
};

}  // namespace corvane
