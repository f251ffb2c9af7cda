#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// What the editor's command line asks for. Every argument is one file name
// (the shell has split the line already, so names may hold spaces), except
// --help and --version before a "--", which ends the options.
struct CommandLine {
    enum Action { Run, Help, Version } action = Run;
    QStringList files;
};

// args without the program's own name.
CommandLine ParseCommandLine(const QStringList& args);

// The texts that --help and --version print.
QString CommandLineHelp();
QString CommandLineVersion();

}  // namespace corvane
