#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace corvane {

// A program that the Tools menu starts: the command, the program's file name
// and the message shown when it cannot be started.
struct CompanionProgram {
    int id;
    const char* fileName;
    const char* failureMessage;
};

// The entry for radixer's or flipwise's command, or nullptr.
const CompanionProgram* FindCompanionProgram(int id);

// Where the program is: ownDir/fileName when that is an executable file, else
// the first executable of that name in the absolute folders of pathList (a
// PATH-style list). Relative entries, and with them the current folder, are
// never searched. Empty when it is nowhere.
QString LocateProgram(const QString& fileName, const QString& ownDir, const QString& pathList);

// Starts the program for command id with these arguments (none from the
// Tools menu) and does not wait for it: radixer, flipwise, or for the
// calculator's command the desktop's calculator (the one named in the
// settings, else the first found of kDesktopCalculators). When it cannot be
// found or started, tells the person so (owned by owner), naming what was
// looked for, and returns false.
bool StartCompanionProgram(int id, QWidget* owner, const QString& ownDir, const QString& pathList,
                           const QStringList& arguments = {});

}  // namespace corvane
