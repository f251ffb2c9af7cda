#include "ui/window_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

#include "ui/accelerator_table.h"

namespace corvane {
namespace {

QAction* AddCommand(QWidget* window, QMenu* menu, const char* number, const QString& text,
                    const QKeySequence& keys, std::function<void()> run) {
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(number));
    if (!keys.isEmpty()) action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [run = std::move(run)] {
        if (run) run();
    });
    // On the window too, so that its keys work wherever the focus is.
    window->addAction(action);
    if (menu) menu->addAction(action);
    return action;
}

}  // namespace

WindowMenu::WindowMenu(QWidget* window, Commands commands)
    : QObject(window), window_(window), menu_(new QMenu(window)) {
    menu_->setObjectName(QStringLiteral("windowMenu"));
    // The texts carry their keys after the tab, as the menu shows them.
    onTop_ = AddCommand(window, menu_, "57344", tr("&Always On Top\tCtrl+A"),
                        QKeySequence(Qt::CTRL | Qt::Key_A), std::move(commands.alwaysOnTop));
    onTop_->setCheckable(true);
    menu_->addSeparator();
    about_ = AddCommand(window, menu_, "57345", tr("A&bout..."), {}, std::move(commands.about));
    help_ = AddCommand(window, menu_, "57346", tr("&Help\tF1"), QKeySequence(Qt::Key_F1),
                       std::move(commands.help));
    menu_->addSeparator();
    AddCommand(window, menu_, "close", tr("&Close\tAlt+F4"), QKeySequence(Qt::ALT | Qt::Key_F4),
               [w = QPointer<QWidget>(window)] {
                   if (w) w->close();
               });

    // The keyboard's ways to a window menu.
    auto* keys = new QAction(window);
    keys->setObjectName(QStringLiteral("windowMenuKeys"));
    keys->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    keys->setShortcutContext(Qt::WindowShortcut);
    connect(keys, &QAction::triggered, this,
            [this] { Popup(window_->mapToGlobal(window_->contentsRect().topLeft())); });
    window->addAction(keys);

    AcceleratorTable::Install(window);
    window->installEventFilter(this);
}

WindowMenu::~WindowMenu() = default;

void WindowMenu::Popup(const QPoint& globalPos) {
    if (!window_) return;
    menu_->popup(globalPos);
}

bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
    // A right click that no child took (the window's background, a label, a
    // key of the keypad) reaches the window itself.
    if (watched == window_ && event->type() == QEvent::ContextMenu) {
        Popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
}

}  // namespace corvane
