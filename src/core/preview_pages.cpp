/*
 * Loads and saves one number through the profile functions, with 0 standing for an absent key.
 */
#include "core/preview_pages.h"

#include <string>

namespace corvane {
namespace {

constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kPreviewPages = "PreviewPages";

}  // namespace

std::int32_t LoadPreviewPages(const std::filesystem::path& file) {
    return GetPrivateProfileInt(kSettings, kPreviewPages, 0, file);
}

bool SavePreviewPages(std::int32_t pages, const std::filesystem::path& file) {
    // Nothing to write counts as success; a number saved earlier stays.
    if (pages == 0) return true;
    return WritePrivateProfileString(kSettings, kPreviewPages, std::to_string(pages), file);
}

}  // namespace corvane
