/*
 * Maps the two visibility flags to "1" and "0" profile entries and back. Loading takes both from a
 * single read of the file.
 */
#include "core/frame_settings.h"

namespace corvane {
namespace {

constexpr std::string_view kFrame = "Frame";

std::string Flag(bool shown) { return shown ? "1" : "0"; }

}  // namespace

FrameBars LoadFrameBars(const std::filesystem::path& file) {
    const ProfileText profile = ReadProfile(file);
    FrameBars bars;
    bars.toolBar = GetProfileInt(profile, kFrame, "ToolBar", 1) != 0;
    bars.statusBar = GetProfileInt(profile, kFrame, "StatusBar", 1) != 0;
    return bars;
}

bool SaveFrameBars(const FrameBars& bars, const std::filesystem::path& file) {
    // Both entries go out in one call, so the one result stands for the pair.
    return WritePrivateProfileStrings({{std::string(kFrame), "StatusBar", Flag(bars.statusBar)},
                                       {std::string(kFrame), "ToolBar", Flag(bars.toolBar)}},
                                      file);
}

}  // namespace corvane
