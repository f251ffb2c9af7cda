// The search commands of a hex view: Find, Find Again, Replace... and the
// replace prompt's Find Next, Replace and Replace All. The search engine
// scans the document's bytes as they are at each command; the document
// makes every replacement and records it for Undo.

#include <QDialog>
#include <span>
#include <string>

#include "core/search.h"
#include "core/string_table.h"
#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"
#include "corvane/find_dlg.h"
#include "corvane/main_frame.h"
#include "corvane/notify_ask.h"
#include "corvane/replace_dlg.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

const QString kFindCaption = QStringLiteral("Find");
const QString kReplaceCaption = QStringLiteral("Replace");

std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The frame whose replace prompt the view's commands open and close; none
// for a view outside one.
CMainFrame* FrameOf(const QWidget* view) { return qobject_cast<CMainFrame*>(view->window()); }

}  // namespace

bool CBytaraView::OnFindCommand(int id) {
    switch (id) {
        case ID_EDIT_FIND:
            OnEditFind();
            return true;
        case ID_EDIT_FIND_AGAIN:
            OnEditFindAgain();
            return true;
        case ID_EDIT_REPLACE:
            OnEditReplace();
            return true;
        case ID_REPLACE_FIND_NEXT:
            OnReplaceFindNext();
            return true;
        case ID_REPLACE_ONE:
            OnReplaceOne();
            return true;
        case ID_REPLACE_ALL:
            OnReplaceAll();
            return true;
        default:
            return false;
    }
}

bool CBytaraView::OnUpdateFindCommand(int id, CCmdUI& ui) {
    const CBytaraDoc* doc = GetDocument();
    switch (id) {
        case ID_EDIT_FIND:
        case ID_EDIT_FIND_AGAIN:
            ui.enabled = doc != nullptr;
            return true;
        case ID_EDIT_REPLACE:
            ui.enabled = CanOpenReplace();
            return true;
        case ID_REPLACE_FIND_NEXT:
            // Without a hit to go on from, it runs Replace... instead.
            ui.enabled = doc && (m_run.search.searchDone || CanOpenReplace());
            return true;
        case ID_REPLACE_ONE:
        case ID_REPLACE_ALL:
            ui.enabled = doc && !doc->IsReadOnly();
            return true;
        default:
            return false;
    }
}

bool CBytaraView::CanOpenReplace() const {
    const CBytaraDoc* doc = GetDocument();
    if (!doc || doc->IsReadOnly()) return false;
    const CMainFrame* frame = FrameOf(this);
    return !frame || !frame->GetReplacePrompt();
}

// ---------------------------------------------------------------------------
// Scanning.

bool CBytaraView::FindAndSelect() {
    bool found;
    {
        const WaitCursor wait;
        const auto askWrap = [this](WrapTo to) {
            return NotifyAsk(this, IDS_WRAP_CAPTION,
                             to == WrapTo::kStart ? IDS_WRAP_TO_BEGINNING : IDS_WRAP_TO_END,
                             m_settings, &GeneralSettings::noteWrap);
        };
        const SearchRequest request =
            MakeSearchRequest(m_settings.Find(), m_settings.General().noteWrap != 0);
        found = Scan(GetDocument()->Spans(), request, m_run.search, askWrap) == ScanResult::kFound;
    }
    if (!found) return false;
    const CSearchState& state = m_run.search;
    ClearSelection();
    MoveCaretTo(static_cast<std::int32_t>(*state.searchPos), pane);
    ExtendSelection(static_cast<std::int32_t>(state.patternLength));
    return true;
}

bool CBytaraView::FindNextAndSelect() {
    EndTypedByte();
    NextSearchStart(m_run.search, DocSize(), m_sel.caretPos, m_sel.selLength,
                    m_settings.Find().findDown != 0);
    ClearSelection();
    return FindAndSelect();
}

void CBytaraView::ReportNotFound(const QString& caption) {
    if (m_run.search.searchCancelled) return;
    desktop().Message(this, caption, QStringLiteral("Search String not found"), MsgButtons::Ok,
                      MsgIcon::None);
}

// ---------------------------------------------------------------------------
// The commands.

