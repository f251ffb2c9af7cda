/*
 * Keeps a document's bytes, path and titles, and passes changes on to the views attached to it.
 * Creating or opening a document sets the title first and then copies it as the base title, from
 * which the modified title is built. Views add and remove themselves, and closed() is emitted once
 * none is left.
 */
#include "corvane/bytara_doc.h"

#include <QFileInfo>

#include "core/file_io.h"
#include "corvane/bytara_view.h"

namespace corvane {
namespace {

// New documents are named "Bytara" and a running number from 1.
int untitledCount = 0;

}  // namespace

CBytaraDoc::CBytaraDoc(QObject* parent) : QObject(parent) {}

CBytaraDoc::~CBytaraDoc() {
    // The saved bytes of the undo list go before the document's own.
    m_undo.FreeAll();
}

bool CBytaraDoc::OnNewDocument() {
    m_block = CMemBlock();
    m_block.Allocate(0);
    m_strPathName.clear();
    m_bReadOnly = false;
    // The counter is shared by all documents and only rises, so a number is not used again during
    // the run.
    SetTitle(QStringLiteral("Bytara%1").arg(++untitledCount));
    SetBaseTitle(m_strTitle);
    m_bModified = false;
    return true;
}

bool CBytaraDoc::OnOpenDocument(const QString& path) {
    LoadResult r = LoadFile(path.toStdString());
    // Returns before any member changes, so a failed load leaves the bytes, path and title as they
    // were.
    if (!r.ok) return false;
    m_block = std::move(r.block);
    m_strPathName = QFileInfo(path).absoluteFilePath();
    m_bReadOnly = false;
    SetTitle(QFileInfo(path).fileName());
    SetBaseTitle(m_strTitle);
    m_bModified = false;
    return true;
}

bool CBytaraDoc::OnSaveDocument(const QString&) { return false; }
bool CBytaraDoc::DoFileSave() { return false; }
bool CBytaraDoc::DoFileSaveAs() { return false; }
bool CBytaraDoc::SaveModified() { return true; }

void CBytaraDoc::SetTitle(const QString& title) {
    m_strTitle = title;
    emit titleChanged(title);
}

void CBytaraDoc::SetBaseTitle(const QString& title) { m_szBaseTitle = title.left(255); }

void CBytaraDoc::SetModifiedFlag(bool modified) {
    // Only the step from unmodified to modified changes the title, so repeated edits emit no
    // further titleChanged. Building on the base title keeps stars from piling up.
    if (modified && !m_bModified) SetTitle(m_szBaseTitle + QLatin1Char('*'));
    m_bModified = modified;
}

void CBytaraDoc::UpdateAllViews(CBytaraView* sender, int hint) {
    // OnUpdate must not add or remove views, because the list is being walked.
    for (CBytaraView* v : m_views)
        if (v != sender) v->OnUpdate(sender, hint);
}

void CBytaraDoc::AddView(CBytaraView* view) {
    // A view added twice is kept once and so is told of each change once.
    if (!m_views.contains(view)) m_views.append(view);
}

void CBytaraDoc::RemoveView(CBytaraView* view) {
    m_views.removeAll(view);
    // Tested even if the view was not in the list, so a call on an empty list emits closed()
    // again.
    if (m_views.isEmpty()) emit closed();
}

bool CBytaraDoc::OnCommand(int) { return false; }
bool CBytaraDoc::OnUpdateCommand(int, CCmdUI&) { return false; }

}  // namespace corvane
