#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/profile.h"

namespace corvane {

// The editor's recent-file list: section "Recent File List", keys "File1" to
// "File4", full path names, most recent first. The list lives in the settings
// file, not in memory, so that editors running side by side share it: read it
// whenever it is shown or used.
constexpr int RECENT_FILE_COUNT = 4;

using RecentFiles = std::array<std::string, RECENT_FILE_COUNT>;

// Entry n (1 to 4) as the file holds it now; empty when absent or when n is
// out of range. The path is read whole, however long.
std::string ReadRecentFile(int n, const std::filesystem::path& file = SettingsFilePath());

// All four entries, most recent first; unused entries are empty.
RecentFiles LoadRecentFiles(const std::filesystem::path& file = SettingsFilePath());

// Writes all four entries ("File1" to "File4"; an unused one as an empty
// value, since keys are never removed).
bool SaveRecentFiles(const RecentFiles& list,
                     const std::filesystem::path& file = SettingsFilePath());

// Puts path at the top of the list as the file holds it at this moment: an
// equal entry further down moves up, otherwise every entry moves down one and
// the oldest drops off. Read and written under one lock, so that an addition
// by another editor at the same moment is not lost. Returns false when the
// path is empty or cannot be stored (a line break in it) or the file could not
// be written.
bool AddRecentFile(std::string_view path, const std::filesystem::path& file = SettingsFilePath());

}  // namespace corvane
