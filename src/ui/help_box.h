#pragma once

#include <QStringList>

#include "ui/program_box.h"

namespace corvane {

// The box shown instead of help when the help file is missing: for the
// companion programs "Cannot Find <title> Help" with their title and version,
// for the editor "Cannot Find Corvane Help" with its version line; both name
// the file that was looked for and have one OK button.
class HelpBox : public ProgramBox {
    Q_OBJECT
  public:
    HelpBox(Program program, const QString& fileName, QWidget* owner);
};

// The help files of the system.
inline constexpr const char* kCorvaneHelp = "CORVANE.HLP";
inline constexpr const char* kAsciiHelp = "ASCII.HLP";
inline constexpr const char* kDataHelp = "DATA.HLP";

// The folders searched for a help file, in order: the program's own folder,
// then the data folder of the installation it stands in (share/corvane
// beside its bin), then the data folder it was built for.
QStringList HelpFolders();
// The same, for a program in programDir.
QStringList HelpFoldersFor(const QString& programDir);

// Replaces the folders searched; an empty list goes back to HelpFolders'
// own. For tests.
void SetHelpFolders(const QStringList& folders);

// The full path of the first readable file of that name in the help folders,
// or an empty text.
QString FindHelpFile(const QString& fileName);

// Shows the help file through the desktop's help window, or, when it cannot
// be found, the program's missing-help box. True when help was shown.
bool ShowHelpFile(Program program, QWidget* owner, const QString& fileName = kCorvaneHelp);

}  // namespace corvane
