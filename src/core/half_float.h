#pragma once

#include <cstdint>

namespace corvane {

// IEEE 754 binary16, the half-precision floating point of graphics and
// machine-learning files: its bits as a double (exactly), and the nearest
// half to a double, ties to even, overflowing to infinity.
double HalfToDouble(std::uint16_t half);
std::uint16_t DoubleToHalf(double value);

// The largest finite half, 65504.
inline constexpr double kHalfMax = 65504.0;

}  // namespace corvane
