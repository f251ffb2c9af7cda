#pragma once

#include <cstdint>

#include "core/display_settings.h"

namespace corvane {

// A colour as desktop toolkits keep it: 0xAARRGGBB, blue in the low byte.
using Rgb32 = std::uint32_t;

// The settings file's colour (red in the low byte) as an opaque Rgb32.
Rgb32 Rgb32FromColorRef(ColorRef color);

// An Rgb32 as the settings file keeps it: red in the low byte, the high
// byte 0 (the alpha goes).
ColorRef ColorRefFromRgb32(Rgb32 rgb);

}  // namespace corvane
