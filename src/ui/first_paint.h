#pragma once

#include <functional>

class QWidget;

namespace corvane {

// Calls then from the event loop once w has been painted for the first
// time: a window once its first exposure has been painted and put on the
// screen, a widget inside one once it has handled its first paint event.
// Work that the first picture does not need waits for this. Nothing is
// called should w go first.
void WhenFirstPainted(QWidget* w, std::function<void()> then);

// For timing a start by hand: with the environment variable
// CORVANE_REPORT_FIRST_PAINT set, writes the line `what` to the standard
// output, at once, when w is first painted. False (and nothing is done)
// when the variable is not set.
bool ReportFirstPaint(QWidget* w, const char* what, std::function<void()> then = {});

}  // namespace corvane
