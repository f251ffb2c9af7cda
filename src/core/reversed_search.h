#pragma once

#include <cstdint>

namespace corvane {

// The longest pattern FindLastReversed takes.
inline constexpr std::int64_t kReversedPatternMax = 8 << 10;

// The highest offset of data[0, size) where pattern[0, length) lies, or -1;
// with foldCase, the case of ASCII letters ignored (pattern then folded
// already, FoldAsciiCase on each byte). length is at most
// kReversedPatternMax.
//
// The data is read from its end down, a stretch at a time, reversed (and
// folded) into a buffer on the stack (no memory taken), and searched with the
// C library's memmem for the reversed pattern: the time is that of memmem
// over the bytes between the end and the hit, whatever they hold. Stretches
// grow from a few hundred bytes, so that a hit near the end costs little.
std::int64_t FindLastReversed(const std::uint8_t* pattern, std::int64_t length,
                              const std::uint8_t* data, std::int64_t size, bool foldCase);

}  // namespace corvane
