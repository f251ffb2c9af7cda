/*
 * Makes a file of full length first and then writes the islands into it. The first step that fails
 * leaves its reason in m_whyNot and ends the constructor.
 */
#include "support/sparse_test_file.h"

#include <QFile>
#include <string>

#include "../../core/disk_folder.h"

namespace corvane {

QList<SparseIsland> BigFileIslands(std::int64_t size) {
    // The middle text has 16 bytes, 8 on each side of the line. The islands stay apart only from a
    // size of 2 GiB + 12 upwards.
    return {
        {0, QByteArray("head of the file")},
        {2 * kGiB - 8, QByteArray("across 2 GiB....")},
        {size - 4, QByteArray("tail")},
    };
}

SparseTestFile::SparseTestFile(const QString& name, std::int64_t size,
                               const QList<SparseIsland>& islands) {
    const std::filesystem::path dir = test::DiskFolder();
    if (const std::string why = test::NoHolesIn(dir); !why.empty()) {
        m_whyNot = QString::fromStdString(why);
        return;
    }
    // The process number keeps test programs that run at once apart.
    m_path = QString::fromStdString(
        (dir / (name.toStdString() + "-" + std::to_string(::getpid()))).string());
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate) || !file.resize(size)) {
        m_whyNot = QStringLiteral("cannot make %1: %2").arg(m_path, file.errorString());
        return;
    }
    for (const SparseIsland& island : islands) {
        if (!file.seek(island.offset) || file.write(island.bytes) != island.bytes.size()) {
            m_whyNot = QStringLiteral("cannot write into %1: %2").arg(m_path, file.errorString());
            return;
        }
    }
}

SparseTestFile::~SparseTestFile() {
    // A file left half made by a failed write goes too.
    if (!m_path.isEmpty()) QFile::remove(m_path);
}

}  // namespace corvane
