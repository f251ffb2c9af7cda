/*
 * Fills the status panes from the active view of the command board. The constructor makes one pane
 * for each id in kIndicators and ties the board's signals to ShowActiveView, which asks PaneText
 * for every text anew. No text is kept between calls, so whichever signal comes, all the panes are
 * brought up to date.
 */
#include "corvane/frame/indicator_panes.h"

#include <QStatusBar>
#include <string>

#include "core/value_format.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/dialogs/show_message.h"
#include "corvane/document/bytara_doc.h"
#include "ui/status_pane.h"

namespace corvane {
namespace {

// The order here is the order of the panes from left to right. An id added here needs its own case
// in PaneText, or its pane stays empty.
constexpr int kIndicators[] = {ID_INDICATOR_OFFSET, ID_INDICATOR_VALUE, ID_INDICATOR_SIZE,
                               ID_INDICATOR_OVR};

// What the pane of id shows for view.
std::string PaneText(int id, const CCommandView& view) {
    const Selection& sel = view.GetSelection();
    switch (id) {
        case ID_INDICATOR_OFFSET:
            return OffsetPaneText(sel.caretPos, view.Modes().offsetBase);
        case ID_INDICATOR_VALUE: {
            const CBytaraDoc* doc = view.GetDocument();
            // Read around the gap at the edit point, so that the pane does
            // not move bytes after every key.
            return FormatValue(doc ? doc->Spans() : ByteSpans{}, sel.caretPos, sel.selLength,
                               view.Modes());
        }
        case ID_INDICATOR_SIZE:
            return SizePaneText(view.DocSize());
        case ID_INDICATOR_OVR:
            return TypingModePaneText(view.IsOverwrite());
        default:
            return {};
    }
}

}  // namespace

CIndicatorPanes::CIndicatorPanes(CCommandBoard& board, QStatusBar* bar)
    : QObject(bar), m_board(board) {
    for (const int id : kIndicators) {
        auto* pane = new CStatusPane(LoadText(id), bar);
        pane->setObjectName(QString::number(id));
        bar->addPermanentWidget(pane);
        m_panes.insert(id, pane);
    }
    // This list compiles only while the signals share one signature; a signal with other arguments
    // needs a connect of its own.
    for (auto heard : {&CCommandBoard::contextChanged, &CCommandBoard::caretMoved,
                       &CCommandBoard::selectionChanged, &CCommandBoard::modesChanged,
                       &CCommandBoard::documentChanged})
        connect(&board, heard, this, &CIndicatorPanes::ShowActiveView);
    // No signal has come yet, so the first texts are set here.
    ShowActiveView();
}

QLabel* CIndicatorPanes::Pane(int id) const { return m_panes.value(id); }

void CIndicatorPanes::ShowActiveView() {
    const CCommandView* view = m_board.ActiveView();
    for (const int id : kIndicators)
        m_panes.value(id)->SetText(view ? QString::fromStdString(PaneText(id, *view)) : QString());
}

}  // namespace corvane
