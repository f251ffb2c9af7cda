#pragma once

#include <cstdint>

class QPrinter;
class QWidget;

namespace corvane {

struct PrintSource;

enum class PrintOutcome { Printed, Cancelled, NothingToPrint, Failed };

// Prints the pages fromPage to toPage (0: no limit on that side; a
// selection prints all its pages) of source on printer, clipped to the
// printout. While it runs, a progress window with Cancel stands modal over
// the whole program, so that nothing can change the document under it. A
// range wholly past the printout, and a printer that cannot start, are told
// to the person (owner owns the message).
PrintOutcome PrintDocument(QPrinter& printer, const PrintSource& source, std::int32_t fromPage,
                           std::int32_t toPage, QWidget* owner);

}  // namespace corvane
