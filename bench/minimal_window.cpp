// The baseline of the start-up benchmark (start_up_bench.cpp): a minimal Qt
// main window with a menu, an empty middle and a status bar, shown
// maximised, that tells when it is first on the screen as the editor does
// and then ends.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "ui/first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QWidget);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    // As large as the editor's frame, also where no window manager
    // maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    corvane::ReportFirstPaint(&window, "frame", [] { QCoreApplication::quit(); });
    return app.exec();
}
