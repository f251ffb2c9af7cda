#include "core/color_ref.h"

namespace corvane {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

// Swaps the low and the third byte; the middle one (green) stays.
std::uint32_t SwapRedBlue(std::uint32_t c) {
    return (c & 0x0000FF00) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
}

}  // namespace

Rgb32 Rgb32FromColorRef(ColorRef color) { return kOpaque | SwapRedBlue(color); }

ColorRef ColorRefFromRgb32(Rgb32 rgb) { return SwapRedBlue(rgb); }

}  // namespace corvane
