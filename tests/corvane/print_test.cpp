/*
 * Prints Bytara documents through the editor's own commands into PDF files and reads them back
 * with pdftotext, so the checks are made on finished pages. PrintFixture sets up the printer and
 * font, triggers a command and hands each dialog that opens to the next scripted answer.
 * ExpectedJob plans the same printout with the page arithmetic, and tests compare its pages, rows
 * and offsets with the text. It measures on the printer that UsePdf prepares, so UsePdf has to
 * come first. The preview tests work the preview dialog itself and look at the pages it painted.
 */
#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "core/hex_format.h"
#include "core/print_pages.h"
#include "corvane/commands/command_ids.h"
#include "corvane/commands/print_commands.h"
#include "corvane/document/bytara_doc.h"
#include "corvane/frame/bytara_app.h"
#include "corvane/frame/main_frame.h"
#include "corvane/printing/preview_pane.h"
#include "corvane/printing/print_preview_dlg.h"
#include "corvane/view/bytara_view.h"
#include "support/view_fixture.h"

using namespace corvane;

namespace {

// A row as pdftotext reads it: the offset, then hex groups.
const QRegularExpression kRow(QStringLiteral("^\\s*([0-9A-F]{8}) [0-9A-F ]"));

using Answer = std::function<int(QDialog&)>;

// The answer to a dialog of kind D: act gets it and gives the result. A
// dialog of another kind is cancelled, and what the test expects of the
// printout then fails.
template <typename D, typename F>
Answer To(F act) {
    // act is copied into the answer, which may therefore outlive this call. Whatever act itself
    // captured by reference must still exist while Run is going on.
    return [act](QDialog& dialog) {
        auto* d = qobject_cast<D*>(&dialog);
        return d ? static_cast<int>(act(*d)) : static_cast<int>(QDialog::Rejected);
    };
}

// An editor whose printer writes PDF files onto a page of a fixed size and
// margins, in a fixed font, and answers the print dialog with OK.
class PrintFixture : public ViewFixture {
  public:
    // The printer of the running editor, printing to name in the files
    // folder; 210 x 100 mm with 10 mm margins holds about 15 rows a page
    // of DejaVu Sans Mono at 12 points.
    QPrinter& UsePdf(const QString& name = QStringLiteral("out.pdf")) {
        // The printout takes its font from the display settings, so this has to name the face that
        // ExpectedJob measures. A test that wants another size must set it after this call, or the
        // 12 replaces it.
        Settings().ChangeDisplay([](DisplaySettings& d) {
            d.fontName = "DejaVu Sans Mono";
            d.fontSize = 12;
        });
        QPrinter& printer = App().Printing().Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PathOf(name));
        printer.setPageSize(QPageSize(QSizeF(210, 100), QPageSize::Millimeter));
        // 100 mm less two margins of 10 leaves 80 mm of height for the header, the rows and the
        // footer.
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        return printer;
    }

    // The job that the page arithmetic plans for this printer and the font
    // at points.
    PrintJob ExpectedJob(std::int32_t size, std::int32_t caret, std::int32_t selLength,
                         bool selection, int points = 12) {
        QPrinter& printer = App().Printing().Printer();
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        // Points are 72 to the inch, so at 1200 dots per inch 12 points make 1200 * 12 / 72 = 200
        // pixels. The size is given in pixels so that no screen resolution enters into it.
        font.setPixelSize(printer.logicalDpiY() * points / 72);
        // Measured on the printer, since the same font can have other metrics on the screen, and
        // one pixel more or less in the row height can change the rows on a page.
        const int h = QFontMetrics(font, &printer).height();
        const PrintPageGeometry g = PagePrintGeometry(0, printer.height(), h);
        return PlanPrintJob(size, caret, selLength, selection, g.rowsPerPage);
    }

