/*
 * Keeps the recent-file list as numbered keys in one section of the settings file. Every function
 * goes to the file anew and nothing is held between calls. Slots are counted from 1 in the keys
 * and from 0 in the array, and saving hands over the whole list as one batch.
 */
#include "core/recent_files.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace corvane {
namespace {

constexpr std::string_view kSection = "Recent File List";

std::string KeyOf(int n) { return "File" + std::to_string(n); }

std::vector<ProfileEntry> EntriesOf(const RecentFiles& list) {
    std::vector<ProfileEntry> entries;
    for (int n = 1; n <= RECENT_FILE_COUNT; ++n)
        entries.push_back({std::string(kSection), KeyOf(n), list[static_cast<std::size_t>(n - 1)]});
    return entries;
}

std::string EntryOf(const ProfileText& profile, int n) {
    if (n < 1 || n > RECENT_FILE_COUNT) return {};
    // A cut path would name another file, so the whole value is read.
    return GetProfileString(profile, kSection, KeyOf(n), "",
                            std::numeric_limits<std::size_t>::max());
}

}  // namespace

std::string ReadRecentFile(int n, const std::filesystem::path& file) {
    return EntryOf(ReadProfile(file), n);
}

RecentFiles LoadRecentFiles(const std::filesystem::path& file) {
    // Read once, so that the four entries come from the same state of the file.
    const ProfileText profile = ReadProfile(file);
    RecentFiles list;
    for (int n = 1; n <= RECENT_FILE_COUNT; ++n)
        list[static_cast<std::size_t>(n - 1)] = EntryOf(profile, n);
    return list;
}

bool SaveRecentFiles(const RecentFiles& list, const std::filesystem::path& file) {
    return WritePrivateProfileStrings(EntriesOf(list), file);
}

bool AddRecentFile(std::string_view path, const std::filesystem::path& file) {
    if (path.empty()) return false;
    return UpdatePrivateProfile(
        [path](const ProfileLookup& lookup) {
            RecentFiles list;
            for (int n = 1; n <= RECENT_FILE_COUNT; ++n)
                list[static_cast<std::size_t>(n - 1)] =
                    lookup(kSection, KeyOf(n)).value_or(std::string());
            // The entry that makes room: the same path if listed, else the oldest.
            auto from = std::find(list.begin(), list.end(), path);
            if (from == list.end()) from = list.end() - 1;
            // Adding C to A, B, C, D gives C, A, B, D. Adding E rotates D to the front, where the
            // next line overwrites it: E, A, B, C. The comparison is exact, so a path in other
            // letter case counts as new.
            std::rotate(list.begin(), from, from + 1);
            list.front() = std::string(path);
            return EntriesOf(list);
        },
        file);
}

}  // namespace corvane
