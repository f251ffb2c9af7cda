#pragma once

#include <QProcess>
#include <QString>

namespace corvane {

// Another program that changes a file while a test goes on: a shell command
// in which $FILE names the file. The test does not wait for it to end.
class OtherProgram {
  public:
    OtherProgram(const QString& command, const QString& file);
    // Waits for it to end.
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Whether it has ended, and ended well.
    bool EndedWell() const;

  private:
    QProcess m_process;
};

}  // namespace corvane
