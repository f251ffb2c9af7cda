#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <span>
#include <string>

#include "core/byte_spans.h"
#include "core/hex_format.h"
#include "core/print_pages.h"
#include "corvane/view/cell_font.h"

class QPainter;
class QPaintDevice;

namespace corvane {

class CRowPainter;

// What a printout shows of a view and its document, taken when the job
// starts.
struct PrintSource {
    QString title;    // the header: the title as the frame shows it
    ByteSpans bytes;  // the document's, read row by row; unchanged while it prints
    std::int64_t caretPos = 0;
    std::int64_t selLength = 0;
    bool selection = false;  // only the selection, when there is one
    OffsetBase offsetBase = OffsetBase::Hex;
    int offsetChars = OFFSET_CHARS;  // the offset column's width, as the window has it
    int groupBy = 2;
    std::string fontName = "Courier";  // the display font's face and points
    std::int16_t fontSize = 12;
    QFont baseFont;  // the view's font, whose other attributes the printer font keeps
};

// Lays out and draws the pages of one printout: a header with the title and
// a rule, the rows of the document or of the selection in the printer font,
// and a rule and "Page N" at the foot. The font and the page geometry come
// from the printer (its resolution and paint area); the pages may be drawn
// on the printer itself or, scaled, into a preview.
class CPagePrinter {
  public:
    // Builds the printer font (fontName at fontSize points, 12 when that is
    // 0 or less, at the device's vertical resolution) and plans the job on
    // pages of the device's paint area.
    CPagePrinter(const PrintSource& source, QPaintDevice& device);

    const PrintJob& Job() const { return m_job; }
    const PrintSource& Source() const { return m_source; }
    const CellFont& PrinterFont() const { return printerFont; }
    // The paint area of a page, in device units from (0, 0).
    QRect PageRect() const { return m_page; }

    // Draws page (1-based) with painter, whose units are the device's.
    void PrintPage(QPainter& painter, std::int32_t page) const;

  private:
    // The rows of page from rows, the left and top edge of the first.
    void PrintRows(CRowPainter& text, QPoint rows, std::int32_t page) const;
    void DrawRule(QPainter& painter, int left, int right, int y) const;

    PrintSource m_source;
    CellFont printerFont;
    int m_ruleWidth = 1;
    QRect m_page;
    PrintPageGeometry m_geometry{};
    PrintJob m_job;
};

}  // namespace corvane
