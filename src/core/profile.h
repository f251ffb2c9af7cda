#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile_text.h"

namespace corvane {

// The one settings file that all three programs share: corvane.ini in
// $XDG_CONFIG_HOME, else in ~/.config. An XDG_CONFIG_HOME that is empty or
// not an absolute path is ignored, as the base-directory rules ask.
std::filesystem::path SettingsFilePath();

// Profile-file operations over the settings file, in the format that
// ProfileText describes. Only a regular file of at most kMaxProfileBytes is
// read: anything else (a named pipe, a device, a link to one) reads as no
// file, without waiting for it, and is never written over.
inline constexpr std::int64_t kMaxProfileBytes = std::int64_t{1} << 20;

// The settings file as it is now, read and parsed once, for looking up many
// keys; empty when there is no file or it cannot be read.
ProfileText ReadProfile(const std::filesystem::path& file = SettingsFilePath());

// The usual decimal conversion of a profile value: blanks skipped, an optional
// sign, then decimal digits up to the first other character; text that does
// not start with a number gives 0. Digits beyond the 32-bit range wrap
// (arithmetic modulo 2^32), so "4294967295" reads as -1, like the unsigned
// reading of the same bits.
std::int32_t ProfileTextToInt(std::string_view text);

// The integer value of the key (see ProfileTextToInt), or def when the key is
// absent. A key that is present but empty reads as 0.
int GetProfileInt(const ProfileText& profile, std::string_view section, std::string_view key,
                  int def);
int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         const std::filesystem::path& file = SettingsFilePath());

// text cut to at most maxBytes bytes, never inside a UTF-8 character: a
// character that would not fit whole is left out.
std::string CutText(std::string_view text, std::size_t maxBytes);

// The value of the key, or def when absent, cut with CutText to
// bufferSize - 1 bytes (nothing at all for a bufferSize of 0).
std::string GetProfileString(const ProfileText& profile, std::string_view section,
                             std::string_view key, std::string_view def, std::size_t bufferSize);
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t bufferSize,
                                    const std::filesystem::path& file = SettingsFilePath());

// Creates the file, section or key as needed and replaces an existing value
// (ProfileText::Set); no key is ever removed. Safe against other programs
// writing at the same moment, and a crash never leaves a half-written file
// (the file is saved like a document, SaveFile). A settings file that is a
// symbolic link stays one: the file it leads to is written, made anew where
// the link dangles. Returns false, leaving the old file as it was, when the
// file could not be read or written or when the entry could not be stored
// as given (ProfileText::IsStorable).
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value,
                               const std::filesystem::path& file = SettingsFilePath());

struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Writes all the entries, in order, in one pass over the file under one lock:
// either all of them reach the file or (result false) none does.
bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries,
                                const std::filesystem::path& file = SettingsFilePath());

// The value that a key has in the file at this moment, or nothing when absent.
using ProfileLookup =
    std::function<std::optional<std::string>(std::string_view section, std::string_view key)>;

// Read-modify-write under the writers' lock: change sees the file as it is and
// returns the entries to write, so that no other program's write can slip in
// between the reading and the writing (a shared list such as the recent files
// keeps every program's addition). change must not call the writing functions
// on the same file. Returns false as WritePrivateProfileStrings does.
bool UpdatePrivateProfile(
    const std::function<std::vector<ProfileEntry>(const ProfileLookup& lookup)>& change,
    const std::filesystem::path& file = SettingsFilePath());

// Trouble with the settings file that the person should hear of: it was
// passed over as larger than kMaxProfileBytes (so nothing of it is read
// and nothing written to it), or it could not be written.
enum class SettingsTrouble { kTooLarge, kNotWritten };
struct SettingsTroubleReport {
    SettingsTrouble kind;
    std::filesystem::path file;
};

// The first trouble that the profile operations met since the last call,
// which forgets it; nothing when there was none. Safe from any thread.
std::optional<SettingsTroubleReport> TakeSettingsTrouble();

// The sentence that tells of it, naming the file.
std::string SettingsTroubleText(const SettingsTroubleReport& report);

}  // namespace corvane
