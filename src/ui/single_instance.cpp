#include "ui/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#ifdef __linux__
#include <sys/socket.h>
#endif
#include <unistd.h>

namespace corvane {
namespace {

// A request is one line: "activate", or "value " and the value handed.
constexpr QByteArrayView kActivate = "activate\n";
constexpr QByteArrayView kValue = "value ";
constexpr int kConnectMs = 1000;
constexpr int kLockMs = 3000;

QString SocketFolder() {
    // The runtime folder belongs to the user alone, so no one else can put a
    // socket of the same name in the way.
    static const QString dir = [] {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        return runtime.isEmpty() ? QDir::tempPath() : runtime;
    }();
    return dir;
}

// Only the same user may ask the running instance for anything.
bool PeerIsSameUser(QLocalSocket* socket) {
#ifdef __linux__
    ucred cred{};
    socklen_t len = sizeof cred;
    const int fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

// Printable characters of the plain alphabet only, and not too many: the
// request must stay one short line.
bool IsValueText(const QByteArray& value) {
    if (value.isEmpty() || value.size() > SingleInstance::kMaxValue) return false;
    for (char c : value) {
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

}  // namespace

SingleInstance::SingleInstance(const QString& program, QObject* parent)
    : QObject(parent),
      m_name(ServerNameFor(program)),
      m_lockPath(m_name + QStringLiteral(".lock")) {}

SingleInstance::~SingleInstance() {
    // Closing the server removes its socket, so the next start listens at once.
    if (m_server) m_server->close();
}

QString SingleInstance::ServerNameFor(const QString& program) {
    return SocketFolder() + QStringLiteral("/corvane-%1-%2").arg(program).arg(geteuid());
}

bool SingleInstance::Claim(const QString& value) {
    if (m_server && m_server->isListening()) return m_first = true;

    // The lock makes "look for a running instance, else listen" one step, so
    // that of two starts at the same moment only one becomes the first. A lock
    // left by a process that died is taken over by QLockFile itself; if the
    // lock cannot be had in time, go on without it rather than not start.
    QLockFile lock(m_lockPath);
    const bool locked = lock.tryLock(kLockMs);

    if (AskRunningInstance(value)) {
        m_first = false;
    } else {
        Listen();
        m_first = true;
    }
    if (locked) lock.unlock();
    return m_first;
}

bool SingleInstance::AskRunningInstance(const QString& value) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectMs)) return false;
    const QByteArray text = value.toLatin1();
    if (IsValueText(text) && QString::fromLatin1(text) == value)
        socket.write(kValue.toByteArray() + text + '\n');
    else
        socket.write(kActivate.data(), kActivate.size());
    // The bytes wait in the socket for the running instance even after this
    // side has gone.
    socket.waitForBytesWritten(kConnectMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
    return true;
}

bool SingleInstance::Listen() {
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    }
    // Nobody answered, so a socket of this name is one left by an instance
    // that crashed.
    QLocalServer::removeServer(m_name);
    if (m_server->listen(m_name)) return true;
    qWarning("Cannot listen on %s: %s", qPrintable(m_name), qPrintable(m_server->errorString()));
    return false;
}

void SingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        if (socket->bytesAvailable() > 0) OnReadyRead(socket);
    }
}

void SingleInstance::OnReadyRead(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        // A request is one short line; anything longer is not one of ours.
        if (socket->bytesAvailable() > 64) socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(64);
    socket->disconnectFromServer();
    QByteArray value;
    if (line.startsWith(kValue) && line.endsWith('\n')) {
        value = line.sliced(kValue.size(), line.size() - kValue.size() - 1);
        if (!IsValueText(value)) return;
    } else if (line != kActivate) {
        return;
    }
    if (m_window) ActivateWindow(m_window);
    emit activationRequested();
    if (!value.isEmpty()) emit valueHanded(QString::fromLatin1(value));
}

}  // namespace corvane
