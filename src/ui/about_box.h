#pragma once

#include "ui/program_box.h"

namespace corvane {

// A program's About box. For the two companion programs, "About <title>"
// with the title and "Version 1.0", the line "For additional information see
// the online help " and OK; for the editor, "About Corvane" with its version
// line from the string table and the button "&Exit".
class AboutBox : public ProgramBox {
    Q_OBJECT
  public:
    AboutBox(Program program, QWidget* owner);
};

// Runs the About box modally through the desktop.
void ShowAboutBox(Program program, QWidget* owner);

}  // namespace corvane
