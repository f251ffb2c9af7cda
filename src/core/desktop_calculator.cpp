/*
 * Builds the ordered list of calculator programs to try, from the settings entry and the built-in
 * names, and words the message for when none is found.
 */
#include "core/desktop_calculator.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kCalculator = "Calculator";
// Room for a path as long as the system allows.
constexpr std::size_t kPathBuffer = 4096;

std::string_view WithoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank-only text ends here, so the search from the end below always finds a character.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string LoadCalculatorSetting(const std::filesystem::path& file) {
    // WithoutBlanks returns a view, so the copy is made while the call's result still exists.
    return std::string(
        WithoutBlanks(GetPrivateProfileString(kSettings, kCalculator, "", kPathBuffer, file)));
}

std::vector<std::string> CalculatorCandidates(std::string_view configured) {
    std::vector<std::string> names;
    if (!configured.empty()) names.emplace_back(configured);
    // Names are compared as exact text: a configured "kcalc" moves to the front, while
    // "/usr/bin/kcalc" leaves "kcalc" in the list too.
    for (const std::string_view name : kDesktopCalculators)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    return names;
}

std::string CalculatorNotFoundMessage(const std::vector<std::string>& candidates,
                                      const std::filesystem::path& settingsFile) {
    std::string list;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Three names a, b, c give "a, b and c".
        if (i > 0) list += i + 1 == candidates.size() ? " and " : ", ";
        list += candidates[i];
    }
    return "Cannot find a calculator: looked for " + list +
           ". Another can be named as Calculator=program in the [Settings] section of " +
           settingsFile.string() + ".";
}

}  // namespace corvane
