#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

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

}  // namespace corvane
