/*
 * Turns SIGTERM into plain calls on the Qt event loop: the handler writes to a pipe, a notifier on
 * its read end wakes OnSignalsArrived, and that calls the registered watches. The pipe, the
 * notifier, the list and the earlier signal action are shared by all watches. The session
 * manager's request takes its own path, connected for each watch that has a callback for it. The
 * application object must exist before the first watch, as the notifier belongs to it.
 */
#include "ui/termination_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace corvane {
namespace {

// The pipe from the handler to the program's thread. Made once and never
// closed, so that a handler running on another thread can never write to a
// descriptor that has meanwhile been given to something else.
int pipeEnds[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

struct Watching {
    std::vector<TerminationWatch*> watches;
    QPointer<QSocketNotifier> notifier;
    struct sigaction previous {};
};

Watching& TheWatching() {
    static Watching watching;
    return watching;
}

// Non-blocking, so that the handler never stalls on a full pipe and the read loop ends once the
// pipe is empty.
bool MakePipe() { return pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0; }

}  // namespace

TerminationWatch::TerminationWatch(std::function<void()> onTerminate, SessionEnd onSessionEnd,
                                   QObject* parent)
    : QObject(parent),
      m_onTerminate(std::move(onTerminate)),
      m_onSessionEnd(std::move(onSessionEnd)) {
    Watching& w = TheWatching();
    if (MakePipe()) {
        // The notifier dies with the application object; the QPointer is then null and the next
        // watch makes a new one.
        if (!w.notifier) {
            w.notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, qApp);
            QObject::connect(w.notifier, &QSocketNotifier::activated, qApp,
                             [] { OnSignalsArrived(); });
        }
        // Only the first watch installs the handler, after the pipe is made; a second installation
        // would overwrite the saved action with this handler itself.
        if (w.watches.empty()) {
            struct sigaction action {};
            action.sa_handler = OnTerminationSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(SIGTERM, &action, &w.previous);
        }
        w.watches.push_back(this);
    }
#if QT_CONFIG(sessionmanager)
    if (m_onSessionEnd) {
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager& manager) {
                    if (!m_onSessionEnd([&manager] { return manager.allowsInteraction(); }))
                        manager.cancel();
                });
    }
#endif
}

TerminationWatch::~TerminationWatch() {
    Watching& w = TheWatching();
    const auto at = std::find(w.watches.begin(), w.watches.end(), this);
    // A watch whose pipe could not be made was never listed and has nothing to undo.
    if (at == w.watches.end()) return;
    w.watches.erase(at);
    if (w.watches.empty()) ::sigaction(SIGTERM, &w.previous, nullptr);
}

void TerminationWatch::OnSignalsArrived() {
    char bytes[64];
    // Emptying the pipe first merges signals that came close together into one round of calls.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    // A watch may go while another one acts.
    const std::vector<TerminationWatch*> watches = TheWatching().watches;
    for (TerminationWatch* watch : watches) {
        // Looked up afresh each time, since a callback may change the list; a watch added
        // meanwhile waits for the next signal.
        const auto& now = TheWatching().watches;
        if (std::find(now.begin(), now.end(), watch) != now.end() && watch->m_onTerminate)
            watch->m_onTerminate();
    }
}

}  // namespace corvane
