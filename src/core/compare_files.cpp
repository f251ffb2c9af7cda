#include "core/compare_files.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

#include "core/span_reads.h"

namespace corvane {
namespace {

// Stretch compared by one memcmp before its first differing byte is looked
// for: long enough that the calls cost nothing beside the reading, short
// enough that the search for the byte stays short.
constexpr std::size_t kChunk = 64 * 1024;

std::uint64_t Word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Index of the first byte in which a and b differ; they are known to differ
// somewhere in the first n bytes.
std::size_t LocateDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t x = Word(a + i) ^ Word(b + i);
        if (x == 0) continue;
        if constexpr (std::endian::native == std::endian::little) {
            return i + static_cast<std::size_t>(std::countr_zero(x)) / 8;
        } else {
            return i + static_cast<std::size_t>(std::countl_zero(x)) / 8;
        }
    }
    while (a[i] == b[i]) ++i;
    return i;
}

// Index of the first byte in which a and b differ, or n when the first n
// bytes are equal.
std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
    for (std::size_t done = 0; done < n; done += kChunk) {
        const std::size_t length = std::min(kChunk, n - done);
        if (std::memcmp(a + done, b + done, length) != 0) {
            return done + LocateDifference(a + done, b + done, length);
        }
    }
    return n;
}

bool IsInside(std::int64_t offset, std::int64_t size) {
    return size == 0 || (offset >= 0 && offset < size);
}

// The span of a document from offset on, as long as the rest of the span
// holding it.
Span SpanFrom(const ByteSpans& doc, std::int64_t offset) {
    auto [at, span] = doc.SpanAt(offset);
    if (!span.IsFill()) span.data += offset - at;
    span.length -= offset - at;
    return span;
}

// Where the first of n pairs differs, the bytes of a from a0 on against
// those of b from b0 on; n when they agree; -1 - k when the pairs from k on
// cannot be read.
std::int64_t FirstDifferenceIn(const ByteSpans& a, std::int64_t a0, const ByteSpans& b,
                               std::int64_t b0, std::int64_t n) {
    for (std::int64_t done = 0; done < n;) {
        Span sa = SpanFrom(a, a0 + done);
        Span sb = SpanFrom(b, b0 + done);
        const std::int64_t m = std::min({sa.length, sb.length, n - done});
        if (m <= 0) return -1 - done;
        std::int64_t at = -1;
        if (sa.kind == SpanKind::Memory && sb.kind == SpanKind::Memory) {
            const std::size_t d = FirstDifference(sa.data, sb.data, static_cast<std::size_t>(m));
            at = d < static_cast<std::size_t>(m) ? static_cast<std::int64_t>(d) : -1;
        } else {
            sa.length = sb.length = m;
            if (!corvane::FirstDifference(sa, sb, &at)) return -1 - done;
        }
        if (at >= 0) return done + at;
        done += m;
    }
    return n;
}

}  // namespace

CompareStatus CheckCompareOffsets(std::int64_t size1, std::int64_t offset1, std::int64_t size2,
                                  std::int64_t offset2) {
    if (!IsInside(offset1, size1)) return CompareStatus::BadOffset1;
    if (!IsInside(offset2, size2)) return CompareStatus::BadOffset2;
    return CompareStatus::Match;
}

CompareResult CompareCyclic(const ByteSpans& file1, std::int64_t offset1, const ByteSpans& file2,
                            std::int64_t offset2, const CompareProgress& progress) {
    const std::int64_t size1 = file1.Size();
    const std::int64_t size2 = file2.Size();
    CompareResult result;
    result.offset1 = offset1;
    result.offset2 = offset2;
    result.sizesDiffer = size1 != size2;
    result.status = CheckCompareOffsets(size1, offset1, size2, offset2);
    if (result.status != CompareStatus::Match || size1 == 0 || size2 == 0) return result;

    // Pair j compares byte (offset1 + j) mod size1 with (offset2 + j) mod
    // size2, for j below the smaller size: each side wraps at most once, so
    // the walk is at most three straight runs between the wrap points.
    const std::int64_t pairs = std::min(size1, size2);
    std::int64_t i1 = offset1;
    std::int64_t i2 = offset2;
    for (std::int64_t done = 0; done < pairs;) {
        const std::int64_t step = progress ? kCompareStep : pairs;
        const std::int64_t run = std::min({pairs - done, size1 - i1, size2 - i2, step});
        const std::int64_t d = FirstDifferenceIn(file1, i1, file2, i2, run);
        if (d < 0) {
            result.status = CompareStatus::ReadError;
            return result;
        }
        if (d < run) {
            result.status = CompareStatus::Difference;
            result.offset1 = i1 + d;
            result.offset2 = i2 + d;
            return result;
        }
        done += run;
        i1 += run;
        i2 += run;
        if (i1 == size1) i1 = 0;
        if (i2 == size2) i2 = 0;
        if (progress && !progress(done, pairs)) {
            result.status = CompareStatus::Stopped;
            return result;
        }
    }
    return result;
}

CompareResult CompareCyclic(std::span<const std::uint8_t> file1, std::int64_t offset1,
                            std::span<const std::uint8_t> file2, std::int64_t offset2) {
    return CompareCyclic(ByteSpans(file1, {}), offset1, ByteSpans(file2, {}), offset2);
}

std::int64_t NextCompareOffset(std::int64_t offset, std::int64_t size) {
    const std::int64_t next = std::int64_t{offset} + 1;
    return next > 0 && next < size ? next : 0;
}

std::string CompareMatchText(std::string_view name1, std::int64_t size1, std::string_view name2,
                             std::int64_t size2) {
    std::string text = "The Files ";
    text += name1;
    text += " and ";
    text += name2;
    text += " match exactly";
    if (size1 != size2) {
        text += "\nTheir sizes differ: ";
        text += std::to_string(size1);
        text += " and ";
        text += std::to_string(size2);
        text += " bytes.";
    }
    return text;
}

}  // namespace corvane
