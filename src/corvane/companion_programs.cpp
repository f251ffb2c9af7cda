#include "corvane/companion_programs.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include "corvane/command_ids.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// Each message names the program as it is looked for here.
constexpr CompanionProgram kPrograms[] = {
    {ID_TOOLS_RADIXER, "radixer", "Cannot find radixer"},
    {ID_TOOLS_CALQUIN, "calquin", "Cannot find calquin"},
    {ID_TOOLS_FLIPWISE, "flipwise", "Cannot find flipwise"},
};

}  // namespace

const CompanionProgram* FindCompanionProgram(int id) {
    for (const CompanionProgram& p : kPrograms)
        if (p.id == id) return &p;
    return nullptr;
}

QString LocateProgram(const QString& fileName, const QString& ownDir, const QString& pathList) {
    // The program's own folder first. An empty or relative PATH entry would
    // mean the current folder, where a file of that name may be anybody's.
    QStringList folders;
    if (!ownDir.isEmpty() && QDir::isAbsolutePath(ownDir)) folders << ownDir;
    for (const QString& dir : pathList.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) folders << dir;
    // (With no folders at all Qt would search the whole PATH.)
    if (folders.isEmpty()) return {};
    return QStandardPaths::findExecutable(fileName, folders);
}

bool StartCompanionProgram(int id, QWidget* owner, const QString& ownDir, const QString& pathList) {
    const CompanionProgram* program = FindCompanionProgram(id);
    if (!program) return false;
    const QString path = LocateProgram(QString::fromLatin1(program->fileName), ownDir, pathList);
    if (!path.isEmpty() && desktop().StartProgram(path, {})) return true;
    desktop().Message(owner, QStringLiteral("Corvane"),
                      QString::fromLatin1(program->failureMessage), MsgButtons::Ok,
                      MsgIcon::Warning);
    return false;
}

}  // namespace corvane
