/*
 * Runs a shell command beside the test. The constructor returns once the shell has started,
 * EndedWell looks without waiting, and the destructor waits up to a minute while events go on.
 */
#include "support/other_program.h"

#include <QProcessEnvironment>
#include <QtTest>

namespace corvane {

OtherProgram::OtherProgram(const QString& command, const QString& file) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The path travels in the environment, so it is not parsed as shell code.
    environment.insert(QStringLiteral("FILE"), file);
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!m_process.waitForStarted()) qFatal("no shell to run another program");
}

OtherProgram::~OtherProgram() {
    // It may wait for a lease that the test's end lets go.
    (void)QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, 60000);
}

bool OtherProgram::EndedWell() const {
    // The state comes first: exit status and code count only once the process has ended.
    return m_process.state() == QProcess::NotRunning &&
           m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

}  // namespace corvane
