#pragma once

#include <memory>

#include "core/checksums.h"

namespace corvane {

// A running checksum of any kind: zlib's and libxxhash's from core, the
// digests (MD5, SHA-1, SHA-2, SHA-3) from the toolkit's cryptographic hashes.
std::unique_ptr<CHasher> MakeHasher(ChecksumKind kind);

}  // namespace corvane
