/*
 * Starts the converter, or hands its value to the one already running. Help and version requests
 * end the run first; otherwise the first argument is checked as hexadecimal, and the
 * single-instance claim decides whether this process builds a window at all. The process that wins
 * the claim shows the dialog and feeds it values from its own command line and from later starts.
 */
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "radixer/converter_dlg.h"
#include "ui/program_info.h"
#include "ui/single_instance.h"
#include "ui/termination_watch.h"
#include "ui/value_argument.h"

namespace {

constexpr const char* kUsage =
    "Usage: radixer [OPTION] [VALUE]\n"
    "Show a number in hexadecimal, decimal and binary, for eleven data types\n"
    "from a signed byte to a 64-bit integer or double, in Raw Hex, Intel or\n"
    "Motorola byte order.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "VALUE, 1 to 16 hexadecimal digits (\"40490fdb\"), opens in the Hex field.\n"
    "Other arguments are ignored. Only one converter runs per user; starting\n"
    "another brings the running one to the front, with the VALUE given.\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before any window system is needed.
    for (int i = 1; i < argc; ++i) {
        // Options end here, so "-- --help" does not print the help.
        if (std::strcmp(argv[i], "--") == 0) break;
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", qPrintable(corvane::ProgramVersionLine(corvane::Program::Radixer)));
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("radixer"));
    QApplication::setWindowIcon(corvane::ProgramIcon(corvane::Program::Radixer));

    const QString argument = corvane::FirstArgument(QApplication::arguments().mid(1));
    const QString value = corvane::HexValueText(argument);
    // A bad value is only reported: value stays empty and startup goes on without one.
    if (!argument.isEmpty() && value.isEmpty())
        std::fprintf(stderr, "radixer: not a value of 1 to 16 hexadecimal digits: %s\n",
                     qPrintable(argument));

    corvane::SingleInstance instance(QStringLiteral("radixer"));
    if (!instance.Claim(value)) return 0;

    // Declared after instance and before watch, so it is destroyed before the former and after the
    // latter, whose callback refers to it.
    corvane::CConverterDlg dialog;
    instance.SetWindow(&dialog);
    QObject::connect(&instance, &corvane::SingleInstance::valueHanded, &dialog,
                     [&dialog](const QString& handed) { dialog.ShowValue(handed); });
    if (!value.isEmpty()) dialog.ShowValue(value);
    dialog.show();
    // Ended by the system, the converter closes as Esc closes it.
    corvane::TerminationWatch watch([&dialog] { dialog.close(); });
    return app.exec();
}
