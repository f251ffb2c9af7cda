/*
 * Starts the calculator, or passes its value to one already running. The two informational options
 * are answered first and end the program. Otherwise the first argument becomes a value, the
 * single-instance claim decides whether this process goes on, and the dialog runs until it closes.
 * Values handed over by later starts reach the same ShowValue as the first one.
 */
#include <QApplication>

#include <cstdio>
#include <string_view>

#include "flipwise/flipwise_dlg.h"
#include "ui/program_info.h"
#include "ui/single_instance.h"
#include "ui/termination_watch.h"
#include "ui/value_argument.h"

namespace {

constexpr const char* kUsage =
    "Usage: flipwise [--help] [--version] [VALUE]\n"
    "A bitwise calculator for unsigned numbers of 8, 16, 32 or 64 bits in\n"
    "hexadecimal or decimal, with OR, AND, XOR, NOT, the shifts and rotations.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "VALUE, 1 to 16 hexadecimal digits, is entered as the number on the display.\n"
    "Other arguments are ignored. Only one calculator runs at a time: a second\n"
    "start brings the running one to the front, with the VALUE given.\n";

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

    const QString argument = FirstArgument(QApplication::arguments().mid(1));
    const QString value = HexValueText(argument);
    // A bad argument is only reported: value stays empty, and the start goes on as if none had
    // been given.
    if (!argument.isEmpty() && value.isEmpty())
        std::fprintf(stderr, "flipwise: not a value of 1 to 16 hexadecimal digits: %s\n",
                     qPrintable(argument));

    SingleInstance instance("flipwise");
    // Claimed before the dialog exists, because its constructor reads the settings and closing it
    // writes them; a start that ends here does neither.
    if (!instance.Claim(value)) return 0;

    // Declared after instance and before watch, so the watch, whose callback refers to dlg, is
    // destroyed first.
    CFlipwiseDlg dlg;
    instance.SetWindow(&dlg);
    QObject::connect(&instance, &SingleInstance::valueHanded, &dlg,
                     [&dlg](const QString& handed) { dlg.ShowValue(handed); });
    if (!value.isEmpty()) dlg.ShowValue(value);
    // Ended by the system, the calculator closes as its close box closes it.
    TerminationWatch watch([&dlg] { dlg.close(); });
    dlg.exec();
    return 0;
}
