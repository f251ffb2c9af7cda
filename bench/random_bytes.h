#pragma once

// Random bytes for the benchmarks: a xorshift generator, the same bytes in
// every run for a seed, every byte written (so that every page is touched
// and no scan reads the kernel's shared zero page).

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace corvane::bench {

// The byte values that random bytes are drawn from.
class ByteValues {
  public:
    // Every value.
    ByteValues() : ByteValues({}) {}
    // Every value but these.
    ByteValues(std::initializer_list<std::uint8_t> absent) {
        for (int v = 0; v < 256; ++v) {
            bool skip = false;
            for (const std::uint8_t a : absent) skip = skip || a == v;
            if (!skip) m_values[m_count++] = static_cast<std::uint8_t>(v);
        }
    }
    std::uint8_t Pick(std::uint64_t random) const { return m_values[random % m_count]; }

  private:
    std::array<std::uint8_t, 256> m_values{};
    std::size_t m_count = 0;
};

// Fills data with n bytes drawn from values; another seed gives other bytes.
inline void FillRandom(std::uint8_t* data, std::size_t n, const ByteValues& values = {},
                       std::uint64_t seed = 0) {
    std::uint64_t x = seed * 2654435761u + 88172645463325252ull;
    for (std::size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        data[i] = values.Pick(x >> 24);
    }
}

inline std::vector<std::uint8_t> RandomBytes(std::size_t n, const ByteValues& values = {}) {
    std::vector<std::uint8_t> bytes(n);
    FillRandom(bytes.data(), n, values);
    return bytes;
}

}  // namespace corvane::bench
