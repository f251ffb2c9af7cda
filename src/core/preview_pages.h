#pragma once

#include <cstdint>
#include <filesystem>

#include "core/profile.h"

namespace corvane {

// How many pages print preview shows side by side; kept under "Settings",
// "PreviewPages". 0 means that no preview has chosen yet.
std::int32_t LoadPreviewPages(const std::filesystem::path& file = SettingsFilePath());

// Writes "PreviewPages" when pages is not 0; 0 leaves the file alone. Returns
// false when the file could not be written.
bool SavePreviewPages(std::int32_t pages, const std::filesystem::path& file = SettingsFilePath());

}  // namespace corvane
