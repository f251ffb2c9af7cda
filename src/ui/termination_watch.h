#pragma once

#include <QObject>
#include <functional>

namespace corvane {

// The system asking a program to end: a SIGTERM (kill, a shutdown, a logout
// that signals its programs) or the session manager's request to keep what
// must be kept before the session ends. A program answers both as its own
// Close would: the settings written, a document with changes never saved
// behind the person's back.
//
// The signal's handler only writes a byte to a pipe, which is all it may
// safely do; the byte is read on the program's own thread, which then calls
// onTerminate. While the first watch lives, SIGTERM no longer ends the
// program at once; once the last goes, the handler from before is back.
class TerminationWatch : public QObject {
  public:
    // Called when the session is about to end: keeps what must be kept
    // (asking the person only where mayAsk() grants it, which may wait for
    // the session manager) and returns false to ask that the session not
    // end after all.
    using SessionEnd = std::function<bool(const std::function<bool()>& mayAsk)>;

    explicit TerminationWatch(std::function<void()> onTerminate, SessionEnd onSessionEnd = {},
                              QObject* parent = nullptr);
    ~TerminationWatch() override;
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

  private:
    // A SIGTERM has come in: every watch hears of it once.
    static void OnSignalsArrived();

    std::function<void()> m_onTerminate;
    SessionEnd m_onSessionEnd;
};

}  // namespace corvane
