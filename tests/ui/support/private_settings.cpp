/*
 * Points XDG_CONFIG_HOME at a temporary folder and restores it in the destructor, before the base
 * class removes that folder.
 */
#include "support/private_settings.h"

#include <QFile>
#include <cstdlib>

namespace corvane {

// An unset variable and an empty one both read as empty, hence the separate flag.
PrivateSettings::PrivateSettings()
    : m_oldHome(qgetenv("XDG_CONFIG_HOME")),
      m_hadHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    if (!isValid()) qFatal("cannot make a settings folder for the test");
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(path()).constData(), 1);
}

PrivateSettings::~PrivateSettings() {
    if (m_hadHome)
        ::setenv("XDG_CONFIG_HOME", m_oldHome.constData(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

QString PrivateSettings::SettingsFile() const { return filePath(QStringLiteral("corvane.ini")); }

}  // namespace corvane
