#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

class QPrinter;

namespace corvane {

class CCommandBoard;
class CCommandView;
struct PrintSource;

// Print, Print Preview and Print Setup. One printer serves the whole run,
// so that a choice made in one holds for the others; the pages that print
// preview shows side by side are kept in the settings file.
//
// Print asks the print dialog (which offers "Selection" while there is a
// selection) and prints the whole document or the selection; Print Preview
// always shows the selection when there is one, and prints what it showed.
class CPrintCommands : public QObject {
    Q_OBJECT
  public:
    // Reads the preview's pages side by side from the settings file.
    explicit CPrintCommands(CCommandBoard& board);
    ~CPrintCommands() override;

    void OnFilePrint();
    void OnFilePrintPreview();
    // The page set-up of the shared printer.
    void OnFilePrintSetup();

    // Made when first needed, at the printer's own resolution.
    QPrinter& Printer();
    // Pages that print preview shows side by side; 0 until a preview chose.
    std::int32_t PreviewPages() const { return m_previewPages; }
    // Writes them to the settings file (not when 0).
    void SaveSettings() const;

  private:
    void UpdateStates();
    // The print dialog on the printer, with "Selection" chosen when
    // chooseSelection and there is a selection; true to print.
    bool PreparePrinting(CCommandView& view, bool chooseSelection);

    CCommandBoard& m_board;
    std::unique_ptr<QPrinter> m_printer;
    std::int32_t m_previewPages = 0;
};

}  // namespace corvane
