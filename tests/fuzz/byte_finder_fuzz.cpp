// The byte finder on every path the processor has, over a document in one
// piece and cut in two at any place, for any range of 64-bit offsets (the
// limits included), against a plain loop over the whole document: the
// first and the last hit from lo to hi, offsets outside the document passed
// over, a hit across the cut found like any other.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/byte_finder.h"
#include "fuzz_input.h"

namespace {

using namespace corvane;
using fuzz::Check;
using fuzz::FuzzInput;

using Bytes = std::vector<std::uint8_t>;

std::uint8_t Fold(std::uint8_t b) { return b >= 'a' && b <= 'z' ? b - 0x20 : b; }

// The lowest (or highest) offset from lo to hi where the whole pattern lies.
std::int64_t PlainFind(const Bytes& data, const Bytes& pattern, bool ignoreCase, std::int64_t lo,
                       std::int64_t hi, bool last) {
    const auto size = static_cast<std::int64_t>(data.size());
    const auto length = static_cast<std::int64_t>(pattern.size());
    if (length == 0 || length > size) return -1;
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min(hi, size - length);
    for (std::int64_t i = lo; i <= hi; ++i) {
        const std::int64_t p = last ? hi - (i - lo) : i;
        bool match = true;
        for (std::int64_t k = 0; k < length && match; ++k) {
            const std::uint8_t a = data[static_cast<std::size_t>(p + k)];
            const std::uint8_t b = pattern[static_cast<std::size_t>(k)];
            match = ignoreCase ? Fold(a) == Fold(b) : a == b;
        }
        if (match) return p;
    }
    return -1;
}

// An offset anywhere in 64 bits, or one near the document's ends.
std::int64_t Offset(FuzzInput& in, std::int64_t size) {
    switch (in.Number(0, 2)) {
        case 0:
            return in.Number(std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max());
        case 1:
            return in.Flag() ? std::numeric_limits<std::int64_t>::min() + in.Number(0, 3)
                             : std::numeric_limits<std::int64_t>::max() - in.Number(0, 3);
        default:
            return in.Number(-3, size + 3);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const bool ignoreCase = in.Flag();
    const std::string p = in.Text(40);
    const Bytes pattern(p.begin(), p.end());
    const std::int64_t ranges = in.Number(1, 4);
    std::vector<std::pair<std::int64_t, std::int64_t>> limits;
    // The document's size is not known yet: the offsets near its ends are
    // taken against the most the rest of the input can hold.
    const std::int64_t most = static_cast<std::int64_t>(size);
    for (std::int64_t i = 0; i < ranges; ++i) {
        const std::int64_t lo = Offset(in, most);
        limits.emplace_back(lo, Offset(in, most));
    }
    const std::uint64_t cutRaw = static_cast<std::uint64_t>(in.Number(0, 0xFFFF));
    const std::string rest = in.Rest();
    const Bytes whole(rest.begin(), rest.end());
    const std::size_t cut = whole.empty() ? 0 : cutRaw % (whole.size() + 1);
    const std::span<const std::uint8_t> all(whole);
    const ByteSpans pieces{all.first(cut), all.subspan(cut)};

    for (const FinderPath path : AvailableFinderPaths()) {
        const CByteFinder finder(pattern, ignoreCase, path);
        for (const auto& [lo, hi] : limits) {
            const std::string what = "pattern " + fuzz::Shown(p) + " range " + std::to_string(lo) +
                                     ".." + std::to_string(hi) + " cut " + std::to_string(cut) +
                                     " of " + std::to_string(whole.size());
            const std::int64_t first = PlainFind(whole, pattern, ignoreCase, lo, hi, false);
            const std::int64_t last = PlainFind(whole, pattern, ignoreCase, lo, hi, true);
            Check(finder.FindFirst(all, lo, hi) == first, "the first hit in one piece", what);
            Check(finder.FindLast(all, lo, hi) == last, "the last hit in one piece", what);
            Check(finder.FindFirst(pieces, lo, hi) == first, "the first hit in two pieces", what);
            Check(finder.FindLast(pieces, lo, hi) == last, "the last hit in two pieces", what);
        }
    }
    return 0;
}
