// A printed page's places for any page edges and character height of 32
// bits, the limits included, against the rule worked out without any limit:
// each place is where the rule puts it, or the nearer end of the 32-bit
// range when the rule puts it beyond; the places run down the page in
// order, and a page holds as many rows as fit between the first row and
// the rows' bottom, at least one (and at most the 32-bit limit).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/print_pages.h"
#include "fuzz_input.h"

namespace {

using namespace corvane;
using fuzz::Check;
using fuzz::FuzzInput;

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// A 32-bit number anywhere, or one near either limit or near 0.
std::int32_t Edge(FuzzInput& in) {
    switch (in.Number(0, 3)) {
        case 0:
            return static_cast<std::int32_t>(in.Number(kMin, kMax));
        case 1:
            return static_cast<std::int32_t>(kMin + in.Number(0, 40));
        case 2:
            return static_cast<std::int32_t>(kMax - in.Number(0, 40));
        default:
            return static_cast<std::int32_t>(in.Number(-100, 5000));
    }
}

bool HeldAt(std::int32_t place, std::int64_t exact) {
    return place == std::clamp(exact, kMin, kMax);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::int32_t top = Edge(in), bottom = Edge(in), charHeight = Edge(in);
    const PrintPageGeometry g = PagePrintGeometry(top, bottom, charHeight);
    const std::string what = "top " + std::to_string(top) + " bottom " + std::to_string(bottom) +
                             " h " + std::to_string(charHeight);

    // The rule in 64 bits, where none of these can overflow.
    const std::int64_t h = std::max<std::int64_t>(charHeight, 1), q = h / 4;
    Check(g.headerY == top, "the title at the top", what);
    Check(HeldAt(g.headerRuleY, top + h + q), "the header rule", what);
    Check(HeldAt(g.firstRowY, top + h + 2 * q), "the first row", what);
    Check(HeldAt(g.rowsBottom, bottom - 2 * q - h), "the rows' bottom", what);
    Check(HeldAt(g.footerRuleY, bottom - h - q), "the footer rule", what);
    Check(HeldAt(g.footerY, bottom - h), "the page number", what);
    Check(g.headerY <= g.headerRuleY && g.headerRuleY <= g.firstRowY, "the header in order", what);
    Check(g.rowsBottom <= g.footerRuleY && g.footerRuleY <= g.footerY, "the footer in order", what);
    const std::int64_t room = std::int64_t{bottom} - 2 * q - h - (top + h + 2 * q);
    Check(g.rowsPerPage >= 1, "at least one row", what);
    Check(g.rowsPerPage == 1 || std::int64_t{g.rowsPerPage} * h <= room, "no more rows than fit",
          what);
    Check(g.rowsPerPage == kMax || (std::int64_t{g.rowsPerPage} + 1) * h > room,
          "as many rows as fit, up to the 32-bit limit", what);
    return 0;
}
