// What a printout of a hex view shows.

#include "corvane/document/bytara_doc.h"
#include "corvane/view/bytara_view.h"

namespace corvane {

// Without a document the title and bytes keep their defaults, while the view's settings are still
// filled in.
PrintSource CBytaraView::MakePrintSource(bool selection) const {
    PrintSource source;
    const CBytaraDoc* doc = GetDocument();
    if (doc) {
        source.title = doc->GetTitle().isEmpty() ? doc->GetBaseTitle() : doc->GetTitle();
        source.bytes = doc->Spans();
    }
    source.caretPos = m_sel.caretPos;
    source.selLength = m_sel.selLength;
    // Asking for the selection while nothing is selected leaves this false. The length beside it
    // keeps its sign, negative for a backward selection.
    source.selection = selection && m_sel.selLength != 0;
    source.offsetBase = m_modes.offsetBase;
    source.offsetChars = m_layout.offsetChars;
    source.groupBy = m_layout.groupBy;
    source.fontName = m_settings.Display().fontName;
    source.fontSize = m_settings.Display().fontSize;
    source.baseFont = font();
    return source;
}
}  // namespace corvane
