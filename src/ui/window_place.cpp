#include "ui/window_place.h"

#include <QWidget>
#include <string>

#include "ui/always_on_top.h"

namespace corvane {
namespace {

constexpr const char* kKeyX = "X POS";
constexpr const char* kKeyY = "Y POS";
constexpr const char* kKeyOnTop = "ONTOP";

}  // namespace

void RestoreWindowPlace(QWidget& window, AlwaysOnTop& onTop, const char* section,
                        QPoint defaultPos) {
    const int x = GetPrivateProfileInt(section, kKeyX, defaultPos.x());
    const int y = GetPrivateProfileInt(section, kKeyY, defaultPos.y());
    const bool top = GetPrivateProfileInt(section, kKeyOnTop, 0) != 0;
    window.move(x, y);
    onTop.SetOn(top);
}

std::vector<ProfileEntry> WindowPlaceEntries(const QWidget& window, const AlwaysOnTop& onTop,
                                             const char* section) {
    const QPoint at = window.pos();
    return {{section, kKeyX, std::to_string(at.x())},
            {section, kKeyY, std::to_string(at.y())},
            {section, kKeyOnTop, onTop.IsOn() ? "1" : "0"}};
}

}  // namespace corvane
