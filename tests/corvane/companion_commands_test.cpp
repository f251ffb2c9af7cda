/*
 * Tests the commands that hand bytes from the editor to the companion programs, Radixer and
 * Flipwise. Triggering a command's action leaves the program path and its arguments recorded in
 * the fixture's desk, where the tests read them. The last test goes further: it starts the
 * recorded program as a real process and waits for the value to reach a SingleInstance held by the
 * test. That relies on initTestCase having set the runtime directory first.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "corvane/commands/command_ids.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"
#include "ui/single_instance.h"

using namespace corvane;

namespace {

// The bytes of the float 3.1415927 in Intel order, and around them.
const QByteArray kBytes = QByteArray::fromHex("00DB0F4940112233445566778899");

// The items of the view's context menu, as texts.
QStringList ContextItems(CBytaraView* view) {
    QStringList items;
    // Queued before the event is sent, because the open menu keeps sendEvent from returning. The
    // timer fires while the menu is up, reads the items and closes it, so the captured list is
    // still alive and is filled before it is returned.
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no popup the list stays empty, and a caller looking for an item in it fails.
        if (!menu) return;
        for (const QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            view->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view->viewport(), &event);
    return items;
}

}  // namespace

class CompanionCommandsTest : public QObject {
    Q_OBJECT
  private:
    // The companions' sockets live here, apart from any the person runs.
    QTemporaryDir m_runtime;

  private slots:
    void initTestCase() {
        QVERIFY(m_runtime.isValid());
        // Owner-only access, as the XDG base directory specification demands of a runtime
        // directory.
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }

    void theContextMenuOffersBothPrograms() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(kBytes);
        QVERIFY(view);
        const QStringList items = ContextItems(view);
        QVERIFY(items.contains("Open in &Radixer"));
        QVERIFY(items.contains("Open in Flip&wise"));
        // The menu's letters stay each item's own.
        QSet<QChar> letters;
        // Compared in lower case, since a menu key ignores case: "Open in &Radixer" claims r and
        // "Open in Flip&wise" claims w. Separators and items without an ampersand claim nothing.
        for (const QString& item : items) {
            const qsizetype amp = item.indexOf('&');
            if (amp < 0) continue;
            const QChar letter = item.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(item));
            letters.insert(letter);
        }
    }

    void theBytesGoAsHexText_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("hex");
        // kBytes is 14 bytes long with DB at offset 1, so four bytes from there are DB 0F 49 40.
        QTest::newRow("four selected to radixer")
            << int(ID_TOOLS_OPEN_IN_RADIXER) << 1 << 4 << "radixer"
            << "DB0F4940";
        // All 14 bytes are selected, but the text ends after the first eight, at 33.
        QTest::newRow("at most eight") << int(ID_TOOLS_OPEN_IN_FLIPWISE) << 0 << 14 << "flipwise"
                                       << "00DB0F4940112233";
        // Without a selection: the value pane's bytes, a short to begin with.
        QTest::newRow("the value at the caret")
            << int(ID_TOOLS_OPEN_IN_FLIPWISE) << 3 << 0 << "flipwise"
            << "4940";
        // Offset 13 is the last byte: a short would take two, so the one that is left goes alone.
        QTest::newRow("fewer at the end") << int(ID_TOOLS_OPEN_IN_RADIXER) << 13 << 0 << "radixer"
                                          << "99";
    }
    void theBytesGoAsHexText() {
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(QString, program);
        QFETCH(QString, hex);
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(kBytes);
        QVERIFY(view);
        const QString bin = qEnvironmentVariable("CORVANE_BIN_DIR");
        if (bin.isEmpty()) QSKIP("CORVANE_BIN_DIR names the built programs; ctest sets it");
        ed.Frame().SetProgramFolder(bin);
        if (length > 0)
            view->SelectRange(offset, length);
        else
            view->MoveCaret(offset);
        QAction* action = ed.Frame().GetCommandAction(command);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(ed.desk.startedPrograms, QStringList{QDir(bin).filePath(program)});
        QCOMPARE(ed.desk.startedArguments, QList<QStringList>{QStringList{hex}});
        // The document is as it was.
        QCOMPARE(ed.Bytes(), kBytes);
    }

    // Caret position 2 in a two-byte document is behind the last byte. The command stays enabled,
    // as the document is not empty, but it beeps and starts nothing.
    void nothingToHandAtTheEnd() {
        ViewFixture ed;
        CBytaraView* view = ed.OpenView(QByteArray("ab"));
        QVERIFY(view);
        view->MoveCaret(2);
        QAction* action = ed.Frame().GetCommandAction(ID_TOOLS_OPEN_IN_RADIXER);
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(ed.desk.beeps, 1);
        QVERIFY(ed.desk.startedPrograms.isEmpty());
    }

    void offInAnEmptyDocument() {
        ViewFixture ed;
        QVERIFY(ed.OpenView(QByteArray()));
        QVERIFY(!ed.Frame().GetCommandAction(ID_TOOLS_OPEN_IN_RADIXER)->isEnabled());
        QVERIFY(!ed.Frame().GetCommandAction(ID_TOOLS_OPEN_IN_FLIPWISE)->isEnabled());
    }

    // The program started with the bytes finds the running one and hands
    // them over: what the person sees is the running window showing them.
    void theCommandReachesARunningRadixer() {
        const QString bin = qEnvironmentVariable("CORVANE_BIN_DIR");
        if (bin.isEmpty()) QSKIP("CORVANE_BIN_DIR names the built programs; ctest sets it");
        // The test itself plays the running Radixer. It claims the name before the process starts,
        // so that the process finds it taken.
        SingleInstance running(QStringLiteral("radixer"));
        QVERIFY(running.Claim());
        QSignalSpy handed(&running, &SingleInstance::valueHanded);

        ViewFixture ed;
        CBytaraView* view = ed.OpenView(kBytes);
        QVERIFY(view);
        ed.Frame().SetProgramFolder(bin);
        view->SelectRange(1, 4);
        ed.Frame().GetCommandAction(ID_TOOLS_OPEN_IN_RADIXER)->trigger();
        QCOMPARE(ed.desk.startedPrograms.size(), 1);

        QProcess start;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets the child run without a display. The copied environment also carries
        // XDG_RUNTIME_DIR, which leads it to this test's socket.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        start.setProcessEnvironment(env);
        start.start(ed.desk.startedPrograms[0], ed.desk.startedArguments[0]);
        QVERIFY(start.waitForFinished(10000));
        QCOMPARE(start.exitCode(), 0);
        // waitForFinished does not run this thread's event loop, so the value may still be waiting
        // for delivery; QTRY_COMPARE runs the loop until it arrives.
        QTRY_COMPARE(handed.count(), 1);
        QCOMPARE(handed.at(0).at(0).toString(), QString("DB0F4940"));
    }
};

QTEST_MAIN(CompanionCommandsTest)
#include "companion_commands_test.moc"
