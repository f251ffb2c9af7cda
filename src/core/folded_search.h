#pragma once

#include <cstdint>

namespace corvane {

// The ASCII letter b in lower case; every other byte as it is.
constexpr std::uint8_t FoldAsciiCase(std::uint8_t b) {
    return b >= 'A' && b <= 'Z' ? static_cast<std::uint8_t>(b | 0x20) : b;
}

// FoldAsciiCase on n bytes from from into to, which may be from itself.
void FoldAsciiCase(const std::uint8_t* from, std::int64_t n, std::uint8_t* to);

// The lowest offset of data[0, size) where pattern[0, length) lies with the
// case of ASCII letters ignored, or -1. pattern must be folded already
// (FoldAsciiCase on each byte). Time linear in size + length whatever the
// bytes: the data is folded a stretch at a time (into a buffer on the stack,
// no memory taken) and searched with the C library's memmem, which is; a
// pattern too long for the buffer goes to TwoWayFindFolded.
std::int64_t FindFolded(const std::uint8_t* pattern, std::int64_t length, const std::uint8_t* data,
                        std::int64_t size);

// The same by Crochemore and Perrin's two-way algorithm, folding each byte
// as it is compared: linear too, but slower than FindFolded on most data.
std::int64_t TwoWayFindFolded(const std::uint8_t* pattern, std::int64_t length,
                              const std::uint8_t* data, std::int64_t size);

}  // namespace corvane
