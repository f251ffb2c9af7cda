/*
 * Points the configuration folder of this process, and of the programs it starts afterwards, at a
 * temporary folder, and restores the variable on destruction. Each way of making trouble clears
 * the settings path first, so one can follow the other.
 */
#include "support/private_settings.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "core/profile.h"

namespace corvane {

PrivateSettings::PrivateSettings()
    : m_oldHome(qgetenv("XDG_CONFIG_HOME")),
      m_hadHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    if (!isValid()) qFatal("cannot make a settings folder for the test");
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(path()).constData(), 1);
}

PrivateSettings::~PrivateSettings() {
    // m_oldHome is empty both for an unset variable and for one set to nothing; the flag tells
    // them apart.
    if (m_hadHome)
        ::setenv("XDG_CONFIG_HOME", m_oldHome.constData(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

QString PrivateSettings::SettingsFile() const { return filePath(QStringLiteral("corvane.ini")); }

void PrivateSettings::PutTooLargeSettingsFile() const {
    ClearSettingsFile();
    QFile file(SettingsFile());
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the settings file");
    // With 11 bytes before and 1 after the 1,048,576 semicolons, the file has 1,048,588 bytes.
    file.write("[Settings]\n" + QByteArray(1 << 20, ';') + "\n");
}

void PrivateSettings::PutFolderForTheSettingsFile() const {
    ClearSettingsFile();
    if (!QDir().mkpath(SettingsFile())) qFatal("cannot make a folder for the settings file");
}

void PrivateSettings::ClearSettingsFile() const {
    // The first call takes away a file, the second a folder.
    QFile::remove(SettingsFile());
    QDir(SettingsFile()).removeRecursively();
}

QString PrivateSettings::PutSettingsTrouble(bool tooLarge) const {
    if (tooLarge)
        PutTooLargeSettingsFile();
    else
        PutFolderForTheSettingsFile();
    return QString::fromStdString(
        SettingsTroubleText({tooLarge ? SettingsTrouble::kTooLarge : SettingsTrouble::kNotWritten,
                             SettingsFilePath()}));
}

}  // namespace corvane
