/*
 * Turns the arguments into one action and a list of files, and supplies the texts for the help and
 * version actions.
 */
#include "corvane/frame/command_line.h"

#include "ui/program_info.h"

namespace corvane {

// The first --help or --version ends the parsing at once: "a --help b" gives Help with only a in
// files. "-- --help" gives Run with a file named --help, and an unknown option such as --x is
// taken as a file name.
CommandLine ParseCommandLine(const QStringList& args) {
    CommandLine result;
    bool options = true;
    for (const QString& arg : args) {
        if (options && arg == QLatin1String("--")) {
            options = false;
        } else if (options && arg == QLatin1String("--help")) {
            result.action = CommandLine::Help;
            return result;
        } else if (options && arg == QLatin1String("--version")) {
            result.action = CommandLine::Version;
            return result;
        } else {
            result.files << arg;
        }
    }
    return result;
}

QString CommandLineHelp() {
    return QStringLiteral(
        "Usage: corvane [OPTION]... [FILE]...\n"
        "Edit each FILE, byte by byte, in the Corvane hex editor.\n"
        "\n"
        "  --help     display this help and exit\n"
        "  --version  output version information and exit\n"
        "  --         take every argument after it as a file name\n");
}

QString CommandLineVersion() { return ProgramVersionLine(Program::Corvane) + QLatin1Char('\n'); }

}  // namespace corvane
