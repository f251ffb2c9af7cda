/*
 * Checks how a later start of a program reaches the running one through a local socket, brings its
 * window forward and may hand it a value. A test claims a fresh program name with one
 * SingleInstance, then plays the later start with another one or with a bare QLocalSocket. Both
 * ends live in one process, so signals are awaited with QTRY_COMPARE, which keeps the event loop
 * turning. The spies have to be attached before the later start, or its signals would be missed.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

#include "ui/about_box.h"
#include "ui/single_instance.h"

using namespace corvane;

namespace {

// A program name no real instance uses, different for every test.
QString UniqueProgram() {
    // The counter separates the tests of one run and the process id separates runs side by side:
    // process 812 gives test-812-1, then test-812-2.
    static int n = 0;
    return QStringLiteral("test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

// What a crash leaves: a socket file that nobody listens on.
bool MakeStaleSocket(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Refuses a path that would leave no room for the closing zero: where sun_path has 108 bytes,
    // 107 still fit. Without this the memcpy below could write past the array.
    if (p.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) return false;
    memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    // bind creates the socket file. Without a listen call a connection to it is refused, and close
    // leaves the file on disk, since only unlinking removes it.
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok && QFile::exists(path);
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
  private slots:
    void secondStartActivatesTheMinimisedFirst() {
        const QString program = UniqueProgram();
        SingleInstance first(program);
        QVERIFY(first.Claim());
        QVERIFY(first.IsFirst());
        // The name ends in the effective user id, so two users running the same program do not
        // share a socket.
        QVERIFY(first.ServerName().endsWith(
            QStringLiteral("/corvane-%1-%2").arg(program).arg(geteuid())));

        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showMinimized();
        QVERIFY(window.isMinimized());
        first.SetWindow(&window);
        QSignalSpy requests(&first, &SingleInstance::activationRequested);

        SingleInstance second(program);
        QVERIFY(!second.Claim());
        QVERIFY(!second.IsFirst());

        QTRY_COMPARE(requests.count(), 1);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }

    void anOpenModalBoxComesToTheFrontWithItsWindow() {
        const QString program = UniqueProgram();
        SingleInstance first(program);
        QVERIFY(first.Claim());
        QWidget window;
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first.SetWindow(&window);

        AboutBox about(Program::Radixer, &window);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Something else has the focus meanwhile.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);

        QSignalSpy requests(&first, &SingleInstance::activationRequested);
        QVERIFY(!SingleInstance(program).Claim());
        QTRY_COMPARE(requests.count(), 1);
        // The box must end up active, not the window beneath it, although only that window was
        // given to SetWindow.
        QTRY_COMPARE(QApplication::activeWindow(), &about);
    }

    void aStaleSocketIsTakenOver() {
        const QString program = UniqueProgram();
        const QString path = SingleInstance::ServerNameFor(program);
        // Has to come before the claim, which then finds the name taken by a file with nobody
        // behind it and must still succeed.
        QVERIFY(MakeStaleSocket(path));

        SingleInstance first(program);
        QVERIFY(first.Claim());
        // And it really answers now.
        QSignalSpy requests(&first, &SingleInstance::activationRequested);
        QVERIFY(!SingleInstance(program).Claim());
        QTRY_COMPARE(requests.count(), 1);
    }

    void aStartAfterTheFirstEndedIsFirstAgain() {
        const QString program = UniqueProgram();
        {
            // The inner scope ends the first instance, whose destructor has to free the name for
            // the next claim.
            SingleInstance first(program);
            QVERIFY(first.Claim());
        }
        SingleInstance next(program);
        QVERIFY(next.Claim());
    }

    void aLaterStartHandsItsValue() {
        const QString program = UniqueProgram();
        SingleInstance first(program);
        QVERIFY(first.Claim());
        QSignalSpy requests(&first, &SingleInstance::activationRequested);
        QSignalSpy values(&first, &SingleInstance::valueHanded);
        QVERIFY(!SingleInstance(program).Claim("40490fdb"));
        QTRY_COMPARE(values.count(), 1);
        QCOMPARE(values.at(0).at(0).toString(), QString("40490fdb"));
        // Checked without waiting: the activation must already have been signalled when the value
        // arrives.
        QCOMPARE(requests.count(), 1);
        // Without a value only the window comes to the front.
        QVERIFY(!SingleInstance(program).Claim());
        QTRY_COMPARE(requests.count(), 2);
        QCOMPARE(values.count(), 1);
        // A value that would not make one short line of plain text is not
        // sent; the running one still comes to the front.
        QVERIFY(!SingleInstance(program).Claim(QString(40, 'f')));
        QTRY_COMPARE(requests.count(), 3);
        QCOMPARE(values.count(), 1);
    }

    void aValueOnlyAsOneShortPlainLine_data() {
        QTest::addColumn<QByteArray>("request");
        // Each row breaks a request in one way, such as 33 characters of value or a missing line
        // end.
        QTest::newRow("empty value") << QByteArray("value \n");
        QTest::newRow("a blank in it") << QByteArray("value 12 34\n");
        QTest::newRow("a control character") << QByteArray("value 12\x01\n");
        QTest::newRow("a byte past ASCII") << QByteArray("value 12\xff\n");
        QTest::newRow("too long") << QByteArray("value ") + QByteArray(33, 'f') + "\n";
        QTest::newRow("no line end") << QByteArray("value 12");
    }
    void aValueOnlyAsOneShortPlainLine() {
        QFETCH(QByteArray, request);
        const QString program = UniqueProgram();
        SingleInstance first(program);
        QVERIFY(first.Claim());
        QSignalSpy requests(&first, &SingleInstance::activationRequested);
        QSignalSpy values(&first, &SingleInstance::valueHanded);
        // A bare socket bypasses the check that Claim makes before sending, so here the receiving
        // side has to refuse the request itself.
        QLocalSocket socket;
        socket.connectToServer(first.ServerName());
        QVERIFY(socket.waitForConnected(1000));
        socket.write(request);
        QVERIFY(socket.waitForBytesWritten(1000));
        socket.disconnectFromServer();
        // A request after it is answered: the one before was heard and refused.
        QVERIFY(!SingleInstance(program).Claim());
        QTRY_COMPARE(requests.count(), 1);
        QCOMPARE(values.count(), 0);
    }

    void otherTalkDoesNotActivate() {
        const QString program = UniqueProgram();
        SingleInstance first(program);
        QVERIFY(first.Claim());
        QSignalSpy requests(&first, &SingleInstance::activationRequested);

        QLocalSocket socket;
        socket.connectToServer(first.ServerName());
        QVERIFY(socket.waitForConnected(1000));
        socket.write("hello\n");
        QVERIFY(socket.waitForBytesWritten(1000));
        // The test never disconnects, so this state is reached only when the running instance
        // hangs up on a request it does not know.
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(requests.count(), 0);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
