#include "ui/keyboard_menu_bar.h"

#include <QStyleOptionMenuItem>

namespace corvane {

void KeyboardMenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenuBar::initStyleOption(option, action);
    // The bar holds the keys only while it has the focus; a title under the
    // mouse alone stays as the style draws it.
    if (option && hasFocus() && option->state.testFlag(QStyle::State_Selected))
        option->state |= QStyle::State_Sunken;
}

}  // namespace corvane
