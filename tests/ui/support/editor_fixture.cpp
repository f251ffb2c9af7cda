#include "support/editor_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdlib>

#include "core/options.h"
#include "corvane/child_frame.h"
#include "corvane/main_frame.h"

namespace corvane {

EditorFixture::EditorFixture() : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME")) {
    if (!m_config.isValid() || !m_files.isValid()) qFatal("cannot make the test folders");
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()).constData(), 1);
    theOptions = COptions();
}

EditorFixture::~EditorFixture() {
    m_app.reset();
    ::setenv("XDG_CONFIG_HOME", m_oldConfigHome.constData(), 1);
}

QString EditorFixture::PathOf(const QString& name) const { return m_files.filePath(name); }

QString EditorFixture::Write(const QString& name, const QByteArray& bytes) const {
    QFile f(PathOf(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(PathOf(name)));
    return PathOf(name);
}

QString EditorFixture::SettingsFile() const { return m_config.filePath("corvane.ini"); }

void EditorFixture::WriteSettings(const QByteArray& text) const {
    QFile f(SettingsFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write the settings file");
}

QByteArray EditorFixture::ReadSettings() const {
    QFile f(SettingsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

CBytaraApp& EditorFixture::Start(const QStringList& files) {
    m_app = std::make_unique<CBytaraApp>();
    if (!m_app->InitInstance(files)) qFatal("the editor did not start");
    return *m_app;
}

void EditorFixture::Activate() {
    Frame().activateWindow();
    if (!QTest::qWaitForWindowActive(&Frame())) qWarning("the frame did not become active");
}

CMainFrame& EditorFixture::Frame() { return *m_app->GetMainFrame(); }

CBytaraDoc* EditorFixture::ActiveDocument() { return Frame().GetActiveDocument(); }

CChildFrame* EditorFixture::ActiveChild() { return Frame().GetActiveChild(); }

}  // namespace corvane