void CBytaraView::OnEditFind() {
    CBytaraDoc* doc = GetDocument();
    if (!doc) return;
    // A hit moves the caret: the second digit of a byte must not land in it.
    EndTypedByte();
    StartSearch(m_run.search, m_sel.caretPos, doc->GetSize());
    CFindDlg dlg(this, m_settings.Find());
    const int result = dlg.DoModal();
    m_settings.SetFind(dlg.Find());
    if (result != QDialog::Accepted) return;
    if (!FindAndSelect()) ReportNotFound(kFindCaption);
}

void CBytaraView::OnEditFindAgain() {
    if (!GetDocument()) return;
    if (!m_run.search.searchDone) {
        OnEditFind();
        return;
    }
    if (!FindNextAndSelect()) ReportNotFound(kFindCaption);
}

void CBytaraView::OnEditReplace() {
    CBytaraDoc* doc = GetDocument();
    if (!CanOpenReplace()) return;
    EndTypedByte();
    CSearchState& state = m_run.search;
    StartSearch(state, m_sel.caretPos, doc->GetSize());
    // Replace All in the dialog replaces while the dialog is up, as the
    // command would from the menu; the Replace command itself then neither
    // scans nor reports.
    const auto replaceAll = [this](const FindSettings& find, const ReplaceTexts& replace) {
        m_settings.SetFind(find);
        m_run.replace = replace;
        m_run.search.searchCancelled = true;
        OnReplaceAll();
    };
    CReplaceDlg dlg(this, m_settings.Find(), m_run.replace, replaceAll);
    const int result = dlg.DoModal();
    m_settings.SetFind(dlg.Find());
    m_run.replace = dlg.Replace();
    if (result != QDialog::Accepted) return;
    // Replace All has been done already: no scan and no report.
    if (!state.searchCancelled && FindAndSelect()) {
        if (CMainFrame* frame = FrameOf(this)) frame->OpenReplacePrompt();
        return;
    }
    state.searchDone = false;
    ReportNotFound(kReplaceCaption);
}

void CBytaraView::OnReplaceFindNext() {
    if (!GetDocument()) return;
    if (!m_run.search.searchDone) {
        OnEditReplace();
        return;
    }
    if (FindNextAndSelect()) return;
    if (CMainFrame* frame = FrameOf(this)) frame->CloseReplacePrompt();
    ReportNotFound(kFindCaption);
}

void CBytaraView::OnReplaceOne() {
    CBytaraDoc* doc = GetDocument();
    if (!doc || doc->IsReadOnly() || m_sel.IsEmpty()) return;
    EndTypedByte();
    const ByteRange range = m_sel.Range();
    // Held for the edit, whatever its budget question lets happen meanwhile.
    const std::string replacement = m_run.replace.bytes;
    EditResult result;
    {
        const WaitCursor wait;
        result = doc->Replace(range.begin, range.Length(), AsBytes(replacement), this);
    }
    // Nothing replaced (the budget question cancelled, or no memory): no
    // search either.
    if (!EditDone(result)) return;
    // From the old selection: the next scan starts one old selection length
    // on, which may lie inside a longer replacement.
    OnReplaceFindNext();
}

void CBytaraView::OnReplaceAll() {
    CBytaraDoc* doc = GetDocument();
    if (!doc || doc->IsReadOnly()) return;
    EndTypedByte();
    const SearchRequest request = MakeSearchRequest(m_settings.Find(), false);
    m_run.search.patternLength = static_cast<std::int64_t>(request.pattern.size());
    const std::string replacement = m_run.replace.bytes;
    ClearSelection();
    // The document shows the wait cursor; every window keeps its caret and
    // selection inside what is left.
    const ReplaceAllResult done =
        doc->ReplaceAll(AsBytes(request.pattern), AsBytes(replacement), !request.ignoreCase);
    if (done.result == EditResult::NoMemory) {
        ShowNoMemory();
    } else {
        desktop().Message(this, QStringLiteral("Replace Results"),
                          QString::number(done.count) + QStringLiteral(" occurence(s) replaced."),
                          MsgButtons::Ok, MsgIcon::None);
    }
    if (CMainFrame* frame = FrameOf(this)) frame->CloseReplacePrompt();
}

}  // namespace corvane
