#include "core/half_float.h"

#include <cmath>

namespace corvane {

double HalfToDouble(std::uint16_t half) {
    const bool negative = (half & 0x8000) != 0;
    const int exponent = (half >> 10) & 0x1F;
    const int fraction = half & 0x3FF;
    double magnitude = 0;
    if (exponent == 0x1F) {
        magnitude = fraction ? NAN : INFINITY;
    } else if (exponent == 0) {
        magnitude = std::ldexp(fraction, -24);
    } else {
        magnitude = std::ldexp(fraction | 0x400, exponent - 25);
    }
    return negative ? -magnitude : magnitude;
}

std::uint16_t DoubleToHalf(double value) {
    const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
    if (std::isnan(value)) return 0x7E00;
    const double magnitude = std::fabs(value);
    // The positive halves grow with their bit patterns, so the nearest one
    // is found by halving the range of patterns 0 (zero) to 0x7C00 (infinity).
    std::uint16_t low = 0, high = 0x7C00;
    while (high - low > 1) {
        const auto middle = static_cast<std::uint16_t>((low + high) / 2);
        (HalfToDouble(middle) <= magnitude ? low : high) = middle;
    }
    const double below = magnitude - HalfToDouble(low);
    // Past the largest finite half, rounding treats infinity as the next
    // step up (65536), so that from halfway there (65520) on it goes to infinity.
    const double above =
        high == 0x7C00 ? (kHalfMax + 32.0) - magnitude : HalfToDouble(high) - magnitude;
    std::uint16_t nearest = low;
    if (magnitude >= HalfToDouble(high)) {
        nearest = high;
    } else if (above < below || (above == below && (low & 1) != 0)) {
        nearest = high;
    }
    return static_cast<std::uint16_t>(sign | nearest);
}

}  // namespace corvane
