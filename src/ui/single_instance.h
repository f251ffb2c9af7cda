#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/bring_to_front.h"

class QLocalServer;
class QLocalSocket;

namespace corvane {

// One running instance of a program per user. The first start listens on a
// local socket named for the program and the user; a later start finds it,
// asks it to come to the front (handing it a value, when it was given one)
// and ends without showing anything:
//
//     SingleInstance instance("radixer");
//     if (!instance.Claim(value)) return 0;
//     ...
//     instance.SetWindow(&window);
//     connect(&instance, &SingleInstance::valueHanded, ...);
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& program, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first instance, which from now on answers later
    // starts; false when another instance is running and has been asked to
    // come to the front. A socket left behind by an instance that crashed is
    // taken over; two starts at the same moment are settled by a lock file.
    // When the socket cannot be set up at all the program still runs (true).
    // A value (a short text of printable characters, kMaxValue at most) goes
    // to the running instance with the request.
    bool Claim(const QString& value = QString());

    static constexpr qsizetype kMaxValue = 32;

    bool IsFirst() const { return m_first; }

    // The window that a later start brings to the front.
    void SetWindow(QWidget* window) { m_window = window; }

    // The socket's name: "corvane-<program>-<uid>" in the user's runtime
    // folder.
    QString ServerName() const { return m_name; }
    static QString ServerNameFor(const QString& program);

  signals:
    // A later start asked this instance to come to the front (sent after the
    // window, when there is one, has been brought there).
    void activationRequested();
    // A later start handed this value (after the window came to the front).
    void valueHanded(const QString& value);

  private:
    bool AskRunningInstance(const QString& value);
    bool Listen();
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    QString m_name;
    QString m_lockPath;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_window;
    bool m_first = false;
};

}  // namespace corvane
