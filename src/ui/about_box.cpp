/*
 * Fills the shared program box with a program's version text and runs it modally. The editor
 * differs from the other programs in its lines, its button and its object name.
 */
#include "ui/about_box.h"

#include "ui/desktop.h"

namespace corvane {
namespace {

QStringList Lines(Program program) {
    if (program == Program::Corvane) return {ProgramVersionLine(program)};
    return {ProgramVersionLine(program),
            QStringLiteral("For additional information see the online help ")};
}

}  // namespace

AboutBox::AboutBox(Program program, QWidget* owner)
    : ProgramBox(program, QStringLiteral("About ") + ProgramTitle(program), Lines(program),
                 {QStringLiteral("version"), QStringLiteral("info")},
                 program == Program::Corvane ? QStringLiteral("&Exit") : QStringLiteral("OK"),
                 owner) {
    setObjectName(program == Program::Corvane ? QStringLiteral("about") : QStringLiteral("110"));
}

void ShowAboutBox(Program program, QWidget* owner) {
    // The box is a local, so it is destroyed as soon as RunModal has returned.
    AboutBox box(program, owner);
    desktop().RunModal(box);
}

}  // namespace corvane
