#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace corvane {

// Bytes written into a sparse file at an offset; the rest of it is holes.
struct SparseIsland {
    std::int64_t offset = 0;
    QByteArray bytes;
};

constexpr std::int64_t kGiB = std::int64_t{1} << 30;

// The islands of the editor's big test files, of size bytes: data at the
// start, across the 2 GiB line and at the very end.
QList<SparseIsland> BigFileIslands(std::int64_t size);

// A big file for a test, made the way such files are made (truncate, then
// the islands written), on the disk below the build tree: never in the
// temporary folder, which may be memory. Removed with the object.
class SparseTestFile {
  public:
    SparseTestFile(const QString& name, std::int64_t size, const QList<SparseIsland>& islands);
    ~SparseTestFile();
    SparseTestFile(const SparseTestFile&) = delete;
    SparseTestFile& operator=(const SparseTestFile&) = delete;

    // Empty when the file is there; else why it could not be made (the disk
    // keeps no holes, it is memory, a write failed), for QSKIP.
    const QString& WhyNot() const { return m_whyNot; }
    const QString& Path() const { return m_path; }

  private:
    QString m_path;
    QString m_whyNot;
};

}  // namespace corvane
