/*
 * Makes files for tests and ends the test program through qFatal when that fails, so callers have
 * no result to check.
 */
#include "support/test_folder.h"

#include <QFile>

namespace corvane {

TestFolder::TestFolder() {
    if (!isValid()) qFatal("cannot make a folder for the test's files");
}

QString TestFolder::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = filePath(name);
    WriteWholeFile(path, bytes);
    return path;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Opening for writing empties a file that was there; a short write counts as a failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray ReadWholeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace corvane
