#include "ui/first_paint.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <utility>

namespace corvane {
namespace {

// Watches one window or widget for its first paint, then goes.
class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QWidget* w, std::function<void()> then) : QObject(w), m_then(std::move(then)) {
        // A window is painted as it is exposed; the flush to the screen
        // follows in the same step, before the event loop goes on.
        if (w->isWindow()) {
            w->winId();  // makes the window handle
            m_window = w->windowHandle();
        }
        if (m_window)
            m_window->installEventFilter(this);
        else
            w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool painted = m_window ? event->type() == QEvent::Expose && m_window->isExposed()
                                      : event->type() == QEvent::Paint;
        if (painted && !m_seen) {
            m_seen = true;
            // Called once this event has been handled, the picture made.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> then = std::move(m_then);
                    deleteLater();
                    if (then) then();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    QWindow* m_window = nullptr;
    std::function<void()> m_then;
    bool m_seen = false;
};

}  // namespace

void WhenFirstPainted(QWidget* w, std::function<void()> then) {
    if (w) new FirstPaintWatch(w, std::move(then));
}

bool ReportFirstPaint(QWidget* w, const char* what, std::function<void()> then) {
    if (!qEnvironmentVariableIsSet("CORVANE_REPORT_FIRST_PAINT")) return false;
    WhenFirstPainted(w, [what, then = std::move(then)] {
        std::fputs(what, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (then) then();
    });
    return true;
}

}  // namespace corvane
