#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/frame/main_frame.h"
#include "support/editor_fixture.h"
#include "ui/help_box.h"

using namespace corvane;

// The editor as installed into a fresh prefix (by the test before this one):
// its Tools menu starts the companions installed beside it, and its help is
// found where the installation put it.
class InstalledProgramsTest : public QObject {
    Q_OBJECT
  private:
    QString bin_;

  private slots:
    void initTestCase() {
        const QString prefix = qEnvironmentVariable("CORVANE_INSTALL_PREFIX");
        QVERIFY2(!prefix.isEmpty(), "CORVANE_INSTALL_PREFIX names no installation");
        bin_ = QDir(prefix).filePath("bin");
        QVERIFY(QFileInfo(bin_ + "/corvane").isExecutable());
    }

    void cleanup() { SetHelpFolders({}); }

    void toolsMenuStartsTheInstalledCompanions_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("version");
        QTest::newRow("radixer") << int(ID_TOOLS_RADIXER) << "radixer"
                                 << "Radixer Version 1.0";
        QTest::newRow("flipwise") << int(ID_TOOLS_FLIPWISE) << "flipwise"
                                  << "Flipwise Version 1.0";
    }
    void toolsMenuStartsTheInstalledCompanions() {
        QFETCH(int, command);
        QFETCH(QString, program);
        QFETCH(QString, version);
        EditorFixture ed;
        ed.Start();
        // Where the installed editor runs from; nothing else on the PATH.
        ed.Frame().SetProgramFolder(bin_);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        const bool routed = ed.Run(command);
        qputenv("PATH", path);
        QVERIFY(routed);
        QVERIFY(ed.desk.questions.empty());
        QCOMPARE(ed.desk.startedPrograms, QStringList{QDir(bin_).filePath(program)});

        // And what it starts is that program, working.
        QProcess run;
        run.start(ed.desk.startedPrograms.front(), {"--version"});
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(run.readAllStandardOutput()).trimmed(), version);
    }

    void helpIsFoundInTheInstallation() {
        const QString data = QDir::cleanPath(bin_ + "/../share/corvane");
        SetHelpFolders(HelpFoldersFor(bin_));
        for (const char* name : {kCorvaneHelp, kAsciiHelp, kDataHelp})
            QCOMPARE(FindHelpFile(QString::fromLatin1(name)),
                     QDir(data).filePath(QString::fromLatin1(name)));
    }
};

QTEST_MAIN(InstalledProgramsTest)
#include "installed_programs_test.moc"
