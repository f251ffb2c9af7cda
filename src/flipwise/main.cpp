#include <QApplication>

#include <cstdio>
#include <string_view>

#include "flipwise/flipwise_dlg.h"
#include "ui/program_info.h"
#include "ui/single_instance.h"
#include "ui/termination_watch.h"

namespace {

constexpr const char* kUsage =
    "Usage: flipwise [--help] [--version]\n"
    "A bitwise calculator for unsigned 32-bit numbers in hexadecimal or decimal,\n"
    "with OR, AND, XOR, NOT and the two shifts.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Other arguments are ignored. Only one calculator runs at a time: a second\n"
    "start brings the running one to the front.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace corvane;
    // Answered before any window system is needed, so both work in a bare
    // terminal.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s\n", qPrintable(ProgramVersionLine(Program::Flipwise)));
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("flipwise");
    QApplication::setWindowIcon(ProgramIcon(Program::Flipwise));

    SingleInstance instance("flipwise");
    if (!instance.Claim()) return 0;

    CFlipwiseDlg dlg;
    instance.SetWindow(&dlg);
    // Ended by the system, the calculator closes as its close box closes it.
    TerminationWatch watch([&dlg] { dlg.close(); });
    dlg.exec();
    return 0;
}
