// Printing from a hex view: the print dialog, the job, and print preview.

#include <QPrintDialog>
#include <QPrinter>
#include <limits>

#include "corvane/bytara_app.h"
#include "corvane/bytara_doc.h"
#include "corvane/bytara_view.h"
#include "corvane/command_ids.h"
#include "corvane/print_preview_dlg.h"
#include "corvane/print_run.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// The job after the print dialog, over the pages it chose (a selection
// prints all of its own).
void PrintAsChosen(QPrinter& printer, const PrintSource& source, QWidget* owner) {
    const bool range = printer.printRange() == QPrinter::PageRange;
    PrintDocument(printer, source, range ? printer.fromPage() : 0, range ? printer.toPage() : 0,
                  owner);
}

}  // namespace

bool CBytaraView::OnPrintCommand(int id) {
    switch (id) {
        case ID_FILE_PRINT:
            OnFilePrint();
            return true;
        case ID_FILE_PRINT_PREVIEW:
            OnFilePrintPreview();
            return true;
        default:
            return false;
    }
}

bool CBytaraView::OnUpdatePrintCommand(int id, CCmdUI& ui) {
    switch (id) {
        case ID_FILE_PRINT:
        case ID_FILE_PRINT_PREVIEW:
            // The printer belongs to the application.
            ui.enabled = CBytaraApp::Get() != nullptr && GetDocument() != nullptr;
            return true;
        default:
            return false;
    }
}

PrintSource CBytaraView::MakePrintSource(bool selection) const {
    PrintSource source;
    const CBytaraDoc* doc = GetDocument();
    if (doc) {
        source.title = doc->GetTitle().isEmpty() ? doc->GetBaseTitle() : doc->GetTitle();
        source.bytes = doc->Bytes();
    }
    source.caretPos = m_sel.caretPos;
    source.selLength = m_sel.selLength;
    source.selection = selection && m_sel.selLength != 0;
    source.offsetBase = m_modes.offsetBase;
    source.groupBy = m_layout.groupBy;
    source.fontName = m_settings.Display().fontName;
    source.fontSize = m_settings.Display().fontSize;
    source.baseFont = font();
    return source;
}

bool CBytaraView::OnPreparePrinting(QPrinter& printer, bool chooseSelection) {
    const bool hasSelection = m_sel.selLength != 0;
    // The job's name, and the name the dialog suggests for a PDF file.
    if (const CBytaraDoc* doc = GetDocument()) printer.setDocName(doc->GetBaseTitle());
    printer.setPrintRange(chooseSelection && hasSelection ? QPrinter::Selection
                                                          : QPrinter::AllPages);
    QPrintDialog dlg(&printer, window());
    dlg.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The page count follows the paper chosen in the dialog; the job clips
    // the range to it.
    dlg.setMinMax(1, std::numeric_limits<int>::max());
    return desktop().RunModal(dlg) == QDialog::Accepted;
}

void CBytaraView::OnFilePrint() {
    CBytaraApp* app = CBytaraApp::Get();
    if (!app || !GetDocument()) return;
    QPrinter& printer = app->GetPrinter();
    if (!OnPreparePrinting(printer, false)) return;
    PrintAsChosen(printer, MakePrintSource(printer.printRange() == QPrinter::Selection), this);
}

void CBytaraView::OnFilePrintPreview() {
    CBytaraApp* app = CBytaraApp::Get();
    if (!app || !GetDocument()) return;
    QPrinter& printer = app->GetPrinter();
    const PrintSource source = MakePrintSource(true);
    int result = QDialog::Rejected;
    {
        const CPagePrinter pages(source, printer);
        CPrintPreviewDlg dlg(pages, printer, app->GetPreviewPages(), window());
        result = desktop().RunModal(dlg);
        app->SetPreviewPages(dlg.SideBySide());
    }
    if (result != CPrintPreviewDlg::PrintRequested) return;
    // What the preview showed is printed: the selection, when there is one,
    // whatever the dialog's range says.
    if (OnPreparePrinting(printer, source.selection)) PrintAsChosen(printer, source, this);
}

}  // namespace corvane
