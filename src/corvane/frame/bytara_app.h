#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "corvane/commands/compare_commands.h"
#include "corvane/frame/settings_store.h"
#include "ui/settings_trouble.h"

namespace corvane {

class CBytaraDoc;
class CCommandBoard;
class CCompareCommands;
class CDifferenceCommands;
class CEditCommands;
class CInsertCommands;
class CInspectorCommands;
class CChecksumCommands;
class CPictureCommands;
class CFindAllCommands;
class CMainFrame;
class CPrintCommands;
class CSearchCommands;
class TerminationWatch;

// The editor application: brings the program up, owns the main frame and the
// open documents, and handles the commands that need no document (opening
// files, the recent-file list, help, about).
class CBytaraApp : public QObject {
    Q_OBJECT
  public:
    // One application at a time; a QApplication must exist.
    CBytaraApp();
    ~CBytaraApp() override;
    CBytaraApp(const CBytaraApp&) = delete;
    CBytaraApp& operator=(const CBytaraApp&) = delete;

    // Start-up: loads the options, creates the main frame, restores the bars
    // and shows the frame maximised; once it is on the screen, opens every
    // file (each one name, spaces and all) and emits started. Returns
    // whether the program is to run.
    bool InitInstance(const QStringList& files);
    // Whether the files named at start-up are still to be opened.
    bool IsStarting() const { return m_bStarting; }
    // At exit: writes the options back. Returns the exit code.
    int ExitInstance();
    // The session manager's word that the session is ending: writes the
    // settings and, where mayAsk() grants it, asks about each document with
    // changes as closing the frame does; false when the person cancelled,
    // and the session is not to end. Changes that the person chose not to
    // save are not asked about again when the windows then close.
    bool OnSessionEnding(const std::function<bool()>& mayAsk);

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    // The settings of this run.
    CSettingsStore& Settings() { return m_settings; }
    // The documents of Compare Files and Compare Again.
    const CComparePair& ComparePair() const { return m_comparing->Pair(); }
    const QList<CBytaraDoc*>& GetDocuments() const { return m_documents; }
    // Tools > Differences and its window.
    const CDifferenceCommands& Differences() const { return *m_differences; }

    // Opens path in a new window (marked read-only when asked), or brings
    // the window of the document that already shows that file to the front
    // as it is. Null when it could not be opened; the document has told the
    // person why.
    CBytaraDoc* OpenDocumentFile(const QString& path, bool readOnly = false);
    // Opens each file in its own window, in order, as the command line's
    // are; one that cannot be opened has been reported, and the rest still
    // open.
    void OpenDocumentFiles(const QStringList& files);

    // The File commands that need no document.
    CBytaraDoc* OnFileNew();
    void OnFileOpen();
    // Opens entry n (1 to 4) of the recent-file list.
    void OnOpenRecentFile(int n);

    // Each document whose file another program has changed, and that holds
    // no changes of its own, offers to read it again; done whenever the
    // program becomes active again.
    void OfferReloadsOfChangedFiles();

    // The controllers of the commands that act on the active window, made
    // with the frame.
    CPrintCommands& Printing() { return *m_printing; }
    CInsertCommands& Inserting() { return *m_inserting; }
    CEditCommands& Editing() { return *m_editing; }
    CSearchCommands& Searching() { return *m_searching; }
    CInspectorCommands& Inspecting() { return *m_inspecting; }
    CChecksumCommands& Summing() { return *m_summing; }
    CPictureCommands& Picturing() { return *m_picturing; }
    CFindAllCommands& FindingAll() { return *m_findingAll; }

  signals:
    // The files named at start-up have been opened (or reported).
    void started();

  private:
    // The commands that need no document: New, Open and the recent files,
    // help and about.
    void TakeCommands(CCommandBoard& board);
    // The recent-file items name the entries of the list as it is now; an
    // empty entry's item is disabled.
    void UpdateRecentFileItems();
    // Writes the settings of the run to the settings file.
    void SaveSettings();
    // A SIGTERM: the settings written first (nobody may be there to answer
    // the questions that follow), then the frame closed as Exit closes it.
    void OnTerminate();
    // Opens the files named at start-up, once.
    void OpenStartFiles();
    void AddDocument(CBytaraDoc* doc);
    // Adopts a document just read or made and gives it its first window.
    void ShowDocument(CBytaraDoc* doc);
    // The progress of a large file's reading in the status bar; once it has
    // ended, the file's name in the recent-file list, or else its windows
    // closed.
    void FollowReading(CBytaraDoc* doc, const QString& path);
    // The caret of doc's first window onto offset, as a jump puts it; no
    // window is activated.
    void ShowOffset(CBytaraDoc* doc, std::int64_t offset);
    // The document whose file is path, or null.
    CBytaraDoc* FindOpenDocument(const QString& path) const;

    // Every open document is told; hint is an UpdateHint.
    void UpdateAllDocuments(int hint);

    // Every document's undo budget follows the general settings.
    void OnGeneralChanged(const GeneralSettings& before);

    CSettingsStore m_settings;
    // Says once in a run when the settings file is passed over or not written.
    CSettingsTroubleTeller m_settingsTrouble{QStringLiteral("Corvane")};
    std::unique_ptr<CMainFrame> m_pMainFrame;
    QList<CBytaraDoc*> m_documents;
    // Owned by the frame's command board.
    CPrintCommands* m_printing = nullptr;
    CInsertCommands* m_inserting = nullptr;
    CEditCommands* m_editing = nullptr;
    CSearchCommands* m_searching = nullptr;
    CInspectorCommands* m_inspecting = nullptr;
    CChecksumCommands* m_summing = nullptr;
    CPictureCommands* m_picturing = nullptr;
    CFindAllCommands* m_findingAll = nullptr;
    CCompareCommands* m_comparing = nullptr;
    CDifferenceCommands* m_differences = nullptr;
    QStringList m_startFiles;
    bool m_bStarting = false;
    // The reload questions are being asked.
    bool m_offeringReloads = false;
    // A SIGTERM is being answered.
    bool m_terminating = false;
    std::unique_ptr<TerminationWatch> m_terminationWatch;
};

}  // namespace corvane