    // Triggers command id; each dialog that comes up goes to answer in turn
    // (Accepted when there are no more).
    void Run(int id, QList<Answer> answers = {}) {
        // The handler refers to the parameter answers, which is gone when Run returns; this is why
        // it is taken off again after the trigger. That is soon enough, because trigger() comes
        // back only after the command and its dialogs are done.
        desk.onModal = [&answers](QDialog& dialog) {
            if (answers.isEmpty()) return static_cast<int>(QDialog::Accepted);
            // The answer leaves the list before it is called. A dialog that opens while it is
            // still running, such as the print dialog behind the preview's Print button, therefore
            // gets the next answer and not the same one again.
            return answers.takeFirst()(dialog);
        };
        QAction* action = Frame().GetCommandAction(id);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        desk.onModal = nullptr;
        // An answer left over means that a dialog the test counted on never came up.
        QVERIFY(answers.isEmpty());
    }

    // The pages of the PDF file as text, one entry a page.
    static QStringList PdfPages(const QString& path) {
        QProcess p;
        // -layout keeps the columns of a row on one line, which the row pattern relies on, and the
        // last "-" sends the text to standard output.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning("pdftotext failed on %s (scripts/setup.sh installs it): %s", qPrintable(path),
                     p.readAllStandardError().constData());
            // With no pages, the page count that each caller compares or the first page it looks
            // at shows the failure.
            return {};
        }
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        // pdftotext ends each page with a form feed, the last one too: three pages split into four
        // parts, the fourth empty. Only that one is dropped, so a blank page before it still
        // counts.
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    // The offsets of the rows printed on a page, in order.
    static QStringList RowOffsets(const QString& page) {
        QStringList offsets;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            // Header and footer lines do not fit the pattern and drop out. Decimal offsets do fit,
            // as in 00001584, because their digits are hex digits as well.
            const QRegularExpressionMatch m = kRow.match(line);
            if (m.hasMatch()) offsets << m.captured(1);
        }
        return offsets;
    }

    static QString Offset(std::int64_t offset) {
        return QString::fromStdString(
            OffsetText(static_cast<std::int32_t>(offset), OffsetBase::Hex));
    }
};

// The last non-empty line of a page: its footer.
QString Footer(const QString& page) {
    // Skipping empty parts still leaves lines made of blanks, which the loop then takes off the
    // end.
    QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    return lines.isEmpty() ? QString() : lines.back().trimmed();
}

// The first line with anything but blanks on it, trimmed; empty when the page has none.
QString Header(const QString& page) {
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) return line.trimmed();
    return {};
}

