#include "ui/accelerator_table.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace corvane {

AcceleratorTable::AcceleratorTable(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("acceleratorTable"));
    // A widget asks for a key before the shortcuts see it; the request goes to
    // the focus widget, whichever child that is, so it is watched for the
    // whole application and sorted by window here.
    qApp->installEventFilter(this);
}

AcceleratorTable* AcceleratorTable::Install(QWidget* window) {
    if (!window) return nullptr;
    if (auto* table = window->findChild<AcceleratorTable*>(QString(), Qt::FindDirectChildrenOnly))
        return table;
    return new AcceleratorTable(window);
}

bool AcceleratorTable::Matches(const QKeyEvent& key) const {
    if (!window_) return false;
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : window_->actions()) {
        if (!action->isEnabled() || action->shortcutContext() == Qt::WidgetShortcut) continue;
        for (const QKeySequence& keys : action->shortcuts())
            if (keys == pressed) return true;
    }
    return false;
}

bool AcceleratorTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !window_ || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!Matches(*key)) return false;
    // Not overridden: the window's shortcut takes the key.
    key->ignore();
    return true;
}

}  // namespace corvane
