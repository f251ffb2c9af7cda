#include "corvane/commands/print_commands.h"

#include <QDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <limits>

#include "core/preview_pages.h"
#include "corvane/commands/command_board.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/command_view.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/printing/print_preview_dlg.h"
#include "corvane/printing/print_run.h"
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

CPrintCommands::CPrintCommands(CCommandBoard& board)
    : QObject(&board), m_board(board), m_previewPages(LoadPreviewPages()) {
    board.Take(ID_FILE_PRINT, [this] { OnFilePrint(); });
    board.Take(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    board.Take(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    board.SetEnabled(ID_FILE_PRINT_SETUP, true);
    connect(&board, &CCommandBoard::contextChanged, this, &CPrintCommands::UpdateStates);
    UpdateStates();
}

CPrintCommands::~CPrintCommands() = default;

void CPrintCommands::UpdateStates() {
    const CCommandView* view = m_board.ActiveView();
    const bool document = view && view->GetDocument();
    m_board.SetEnabled(ID_FILE_PRINT, document);
    m_board.SetEnabled(ID_FILE_PRINT_PREVIEW, document);
}

QPrinter& CPrintCommands::Printer() {
    // At the printer's own resolution: at the screen's, the hex column of a
    // printed row would run into the offsets.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CPrintCommands::SaveSettings() const { SavePreviewPages(m_previewPages); }

bool CPrintCommands::PreparePrinting(CCommandView& view, bool chooseSelection) {
    QPrinter& printer = Printer();
    const bool hasSelection = view.GetSelection().selLength != 0;
    // The job's name, and the name the dialog suggests for a PDF file.
    if (const CBytaraDoc* doc = view.GetDocument()) printer.setDocName(doc->GetBaseTitle());
    printer.setPrintRange(chooseSelection && hasSelection ? QPrinter::Selection
                                                          : QPrinter::AllPages);
    QPrintDialog dlg(&printer, view.Widget()->window());
    dlg.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The page count follows the paper chosen in the dialog; the job clips
    // the range to it.
    dlg.setMinMax(1, std::numeric_limits<int>::max());
    return desktop().RunModal(dlg) == QDialog::Accepted;
}

void CPrintCommands::OnFilePrint() {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument()) return;
    if (!PreparePrinting(*view, false)) return;
    QPrinter& printer = Printer();
    PrintAsChosen(printer, view->MakePrintSource(printer.printRange() == QPrinter::Selection),
                  view->Widget());
}

void CPrintCommands::OnFilePrintPreview() {
    CCommandView* view = m_board.ActiveView();
    if (!view || !view->GetDocument()) return;
    QPrinter& printer = Printer();
    const PrintSource source = view->MakePrintSource(true);
    int result = QDialog::Rejected;
    {
        const CPagePrinter pages(source, printer);
        CPrintPreviewDlg dlg(pages, printer, m_previewPages, view->Widget()->window());
        result = desktop().RunModal(dlg);
        m_previewPages = dlg.SideBySide();
    }
    if (result != CPrintPreviewDlg::PrintRequested) return;
    // What the preview showed is printed: the selection, when there is one,
    // whatever the dialog's range says.
    if (PreparePrinting(*view, source.selection)) PrintAsChosen(printer, source, view->Widget());
}

void CPrintCommands::OnFilePrintSetup() {
    QPageSetupDialog dlg(&Printer(), m_board.Owner());
    desktop().RunModal(dlg);
}

}  // namespace corvane
