#pragma once

#include <QPoint>
#include <vector>

#include "core/profile.h"

class QWidget;

namespace corvane {

class AlwaysOnTop;

// The place of a companion window and its Always On Top state, kept as
// "X POS", "Y POS" and "ONTOP" in the window's section of the settings file.

// Reads them (defaultPos and off when missing) and applies them.
void RestoreWindowPlace(QWidget& window, AlwaysOnTop& onTop, const char* section,
                        QPoint defaultPos);

// The entries that keep them, for the window's one write of its settings.
std::vector<ProfileEntry> WindowPlaceEntries(const QWidget& window, const AlwaysOnTop& onTop,
                                             const char* section);

}  // namespace corvane
