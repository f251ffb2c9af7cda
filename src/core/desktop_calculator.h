#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile.h"

namespace corvane {

// The calculator that the editor's Tools menu starts: whatever calculator
// the desktop has. A person may name another as "Calculator" in the
// settings file's "Settings" section, a program name to be found like the
// others or an absolute path; it is tried first.

// The desktops' own calculators, in the order they are looked for.
inline constexpr std::array<std::string_view, 5> kDesktopCalculators = {
    "gnome-calculator", "kcalc", "qalculate-gtk", "galculator", "xcalc"};

// The "Calculator" value, blanks around it dropped; empty when absent.
std::string LoadCalculatorSetting(const std::filesystem::path& file = SettingsFilePath());

// The programs to look for, in order: the one named in the settings (when
// not empty), then kDesktopCalculators, each once.
std::vector<std::string> CalculatorCandidates(std::string_view configured);

// The message shown when none of the candidates is found: it names each of
// them and says where another can be named.
std::string CalculatorNotFoundMessage(const std::vector<std::string>& candidates,
                                      const std::filesystem::path& settingsFile);

}  // namespace corvane
