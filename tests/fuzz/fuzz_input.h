#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace corvane::fuzz {

// The fuzzer's bytes, taken from the front as the numbers and texts a target
// needs. An input that has run out reads as zeros and empty texts, so that
// every input means something.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return m_rest.empty(); }

    std::uint8_t Byte() {
        if (m_rest.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return b;
    }

    // A number from low to high, both included; any two 64-bit numbers,
    // the whole range too. Worked out unsigned, so nothing overflows.
    std::int64_t Number(std::int64_t low, std::int64_t high) {
        const std::uint64_t span =
            static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
        std::uint64_t raw = 0;
        for (std::uint64_t s = span; s != 0; s >>= 8) raw = raw << 8 | Byte();
        const std::uint64_t pick = span == UINT64_MAX ? raw : raw % (span + 1);
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + pick);
    }

    bool Flag() { return Byte() & 1; }

    // A text of up to maxLength bytes: its length first, then its bytes.
    std::string Text(std::size_t maxLength) {
        const auto n = static_cast<std::size_t>(Number(0, static_cast<std::int64_t>(maxLength)));
        const std::string text(m_rest.substr(0, n));
        m_rest.remove_prefix(text.size());
        return text;
    }

    // All that is left.
    std::string Rest() {
        std::string text(m_rest);
        m_rest = {};
        return text;
    }

  private:
    std::string_view m_rest;
};

// Ends the run when a result differs from its reference: the fuzzer keeps
// the input, and what differed is printed first.
inline void Check(bool ok, const char* what, const std::string& detail = {}) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
    std::abort();
}

// Printable bytes for the message of a failed check.
inline std::string Shown(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out + "\"";
}

}  // namespace corvane::fuzz
