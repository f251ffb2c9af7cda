#include "corvane/commands/search_commands.h"

#include <QDialog>
#include <QWidget>
#include <span>
#include <string>

#include "core/search.h"
#include "core/string_table.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/dialogs/edit_answers.h"
#include "corvane/dialogs/find_dlg.h"
#include "corvane/dialogs/notify_ask.h"
#include "corvane/dialogs/replace_dlg.h"
#include "corvane/dialogs/replace_prompt_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/settings_store.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

const QString kFindCaption = QStringLiteral("Find");
const QString kReplaceCaption = QStringLiteral("Replace");

std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

CSearchCommands::CSearchCommands(CCommandBoard& board, CSettingsStore& settings)
    : QObject(&board), m_board(board), m_settings(settings), m_scan(board.Owner()) {
    const auto take = [this, &board](int id, void (CSearchCommands::*command)()) {
        board.Take(id, [this, command] { (this->*command)(); });
    };
    take(ID_EDIT_FIND, &CSearchCommands::OnEditFind);
    take(ID_EDIT_FIND_AGAIN, &CSearchCommands::OnEditFindAgain);
    take(ID_EDIT_REPLACE, &CSearchCommands::OnEditReplace);
    take(ID_REPLACE_FIND_NEXT, &CSearchCommands::OnReplaceFindNext);
    take(ID_REPLACE_ONE, &CSearchCommands::OnReplaceOne);
    take(ID_REPLACE_ALL, &CSearchCommands::OnReplaceAll);
    connect(&board, &CCommandBoard::contextChanged, this, &CSearchCommands::UpdateStates);
    // Once a search command has run, a hit may be there to go on from, or
    // the prompt open.
    connect(&board, &CCommandBoard::commandRan, this, &CSearchCommands::UpdateStates);
    connect(&m_scan, &CSearchJob::ended, this, &CSearchCommands::UpdateStates);
    UpdateStates();
}

CSearchCommands::~CSearchCommands() {
    // The board is going too: the prompt's end tells nobody.
    if (m_prompt) {
        disconnect(m_prompt, nullptr, this, nullptr);
        delete m_prompt.data();
    }
}

void CSearchCommands::UpdateStates() {
    const CCommandView* view = m_board.ActiveView();
    // A scan that runs is waited for.
    const CBytaraDoc* doc = view && !m_scan.IsRunning() ? view->GetDocument() : nullptr;
    const bool writable = doc && !doc->IsReadOnly();
    m_board.SetEnabled(ID_EDIT_FIND, doc != nullptr);
    m_board.SetEnabled(ID_EDIT_FIND_AGAIN, doc != nullptr);
    m_board.SetEnabled(ID_EDIT_REPLACE, CanOpenReplace());
    // Without a hit to go on from, it runs Replace... instead.
    m_board.SetEnabled(ID_REPLACE_FIND_NEXT, doc && (m_search.searchDone || CanOpenReplace()));
    m_board.SetEnabled(ID_REPLACE_ONE, writable);
    m_board.SetEnabled(ID_REPLACE_ALL, writable);
}

bool CSearchCommands::CanOpenReplace() const {
    const CCommandView* view = m_board.ActiveView();
    const CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    return doc && !doc->IsReadOnly() && !Prompt() && !m_scan.IsRunning();
}

CReplacePromptDlg* CSearchCommands::Prompt() const {
    return m_prompt && !m_prompt->isHidden() ? m_prompt.data() : nullptr;
}

void CSearchCommands::OpenPrompt() {
    if (!Prompt()) {
        m_prompt =
            new CReplacePromptDlg(m_board.Owner(), [this](int id) { return m_board.Run(id); });
        // However it closes (a button, Esc, its close box), it lets
        // Replace... open again. (Not on destroyed: the prompt is no prompt
        // by then.)
        connect(m_prompt, &QDialog::finished, this, &CSearchCommands::UpdateStates);
    }
    m_prompt->show();
    m_prompt->raise();
    m_prompt->activateWindow();
}

void CSearchCommands::ClosePrompt() {
    if (m_prompt) m_prompt->close();
    m_prompt = nullptr;
}

// ---------------------------------------------------------------------------
// Scanning.

void CSearchCommands::FindAndSelect(CCommandView& view, Then then) {
    CCommandView* target = &view;
    const QPointer<QWidget> window(view.Widget());
    const auto askWrap = [this, window](WrapTo to) {
        return window && NotifyAsk(window, IDS_WRAP_CAPTION,
                                   to == WrapTo::kStart ? IDS_WRAP_TO_BEGINNING : IDS_WRAP_TO_END,
                                   m_settings, &GeneralSettings::noteWrap);
    };
    const auto found = [this, target, window, then = std::move(then)](Outcome outcome) {
        // The window closed meanwhile: nobody to show the hit to.
        if (!window) return;
        if (outcome == Outcome::kFound)
            target->SelectRange(*m_search.searchPos, m_search.patternLength);
        then(outcome);
    };
    const WaitCursor wait;
    const SearchRequest request =
        MakeSearchRequest(m_settings.Find(), m_settings.General().noteWrap != 0);
    if (m_scan.Scan(*view.GetDocument(), request, m_search, askWrap, found)) UpdateStates();
}

void CSearchCommands::FindNextAndSelect(CCommandView& view, Then then) {
    view.EndTypedByte();
    const Selection& sel = view.GetSelection();
    NextSearchStart(m_search, view.DocSize(), sel.caretPos, sel.selLength,
                    m_settings.Find().findDown != 0);
    view.ClearSelection();
    FindAndSelect(view, std::move(then));
}

