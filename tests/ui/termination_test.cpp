/*
 * Runs each program as a process with settings and runtime folders of its own, and signals it only
 * once it catches SIGTERM. A normal exit with code 0 and the program's section in a newly made
 * settings file then show that it closed in order.
 */
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each program, started as a person would, ended by the system with a
// SIGTERM: it ends as its own Close would, its settings written.

namespace {

// Whether the process has a handler of its own for SIGTERM yet.
bool CatchesTerm(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        // The field is a hexadecimal mask in which signal n has bit n - 1. SIGTERM is 15, so a
        // mask of 4000 has bit 14 set and gives true.
        const quint64 caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
        return (caught >> (SIGTERM - 1)) & 1;
    }
    // Also reached when the status has no such line; the caller asks again until its time is up.
    return false;
}

}  // namespace

class TerminationTest : public QObject {
    Q_OBJECT
  private slots:
    void termEndsTheProgramWithItsSettingsWritten_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("editor") << "corvane" << QByteArray("[Options]");
        QTest::newRow("converter") << "radixer" << QByteArray("[DATACONV]");
        QTest::newRow("calculator") << "flipwise" << QByteArray("[FLIPWISE]");
    }
    void termEndsTheProgramWithItsSettingsWritten() {
        QFETCH(QString, program);
        QFETCH(QByteArray, section);
        QTemporaryDir config;
        QTemporaryDir runtime;  // a single instance of its own
        QVERIFY(config.isValid() && runtime.isValid());
        // The XDG rules want the runtime folder open to its owner alone.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        process.setProcessEnvironment(env);
        process.start(qEnvironmentVariable("CORVANE_BIN_DIR") + "/" + program, QStringList{});
        QVERIFY(process.waitForStarted());
        // Sent before the handler is in place, SIGTERM would kill the program outright.
        QTRY_VERIFY_WITH_TIMEOUT(CatchesTerm(process.processId()), 20000);
        const QString settings = config.filePath("corvane.ini");
        // No file yet, so the one read below was written after this point.
        QVERIFY(!QFile::exists(settings));

        QCOMPARE(::kill(static_cast<pid_t>(process.processId()), SIGTERM), 0);

        QVERIFY(process.waitForFinished(20000));
        // A process killed by a signal reports CrashExit instead.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        QFile written(settings);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY2(written.readAll().contains(section), qPrintable(settings));
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "termination_test.moc"
