// The Options commands of the application: Display and General.

#include <QDialog>

#include "corvane/dialogs/display_options_dlg.h"
#include "corvane/dialogs/general_options_dlg.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/main_frame.h"
#include "ui/desktop.h"

namespace corvane {

void CBytaraApp::UpdateAllDocuments(int hint) {
    for (CBytaraDoc* doc : m_documents) doc->UpdateAllViews(hint);
}

// before holds the settings as they were earlier. Only a changed undo limit needs work here, and
// the new limit goes to each document in m_documents; an equal value leaves them all untouched.
void CBytaraApp::OnGeneralChanged(const GeneralSettings& before) {
    const std::uint32_t k = m_settings.General().undoBufferK;
    if (k == before.undoBufferK) return;
    for (CBytaraDoc* doc : m_documents) doc->SetUndoLimitK(k);
}

}  // namespace corvane