// The print dialog's answer when the person chooses pages from to to.
Answer ChoosePages(QPrinter& printer, int from, int to) {
    // The choice is put straight into the printer, where the command looks for the range once the
    // dialog is accepted. The printer is held by reference and the page numbers by value.
    return To<QPrintDialog>([&printer, from, to](QPrintDialog&) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
        return QDialog::Accepted;
    });
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT
  private slots:
    void printsEveryRowOnThePagesThePageArithmeticPlans() {
        PrintFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(1600));  // 100 rows
        QVERIFY(view);
        QPrinter& printer = ed.UsePdf();
        const PrintJob job = ed.ExpectedJob(1600, 0, 0, false);
        // At least three pages, so that there is a first, a last and one between them.
        QVERIFY(job.pages >= 3);

        // Starts as the opposite of what is expected, so a dialog that never came up fails the
        // check too.
        bool offeredSelection = true;
        const auto look = To<QPrintDialog>([&](QPrintDialog& dlg) {
            offeredSelection = dlg.testOption(QAbstractPrintDialog::PrintSelection);
            return QDialog::Accepted;
        });
        ed.Run(ID_FILE_PRINT, {look});
        QVERIFY(!offeredSelection);            // no selection, no "Selection" choice
        QCOMPARE(printer.resolution(), 1200);  // the printer's own resolution

        QStringList pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), job.pages);
        for (int p = 1; p <= job.pages; ++p) {
            const QString& page = pages[p - 1];
            QCOMPARE(Header(page), QString("a.bin"));
            QCOMPARE(Footer(page), QString("Page %1").arg(p));
            const QStringList offsets = PrintFixture::RowOffsets(page);
            QCOMPARE(offsets.size(), RowsOnPage(job, p));
            QCOMPARE(offsets.front(), PrintFixture::Offset(PrintRowOffset(job, p, 0)));
        }
        // The last of the 100 rows begins at 99 * 16 = 1584, which is 630 in hex.
        QCOMPARE(PrintFixture::RowOffsets(pages.back()).back(), QString("00000630"));
        QVERIFY(pages.front().contains("0001 0203 0405 0607 0809 0A0B 0C0D 0E0F"));

        // Decimal offsets, single-byte groups and a modified document.
        ed.Frame().GetCommandAction(ID_OFFSET_DECIMAL)->trigger();
        ed.Settings().ChangeDisplay([&](DisplaySettings& d) { d.groupBy = 1; });
        view->viewport()->repaint();
        // Two typed digits overwrite one byte, the 00 at the start. The size and with it the
        // number of pages stay the same, while the header gains the star of a modified document.
        ViewFixture::Type(view, "FF");
        ed.Run(ID_FILE_PRINT);
        pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), job.pages);
        QCOMPARE(Header(pages.front()), QString("a.bin*"));
        QCOMPARE(PrintFixture::RowOffsets(pages.back()).back(), QString("00001584"));
        QVERIFY(pages.front().contains("FF 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    }

    void printsTheSelectionFromItsLowestByte_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QStringList>("offsets");
        // A negative length reaches back from the caret: 0x53 is 83, and 83 - 40 = 43 = 0x2B. Rows
        // are counted from that byte and not from a multiple of 16, and 40 bytes fill two rows and
        // half of a third.
        QTest::newRow("40 bytes backwards")
            << 0x53 << -40 << QStringList{"0000002B", "0000003B", "0000004B"};
        // One byte more than a row needs a second row; the next case, with exactly 16, does not.
        QTest::newRow("17 bytes") << 0x20 << 17 << QStringList{"00000020", "00000030"};
        QTest::newRow("16 bytes") << 0x20 << 16 << QStringList{"00000020"};
        // 0x5F0 is 1520, and 1520 + 16 = 1536 is the size of the file, so the selection ends
        // exactly where the file does.
        QTest::newRow("to the end") << 0x5F0 << 16 << QStringList{"000005F0"};
    }
    void printsTheSelectionFromItsLowestByte() {
        QFETCH(int, caret);
        QFETCH(int, selLength);
        QFETCH(QStringList, offsets);
        PrintFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(1536));
        QVERIFY(view);
        QPrinter& printer = ed.UsePdf();
        view->SetSelection({caret, selLength});

        bool offeredSelection = false;
        const auto chooseSelection = To<QPrintDialog>([&](QPrintDialog& dlg) {
            offeredSelection = dlg.testOption(QAbstractPrintDialog::PrintSelection);
            printer.setPrintRange(QPrinter::Selection);
            printer.setFromTo(4, 9);  // a page range does not count for a selection
            return QDialog::Accepted;
        });
        ed.Run(ID_FILE_PRINT, {chooseSelection});
        QVERIFY(offeredSelection);
        const QStringList pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(PrintFixture::RowOffsets(pages.front()), offsets);
        QCOMPARE(Footer(pages.front()), QString("Page 1"));
        // The last row runs on past the selection, to the end of the file.
        if (selLength == -40) QVERIFY(pages.front().contains("4B4C 4D4E 4F50 5152"));
        // The test bytes count up and start again after FF, so the byte at 0x5F0 is F0.
        if (caret == 0x5F0) QVERIFY(pages.front().contains("F0F1 F2F3"));
    }

    void pageRangeIsClippedToThePrintout_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");  // below first: nothing printed
        QTest::newRow("2 to 3") << 2 << 3 << 2 << 3;
        // The number of pages is known only once the printer is set up, so -1 stands for the last
        // page and is replaced in the test.
        QTest::newRow("2 to far past the end") << 2 << 999 << 2 << -1;
        QTest::newRow("wholly past the end") << 900 << 999 << 1 << 0;
    }
    void pageRangeIsClippedToThePrintout() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, first);
        QFETCH(int, last);
        PrintFixture ed;
        QVERIFY(ed.OpenView(ViewFixture::Counting(1600)));
        QPrinter& printer = ed.UsePdf();
        const PrintJob job = ed.ExpectedJob(1600, 0, 0, false);
        if (last < 0) last = job.pages;
        ed.Run(ID_FILE_PRINT, {ChoosePages(printer, from, to)});
        // A range with no page in it leaves no file behind; instead one message tells how many
        // pages there are.
        if (last < first) {
            QVERIFY(!QFile::exists(printer.outputFileName()));
            QCOMPARE(ed.desk.questions.size(), std::size_t{1});
            QVERIFY(ed.desk.questions.front().text.contains(QString("%1 pages").arg(job.pages)));
            return;
        }
        const QStringList pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), last - first + 1);
        for (int p = first; p <= last; ++p) {
            // Pages keep their numbers from the whole printout: for 2 to 3 the first page in the
            // file says "Page 2" and starts with the rows of page 2.
            QCOMPARE(Footer(pages[p - first]), QString("Page %1").arg(p));
            QCOMPARE(PrintFixture::RowOffsets(pages[p - first]).front(),
                     PrintFixture::Offset(PrintRowOffset(job, p, 0)));
        }
    }

    void fontSizeOfTheSettingsNeverStopsAPrintout_data() {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("printedAs");
        // The settings may hold a size that no font can have; zero and negative sizes are planned
        // and printed as 12 points.
        QTest::newRow("0 prints at 12") << 0 << 12;
        QTest::newRow("-5 prints at 12") << -5 << 12;
        QTest::newRow("250 fits one row a page") << 250 << 250;
    }
    void fontSizeOfTheSettingsNeverStopsAPrintout() {
        QFETCH(int, fontSize);
        QFETCH(int, printedAs);
        PrintFixture ed;
        QVERIFY(ed.OpenView(ViewFixture::Counting(400)));
        QPrinter& printer = ed.UsePdf();
        // Comes after UsePdf, which sets the size to 12.
        ed.Settings().ChangeDisplay(
            [&](DisplaySettings& d) { d.fontSize = static_cast<std::int16_t>(fontSize); });
        const PrintJob job = ed.ExpectedJob(400, 0, 0, false, printedAs);
        // 250 points are 4166 pixels at 1200 dots per inch, more than the roughly 3780 of the 80
        // mm between the margins. Not even one row fits, yet the plan keeps one a page, so the job
        // still has an end.
        if (fontSize == 250) QCOMPARE(job.rowsPerPage, 1);
        ed.Run(ID_FILE_PRINT);
        const QStringList pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), job.pages);
        // Text of 250 points runs off a page 100 mm high; the pages are there.
        if (fontSize != 250) QCOMPARE(Footer(pages.back()), QString("Page %1").arg(job.pages));
    }

    void emptyDocumentPrintsOnePageWithHeaderAndFooter() {
        PrintFixture ed;
        ed.Start();
        ed.Activate();
        // A new document has no bytes and so no rows, but one page is still expected.
        QVERIFY(ed.App().OnFileNew());
        QPrinter& printer = ed.UsePdf();
        ed.Run(ID_FILE_PRINT);
        const QStringList pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), 1);
        QVERIFY(Header(pages.front()).startsWith("Bytara"));
        QCOMPARE(Footer(pages.front()), QString("Page 1"));
        QVERIFY(PrintFixture::RowOffsets(pages.front()).isEmpty());
    }

    void cellsAfterTheEndOfTheFileAreBlankInPrint() {
        PrintFixture ed;
        // The 16 letters fill the first row, so ABCD stands alone in the second with twelve cells
        // empty after it.
        QVERIFY(ed.OpenView(QByteArray(16, 'x') + "ABCD"));
        QPrinter& printer = ed.UsePdf();
        ed.Run(ID_FILE_PRINT);
        const QStringList pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), 1);
        QString last;
        for (const QString& line : pages.front().split('\n'))
            if (line.trimmed().startsWith("00000010")) last = line.simplified();
        // simplified() folds each run of blanks into one. Anything printed in the empty cells
        // would show up between the hex groups and the text or after it.
        QCOMPARE(last, QString("00000010 4142 4344 ABCD"));
    }

    void longJobShowsProgressCanBeCancelledAndKeepsTheDocument() {
        PrintFixture ed;
        const QByteArray bytes = ViewFixture::Counting(4 << 20);  // some 17000 pages
        CBytaraView* view = ed.OpenView(bytes);
        QVERIFY(view);
        QPrinter& printer = ed.UsePdf();
        bool modal = false;
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        // The command does not return before the job has ended, so the test gets in only through
        // this timer, which fires while the job lets events through.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QProgressDialog* progress = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) progress = p;
            if (!progress || seen) return;
            // Set before the clicks below, which can let the timer fire again; a second round
            // would then press keys and Cancel twice.
            seen = true;
            modal = QApplication::activeModalWidget() == progress &&
                    progress->windowModality() == Qt::ApplicationModal;
            // A key for the document's window does not reach it.
            QTest::keyClick(ed.Frame().windowHandle(), Qt::Key_Delete);
            // The keys go to the window and not to a widget, because Qt holds back input for a
            // window behind a modal dialog on that path. The bytes and the modified flag are
            // compared after the job.
            QTest::keyClick(ed.Frame().windowHandle(), Qt::Key_A);
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        });
        poll.start();
        ed.Run(ID_FILE_PRINT);
        poll.stop();
        QVERIFY(seen);
        QVERIFY(modal);
        // A cancelled job leaves no part of a PDF file behind.
        QVERIFY(!QFile::exists(printer.outputFileName()));
        QCOMPARE(ed.Bytes(), bytes);
        QVERIFY(!ed.ActiveDocument()->IsModified());
    }

    void previewDrawsOnlyThePagesOnShow() {
        PrintFixture ed;
        QVERIFY(ed.OpenView(ViewFixture::Counting(2 << 20)));
        ed.UsePdf();
        const PrintJob job = ed.ExpectedJob(2 << 20, 0, 0, false);
        // 2 MiB make 131072 rows, at about 15 a page over 8000 pages. Painting them all would be
        // plain to see in the lists below.
        QVERIFY(job.pages > 5000);
        // These are filled while the dialog is open and compared after Run, when it has been
        // closed.
        QList<std::int32_t> atStart;
        QList<std::int32_t> atEnd;
        QList<std::int32_t> twoAtEnd;
        QString text;
        const auto browse = To<CPrintPreviewDlg>([&](CPrintPreviewDlg& dlg) {
            dlg.show();
            // Written as an int so that this return has the same type as dlg.result() at the end,
            // as a lambda without a stated return type requires.
            if (!QTest::qWaitForWindowExposed(&dlg)) return int{QDialog::Rejected};
            auto* pane = dlg.findChild<CPreviewPane*>("previewPages");
            // repaint() draws at once, where update() would wait for the event loop, so
            // PaintedPages tells of the view as it is now.
            pane->repaint();
            atStart = pane->PaintedPages();
            QTest::keyClick(&dlg, Qt::Key_End);
            pane->repaint();
            atEnd = pane->PaintedPages();
            // Switches to two pages side by side. At the end of the printout these are the last
            // page and the one before it.
            QTest::mouseClick(dlg.findChild<QPushButton*>("pages"), Qt::LeftButton);
            pane->repaint();
            twoAtEnd = pane->PaintedPages();
            text = dlg.findChild<QLabel*>("pageText")->text();
            QTest::mouseClick(dlg.findChild<QPushButton*>("close"), Qt::LeftButton);
            return dlg.result();
        });
        ed.Run(ID_FILE_PRINT_PREVIEW, {browse});
        QCOMPARE(atStart, QList<std::int32_t>{1});
        QCOMPARE(atEnd, QList<std::int32_t>{job.pages});
        QCOMPARE(twoAtEnd, (QList<std::int32_t>{job.pages - 1, job.pages}));
        // The second arg() fills both places marked %2, the end of the range and the total.
        QCOMPARE(text, QString("Pages %1-%2 of %2").arg(job.pages - 1).arg(job.pages));
        // The choice of two pages outlasts the dialog that it was made in.
        QCOMPARE(ed.App().Printing().PreviewPages(), 2);
    }

    void previewShowsTheSelectionAndPrintsWhatItShowed() {
        PrintFixture ed;
        CBytaraView* view = ed.OpenView(ViewFixture::Counting(1600));
        QVERIFY(view);
        QPrinter& printer = ed.UsePdf();
        view->SetSelection({0x53, -40});
        QString shown;
        QPrinter::PrintRange offered = QPrinter::AllPages;
        const auto printFromPreview = To<CPrintPreviewDlg>([&](CPrintPreviewDlg& dlg) {
            dlg.show();
            shown = dlg.findChild<QLabel*>("pageText")->text();
            QTest::mouseClick(dlg.findChild<QPushButton*>("print"), Qt::LeftButton);
            return dlg.result();
        });
        const auto chooseAll = To<QPrintDialog>([&](QPrintDialog&) {
            // Read before the line below changes it: the preview has already set the range to the
            // selection when the print dialog opens.
            offered = printer.printRange();
            // Even All in the dialog prints what the preview showed.
            printer.setPrintRange(QPrinter::AllPages);
            return QDialog::Accepted;
        });
        // The second answer is used up while the first still runs, since the print dialog opens
        // from the click inside it.
        ed.Run(ID_FILE_PRINT_PREVIEW, {printFromPreview, chooseAll});
        QCOMPARE(shown, QString("Page 1 of 1"));
        QCOMPARE(offered, QPrinter::Selection);
        const QStringList pages = PrintFixture::PdfPages(printer.outputFileName());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(PrintFixture::RowOffsets(pages.front()),
                 (QStringList{"0000002B", "0000003B", "0000004B"}));
    }

    void previewPagesAreReadAtStartAndWrittenAtExitWhenNotZero() {
        PrintFixture ed;
        ed.Start();
        // No preview has been opened yet, so the count is still zero and no key is written.
        ed.App().ExitInstance();
        QVERIFY(!ed.ReadSettings().contains("PreviewPages"));

        // Has to be on disk before OpenView, because the count is read when the editor starts.
        ed.WriteSettings("[Settings]\nPreviewPages=2\n");
        QVERIFY(ed.OpenView(QByteArray(64, 'A')));
        int sideBySide = 0;
        const auto toggle = To<CPrintPreviewDlg>([&](CPrintPreviewDlg& dlg) {
            sideBySide = dlg.SideBySide();
            // Goes from two pages back to one. The dialog is then rejected, and the new count is
            // kept all the same and written as 1 on exit.
            dlg.ToggleSideBySide();
            return QDialog::Rejected;
        });
        ed.Run(ID_FILE_PRINT_PREVIEW, {toggle});
        QCOMPARE(sideBySide, 2);
        ed.App().ExitInstance();
        QVERIFY(ed.ReadSettings().contains("PreviewPages=1"));
    }

    void printSetupSharesThePrinter() {
        PrintFixture ed;
        QVERIFY(ed.OpenView(QByteArray(64, 'A')));
        // Both start as null, so a command that brings up another kind of dialog leaves its
        // pointer null and fails the checks.
        QPrinter* setup = nullptr;
        QPrinter* print = nullptr;
        const auto lookAtSetup = To<QPageSetupDialog>([&](QPageSetupDialog& dlg) {
            setup = dlg.printer();
            return QDialog::Rejected;
        });
        const auto lookAtPrint = To<QPrintDialog>([&](QPrintDialog& dlg) {
            print = dlg.printer();
            return QDialog::Rejected;
        });
        ed.Run(ID_FILE_PRINT_SETUP, {lookAtSetup});
        ed.Run(ID_FILE_PRINT, {lookAtPrint});
        QVERIFY(setup);
        // The addresses are compared and not the settings: both commands must work on one
        // QPrinter, so that a paper size or margin chosen in the setup holds for the printout.
        QCOMPARE(setup, &ed.App().Printing().Printer());
        QCOMPARE(print, setup);
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
