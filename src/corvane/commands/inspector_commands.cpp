/*
 * Shows the bytes at the active window's caret as values in a dock, marks the bytes of a row and
 * writes entered values back. Signals of the board lead to Refresh, which compares what it reads
 * with m_shown and fills the panel again only on a difference or when forced. Mark and Enter work
 * at m_shown.offset and not at the live caret, so both first require that the active window is the
 * one shown.
 */
#include "corvane/commands/inspector_commands.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <cstring>

#include "core/string_table.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/settings_store.h"
#include "corvane/panels/inspector_panel.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// The counts are compared first, so the length given to memcmp holds for both sides. Bytes beyond
// count are left out and cannot cause a needless redraw.
bool SameBytes(const InspectorBytes& a, const InspectorBytes& b) {
    return a.count == b.count &&
           std::memcmp(a.bytes.data(), b.bytes.data(), static_cast<std::size_t>(a.count)) == 0;
}

}  // namespace

CInspectorCommands::CInspectorCommands(CCommandBoard& board, CSettingsStore& settings)
    : QObject(&board), m_board(board), m_settings(settings) {
    m_dock = new QDockWidget(QStringLiteral("Inspector"), board.Owner());
    m_dock->setObjectName(QStringLiteral("inspector"));
    m_panel = new CInspectorPanel(m_dock);
    m_dock->setWidget(m_panel);
    if (auto* frame = qobject_cast<QMainWindow*>(board.Owner()))
        frame->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->setVisible(settings.Panels().showInspector != 0);

    board.Take(ID_OPTIONS_INSPECTOR, [this] { OnToggle(); });
    // Enabled once and for good, as the dock can be shown without any document window.
    board.SetEnabled(ID_OPTIONS_INSPECTOR, true);
    // The dock's own close button hides it too.
    connect(m_dock->toggleViewAction(), &QAction::toggled, this,
            &CInspectorCommands::OnShownChanged);
    // Called by hand because the visibility was set before the connection. isHidden tells the
    // dock's own state; isVisible would also be false while the frame itself is not shown yet.
    OnShownChanged(!m_dock->isHidden());

    connect(&board, &CCommandBoard::contextChanged, this, &CInspectorCommands::FollowActiveView);
    // The caret, the selection and the modes of a window, and the bytes of
    // a document (another window's edit, an undo).
    for (auto due : {&CCommandBoard::caretMoved, &CCommandBoard::selectionChanged,
                     &CCommandBoard::modesChanged, &CCommandBoard::documentChanged})
        connect(&board, due, this, [this] { Refresh(false); });
    connect(m_panel, &CInspectorPanel::marked, this, &CInspectorCommands::Mark);
    connect(m_panel, &CInspectorPanel::unmarked, this, &CInspectorCommands::Unmark);
    connect(m_panel, &CInspectorPanel::valueEntered, this, &CInspectorCommands::Enter);
    connect(m_panel, &CInspectorPanel::goToOffset, this, &CInspectorCommands::GoTo);
    FollowActiveView();
}

// The check mark and the setting follow through the dock's toggled signal, so this command and the
// close button share OnShownChanged.
void CInspectorCommands::OnToggle() { m_dock->setVisible(m_dock->isHidden()); }

void CInspectorCommands::OnShownChanged(bool shown) {
    m_board.SetChecked(ID_OPTIONS_INSPECTOR, shown);
    // The whole group is read and written back, so that the other panel settings keep their
    // values.
    PanelSettings panels = m_settings.Panels();
    panels.showInspector = shown ? 1 : 0;
    m_settings.SetPanels(panels);
    // Refresh reads nothing while the dock is hidden, so the table may be old by now and is filled
    // whatever m_shown says.
    if (shown) Refresh(true);
}

void CInspectorCommands::FollowActiveView() {
    // A mark goes with the window that set it, even when the next window shows the same document.
    if (m_board.ActiveView() != m_markedView) Unmark();
    Refresh(false);
}

void CInspectorCommands::Refresh(bool force) {
    // A hidden inspector reads nothing.
    if (m_dock->isHidden()) return;
    CCommandView* view = m_board.ActiveView();
    CBytaraDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc) {
        // m_shown.view is reset below, so the panel is emptied on the first refresh without a
        // document and left alone on the following ones.
        if (force || m_shown.view) m_panel->ShowNothing();
        m_shown = {};
        return;
    }
    const Selection& selection = view->GetSelection();
    Shown now;
    now.view = view;
    now.offset = selection.Low();
    now.selectionLength = selection.Length();
    now.documentSize = doc->GetSize();
    now.bytes = ReadInspectorBytes(doc->Spans(), now.offset);
    const bool same = now.view == m_shown.view && now.offset == m_shown.offset &&
                      now.selectionLength == m_shown.selectionLength &&
                      now.documentSize == m_shown.documentSize &&
                      SameBytes(now.bytes, m_shown.bytes);
    m_shown = now;
    if (same && !force) return;
    m_panel->ShowValues(now.bytes, now.documentSize, now.selectionLength);
}

void CInspectorCommands::Mark(InspectorRow row, Endian endian) {
    CCommandView* view = m_board.ActiveView();
    if (!view || view != m_shown.view) return;
    const int width = InspectorRowWidth(row, m_shown.bytes, endian);
    // A width of 0 leaves no bytes to mark, so the mark of an earlier row goes too.
    if (width == 0) {
        Unmark();
        return;
    }
    CBytaraDoc* doc = view->GetDocument();
    if (!doc) return;
    // Marks are kept by each document, so one left in another document has to be cleared there
    // before m_markedDoc moves on.
    if (m_markedDoc && m_markedDoc != doc) m_markedDoc->Marks().Clear(MarkRole::Inspected);
    const std::int64_t begin = m_shown.offset;
    // The end is the first byte after the row's value: a width of 4 at offset 16 marks 16 to 20.
    doc->Marks().Set(MarkRole::Inspected, ByteMarks({{begin, begin + width}}));
    m_markedDoc = doc;
    m_markedView = view;
    m_markedWidget = view->Widget();
}

void CInspectorCommands::Unmark() {
    // The guarded pointer is empty once the document is destroyed, and then there is nothing to
    // clear.
    if (m_markedDoc) m_markedDoc->Marks().Clear(MarkRole::Inspected);
    m_markedDoc = nullptr;
    m_markedView = nullptr;
    m_markedWidget = nullptr;
}

void CInspectorCommands::Enter(InspectorRow row, Endian endian, const QString& text) {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument() || view != m_shown.view) return;
    const InspectorEntry entry = ParseInspectorRow(row, text.toStdString(), endian);
    // Text that cannot be read as the row's type writes nothing; the document is changed only in
    // the other branch.
    if (!entry.error.empty()) {
        desktop().Message(view->Widget(), LoadText(IDS_PROGRAM_CAPTION, kUnknownErrorCaption),
                          QString::fromStdString(entry.error), MsgButtons::Ok, MsgIcon::Warning);
    } else {
        view->StoreValue(m_shown.offset, entry.bytes);
    }
    // The table shows the document's bytes again, whatever was typed.
    Refresh(true);
}

void CInspectorCommands::GoTo(std::int64_t offset) {
    CCommandView* view = m_board.ActiveView();
    // The end of the document is no target: with 100 bytes, 99 is accepted and 100 is ignored
    // without a message.
    if (!view || offset < 0 || offset >= view->DocSize()) return;
    view->GoToOffset(offset);
    Refresh(false);
}

}  // namespace corvane
