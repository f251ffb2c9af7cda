#pragma once

#include <QAction>
#include <QDialog>
#include <QTest>
#include <functional>

#include "corvane/frame/main_frame.h"
#include "support/editor_fixture.h"
#include "support/when_modal.h"

namespace corvane {

// Triggers command id (which must be enabled) and runs the modal dialog of
// kind D that it opens for real, with act done on it once it is active; act
// presses its buttons. A dialog of another kind, or one that act leaves
// open, is cancelled.
template <typename D>
void RunCommandDialog(EditorFixture& ed, int id, const std::function<void(D&)>& act) {
    ed.desk.onModal = LiveModal([&act](QDialog* dialog) {
        if (auto* dlg = qobject_cast<D*>(dialog)) act(*dlg);
    });
    QAction* action = ed.Frame().GetCommandAction(id);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    ed.desk.onModal = nullptr;
}

}  // namespace corvane
