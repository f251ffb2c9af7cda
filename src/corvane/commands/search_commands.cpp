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
    : QObject(&board), m_board(board), m_settings(settings) {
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
    const CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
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
    return doc && !doc->IsReadOnly() && !Prompt();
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

bool CSearchCommands::FindAndSelect(CCommandView& view) {
    bool found;
    {
        const WaitCursor wait;
        const auto askWrap = [this, &view](WrapTo to) {
            return NotifyAsk(view.Widget(), IDS_WRAP_CAPTION,
                             to == WrapTo::kStart ? IDS_WRAP_TO_BEGINNING : IDS_WRAP_TO_END,
                             m_settings, &GeneralSettings::noteWrap);
        };
        const SearchRequest request =
            MakeSearchRequest(m_settings.Find(), m_settings.General().noteWrap != 0);
        found = Scan(view.GetDocument()->Spans(), request, m_search, askWrap) == ScanResult::kFound;
    }
    if (!found) return false;
    view.SelectRange(*m_search.searchPos, m_search.patternLength);
    return true;
}

bool CSearchCommands::FindNextAndSelect(CCommandView& view) {
    view.EndTypedByte();
    const Selection& sel = view.GetSelection();
    NextSearchStart(m_search, view.DocSize(), sel.caretPos, sel.selLength,
                    m_settings.Find().findDown != 0);
    view.ClearSelection();
    return FindAndSelect(view);
}

void CSearchCommands::ReportNotFound(CCommandView& view, const QString& caption) {
    if (m_search.searchCancelled) return;
    desktop().Message(view.Widget(), caption, QStringLiteral("Search String not found"),
                      MsgButtons::Ok, MsgIcon::None);
}

// ---------------------------------------------------------------------------
// The commands.

void CSearchCommands::OnEditFind() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) return;
    // A hit moves the caret: the second digit of a byte must not land in it.
    view->EndTypedByte();
    StartSearch(m_search, view->GetSelection().caretPos, doc->GetSize());
    CFindDlg dlg(view->Widget(), m_settings.Find());
    const int result = dlg.DoModal();
    m_settings.SetFind(dlg.Find());
    if (result != QDialog::Accepted) return;
    if (!FindAndSelect(*view)) ReportNotFound(*view, kFindCaption);
}

void CSearchCommands::OnEditFindAgain() {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument()) return;
    if (!m_search.searchDone) {
        OnEditFind();
        return;
    }
    if (!FindNextAndSelect(*view)) ReportNotFound(*view, kFindCaption);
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
    if (!m_search.searchCancelled && FindAndSelect(*view)) {
        OpenPrompt();
        return;
    }
    m_search.searchDone = false;
    ReportNotFound(*view, kReplaceCaption);
}

void CSearchCommands::OnReplaceFindNext() {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument()) return;
    if (!m_search.searchDone) {
        OnEditReplace();
        return;
    }
    if (FindNextAndSelect(*view)) return;
    ClosePrompt();
    ReportNotFound(*view, kFindCaption);
}

void CSearchCommands::OnReplaceOne() {
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc || doc->IsReadOnly() || view->GetSelection().IsEmpty()) return;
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
    if (!doc || doc->IsReadOnly()) return;
    view->EndTypedByte();
    const SearchRequest request = MakeSearchRequest(m_settings.Find(), false);
    m_search.patternLength = static_cast<std::int64_t>(request.pattern.size());
    const std::string replacement = m_replace.bytes;
    view->ClearSelection();
    // The document shows the wait cursor; every window keeps its caret and
    // selection inside what is left.
    const ReplaceAllResult done =
        doc->ReplaceAll(AsBytes(request.pattern), AsBytes(replacement), !request.ignoreCase);
    if (done.result == EditResult::NoMemory) {
        ShowNoMemory(view->Widget());
    } else {
        desktop().Message(view->Widget(), QStringLiteral("Replace Results"),
                          QString::number(done.count) + QStringLiteral(" occurence(s) replaced."),
                          MsgButtons::Ok, MsgIcon::None);
    }
    ClosePrompt();
}

}  // namespace corvane
