#include "core/profile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// A stored value: one pair of enclosing double quotes is not part of it.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// The text that reads back as value: quoted only when its own blanks or
// quotes would otherwise be taken away by the reader.
std::string StoredValue(std::string_view value) {
    const bool edged = !value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                                          kBlanks.find(value.back()) != std::string_view::npos);
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (edged || quoted) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool StorableEntry(const ProfileEntry& e) {
    if (e.section.empty() || Trim(e.section) != e.section) return false;
    if (HasLineBreak(e.section) || e.section.find(']') != std::string::npos) return false;
    if (e.key.empty() || Trim(e.key) != e.key) return false;
    if (HasLineBreak(e.key) || e.key.find('=') != std::string::npos) return false;
    if (e.key.front() == '[' || e.key.front() == ';' || e.key.front() == '#') return false;
    return !HasLineBreak(e.value);
}

// One line of the file: its text and the line break that ended it ("" only
// for a last line without one), so that the file is written back unchanged.
struct Line {
    std::string text;
    std::string eol;
};

enum class LineKind { kOther, kSection, kKey };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    std::string_view name;   // section name or key
    std::string_view value;  // value as stored (trimmed, still quoted)
};

ParsedLine Parse(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty() || t.front() == ';' || t.front() == '#') return {};
    if (t.front() == '[') {
        const auto close = t.find(']');
        if (close == std::string_view::npos) return {};
        return {LineKind::kSection, Trim(t.substr(1, close - 1)), {}};
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return {};
    const std::string_view key = Trim(t.substr(0, eq));
    if (key.empty()) return {};
    return {LineKind::kKey, key, Trim(t.substr(eq + 1))};
}

// The file's contents as lines, looked up and changed in place.
class ProfileText {
  public:
    explicit ProfileText(std::string_view bytes) {
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            const auto nl = bytes.find('\n', pos);
            if (nl == std::string_view::npos) {
                lines_.push_back({std::string(bytes.substr(pos)), ""});
                break;
            }
            std::string_view text = bytes.substr(pos, nl - pos);
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
                lines_.push_back({std::string(text), "\r\n"});
            } else {
                lines_.push_back({std::string(text), "\n"});
            }
            pos = nl + 1;
        }
        for (const Line& l : lines_) {
            if (!l.eol.empty()) {
                eol_ = l.eol;
                break;
            }
        }
    }

    std::optional<std::string> Find(std::string_view section, std::string_view key) const {
        const auto at = FindKey(section, key);
        if (!at) return std::nullopt;
        return std::string(Unquote(Parse(lines_[*at].text).value));
    }

    // Returns whether the text changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value) {
        const std::string line = std::string(key) + "=" + StoredValue(value);
        if (const auto at = FindKey(section, key)) {
            if (Unquote(Parse(lines_[*at].text).value) == value) return false;
            lines_[*at].text = line;
            return true;
        }
        if (const auto header = FindSection(section)) {
            std::size_t after = *header;
            for (std::size_t i = *header + 1; i < lines_.size(); ++i) {
                const ParsedLine p = Parse(lines_[i].text);
                if (p.kind == LineKind::kSection) break;
                if (p.kind == LineKind::kKey) after = i;
            }
            InsertAfter(after, line);
            return true;
        }
        if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol_;
        lines_.push_back({"[" + std::string(section) + "]", eol_});
        lines_.push_back({line, eol_});
        return true;
    }

    std::string Bytes() const {
        std::string out;
        for (const Line& l : lines_) {
            out += l.text;
            out += l.eol;
        }
        return out;
    }

  private:
    std::optional<std::size_t> FindSection(std::string_view section) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const ParsedLine p = Parse(lines_[i].text);
            if (p.kind == LineKind::kSection && EqualsNoCase(p.name, section)) return i;
        }
        return std::nullopt;
    }

    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const {
        bool inSection = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const ParsedLine p = Parse(lines_[i].text);
            if (p.kind == LineKind::kSection) {
                inSection = EqualsNoCase(p.name, section);
            } else if (inSection && p.kind == LineKind::kKey && EqualsNoCase(p.name, key)) {
                return i;
            }
        }
        return std::nullopt;
    }

    void InsertAfter(std::size_t i, std::string text) {
        if (lines_[i].eol.empty()) lines_[i].eol = eol_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      Line{std::move(text), eol_});
    }

    std::vector<Line> lines_;
    std::string eol_ = "\n";  // the file's own line break for new lines
};

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

  private:
    int fd_;
};

