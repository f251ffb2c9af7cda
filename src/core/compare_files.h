#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/byte_spans.h"

namespace corvane {

// One side of Compare Files, kept for the whole run. It holds no reference
// to its document: whoever runs the comparison keeps which open document
// each side belongs to and passes its bytes in.
struct CompareFile {
    std::string name;                // the compared document's base title
    std::int64_t offset = 0;         // where to start; after a difference, the differing byte
    std::int16_t neverCompared = 1;  // until the dialog's "&Go" is used for the first time
    std::int32_t decimalEntry = 0;   // 1: the dialog's offsets are decimal, 0: hexadecimal
};

enum class CompareStatus : std::uint8_t {
    Match,
    Difference,
    BadOffset1,  // the first offset is not inside its document
    BadOffset2,  // the second offset is not inside its document
    Stopped,     // the progress report stopped it
    ReadError,   // a side could not be read (a mapped file shortened meanwhile)
};

struct CompareResult {
    CompareStatus status = CompareStatus::Match;
    // Difference: the offsets of the two bytes that differ; otherwise the
    // starting offsets.
    std::int64_t offset1 = 0;
    std::int64_t offset2 = 0;
    // The two documents are not the same size (a match then means that the
    // shorter one equals a stretch of the longer one).
    bool sizesDiffer = false;
};

// Compares the two documents cyclically, each from its own offset, each
// going on at its own beginning after its own end, for as many byte pairs as
// the smaller one has bytes; the first pair that differs is the difference.
// An offset must lie inside its document, or BadOffset1 or BadOffset2 comes
// back (the first side checked first) and nothing is read; in an empty
// document any offset will do, and either document empty is a match. The two
// may be the same bytes. Never reads outside either and always ends.
// A side that cannot be read (a mapped file shortened meanwhile) ends the
// comparison with ReadError. progress, when given, is told the pairs
// compared (of all there are to compare) every kCompareStep pairs, and
// stops the comparison (Stopped) with false.
using CompareProgress = std::function<bool(std::int64_t done, std::int64_t total)>;
inline constexpr std::int64_t kCompareStep = std::int64_t{64} << 20;
CompareResult CompareCyclic(const ByteSpans& file1, std::int64_t offset1, const ByteSpans& file2,
                            std::int64_t offset2, const CompareProgress& progress = {});
// Whether both offsets lie inside their documents as CompareCyclic asks:
// Match when they do, else BadOffset1 or BadOffset2.
CompareStatus CheckCompareOffsets(std::int64_t size1, std::int64_t offset1, std::int64_t size2,
                                  std::int64_t offset2);
// The same over two documents each in one piece of memory.
CompareResult CompareCyclic(std::span<const std::uint8_t> file1, std::int64_t offset1,
                            std::span<const std::uint8_t> file2, std::int64_t offset2);

// Compare Again's step past a difference: the next byte, or 0 after the
// last one, and 0 for any offset no longer inside a document of size bytes.
std::int64_t NextCompareOffset(std::int64_t offset, std::int64_t size);

// The text of the match message. When the sizes differ, a second line says
// so and gives both sizes in bytes, in the order of the names.
std::string CompareMatchText(std::string_view name1, std::int64_t size1, std::string_view name2,
                             std::int64_t size2);

}  // namespace corvane
