#include "corvane/frame/companion_programs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <string>
#include <vector>

#include "core/desktop_calculator.h"
#include "corvane/commands/command_ids.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// Each message names the program as it is looked for here. The calculator
// is whichever one the desktop has (StartCalculator).
constexpr CompanionProgram kPrograms[] = {
    {ID_TOOLS_RADIXER, "radixer", "Cannot find radixer"},
    {ID_TOOLS_FLIPWISE, "flipwise", "Cannot find flipwise"},
};

void SayNotFound(QWidget* owner, const QString& message) {
    desktop().Message(owner, QStringLiteral("Corvane"), message, MsgButtons::Ok, MsgIcon::Warning);
}

// The calculator named in the settings, or the first of the desktop's own
// that is there; an absolute path is taken as it is, a name is looked for
// as the companions are, and anything else (a path relative to wherever
// the editor was started) is passed over.
QString LocateCalculator(const std::vector<std::string>& candidates, const QString& ownDir,
                         const QString& pathList) {
    for (const std::string& candidate : candidates) {
        const QString name = QString::fromStdString(candidate);
        if (QDir::isAbsolutePath(name)) {
            const QFileInfo file(name);
            if (file.isFile() && file.isExecutable()) return name;
        } else if (!name.contains(QLatin1Char('/'))) {
            const QString found = LocateProgram(name, ownDir, pathList);
            if (!found.isEmpty()) return found;
        }
    }
    return {};
}

bool StartCalculator(QWidget* owner, const QString& ownDir, const QString& pathList) {
    const std::vector<std::string> candidates = CalculatorCandidates(LoadCalculatorSetting());
    const QString path = LocateCalculator(candidates, ownDir, pathList);
    if (!path.isEmpty() && desktop().StartProgram(path, {})) return true;
    SayNotFound(owner,
                QString::fromStdString(CalculatorNotFoundMessage(candidates, SettingsFilePath())));
    return false;
}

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

bool StartCompanionProgram(int id, QWidget* owner, const QString& ownDir, const QString& pathList,
                           const QStringList& arguments) {
    if (id == ID_TOOLS_CALQUIN) return StartCalculator(owner, ownDir, pathList);
    const CompanionProgram* program = FindCompanionProgram(id);
    if (!program) return false;
    const QString path = LocateProgram(QString::fromLatin1(program->fileName), ownDir, pathList);
    if (!path.isEmpty() && desktop().StartProgram(path, arguments)) return true;
    SayNotFound(owner, QString::fromLatin1(program->failureMessage));
    return false;
}

}  // namespace corvane
