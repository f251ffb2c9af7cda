// The Options commands of the application: Display and General.

#include <QDialog>

#include "core/options.h"
#include "corvane/bytara_app.h"
#include "corvane/bytara_doc.h"
#include "corvane/display_options_dlg.h"
#include "corvane/general_options_dlg.h"
#include "corvane/main_frame.h"
#include "ui/desktop.h"

namespace corvane {

void CBytaraApp::UpdateAllDocuments(int hint) {
    for (CBytaraDoc* doc : m_documents) doc->UpdateAllViews(hint);
}

void CBytaraApp::OnOptionsDisplay() {
    CDisplayOptionsDlg dlg(m_pMainFrame.get(), theOptions);
    desktop().RunModal(dlg);
    // Set by OK, cleared by Cancel: after Cancel nothing is repainted.
    if (theOptions.displayChanged) UpdateAllDocuments(HINT_DISPLAY_OPTIONS);
}

void CBytaraApp::OnOptionsGeneral() {
    const std::uint32_t before = theOptions.undoBufferK;
    CGeneralOptionsDlg dlg(m_pMainFrame.get());
    // The other general options take effect where they are next read.
    if (desktop().RunModal(dlg) == QDialog::Accepted && theOptions.undoBufferK != before)
        UpdateAllDocuments(HINT_UNDO_BUDGET);
}

}  // namespace corvane
