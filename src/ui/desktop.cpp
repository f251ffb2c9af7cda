/*
 * Wraps each call that waits for the person in a WaitCursorPause and passes it to the matching
 * virtual Do method, so implementations need not lift the cursor themselves. The cursor classes
 * share waitDepth, a plain int without locking, so they belong on one thread.
 */
#include "ui/desktop.h"

#include "ui/qt_desktop.h"

namespace corvane {
namespace {

Desktop* installed = nullptr;

// Wait cursors shown and not lifted.
int waitDepth = 0;

}  // namespace

Desktop& desktop() {
    if (installed) return *installed;
    static QtDesktop qtDesktop;
    return qtDesktop;
}

// Swap desktops only while no wait cursor is up: each push and pop goes to whichever desktop is
// installed at that moment.
void SetDesktop(Desktop* d) { installed = d; }

WaitCursor::WaitCursor() {
    desktop().PushWaitCursor();
    ++waitDepth;
}

WaitCursor::~WaitCursor() {
    desktop().PopWaitCursor();
    --waitDepth;
}

// With two wait cursors up, m_nLifted is 2: two pops here, two pushes in the destructor. Zeroing
// the depth makes a pause nested in this one lift nothing.
WaitCursorPause::WaitCursorPause() : m_nLifted(waitDepth) {
    for (int i = 0; i < m_nLifted; ++i) desktop().PopWaitCursor();
    waitDepth = 0;
}

WaitCursorPause::~WaitCursorPause() {
    for (int i = 0; i < m_nLifted; ++i) desktop().PushWaitCursor();
    // Added, not assigned, so a wait cursor begun during the pause and still alive stays counted.
    waitDepth += m_nLifted;
}

MsgAnswer Desktop::Message(QWidget* owner, const QString& caption, const QString& text,
                           MsgButtons buttons, MsgIcon icon) {
    const WaitCursorPause pause;
    return DoMessage(owner, caption, text, buttons, icon);
}

bool Desktop::NotifyQuestion(QWidget* owner, const QString& caption, const QString& text,
                             bool showOptOut, bool* optOut) {
    const WaitCursorPause pause;
    return DoNotifyQuestion(owner, caption, text, showOptOut, optOut);
}

QString Desktop::OpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                              const QString& filter, bool* readOnly) {
    const WaitCursorPause pause;
    return DoOpenFileName(owner, caption, dir, filter, readOnly);
}

QString Desktop::SaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                              const QString& filter) {
    const WaitCursorPause pause;
    return DoSaveFileName(owner, caption, suggested, filter);
}

std::optional<QFont> Desktop::ChooseFont(QWidget* owner, const QFont& initial) {
    const WaitCursorPause pause;
    return DoChooseFont(owner, initial);
}

std::optional<QColor> Desktop::ChooseColor(QWidget* owner, const QColor& initial,
                                           std::array<QRgb, 16>& customColors) {
    const WaitCursorPause pause;
    return DoChooseColor(owner, initial, customColors);
}

int Desktop::RunModal(QDialog& dialog) {
    const WaitCursorPause pause;
    return DoRunModal(dialog);
}

}  // namespace corvane