enum class ReadResult { kRead, kAbsent, kFailed };

ReadResult ReadWholeFile(const fs::path& file, std::string& out) {
    out.clear();
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return errno == ENOENT ? ReadResult::kAbsent : ReadResult::kFailed;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) return ReadResult::kRead;
        if (n < 0) {
            if (errno == EINTR) continue;
            return ReadResult::kFailed;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A temporary file that is removed again unless it was renamed into place.
class TempFile {
  public:
    explicit TempFile(const fs::path& beside) {
        std::string name = beside.string() + ".XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0) path_ = std::move(name);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }
    bool Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }
    bool RenameTo(const fs::path& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

  private:
    int fd_ = -1;
    std::string path_;
};

// Replaces file with bytes: written beside it, flushed to disk, then renamed
// over it, so that a reader sees either the old or the new file whole.
bool ReplaceFile(const fs::path& file, std::string_view bytes, std::optional<mode_t> mode) {
    TempFile temp(file);
    if (temp.fd() < 0) return false;
    if (mode && ::fchmod(temp.fd(), *mode) != 0) return false;
    if (!WriteAll(temp.fd(), bytes)) return false;
    if (::fsync(temp.fd()) != 0) return false;
    if (!temp.Close()) return false;
    if (!temp.RenameTo(file)) return false;
    // Make the rename itself durable; the new file is in place either way.
    FileDescriptor dir(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

// The writers' lock. The settings file itself is replaced on each write, so
// the lock lives on a file of its own beside it that is never replaced.
class WriterLock {
  public:
    explicit WriterLock(const fs::path& file) {
        fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        int rc;
        do {
            rc = ::flock(fd_, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    ~WriterLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    bool locked() const { return locked_; }

  private:
    int fd_ = -1;
    bool locked_ = false;
};

// The file to write: a settings file that is a symbolic link (say, into a
// folder of kept configuration files) is written where the link points, so
// that it stays a link.
fs::path WriteTarget(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    fs::path target = fs::weakly_canonical(file, ec);
    return ec ? file : target;
}

std::optional<std::string> ReadValue(std::string_view section, std::string_view key,
                                     const fs::path& file) {
    std::string bytes;
    if (ReadWholeFile(file, bytes) != ReadResult::kRead) return std::nullopt;
    return ProfileText(bytes).Find(section, key);
}

bool Update(const std::function<std::vector<ProfileEntry>(const ProfileLookup&)>& change,
            const fs::path& file) {
    if (file.empty() || !file.has_filename()) return false;
    const fs::path target = WriteTarget(file);
    if (target.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return false;
    }

    WriterLock lock(target);
    if (!lock.locked()) return false;

    std::string bytes;
    const ReadResult read = ReadWholeFile(target, bytes);
    if (read == ReadResult::kFailed) return false;  // never overwrite what could not be read
    ProfileText text(bytes);

    const ProfileLookup lookup = [&text](std::string_view section, std::string_view key) {
        return text.Find(section, key);
    };
    const std::vector<ProfileEntry> entries = change(lookup);
    for (const ProfileEntry& e : entries) {
        if (!StorableEntry(e)) return false;
    }
    bool changed = false;
    for (const ProfileEntry& e : entries) changed |= text.Set(e.section, e.key, e.value);
    if (!changed && read == ReadResult::kRead) return true;

    std::optional<mode_t> mode;
    struct stat st {};
    if (read == ReadResult::kRead && ::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
    return ReplaceFile(target, text.Bytes(), mode);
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

int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         const fs::path& file) {
    try {
        const auto value = ReadValue(section, key, file);
        return value ? ProfileTextToInt(*value) : def;
    } catch (...) {
        return def;
    }
}

std::string CutText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    // Back over the continuation bytes (10xxxxxx) of a character cut apart,
    // and its lead byte with them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t bufferSize,
                                    const fs::path& file) {
    try {
        if (bufferSize == 0) return {};
        std::string value = ReadValue(section, key, file).value_or(std::string(def));
        return CutText(value, bufferSize - 1);
    } catch (...) {
        return {};
    }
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
    try {
        return Update(change, file);
    } catch (...) {
        return false;
    }
}

}  // namespace corvane
