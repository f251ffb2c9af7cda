#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "core/search_state.h"
#include "corvane/commands/search_job.h"

namespace corvane {

class CCommandBoard;
class CCommandView;
class CReplacePromptDlg;
class CSettingsStore;

// The search commands, for the active document window: Find, Find Again,
// Replace... and the replace prompt's Find Next, Replace and Replace All.
// Find asks for a pattern and selects its next occurrence from the caret;
// Find Again goes on from the last hit (or asks, when there is none).
// Replace... asks for a pattern and its replacement and opens the replace
// prompt on the first hit; the prompt's buttons act on whichever window is
// active. The search engine scans the document's bytes as they are at each
// command, on a thread of its own (CSearchJob) with progress and Cancel when
// it takes long; the document makes every replacement and records it for
// Undo. While a scan runs, the search commands wait for it (disabled).
//
// Where the searching stands and the last replacement are kept for the run,
// shared by every window.
class CSearchCommands : public QObject {
    Q_OBJECT
  public:
    CSearchCommands(CCommandBoard& board, CSettingsStore& settings);
    ~CSearchCommands() override;

    void OnEditFind();
    void OnEditFindAgain();
    void OnEditReplace();
    void OnReplaceFindNext();
    void OnReplaceOne();
    void OnReplaceAll();

    const CSearchState& State() const { return m_search; }
    const ReplaceTexts& Replacement() const { return m_replace; }
    // The replace prompt while it is open, else null.
    CReplacePromptDlg* Prompt() const;

  private:
    void UpdateStates();
    // Whether Replace... can run: the document is writable and no replace
    // prompt is open.
    bool CanOpenReplace() const;
    using Outcome = CSearchJob::Outcome;
    using Then = std::function<void(Outcome)>;
    // Scans from where the search state says, with the wait cursor, asking
    // before a wrap; a hit is selected with the caret on its first byte.
    // then follows with the outcome, unless the window has closed by then.
    void FindAndSelect(CCommandView& view, Then then);
    // The same from one selection length past the last hit, or from the
    // caret once it has moved (Find Again, Find Next).
    void FindNextAndSelect(CCommandView& view, Then then);
    // Says that nothing was found (unless the person declined to wrap or
    // cancelled), or that the bytes could not be read.
    void ReportNotFound(CCommandView& view, Outcome outcome, const QString& caption);
    void OpenPrompt();
    void ClosePrompt();

    CCommandBoard& m_board;
    CSettingsStore& m_settings;
    CSearchState m_search;
    ReplaceTexts m_replace;
    CSearchJob m_scan;
    // Null again as soon as the prompt goes, whatever closed it.
    QPointer<CReplacePromptDlg> m_prompt;
};

}  // namespace corvane
