#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "corvane/frame/bytara_app.h"
#include "support/private_settings.h"
#include "support/scripted_desktop.h"
#include "support/test_folder.h"

namespace corvane {

class CBytaraDoc;
class CBytaraView;
class CChildFrame;
class CMainFrame;

// A running editor for a test: its own settings folder, a folder for files,
// the scripted desktop, and the application brought up with InitInstance.
class EditorFixture {
  public:
    EditorFixture();
    ~EditorFixture();
    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    // Writes a file into the files folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    QString PathOf(const QString& name) const;
    // The settings file that every program of this fixture shares.
    QString SettingsFile() const;
    // Replaces the settings file's text.
    void WriteSettings(const QByteArray& text) const;
    QByteArray ReadSettings() const;

    // Starts the editor as the command line would, and waits until the
    // files named are open.
    CBytaraApp& Start(const QStringList& files = {});
    // Shows the frame and waits until it can take keys.
    void Activate();

    CBytaraApp& App() { return *m_app; }
    // The running editor's settings.
    CSettingsStore& Settings() { return m_app->Settings(); }
    CMainFrame& Frame();
    // Triggers the action of command id as its menu item, button or key
    // does; false, and nothing done, while it is disabled. A command
    // without an action (the repaint of every window) is run by number.
    bool Run(int id);
    CBytaraDoc* ActiveDocument();
    // The open document of that base title, and its first window's view;
    // null for none.
    CBytaraDoc* Document(const QString& baseTitle);
    CBytaraView* FirstView(const QString& baseTitle);
    CChildFrame* ActiveChild();

    ScriptedDesktop desk;

  private:
    PrivateSettings m_config;
    TestFolder m_files;
    std::unique_ptr<CBytaraApp> m_app;
};

}  // namespace corvane
