#pragma once

#include <cstdint>

namespace corvane {

// Header, footer and rules stand this far inside the page's draw rectangle
// on the left and the right, the rows a further PRINT_ROW_INDENT inside.
inline constexpr std::int32_t PRINT_SIDE_MARGIN = 15;
inline constexpr std::int32_t PRINT_ROW_INDENT = 10;

// The point size of the printer font: fontSize, or 12 when it is 0 or less.
std::int32_t PrintFontPoints(std::int32_t fontSize);

// Where things go down a printed page, in device units, for a page whose draw
// rectangle runs from top to bottom and a printer font whose characters are h
// high (h taken as at least 1), with q = h / 4. A place beyond the 32-bit
// range is held at its nearer end; rowsPerPage is counted from the places
// themselves.
struct PrintPageGeometry {
    std::int32_t headerY;      // the title's top: top
    std::int32_t headerRuleY;  // top + h + q
    std::int32_t firstRowY;    // top + h + 2q; the rows follow one every h
    std::int32_t rowsBottom;   // bottom - 2q - h
    std::int32_t footerRuleY;  // bottom - h - q
    std::int32_t footerY;      // the page number's top: bottom - h
    std::int32_t rowsPerPage;  // rows between firstRowY and rowsBottom, at least 1
};
PrintPageGeometry PagePrintGeometry(std::int32_t top, std::int32_t bottom, std::int32_t charHeight);

// What one print job prints: rows of 16 bytes from firstOffset on.
struct PrintJob {
    bool selection = false;        // only the selection
    std::int64_t firstOffset = 0;  // the whole document's 0, or the selection's lowest byte
    std::int64_t rows = 0;
    std::int32_t rowsPerPage = 1;
    std::int32_t pages = 1;  // at least 1: an empty document prints one page
};

// The job for a document of documentSize bytes. With printSelection and a
// selection (selLength not 0, either way round from caretPos), the rows of
// the selection, the first starting at its lowest byte and the last one
// reaching past its end when its length is not a multiple of 16; otherwise
// the whole document in its rows. rowsPerPage is taken as at least 1.
PrintJob PlanPrintJob(std::int64_t documentSize, std::int64_t caretPos, std::int64_t selLength,
                      bool printSelection, std::int32_t rowsPerPage);

// Pages first to last, both included, 1-based.
struct PageRange {
    std::int32_t first = 1;
    std::int32_t last = 0;
    bool IsEmpty() const { return first > last; }
    bool operator==(const PageRange&) const = default;
};

// The pages to print of the range the person chose, fromPage to toPage (0
// for either: no limit on that side, as the print dialog reports "all"),
// clipped to the job; empty when the range lies wholly past it. A selection
// prints all its pages, whatever the range.
PageRange PagesToPrint(const PrintJob& job, std::int32_t fromPage, std::int32_t toPage);

// Rows printed on page (1-based): rowsPerPage, fewer on the last page, 0 on
// a page outside the job.
std::int32_t RowsOnPage(const PrintJob& job, std::int32_t page);

// Offset of the first byte of row (0-based) on page (1-based).
std::int64_t PrintRowOffset(const PrintJob& job, std::int32_t page, std::int32_t row);

}  // namespace corvane
