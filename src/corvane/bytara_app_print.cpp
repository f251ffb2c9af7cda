// The application's part in printing: the one printer of the run and Print
// Setup.

#include <QPageSetupDialog>
#include <QPrinter>

#include "corvane/bytara_app.h"
#include "corvane/main_frame.h"
#include "ui/desktop.h"

namespace corvane {

QPrinter& CBytaraApp::GetPrinter() {
    // At the printer's own resolution: at the screen's, the hex column of a
    // printed row would run into the offsets.
    if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

void CBytaraApp::OnFilePrintSetup() {
    QPageSetupDialog dlg(&GetPrinter(), m_pMainFrame.get());
    desktop().RunModal(dlg);
}

}  // namespace corvane
