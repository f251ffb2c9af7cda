#include "corvane/printing/print_run.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>

#include "corvane/printing/page_printer.h"
#include "ui/desktop.h"

namespace corvane {
namespace {

// A short job prints without showing its progress.
constexpr int kProgressAfterMs = 500;

QString Pages(std::int32_t n) {
    return n == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(n);
}

void Tell(QWidget* owner, const QString& text) {
    desktop().Message(owner, QStringLiteral("Corvane"), text, MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace

PrintOutcome PrintDocument(QPrinter& printer, const PrintSource& source, std::int32_t fromPage,
                           std::int32_t toPage, QWidget* owner) {
    const CPagePrinter pages(source, printer);
    const PageRange range = PagesToPrint(pages.Job(), fromPage, toPage);
    if (range.IsEmpty()) {
        Tell(owner,
             QStringLiteral("There is nothing to print from page %1 on: the printout has %2.")
                 .arg(range.first)
                 .arg(Pages(pages.Job().pages)));
        return PrintOutcome::NothingToPrint;
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        Tell(owner, printer.outputFileName().isEmpty()
                        ? QStringLiteral("The printer \"%1\" could not be started.")
                              .arg(printer.printerName())
                        : QStringLiteral("The file \"%1\" could not be written.")
                              .arg(printer.outputFileName()));
        return PrintOutcome::Failed;
    }

    const std::int32_t count = range.last - range.first + 1;
    QProgressDialog progress(QString(), QStringLiteral("Cancel"), 0, count,
                             owner ? owner->window() : nullptr);
    progress.setWindowTitle(QStringLiteral("Print"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    for (std::int32_t page = range.first; page <= range.last; ++page) {
        progress.setLabelText(QStringLiteral("Printing page %1 of %2").arg(page).arg(range.last));
        if (page != range.first) printer.newPage();
        pages.PrintPage(painter, page);
        // Once shown, the progress window keeps the program answering.
        progress.setValue(page - range.first + 1);
        if (progress.wasCanceled()) {
            // A file half written is of no use; a printer that can take its
            // job back does so.
            printer.abort();
            painter.end();
            if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
            return PrintOutcome::Cancelled;
        }
    }
    painter.end();
    return PrintOutcome::Printed;
}

}  // namespace corvane
