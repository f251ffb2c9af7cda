#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/span_chunks.h"

namespace corvane {

// The checksums and digests the editor computes over a selection or a
// whole document.
enum class ChecksumKind : std::uint8_t {
    Crc32,    // as zlib and PNG compute it
    Adler32,  // zlib's
    Md5,
    Sha1,
    Sha256,
    Sha512,
    Sha3_256,
    XxHash64,
};

struct ChecksumInfo {
    ChecksumKind kind;
    std::string_view name;
};

inline constexpr std::array<ChecksumInfo, 8> kChecksums = {{
    {ChecksumKind::Crc32, "CRC-32"},
    {ChecksumKind::Adler32, "Adler-32"},
    {ChecksumKind::Md5, "MD5"},
    {ChecksumKind::Sha1, "SHA-1"},
    {ChecksumKind::Sha256, "SHA-256"},
    {ChecksumKind::Sha512, "SHA-512"},
    {ChecksumKind::Sha3_256, "SHA3-256"},
    {ChecksumKind::XxHash64, "xxHash64"},
}};

// One running checksum, fed its bytes in order.
class CHasher {
  public:
    virtual ~CHasher() = default;
    virtual void Add(const std::uint8_t* data, std::size_t length) = 0;
    // The result, its bytes in the order the command-line tools print them.
    virtual std::vector<std::uint8_t> Result() = 0;
};

// The checksums computed here with zlib and libxxhash (CRC-32, Adler-32,
// xxHash64); nothing for the digests, which the editor takes from its
// toolkit's cryptographic hashes.
std::unique_ptr<CHasher> MakeLibraryHasher(ChecksumKind kind);

// Lowercase hexadecimal, two digits a byte.
std::string ResultHex(std::span<const std::uint8_t> result);

// Feeds the n bytes at offset of a document to every hasher, in one walk
// over its spans (a fill fed from one buffer).
WalkEnd FeedHashers(const ByteSpans& document, std::int64_t offset, std::int64_t n,
                    std::span<CHasher* const> hashers, const ProgressReport& progress);

}  // namespace corvane
