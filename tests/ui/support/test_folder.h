#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace corvane {

// A fresh empty folder for a test's files, removed with the object.
class TestFolder : public QTemporaryDir {
  public:
    TestFolder();

    // Writes a file of these bytes into the folder (the test ends when it
    // cannot) and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;
};

// Writes or reads a whole file; a test ends when the file cannot be
// written, and a file that cannot be read reads as nothing.
void WriteWholeFile(const QString& path, const QByteArray& bytes);
QByteArray ReadWholeFile(const QString& path);

}  // namespace corvane
