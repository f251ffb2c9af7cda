#include "ui/desktop.h"

#include "ui/qt_desktop.h"

namespace corvane {
namespace {

Desktop* installed = nullptr;

}  // namespace

Desktop& desktop() {
    if (installed) return *installed;
    static QtDesktop qtDesktop;
    return qtDesktop;
}

void SetDesktop(Desktop* d) { installed = d; }

}  // namespace corvane
