#include "core/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "core/file_io.h"
#include "core/posix_calls.h"
#include "core/posix_file.h"
#include "core/unique_fd.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

enum class ReadResult { kRead, kAbsent, kFailed };

// The trouble met since TakeSettingsTrouble last looked: the first only.
std::mutex g_troubleLock;
std::optional<SettingsTroubleReport> g_trouble;

void NoteTrouble(SettingsTrouble kind, const fs::path& file) {
    const std::lock_guard<std::mutex> hold(g_troubleLock);
    if (!g_trouble) g_trouble = SettingsTroubleReport{kind, file};
}

// The settings file's bytes. O_NONBLOCK keeps a named pipe from hanging the
// open, and only a regular file is read, up to kMaxProfileBytes.
ReadResult ReadWholeFile(const fs::path& file, std::string& out) {
    out.clear();
    int fd = -1;
    const int err = RetryInterrupted(
        [&] { return fd = Posix().Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0); });
    if (err) return err == ENOENT ? ReadResult::kAbsent : ReadResult::kFailed;
    UniqueFd in(fd);
    struct stat st;
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return ReadResult::kFailed;
    if (st.st_size > kMaxProfileBytes) {
        NoteTrouble(SettingsTrouble::kTooLarge, file);
        return ReadResult::kFailed;
    }
    std::int64_t got = 0;
    auto room = [&out](std::int64_t n) {
        out.resize(static_cast<std::size_t>(n));
        return reinterpret_cast<std::uint8_t*>(out.data());
    };
    if (ReadAll(in.get(), st.st_size, kMaxProfileBytes, room, &got) != 0) {
        return ReadResult::kFailed;
    }
    out.resize(static_cast<std::size_t>(got));
    return ReadResult::kRead;
}

// The writers' lock. The settings file itself is replaced on each write, so
// the lock lives on a file of its own beside it that is never replaced.
class WriterLock {
  public:
    explicit WriterLock(const std::string& file) {
        int fd = -1;
        if (RetryInterrupted([&] {
                return fd = Posix().Open((file + ".lock").c_str(),
                                         O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
            }) != 0)
            return;
        m_fd = UniqueFd(fd);
        m_locked = RetryInterrupted([&] { return ::flock(m_fd.get(), LOCK_EX); }) == 0;
    }
    bool locked() const { return m_locked; }

  private:
    UniqueFd m_fd;  // closing it releases the lock
    bool m_locked = false;
};

// Written, or not: because an entry cannot be stored as given, or because
// the file could not be read or written.
enum class WriteResult { kWritten, kNotStorable, kFailed };

WriteResult Update(const std::function<std::vector<ProfileEntry>(const ProfileLookup&)>& change,
                   const fs::path& file) {
    constexpr WriteResult kFailed = WriteResult::kFailed;
    if (file.empty() || !file.has_filename()) return kFailed;
    // A settings file that is a symbolic link (say, into a folder of kept
    // configuration files) is written where the link leads, so that it stays
    // a link, even while the file there does not exist yet.
    const std::optional<std::string> target = FollowLinks(file.string());
    if (!target) return kFailed;
    // Nothing is written beside what is no settings file (a named pipe, a
    // device), not even the lock.
    struct stat st;
    if (::stat(target->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return kFailed;
    const fs::path folder = fs::path(*target).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return kFailed;
    }

    WriterLock lock(*target);
    if (!lock.locked()) return kFailed;

    std::string bytes;
    const ReadResult read = ReadWholeFile(*target, bytes);
    if (read == ReadResult::kFailed) return kFailed;  // never overwrite what could not be read
    ProfileText text(bytes);

    const ProfileLookup lookup = [&text](std::string_view section, std::string_view key) {
        return text.Find(section, key);
    };
    const std::vector<ProfileEntry> entries = change(lookup);
    for (const ProfileEntry& e : entries) {
        if (!ProfileText::IsStorable(e.section, e.key, e.value)) return WriteResult::kNotStorable;
    }
    bool changed = false;
    for (const ProfileEntry& e : entries) changed |= text.Set(e.section, e.key, e.value);
    if (!changed && read == ReadResult::kRead) return WriteResult::kWritten;

    const std::string out = text.Bytes();
    return SaveFile(*target, out.data(), static_cast<std::int64_t>(out.size())).ok
               ? WriteResult::kWritten
               : kFailed;
}

}  // namespace

fs::path SettingsFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "corvane.ini";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".config" / "corvane.ini";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
        return fs::path(pw->pw_dir) / ".config" / "corvane.ini";
    return {};  // nowhere to keep settings: reads give defaults, writes fail
}

std::int32_t ProfileTextToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;  // unsigned, so that long digit runs wrap instead of overflowing
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

ProfileText ReadProfile(const fs::path& file) {
    try {
        std::string bytes;
        if (ReadWholeFile(file, bytes) != ReadResult::kRead) return ProfileText();
        return ProfileText(bytes);
    } catch (...) {
        return ProfileText();
    }
}

int GetProfileInt(const ProfileText& profile, std::string_view section, std::string_view key,
                  int def) {
    try {
        const auto value = profile.Find(section, key);
        return value ? ProfileTextToInt(*value) : def;
    } catch (...) {
        return def;
    }
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         const fs::path& file) {
    return GetProfileInt(ReadProfile(file), section, key, def);
}

std::string CutText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    // Back over the continuation bytes (10xxxxxx) of a character cut apart,
    // and its lead byte with them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

std::string GetProfileString(const ProfileText& profile, std::string_view section,
                             std::string_view key, std::string_view def, std::size_t bufferSize) {
    try {
        if (bufferSize == 0) return {};
        const std::string value = profile.Find(section, key).value_or(std::string(def));
        return CutText(value, bufferSize - 1);
    } catch (...) {
        return {};
    }
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t bufferSize,
                                    const fs::path& file) {
    return GetProfileString(ReadProfile(file), section, key, def, bufferSize);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const fs::path& file) {
    try {
        return WritePrivateProfileStrings(
            {{std::string(section), std::string(key), std::string(value)}}, file);
    } catch (...) {
        return false;
    }
}

bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const fs::path& file) {
    return UpdatePrivateProfile([&entries](const ProfileLookup&) { return entries; }, file);
}

bool UpdatePrivateProfile(
    const std::function<std::vector<ProfileEntry>(const ProfileLookup& lookup)>& change,
    const fs::path& file) {
    WriteResult result = WriteResult::kFailed;
    try {
        result = Update(change, file);
    } catch (...) {
    }
    if (result == WriteResult::kFailed) NoteTrouble(SettingsTrouble::kNotWritten, file);
    return result == WriteResult::kWritten;
}

std::optional<SettingsTroubleReport> TakeSettingsTrouble() {
    const std::lock_guard<std::mutex> hold(g_troubleLock);
    return std::exchange(g_trouble, std::nullopt);
}

std::string SettingsTroubleText(const SettingsTroubleReport& report) {
    const std::string file = report.file.string();
    if (report.kind == SettingsTrouble::kTooLarge)
        return "The settings file " + file +
               " is larger than 1 MiB and was passed over: this run has the default settings, "
               "and what changes in it is not kept.";
    return "The settings could not be written to " + file +
           ": what changed in this run is not kept.";
}

}  // namespace corvane
