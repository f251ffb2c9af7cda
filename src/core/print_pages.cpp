/*
 * Works out a printout by arithmetic alone: how many rows fit on a page, how many pages a job
 * needs and which byte each row starts at. The rowsPerPage from PagePrintGeometry goes into
 * PlanPrintJob, and PagesToPrint, RowsOnPage and PrintRowOffset then read the resulting job
 * without changing it. Sums run in 64 bits and are clamped where they narrow to 32.
 */
#include "core/print_pages.h"

#include <algorithm>
#include <limits>

#include "core/hex_format.h"

namespace corvane {
namespace {

constexpr std::int32_t kDefaultPrintPoints = 12;

// Rounds up, so 17 bytes take 2 rows and 0 bytes take none.
std::int64_t RowsFor(std::int64_t bytes) { return (bytes + ROW_BYTES - 1) / ROW_BYTES; }

// Index, within the job, of the first row on page.
std::int64_t FirstRowOf(const PrintJob& job, std::int32_t page) {
    return std::int64_t{job.rowsPerPage} * (std::int64_t{page} - 1);
}

}  // namespace

std::int32_t PrintFontPoints(std::int32_t fontSize) {
    return fontSize > 0 ? fontSize : kDefaultPrintPoints;
}

PrintPageGeometry PagePrintGeometry(std::int32_t top, std::int32_t bottom,
                                    std::int32_t charHeight) {
    // Worked out in 64 bits and held to the 32-bit range, so that page edges
    // and fonts of any size give places, never an overflow.
    const std::int64_t h = std::max(charHeight, 1);
    const std::int64_t q = h / 4;
    const auto held = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    const std::int64_t firstRowY = top + h + 2 * q;
    const std::int64_t rowsBottom = bottom - 2 * q - h;
    PrintPageGeometry g{};
    g.headerY = top;
    g.headerRuleY = held(top + h + q);
    g.firstRowY = held(firstRowY);
    g.rowsBottom = held(rowsBottom);
    g.footerRuleY = held(bottom - h - q);
    g.footerY = held(bottom - h);
    // Only whole rows count: top 0, bottom 1000 and h 20 give (970 - 30) / 20 = 47. A page too
    // short for its margins gives 0 or less, raised to 1.
    g.rowsPerPage = held(std::max<std::int64_t>((rowsBottom - firstRowY) / h, 1));
    return g;
}

PrintJob PlanPrintJob(std::int64_t documentSize, std::int64_t caretPos, std::int64_t selLength,
                      bool printSelection, std::int32_t rowsPerPage) {
    PrintJob job;
    job.rowsPerPage = std::max(rowsPerPage, 1);
    job.selection = printSelection && selLength != 0;
    if (job.selection) {
        const std::int64_t length = selLength;
        // A negative length reaches back from the caret: caret 100 with length -20 starts at 80
        // and takes 2 rows.
        job.firstOffset = length < 0 ? caretPos + length : caretPos;
        job.rows = RowsFor(length < 0 ? -length : length);
    } else {
        job.rows = RowsFor(std::max<std::int64_t>(documentSize, 0));
    }
    // Rounds up: 100 rows at 47 a page make 3 pages.
    const std::int64_t pages = (job.rows + job.rowsPerPage - 1) / job.rowsPerPage;
    // A page number is 32-bit: a printout of a huge document ends there.
    job.pages = static_cast<std::int32_t>(std::clamp<std::int64_t>(pages, 1, INT32_MAX));
    return job;
}

PageRange PagesToPrint(const PrintJob& job, std::int32_t fromPage, std::int32_t toPage) {
    if (job.selection) return {1, job.pages};
    // first is not held to job.pages, so pages 5 to 9 of a 3-page job give {5, 3}, which IsEmpty
    // reports.
    return {std::max(fromPage, 1), toPage > 0 ? std::min(toPage, job.pages) : job.pages};
}

std::int32_t RowsOnPage(const PrintJob& job, std::int32_t page) {
    if (page < 1) return 0;
    // With 100 rows at 47 a page, page 3 has 6 left; page 4 comes out at -41 and is clamped to 0.
    const std::int64_t left = job.rows - FirstRowOf(job, page);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, job.rowsPerPage));
}

std::int64_t PrintRowOffset(const PrintJob& job, std::int32_t page, std::int32_t row) {
    // page and row are not checked here; keep row below RowsOnPage.
    return job.firstOffset + (FirstRowOf(job, page) + row) * ROW_BYTES;
}

}  // namespace corvane
