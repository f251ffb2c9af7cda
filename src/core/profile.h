#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The one settings file that all three programs share: corvane.ini in
// $XDG_CONFIG_HOME, else in ~/.config.
std::filesystem::path SettingsFilePath();

// Profile-file operations over a file of [Section] lines and key=value lines.
// Sections and keys match without regard to case; every value is text.

// The integer value of the key, or def when the key is absent. A value that
// does not begin with a decimal number reads as 0.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         const std::filesystem::path& file = SettingsFilePath());

// The value of the key, or def when absent, cut to bufferSize - 1 characters.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t bufferSize,
                                    const std::filesystem::path& file = SettingsFilePath());

// Creates the file, section or key as needed and replaces an existing value.
// Other lines stay as they were. Safe against other programs writing at the
// same moment. Returns false when the file could not be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value,
                               const std::filesystem::path& file = SettingsFilePath());

struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Writes all the entries, in order, in one pass over the file under one lock.
bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries,
                                const std::filesystem::path& file = SettingsFilePath());

}  // namespace corvane
