#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

enum class Endian : std::uint8_t { Little, Big };

// The unsigned number that width (1 to 8) bytes hold in that order.
inline std::uint64_t LoadUnsigned(const std::uint8_t* bytes, int width, Endian endian) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        const int at = endian == Endian::Little ? width - 1 - i : i;
        value = value << 8 | bytes[at];
    }
    return value;
}

// The width bytes of a number's low bytes in that order.
inline std::vector<std::uint8_t> StoreUnsigned(std::uint64_t value, int width, Endian endian) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        const int at = endian == Endian::Little ? i : width - 1 - i;
        bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

}  // namespace corvane
