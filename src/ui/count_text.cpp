/*
 * Turns a count into grouped C-locale text.
 */
#include "ui/count_text.h"

#include <QLocale>

namespace corvane {

QString CountText(std::int64_t n) {
    QLocale c = QLocale::c();
    // The C locale omits group separators unless its options are reset.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(static_cast<qlonglong>(n));
}

}  // namespace corvane
