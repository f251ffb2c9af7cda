// The status panes of a hex view and the modes it shows offsets and values
// in.

#include "corvane/commands/command_ids.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"

namespace corvane {

bool CBytaraView::OnUpdatePane(int id, CCmdUI& ui) {
    std::string text;
    switch (id) {
        case ID_INDICATOR_OFFSET:
            text = OffsetPaneText(m_sel.caretPos, m_modes.offsetBase);
            break;
        case ID_INDICATOR_VALUE: {
            const CBytaraDoc* doc = GetDocument();
            // Read around the gap at the edit point, so that the pane does
            // not move bytes after every key.
            text = FormatValue(doc ? doc->Spans() : ByteSpans{}, m_sel.caretPos, m_sel.selLength,
                               Modes());
            break;
        }
        case ID_INDICATOR_SIZE:
            text = SizePaneText(DocSize());
            break;
        case ID_INDICATOR_OVR:
            text = TypingModePaneText(overwrite);
            break;
        default:
            return false;
    }
    ui.enabled = true;
    ui.text = QString::fromStdString(text);
    return true;
}

void CBytaraView::SetModes(const ValueModes& modes) {
    const bool newBase = modes.offsetBase != m_modes.offsetBase;
    m_modes = modes;
    if (!newBase) return;
    FitOffsetColumn(true);
    RecalcLayout();
    RepaintWindow();
}

}  // namespace corvane
