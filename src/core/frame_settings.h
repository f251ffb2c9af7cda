#pragma once

#include <filesystem>

#include "core/profile.h"

namespace corvane {

// Whether the main frame's tool bar and status bar are shown; kept in the
// settings file's "Frame" section, not in the options record.
struct FrameBars {
    bool toolBar = true;
    bool statusBar = true;
};

// Reads "ToolBar" and then "StatusBar" (default 1 each); only 0 hides a bar.
FrameBars LoadFrameBars(const std::filesystem::path& file = SettingsFilePath());

// Writes "StatusBar" and then "ToolBar", "1" for a shown bar and "0" for a
// hidden one. Returns false when the file could not be written.
bool SaveFrameBars(const FrameBars& bars, const std::filesystem::path& file = SettingsFilePath());

}  // namespace corvane
