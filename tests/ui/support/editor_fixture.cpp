/*
 * Runs a whole editor for a test: files and settings go into private folders, Start creates and
 * initialises the application, and the other methods reach through it to the frame, documents and
 * views. Start must come before those, since they dereference m_app, which is empty until then.
 */
#include "support/editor_fixture.h"

#include <QAction>
#include <QTest>

#include "corvane/document/bytara_doc.h"
#include "corvane/frame/child_frame.h"
#include "corvane/frame/main_frame.h"

namespace corvane {

EditorFixture::EditorFixture() = default;

// Ends the editor while the scripted desktop and both folders still exist.
EditorFixture::~EditorFixture() { m_app.reset(); }

QString EditorFixture::PathOf(const QString& name) const { return m_files.filePath(name); }

QString EditorFixture::Write(const QString& name, const QByteArray& bytes) const {
    return m_files.Write(name, bytes);
}

QString EditorFixture::SettingsFile() const { return m_config.SettingsFile(); }

void EditorFixture::WriteSettings(const QByteArray& text) const {
    WriteWholeFile(SettingsFile(), text);
}

QByteArray EditorFixture::ReadSettings() const { return ReadWholeFile(SettingsFile()); }

CBytaraApp& EditorFixture::Start(const QStringList& files) {
    m_app = std::make_unique<CBytaraApp>();
    // A failed start aborts the test program, while files still not open when the wait runs out
    // only cause a warning.
    if (!m_app->InitInstance(files)) qFatal("the editor did not start");
    if (!QTest::qWaitFor([this] { return !m_app->IsStarting(); }))
        qWarning("the files named were not opened");
    return *m_app;
}

void EditorFixture::Activate() {
    Frame().activateWindow();
    if (!QTest::qWaitForWindowActive(&Frame())) qWarning("the frame did not become active");
}

CMainFrame& EditorFixture::Frame() { return *m_app->GetMainFrame(); }

bool EditorFixture::Run(int id) {
    QAction* action = Frame().GetCommandAction(id);
    if (!action) return Frame().Board().Run(id);
    if (!action->isEnabled()) return false;
    // True means that the action was triggered, not that its command succeeded.
    action->trigger();
    return true;
}

CBytaraDoc* EditorFixture::ActiveDocument() { return Frame().GetActiveDocument(); }

CBytaraDoc* EditorFixture::Document(const QString& baseTitle) {
    // If two documents share a base title, the first in the application's list is taken.
    for (CBytaraDoc* doc : App().GetDocuments())
        if (doc->GetBaseTitle() == baseTitle) return doc;
    return nullptr;
}

CBytaraView* EditorFixture::FirstView(const QString& baseTitle) {
    const QList<CChildFrame*> windows = Frame().GetChildWindows(Document(baseTitle));
    return windows.isEmpty() ? nullptr : windows.front()->GetView();
}

CChildFrame* EditorFixture::ActiveChild() { return Frame().GetActiveChild(); }

}  // namespace corvane
