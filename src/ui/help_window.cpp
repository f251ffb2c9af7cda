#include "ui/help_window.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/bring_to_front.h"
#include "ui/center_on_owner.h"

namespace corvane {
namespace {

// Entries are not removed: a deleted window leaves a null pointer, which the next insert for that
// file overwrites.
QHash<QString, QPointer<HelpWindow>>& OpenWindows() {
    static QHash<QString, QPointer<HelpWindow>> windows;
    return windows;
}

// A symbolic link and its target give the same key, so they share a window. The canonical path is
// empty when the file does not exist, hence the absolute one.
QString KeyOf(const QString& file) {
    const QFileInfo info(file);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

HelpWindow::HelpWindow(const QString& file, QWidget* owner)
    : QWidget(owner ? owner->window() : nullptr, Qt::Window),
      file_(KeyOf(file)),
      browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({QFileInfo(file_).absolutePath()});
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::UpdateTitle);
    // The .HLP names say nothing of what is inside; it is HTML.
    browser_->setSource(QUrl::fromLocalFile(file_), QTextDocument::HtmlResource);
    UpdateTitle();

    // The shortcut takes effect only once the action is added to the window.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    resize(560, 480);
}

HelpWindow* HelpWindow::Find(const QString& file) { return OpenWindows().value(KeyOf(file)); }

HelpWindow* HelpWindow::Show(const QString& file, QWidget* owner) {
    HelpWindow* window = Find(file);
    if (!window) {
        window = new HelpWindow(file, owner);
        OpenWindows().insert(window->file(), window);
        // Over the program that asked; the window manager would put it
        // wherever it puts a window of its own, a corner of the screen.
        if (owner) CenterOnOwner(*window, *owner->window());
    }
    // Not ActivateWindow: a modal box open elsewhere stays where it is.
    BringToFront(window);
    return window;
}

void HelpWindow::UpdateTitle() {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QFileInfo(file_).fileName() : title);
}

}  // namespace corvane
