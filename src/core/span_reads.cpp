/*
 * Copies, searches and compares spans by wrapping the memory access in a lambda, which Read calls
 * directly or, when mapped memory takes part, through RunGuarded. Results go out through pointers,
 * since the returned bool only says whether the bytes could be read.
 */
#include "core/span_reads.h"

#include <algorithm>
#include <cstring>

#include "core/read_guard.h"

namespace corvane {
namespace {

// memcmp finds a difference fastest; it is asked about pieces small enough
// that looking for the byte inside the piece that differs costs nothing.
constexpr std::int64_t kPiece = 256;

// Index of the first differing byte, or -1. Only the piece that differs is scanned: a difference
// at 300 passes the piece at 0 and is found scanning from 256. That scan needs no bound, as memcmp
// has just reported a difference.
std::int64_t FirstDifferenceOf(const std::uint8_t* a, const std::uint8_t* b, std::int64_t n) {
    for (std::int64_t at = 0; at < n; at += kPiece) {
        const std::int64_t piece = std::min(kPiece, n - at);
        if (std::memcmp(a + at, b + at, static_cast<std::size_t>(piece)) == 0) continue;
        for (std::int64_t i = at;; ++i) {
            if (a[i] != b[i]) return i;
        }
    }
    return -1;
}

std::int64_t FirstOtherThan(std::uint8_t value, const std::uint8_t* bytes, std::int64_t n) {
    std::uint8_t fill[kPiece];
    std::memset(fill, value, sizeof fill);
    for (std::int64_t at = 0; at < n; at += kPiece) {
        const std::int64_t piece = std::min(kPiece, n - at);
        // The buffer holds one piece and serves for each in turn; the result counts from the
        // piece's start, so at is added back.
        const std::int64_t differs = FirstDifferenceOf(bytes + at, fill, piece);
        if (differs >= 0) return at + differs;
    }
    return -1;
}

bool IsMapped(const Span& span) { return span.kind == SpanKind::Mapped; }

// Runs kernel, inside the guard when one of the spans is mapped memory.
template <class Kernel>
bool Read(Kernel& kernel, bool mapped) {
    if (!mapped) {
        kernel();
        return true;
    }
    return RunGuarded(kernel);
}

}  // namespace

bool CopySpan(const Span& span, std::uint8_t* to) {
    // An empty span ends here, so its data pointer is never used and may be null.
    if (span.length <= 0) return true;
    const auto n = static_cast<std::size_t>(span.length);
    if (span.IsFill()) {
        std::memset(to, span.value, n);
        return true;
    }
    auto copy = [&] { std::memcpy(to, span.data, n); };
    return Read(copy, IsMapped(span));
}

bool FindInSpan(const CByteFinder& finder, const Span& span, std::int64_t lo, std::int64_t hi,
                bool last, std::int64_t* hit) {
    *hit = -1;
    const std::span<const std::uint8_t> bytes(span.data, static_cast<std::size_t>(span.length));
    auto find = [&] {
        *hit = last ? finder.FindLast(bytes, lo, hi) : finder.FindFirst(bytes, lo, hi);
    };
    return Read(find, IsMapped(span));
}

bool FirstDifference(const Span& a, const Span& b, std::int64_t* at) {
    const std::int64_t n = std::min(a.length, b.length);
    *at = -1;
    if (n <= 0) return true;
    // Two fills differ at their first byte or nowhere.
    if (a.IsFill() && b.IsFill()) {
        *at = a.value == b.value ? -1 : 0;
        return true;
    }
    auto compare = [&] {
        if (a.IsFill()) {
            *at = FirstOtherThan(a.value, b.data, n);
        } else if (b.IsFill()) {
            *at = FirstOtherThan(b.value, a.data, n);
        } else {
            *at = FirstDifferenceOf(a.data, b.data, n);
        }
    };
    return Read(compare, IsMapped(a) || IsMapped(b));
}

}  // namespace corvane
