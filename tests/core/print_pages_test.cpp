#include "core/print_pages.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace corvane {
namespace {

constexpr std::int32_t kMax = 2147483647;

struct JobCase {
    const char* name;
    std::int32_t size, caret, selLength;
    bool printSelection;
    std::int32_t rowsPerPage;
    // Expected:
    bool selection;
    std::int64_t firstOffset, rows;
    std::int32_t pages;
    std::int32_t lastPageRows;
};

// Makes a failing case show up by its name instead of as a dump of its bytes.
void PrintTo(const JobCase& c, std::ostream* os) { *os << c.name; }

class PrintJobPlan : public testing::TestWithParam<JobCase> {};

TEST_P(PrintJobPlan, CountsRowsAndPages) {
    const JobCase& c = GetParam();
    const PrintJob job =
        PlanPrintJob(c.size, c.caret, c.selLength, c.printSelection, c.rowsPerPage);
    EXPECT_EQ(job.selection, c.selection);
    EXPECT_EQ(job.firstOffset, c.firstOffset);
    EXPECT_EQ(job.rows, c.rows);
    EXPECT_EQ(job.pages, c.pages);
    EXPECT_EQ(RowsOnPage(job, job.pages), c.lastPageRows);
    EXPECT_EQ(RowsOnPage(job, job.pages + 1), 0);
    // The largest jobs have millions of pages, too many to add up here.
    if (job.pages <= 1000) {  // every row is on exactly one page
        std::int64_t total = 0;
        for (std::int32_t p = 1; p <= job.pages; ++p) total += RowsOnPage(job, p);
        EXPECT_EQ(total, job.rows);
    }
}

// Rows and pages round up: 1601 bytes need 101 rows, which fill pages of 40, 40 and 21. A negative
// length reaches back from the caret, so 117 with -17 starts at 100. An empty document still has
// one page, and 0 rows per page counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintJobPlan,
    testing::Values(JobCase{"100 rows at 40 a page", 1600, 0, 0, false, 40, false, 0, 100, 3, 20},
                    JobCase{"a short last row", 1601, 0, 0, false, 40, false, 0, 101, 3, 21},
                    JobCase{"pages filled exactly", 1280, 0, 0, false, 40, false, 0, 80, 2, 40},
                    JobCase{"selection of 17 bytes", 1600, 100, 17, true, 40, true, 100, 2, 1, 2},
                    JobCase{"selection of 16 bytes", 1600, 100, 16, true, 40, true, 100, 1, 1, 1},
                    JobCase{"backward selection", 1600, 117, -17, true, 40, true, 100, 2, 1, 2},
                    JobCase{"selection not chosen", 1600, 100, 17, false, 40, false, 0, 100, 3, 20},
                    JobCase{"no selection to print", 1600, 100, 0, true, 40, false, 0, 100, 3, 20},
                    JobCase{"empty document", 0, 0, 0, false, 40, false, 0, 0, 1, 0},
                    JobCase{"rows per page 0", 48, 0, 0, false, 0, false, 0, 3, 3, 1},
                    JobCase{"largest document", kMax, 0, 0, false, 1, false, 0, 134217728,
                            134217728, 1},
                    JobCase{"largest backward selection", kMax, kMax, -kMax, true, 7, true, 0,
                            134217728, 19173962, 1}));

TEST(PrintRows, StartAtTheJobsFirstOffsetSixteenBytesApart) {
    const PrintJob whole = PlanPrintJob(1600, 0, 0, false, 40);
    EXPECT_EQ(PrintRowOffset(whole, 1, 0), 0);
    EXPECT_EQ(PrintRowOffset(whole, 2, 0), 640);
    // Two full pages of 40 rows and 19 more make row 99, and 99 * 16 is 1584.
    EXPECT_EQ(PrintRowOffset(whole, 3, 19), 1584);

    // Aligned on the selection's first byte, not on a multiple of 16.
    const PrintJob selection = PlanPrintJob(1600, 40, -17, true, 40);
    // The selection begins at 40 - 17 = 23, and the next row follows 16 bytes later at 39.
    EXPECT_EQ(PrintRowOffset(selection, 1, 0), 23);
    EXPECT_EQ(PrintRowOffset(selection, 1, 1), 39);

    // Row indices past 32 bits neither overflow nor wrap onto real rows.
    const PrintJob big = PlanPrintJob(kMax, 0, 0, false, 1000000);
    EXPECT_EQ(big.pages, 135);
    // The job has 134217728 rows; 134 full pages take 134000000 of them and leave 217728.
    EXPECT_EQ(RowsOnPage(big, 135), 217728);
    EXPECT_EQ(RowsOnPage(big, kMax), 0);
    EXPECT_EQ(PrintRowOffset(big, kMax, 0), std::int64_t{16} * 1000000 * (kMax - 1));
}

