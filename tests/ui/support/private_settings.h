#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace corvane {

// A settings folder of the test's own: XDG_CONFIG_HOME names a fresh empty
// folder for the life of the object and what it named before afterwards, so
// that no test reads or writes the person's settings or another test's.
class PrivateSettings : public QTemporaryDir {
  public:
    PrivateSettings();
    ~PrivateSettings();
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

    // The settings file that all three programs share, in this folder.
    QString SettingsFile() const;

    // Trouble for the programs: a settings file larger than they read, or
    // a folder where the file would be written. Clear takes either away.
    void PutTooLargeSettingsFile() const;
    void PutFolderForTheSettingsFile() const;
    void ClearSettingsFile() const;
    // One of the two troubles put in place (tooLarge, or the folder), and
    // the text the programs tell of it.
    QString PutSettingsTrouble(bool tooLarge) const;

  private:
    QByteArray m_oldHome;
    bool m_hadHome;
};

}  // namespace corvane
