#include "core/checksums.h"

#include <xxhash.h>
#include <zlib.h>

namespace corvane {
namespace {

std::vector<std::uint8_t> BigEndian(std::uint64_t value, int width) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i)
        bytes[static_cast<std::size_t>(width - 1 - i)] = static_cast<std::uint8_t>(value >> 8 * i);
    return bytes;
}

// CRC-32 and Adler-32 share zlib's way: a running value, fed in pieces.
class CZlibHasher : public CHasher {
  public:
    using Step = uLong (*)(uLong, const Bytef*, z_size_t);
    CZlibHasher(Step step, uLong start) : m_step(step), m_value(start) {}
    void Add(const std::uint8_t* data, std::size_t length) override {
        m_value = m_step(m_value, data, length);
    }
    std::vector<std::uint8_t> Result() override { return BigEndian(m_value, 4); }

  private:
    Step m_step;
    uLong m_value;
};

class CXxHasher : public CHasher {
  public:
    CXxHasher() : m_state(XXH64_createState()) { XXH64_reset(m_state, 0); }
    ~CXxHasher() override { XXH64_freeState(m_state); }
    CXxHasher(const CXxHasher&) = delete;
    CXxHasher& operator=(const CXxHasher&) = delete;
    void Add(const std::uint8_t* data, std::size_t length) override {
        XXH64_update(m_state, data, length);
    }
    std::vector<std::uint8_t> Result() override { return BigEndian(XXH64_digest(m_state), 8); }

  private:
    XXH64_state_t* m_state;
};

}  // namespace

std::unique_ptr<CHasher> MakeLibraryHasher(ChecksumKind kind) {
    switch (kind) {
        case ChecksumKind::Crc32:
            return std::make_unique<CZlibHasher>(crc32_z, crc32_z(0, Z_NULL, 0));
        case ChecksumKind::Adler32:
            return std::make_unique<CZlibHasher>(adler32_z, adler32_z(0, Z_NULL, 0));
        case ChecksumKind::XxHash64:
            return std::make_unique<CXxHasher>();
        default:
            return nullptr;
    }
}

std::string ResultHex(std::span<const std::uint8_t> result) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(result.size() * 2);
    for (std::uint8_t byte : result) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

WalkEnd FeedHashers(const ByteSpans& document, std::int64_t offset, std::int64_t n,
                    std::span<CHasher* const> hashers, const ProgressReport& progress) {
    const auto bytes = [&](const std::uint8_t* data, std::size_t length) {
        for (CHasher* hasher : hashers) hasher->Add(data, length);
    };
    std::vector<std::uint8_t> filled;
    const auto fill = [&](std::uint8_t value, std::int64_t length) {
        filled.assign(static_cast<std::size_t>(length), value);
        bytes(filled.data(), filled.size());
    };
    return WalkChunks(document, offset, n, bytes, fill, progress);
}

}  // namespace corvane