struct RangeCase {
    std::int32_t from, to;
    PageRange pages;
};

TEST(PagesToPrint, ClipsTheRangeToTheJob) {
    const PrintJob job = PlanPrintJob(1600, 0, 0, false, 40);  // 3 pages
    // 0 to 0 means all pages. Otherwise a start below 1 becomes 1 and an end past the last page
    // becomes the last page.
    const std::vector<RangeCase> cases = {
        {0, 0, {1, 3}}, {2, 2, {2, 2}}, {2, 9, {2, 3}}, {0, 2, {1, 2}}, {-4, 1, {1, 1}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_EQ(PagesToPrint(job, c.from, c.to), c.pages);
    }
    // A range that starts after the last page, or runs backwards, is empty and is not moved to a
    // page that exists.
    EXPECT_TRUE(PagesToPrint(job, 5, 9).IsEmpty());
    EXPECT_TRUE(PagesToPrint(job, 3, 2).IsEmpty());
    EXPECT_EQ(PagesToPrint(PlanPrintJob(0, 0, 0, false, 40), 0, 0), (PageRange{1, 1}));

    const PrintJob selection = PlanPrintJob(1600, 0, 1000, true, 40);  // 63 rows, 2 pages
    // For a selection the page range is ignored and the whole job is printed.
    EXPECT_EQ(PagesToPrint(selection, 5, 9), (PageRange{1, 2}));
}

TEST(PagePrintGeometry, PlacesHeaderRowsAndFooter) {
    // With rows 20 high, the header takes 100 to 120, and gaps of 5 on both sides of the rule put
    // the first row at 130. The footer mirrors this from 1100 upwards, which leaves 1070 - 130 =
    // 940 units, or 47 rows.
    const PrintPageGeometry g = PagePrintGeometry(100, 1100, 20);
    EXPECT_EQ(g.headerY, 100);
    EXPECT_EQ(g.headerRuleY, 125);
    EXPECT_EQ(g.firstRowY, 130);
    EXPECT_EQ(g.rowsBottom, 1070);
    EXPECT_EQ(g.footerRuleY, 1075);
    EXPECT_EQ(g.footerY, 1080);
    EXPECT_EQ(g.rowsPerPage, 47);
}

// Pages whose edges lie at the 32-bit limits: the places stay in range, in
// order down the page, and the rows are counted without overflow.
TEST(PagePrintGeometry, PageEdgesAtTheThirtyTwoBitLimits) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t top, bottom, h;
        PrintPageGeometry expected;
    } cases[] = {
        {kMin, kMax, 4, {kMin, kMin + 5, kMin + 6, kMax - 6, kMax - 5, kMax - 4, 1073741820}},
        {kMax - 10, kMax, 8, {kMax - 10, kMax, kMax, kMax - 12, kMax - 10, kMax - 8, 1}},
        {kMin, kMin + 10, 8, {kMin, kMin + 10, kMin + 12, kMin, kMin, kMin + 2, 1}},
        {kMax, kMax, kMax, {kMax, kMax, kMax, -1073741822, -536870911, 0, 1}},
        {kMin, kMin, kMax, {kMin, 536870910, 1073741821, kMin, kMin, kMin, 1}},
    };
    for (const Case& c : cases) {
        const PrintPageGeometry g = PagePrintGeometry(c.top, c.bottom, c.h);
        const auto fields = [](const PrintPageGeometry& p) {
            return std::vector<std::int32_t>{p.headerY,    p.headerRuleY, p.firstRowY,
                                             p.rowsBottom, p.footerRuleY, p.footerY,
                                             p.rowsPerPage};
        };
        EXPECT_EQ(fields(g), fields(c.expected)) << c.top << ".." << c.bottom << " h " << c.h;
    }
}

TEST(PagePrintGeometry, AtLeastOneRowWhateverTheFont) {
    EXPECT_EQ(PagePrintGeometry(0, 1000, 4000).rowsPerPage, 1);  // 288 points on a small page
    EXPECT_EQ(PagePrintGeometry(0, 1000, 0).rowsPerPage, 998);   // as for 1 unit high
    EXPECT_EQ(PagePrintGeometry(0, 0, 10).rowsPerPage, 1);
    EXPECT_EQ(PagePrintGeometry(0, 1000, std::numeric_limits<std::int32_t>::max()).rowsPerPage, 1);
    EXPECT_EQ(PrintFontPoints(10), 10);
    EXPECT_EQ(PrintFontPoints(0), 12);
    EXPECT_EQ(PrintFontPoints(-3), 12);
}

}  // namespace
}  // namespace corvane
