#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace corvane {

// Runs act on the modal dialog once its loop is running, and closes the
// dialog afterwards should act have left it open (a failed check), so that
// a failure never hangs the test.
template <typename F>
void WhenModal(F act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QFAIL("no modal dialog");
            return;
        }
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

// Makes window the active one and waits until it is; false when it did not
// become active.
inline bool ActivateAndWait(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// For ScriptedDesktop::onModal: runs the box for real, with act done on it
// once its loop is running and it is the active window (so that its keys,
// the underlined letters too, reach it), and returns its result once the
// window that was active before is so again.
template <typename F>
std::function<int(QDialog&)> LiveModal(F act) {
    return [act](QDialog& dialog) {
        WhenModal([act](QDialog* live) {
            if (!ActivateAndWait(live)) qWarning("the box did not become active");
            act(live);
        });
        QWidget* before = QApplication::activeWindow();
        const int result = dialog.exec();
        if (before && !ActivateAndWait(before)) qWarning("the window did not become active again");
        return result;
    };
}

}  // namespace corvane
