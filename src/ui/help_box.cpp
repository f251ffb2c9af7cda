#include "ui/help_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/desktop.h"

namespace corvane {
namespace {

QStringList& OverriddenFolders() {
    static QStringList folders;
    return folders;
}

QString Caption(Program program) {
    return QStringLiteral("Cannot Find ") + ProgramTitle(program) + QStringLiteral(" Help");
}

}  // namespace

HelpBox::HelpBox(Program program, const QString& fileName, QWidget* owner)
    : ProgramBox(program, Caption(program),
                 {ProgramVersionLine(program),
                  QStringLiteral("The help file %1 was not found.").arg(fileName)},
                 {QStringLiteral("version"), QStringLiteral("file")}, QStringLiteral("OK"), owner) {
    setObjectName(program == Program::Corvane ? QStringLiteral("121") : QStringLiteral("111"));
}

QStringList HelpFoldersFor(const QString& programDir) {
    // An installation may be moved or made with another prefix than the
    // one built for; its data folder stands where it stood from bin.
    QStringList folders{
        programDir,
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(CORVANE_DATADIR_FROM_BINDIR))),
        QStringLiteral(CORVANE_DATADIR)};
    folders.removeDuplicates();
    return folders;
}

QStringList HelpFolders() {
    if (!OverriddenFolders().isEmpty()) return OverriddenFolders();
    return HelpFoldersFor(QCoreApplication::applicationDirPath());
}

void SetHelpFolders(const QStringList& folders) { OverriddenFolders() = folders; }

QString FindHelpFile(const QString& fileName) {
    // A bare name only: the help folders are the only places looked in.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/'))) return {};
    for (const QString& folder : HelpFolders()) {
        if (folder.isEmpty()) continue;
        const QString path = QDir(folder).absoluteFilePath(fileName);
        if (!QFileInfo(path).isFile()) continue;
        // Readable, not merely present: the help window must be able to show it.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

bool ShowHelpFile(Program program, QWidget* owner, const QString& fileName) {
    const QString path = FindHelpFile(fileName);
    if (!path.isEmpty()) {
        desktop().ShowHelp(owner, path);
        return true;
    }
    HelpBox box(program, fileName, owner);
    desktop().RunModal(box);
    return false;
}

}  // namespace corvane
