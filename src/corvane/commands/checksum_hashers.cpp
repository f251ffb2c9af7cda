/*
 * Makes the hasher for a checksum kind, asking the library factory first and otherwise wrapping
 * Qt's QCryptographicHash in the same CHasher interface.
 */
#include "corvane/commands/checksum_hashers.h"

#include <QCryptographicHash>

namespace corvane {
namespace {

// The wrapped hash keeps the running state, so data may come in pieces: adding "ab" and then "c"
// gives the digest of "abc".
class CToolkitHasher : public CHasher {
  public:
    explicit CToolkitHasher(QCryptographicHash::Algorithm algorithm) : m_hash(algorithm) {}
    void Add(const std::uint8_t* data, std::size_t length) override {
        m_hash.addData(QByteArrayView(data, static_cast<qsizetype>(length)));
    }
    std::vector<std::uint8_t> Result() override {
        const QByteArray result = m_hash.result();
        return {result.begin(), result.end()};
    }

  private:
    QCryptographicHash m_hash;
};

}  // namespace

std::unique_ptr<CHasher> MakeHasher(ChecksumKind kind) {
    if (std::unique_ptr<CHasher> hasher = MakeLibraryHasher(kind)) return hasher;
    switch (kind) {
        case ChecksumKind::Md5:
            return std::make_unique<CToolkitHasher>(QCryptographicHash::Md5);
        case ChecksumKind::Sha1:
            return std::make_unique<CToolkitHasher>(QCryptographicHash::Sha1);
        case ChecksumKind::Sha256:
            return std::make_unique<CToolkitHasher>(QCryptographicHash::Sha256);
        case ChecksumKind::Sha512:
            return std::make_unique<CToolkitHasher>(QCryptographicHash::Sha512);
        case ChecksumKind::Sha3_256:
            return std::make_unique<CToolkitHasher>(QCryptographicHash::Sha3_256);
        // A new kind needs a case here or in MakeLibraryHasher, because CChecksumCommands calls
        // Result() on what it gets without testing for null.
        default:
            return nullptr;
    }
}

}  // namespace corvane
