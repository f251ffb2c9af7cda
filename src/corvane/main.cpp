#include <QApplication>
#include <QPointer>
#include <cstdio>

#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/command_line.h"
#include "corvane/frame/main_frame.h"
#include "corvane/view/bytara_view.h"
#include "ui/first_paint.h"
#include "ui/native_path.h"
#include "ui/program_info.h"

namespace {

// The line "whole" once doc has been read whole (at once when it was read
// before its window showed), then the end.
void ReportWholeThenQuit(corvane::CBytaraDoc* doc) {
    auto report = [] {
        std::fputs("whole\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    if (doc && doc->IsBeingRead()) {
        QObject::connect(doc, &corvane::CBytaraDoc::readEnded, doc, report);
    } else {
        report();
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList args;
    // Every byte of a file name reaches the file, UTF-8 or not.
    for (int i = 1; i < argc; ++i) args << corvane::PathFromNative(argv[i]);
    const corvane::CommandLine commandLine = corvane::ParseCommandLine(args);
    if (commandLine.action == corvane::CommandLine::Help) {
        std::fputs(corvane::CommandLineHelp().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (commandLine.action == corvane::CommandLine::Version) {
        std::fputs(corvane::CommandLineVersion().toLocal8Bit().constData(), stdout);
        return 0;
    }

    // Qt sees only the program's name: every argument is a file name, even
    // one that looks like one of Qt's own options.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("corvane"));

    corvane::CBytaraApp theApp;
    if (!theApp.InitInstance(commandLine.files)) return 1;
    corvane::CMainFrame* frame = theApp.GetMainFrame();
    // The first picture of the frame does not need the program's icon.
    corvane::WhenFirstPainted(frame, [] {
        QApplication::setWindowIcon(corvane::ProgramIcon(corvane::Program::Corvane));
    });
    // Timing a start by hand: the frame on the screen, then the rows of the
    // window of the last file named, then that file read whole; then the
    // program ends.
    if (corvane::ReportFirstPaint(frame, "frame")) {
        QObject::connect(&theApp, &corvane::CBytaraApp::started, [frame] {
            corvane::CBytaraView* view = frame->GetActiveView();
            if (!view || !corvane::ReportFirstPaint(
                             view->viewport(), "document",
                             [doc = QPointer(view->GetDocument())] { ReportWholeThenQuit(doc); }))
                QCoreApplication::quit();
        });
    }
    QObject::connect(theApp.GetMainFrame(), &corvane::CMainFrame::frameClosed, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    const int code = app.exec();
    const int exitCode = theApp.ExitInstance();
    return code != 0 ? code : exitCode;
}
