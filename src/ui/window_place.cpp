#include "ui/window_place.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <string>

#include "ui/always_on_top.h"

namespace corvane {
namespace {

constexpr const char* kKeyX = "X POS";
constexpr const char* kKeyY = "Y POS";
constexpr const char* kKeyOnTop = "ONTOP";

// A window shows on a screen when a piece of it this large (or all of it,
// when it is smaller) lies on that screen: enough to see it and take hold.
constexpr std::int64_t kSeen = 32;

// How far from the origin a place may lie when there is no screen to bring
// it to: far beyond any screen, far inside the range of Qt's coordinates.
constexpr std::int64_t kFar = std::int64_t{1} << 24;

// One axis of a rectangle, in 64 bits: [from, from + length).
struct Span {
    std::int64_t from;
    std::int64_t length;
    std::int64_t to() const { return from + length; }
};

std::int64_t Overlap(Span a, Span b) {
    return std::max<std::int64_t>(0, std::min(a.to(), b.to()) - std::max(a.from, b.from));
}

// How far a lies outside b along one axis; 0 when they overlap.
std::int64_t Gap(Span a, Span b) {
    return std::max<std::int64_t>({0, b.from - a.to(), a.from - b.to()});
}

// The start that puts a inside b, or at b's start when a is the longer.
std::int64_t Inside(Span a, Span b) {
    return std::max(b.from, std::min(a.from, b.to() - a.length));
}

bool Shows(Span a, Span b) { return Overlap(a, b) >= std::min(a.length, kSeen); }

// The frame that the window manager puts around the window: the one it has
// when it has been shown before, else about a title bar above and a thin
// border around (generous, so that it fits), which is all that can be known
// before it is shown.
QMargins ExpectedFrame(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle(); handle && handle->handle()) {
        const QMargins frame = handle->frameMargins();
        if (!frame.isNull()) return frame;
    }
    const QStyle* style = window.style();
    const int bar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int border =
        std::max(4, style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window));
    return {border, bar + border, border, border};
}

}  // namespace

QPoint PlaceOnScreens(std::int64_t x, std::int64_t y, QSize size, const QList<QRect>& screens) {
    x = std::clamp(x, -kFar, kFar);
    y = std::clamp(y, -kFar, kFar);
    const Span across{x, std::max(1, size.width())};
    const Span down{y, std::max(1, size.height())};

    const QRect* nearest = nullptr;
    std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
    for (const QRect& screen : screens) {
        if (screen.isEmpty()) continue;
        const Span sa{screen.x(), screen.width()};
        const Span sd{screen.y(), screen.height()};
        if (Shows(across, sa) && Shows(down, sd)) return QPoint(int(x), int(y));
        const std::int64_t gap = Gap(across, sa) + Gap(down, sd);
        if (gap < nearestGap) {
            nearestGap = gap;
            nearest = &screen;
        }
    }
    if (!nearest) return QPoint(int(x), int(y));
    return QPoint(int(Inside(across, {nearest->x(), nearest->width()})),
                  int(Inside(down, {nearest->y(), nearest->height()})));
}

void MoveWindowOnScreen(QWidget& window, std::int64_t x, std::int64_t y) {
    if (QLayout* layout = window.layout()) layout->activate();
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    const QMargins frame = ExpectedFrame(window);
    const QSize outer = window.size().grownBy(frame);
    window.move(PlaceOnScreens(x, y, outer, screens));
}

void RestoreWindowPlace(QWidget& window, AlwaysOnTop& onTop, const char* section,
                        QPoint defaultPos) {
    const int x = GetPrivateProfileInt(section, kKeyX, defaultPos.x());
    const int y = GetPrivateProfileInt(section, kKeyY, defaultPos.y());
    const bool top = GetPrivateProfileInt(section, kKeyOnTop, 0) != 0;
    MoveWindowOnScreen(window, x, y);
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
