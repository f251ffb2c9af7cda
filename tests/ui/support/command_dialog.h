#pragma once

#include <QAction>
#include <QDialog>
#include <QTest>
#include <functional>

#include "corvane/main_frame.h"
#include "support/editor_fixture.h"

namespace corvane {

// Triggers command id (which must be enabled) and hands the modal dialog of
// kind D that it runs to act, shown; act presses its buttons. A dialog that
// act leaves open is cancelled, so that a failed check never hangs the test.
template <typename D>
void RunCommandDialog(EditorFixture& ed, int id, const std::function<void(D&)>& act) {
    ed.desk.onModal = [&act](QDialog& dialog) {
        auto* dlg = qobject_cast<D*>(&dialog);
        if (!dlg) return static_cast<int>(QDialog::Rejected);
        dlg->show();
        if (QTest::qWaitForWindowExposed(dlg)) act(*dlg);
        if (dlg->isVisible()) dlg->reject();
        return dlg->result();
    };
    ed.Frame().UpdateCommandStates();
    QAction* action = ed.Frame().GetCommandAction(id);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    ed.desk.onModal = nullptr;
}

}  // namespace corvane
