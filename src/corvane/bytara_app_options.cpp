// The Options commands of the application: Display and General.

#include <QDialog>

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
    CDisplayOptionsDlg dlg(m_pMainFrame.get(), m_settings.Display());
    // After Cancel nothing is repainted.
    if (desktop().RunModal(dlg) == QDialog::Accepted) m_settings.SetDisplay(dlg.Display());
}

void CBytaraApp::OnOptionsGeneral() {
    CGeneralOptionsDlg dlg(m_pMainFrame.get(), m_settings.General());
    // The other general options take effect where they are next read.
    if (desktop().RunModal(dlg) == QDialog::Accepted) m_settings.SetGeneral(dlg.General());
}

void CBytaraApp::OnGeneralChanged(const GeneralSettings& before) {
    const std::uint32_t k = m_settings.General().undoBufferK;
    if (k == before.undoBufferK) return;
    for (CBytaraDoc* doc : m_documents) doc->SetUndoLimitK(k);
}

}  // namespace corvane
