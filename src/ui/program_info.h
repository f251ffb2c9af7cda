#pragma once

#include <QIcon>
#include <QString>

namespace corvane {

// The three programs of the system, for the pieces they share: the icon, the
// title and the version line shown in their About and help boxes.
enum class Program { Corvane, Radixer, Flipwise };

// "Corvane", "Radixer" or "Flipwise".
QString ProgramTitle(Program program);

// The version line of the program's boxes: the editor's comes from its string
// table ("Corvane Version 1.00"), the companions' is their title followed by
// " Version 1.0".
QString ProgramVersionLine(Program program);

// The program's icon, drawn at the usual sizes.
QIcon ProgramIcon(Program program);

}  // namespace corvane