void CSearchCommands::ReportNotFound(CCommandView& view, Outcome outcome, const QString& caption) {
    switch (outcome) {
        case Outcome::kFound:
        case Outcome::kCancelled:
            return;
        case Outcome::kReadError:
            ShowUnreadable(view.Widget(), caption);
            return;
        case Outcome::kNoMemory:
            ShowNoMemory(view.Widget());
            return;
        case Outcome::kNotFound:
            break;
    }
    if (m_search.searchCancelled) return;
    desktop().Message(view.Widget(), caption, QStringLiteral("Search String not found"),
                      MsgButtons::Ok, MsgIcon::None);
}

// ---------------------------------------------------------------------------
// The commands.

void CSearchCommands::OnEditFind() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || m_scan.IsRunning()) return;
    // A hit moves the caret: the second digit of a byte must not land in it.
    view->EndTypedByte();
    StartSearch(m_search, view->GetSelection().caretPos, doc->GetSize());
    CFindDlg dlg(view->Widget(), m_settings.Find());
    const int result = dlg.DoModal();
    m_settings.SetFind(dlg.Find());
    if (result != QDialog::Accepted) return;
    FindAndSelect(*view,
                  [this, view](Outcome outcome) { ReportNotFound(*view, outcome, kFindCaption); });
}

void CSearchCommands::OnEditFindAgain() {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument() || m_scan.IsRunning()) return;
    if (!m_search.searchDone) {
        OnEditFind();
        return;
    }
    FindNextAndSelect(
        *view, [this, view](Outcome outcome) { ReportNotFound(*view, outcome, kFindCaption); });
}

void CSearchCommands::OnEditReplace() {
    if (!CanOpenReplace()) return;
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view->GetDocument();
    view->EndTypedByte();
    StartSearch(m_search, view->GetSelection().caretPos, doc->GetSize());
    // Replace All in the dialog replaces while the dialog is up, as the
    // command would from the menu; the Replace command itself then neither
    // scans nor reports.
    const auto replaceAll = [this](const FindSettings& find, const ReplaceTexts& replace) {
        m_settings.SetFind(find);
        m_replace = replace;
        m_search.searchCancelled = true;
        OnReplaceAll();
    };
    CReplaceDlg dlg(view->Widget(), m_settings.Find(), m_replace, replaceAll);
    const int result = dlg.DoModal();
    m_settings.SetFind(dlg.Find());
    m_replace = dlg.Replace();
    if (result != QDialog::Accepted) return;
    // Replace All has been done already: no scan and no report.
    if (m_search.searchCancelled) {
        m_search.searchDone = false;
        return;
    }
    FindAndSelect(*view, [this, view](Outcome outcome) {
        if (outcome == Outcome::kFound) {
            OpenPrompt();
            return;
        }
        m_search.searchDone = false;
        ReportNotFound(*view, outcome, kReplaceCaption);
    });
}

void CSearchCommands::OnReplaceFindNext() {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument() || m_scan.IsRunning()) return;
    if (!m_search.searchDone) {
        OnEditReplace();
        return;
    }
    FindNextAndSelect(*view, [this, view](Outcome outcome) {
        if (outcome == Outcome::kFound) return;
        ClosePrompt();
        ReportNotFound(*view, outcome, kFindCaption);
    });
}

void CSearchCommands::OnReplaceOne() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->IsReadOnly() || view->GetSelection().IsEmpty() || m_scan.IsRunning()) return;
    view->EndTypedByte();
    const ByteRange range = view->GetSelection().Range();
    // Held for the edit, whatever its budget question lets happen meanwhile.
    const std::string replacement = m_replace.bytes;
    EditResult result;
    {
        const WaitCursor wait;
        result = doc->Replace(range.begin, range.Length(), AsBytes(replacement), view->Widget());
    }
    // Nothing replaced (the budget question cancelled, or no memory): no
    // search either.
    if (!EditDone(view->Widget(), result)) return;
    // From the old selection: the next scan starts one old selection length
    // on, which may lie inside a longer replacement.
    OnReplaceFindNext();
}

void CSearchCommands::OnReplaceAll() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->IsReadOnly() || m_scan.IsRunning()) return;
    view->EndTypedByte();
    const SearchRequest request = MakeSearchRequest(m_settings.Find(), false);
    m_search.patternLength = static_cast<std::int64_t>(request.pattern.size());
    const std::string replacement = m_replace.bytes;
    view->ClearSelection();
    const QPointer<QWidget> window(view->Widget());
    const QPointer<CBytaraDoc> document(doc);
    // The hits are counted on the scan's thread, then replaced here at once.
    const auto replace = [this, window, document, request, replacement](Outcome outcome,
                                                                        const CountedHits& hits) {
        QWidget* owner = window ? window.data() : m_board.Owner();
        if (outcome != Outcome::kFound || !document) {
            if (outcome == Outcome::kReadError) ShowUnreadable(owner, kReplaceCaption);
            if (outcome == Outcome::kNoMemory) ShowNoMemory(owner);
            ClosePrompt();
            return;
        }
        // The document shows the wait cursor; every window keeps its caret
        // and selection inside what is left.
        const ReplaceAllResult done = document->ReplaceAll(
            AsBytes(request.pattern), AsBytes(replacement), !request.ignoreCase, &hits);
        if (done.result == EditResult::NoMemory) {
            ShowNoMemory(owner);
        } else {
            desktop().Message(
                owner, QStringLiteral("Replace Results"),
                QString::number(done.count) + QStringLiteral(" occurence(s) replaced."),
                MsgButtons::Ok, MsgIcon::None);
        }
        ClosePrompt();
    };
    const WaitCursor wait;
    if (m_scan.CountHits(*doc, request, replace)) UpdateStates();
}

}  // namespace corvane
