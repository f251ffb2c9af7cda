#include "core/editor_settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/byte_text.h"
#include "core/profile.h"
#include "core/setting_text.h"

namespace corvane {
namespace {

constexpr std::string_view kOptions = "Options";
constexpr std::string_view kFind = "Find";
constexpr std::string_view kGenOptions = "GenOptions";

// Text keys are read through a 32-byte buffer: at most 31 characters.
constexpr std::size_t kTextBuffer = OPTION_TEXT_MAX + 1;

std::string Indexed(std::string_view key, std::size_t i) {
    return std::string(key) + std::to_string(i);
}

std::string Signed(std::int64_t v) { return std::to_string(v); }

std::string ColorText(ColorRef c) { return Signed(static_cast<std::int32_t>(c)); }

// A settings value is one line: a text with a line break in it is kept up to
// the break, rather than having the file refuse the whole set of options.
std::string OneLine(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// A hand-edited group size that the view cannot show reads as single bytes.
std::uint8_t ShownGroupSize(std::uint8_t n) {
    return (n == 1 || n == 2 || n == 4 || n == 8 || n == 16) ? n : 1;
}

// Every stored setting, in the order of saving: the one list of keys that
// loading and saving share. Keys is a Loader or a Saver; each row names the
// kind of value (a number, with the width it is stored in when that differs
// from the field's; a colour; a text; the find history), its section, its
// key and the field. A field's initial value is its default.
template <class Settings, class Keys>
void ForEachKey(Settings& s, Keys& keys) {
    auto& d = s.display;
    keys.Number(kOptions, "GroupBy", d.groupBy);
    keys.Text(kOptions, "Font", d.fontName);
    keys.Number(kOptions, "FontSize", d.fontSize);
    keys.Number(kOptions, "FontHeight", d.fontHeight);
    keys.Color(kOptions, "OffsetColor", d.offsetColor);
    keys.Color(kOptions, "EvenColor", d.evenColor);
    keys.Color(kOptions, "OddColor", d.oddColor);
    keys.Color(kOptions, "AsciiColor", d.asciiColor);
    for (std::size_t i = 0; i < CUSTOM_COLOR_COUNT; ++i)
        keys.Color(kOptions, Indexed("CustomColor", i), d.customColors[i]);
    keys.Number(kOptions, "Inspector", s.panels.showInspector);

    auto& f = s.find;
    keys.History(kFind, f.numSearchStrings, f.searchStrings);
    keys.Number(kFind, "Direction", f.findDown);
    keys.Number(kFind, "Value", f.findAscii);
    keys.Number(kFind, "Case", f.findMatchCase);

    auto& g = s.general;
    keys.Number(kGenOptions, "Backup", g.backup);
    keys.Number(kGenOptions, "WarnInsDel", g.warnInsDel);
    keys.Number(kGenOptions, "NoteWrap", g.noteWrap);
    // The budget is kept as a 16-bit number.
    keys.template Number<std::uint16_t>(kGenOptions, "UndoBuffer", g.undoBufferK);
}

class Loader {
  public:
    explicit Loader(const ProfileText& profile) : m_profile(profile) {}

    template <class Stored = void, class T>
    void Number(std::string_view section, std::string_view key, T& field) {
        using S = std::conditional_t<std::is_void_v<Stored>, T, Stored>;
        const int value = GetProfileInt(m_profile, section, key, static_cast<int>(field));
        field = static_cast<T>(static_cast<S>(value));
    }
    void Color(std::string_view section, std::string_view key, ColorRef& field) {
        const std::string text =
            GetProfileString(m_profile, section, key, ColorText(field), kTextBuffer);
        field = static_cast<ColorRef>(ProfileTextToInt(text));
    }
    void Text(std::string_view section, std::string_view key, std::string& field) {
        field = GetProfileString(m_profile, section, key, field, kTextBuffer);
    }
    void History(std::string_view section, std::int16_t& count,
                 std::array<std::string, SEARCH_STRING_COUNT>& entries) {
        const int stored = GetProfileInt(m_profile, section, "NumSearchStrings", count);
        count =
            static_cast<std::int16_t>(std::clamp(stored, 0, static_cast<int>(SEARCH_STRING_COUNT)));
        for (std::size_t i = 0; i < SEARCH_STRING_COUNT; ++i)
            entries[i] = static_cast<int>(i) < count ? Entry(section, i) : std::string();
    }

  private:
    // History entry i: up to OPTION_TEXT_MAX characters, read whole and then
    // cut, since a character of U+0080 to U+00FF takes two bytes in the file.
    // A value that is not UTF-8 (an older file written in an 8-bit code page)
    // reads byte by byte, each byte the character of its code, so it stands
    // for the same pattern bytes as before.
    std::string Entry(std::string_view section, std::size_t i) const {
        std::string text =
            GetProfileString(m_profile, section, Indexed("SearchString", i), "", std::string::npos);
        if (!IsUtf8(text)) text = BytesToText(text);
        return CutChars(text, OPTION_TEXT_MAX);
    }

    const ProfileText& m_profile;
};

class Saver {
  public:
    template <class Stored = void, class T>
    void Number(std::string_view section, std::string_view key, const T& field) {
        using S = std::conditional_t<std::is_void_v<Stored>, T, Stored>;
        Put(section, key, Signed(static_cast<S>(field)));
    }
    void Color(std::string_view section, std::string_view key, const ColorRef& field) {
        Put(section, key, ColorText(field));
    }
    void Text(std::string_view section, std::string_view key, const std::string& field) {
        Put(section, key, OneLine(field));
    }
    // The count, then only the entries in use.
    void History(std::string_view section, const std::int16_t& count,
                 const std::array<std::string, SEARCH_STRING_COUNT>& entries) {
        Put(section, "NumSearchStrings", Signed(count));
        const int inUse =
            std::clamp(static_cast<int>(count), 0, static_cast<int>(SEARCH_STRING_COUNT));
        for (int i = 0; i < inUse; ++i) {
            const auto n = static_cast<std::size_t>(i);
            Put(section, Indexed("SearchString", n), OneLine(entries[n]));
        }
    }

    const std::vector<ProfileEntry>& Entries() const { return m_entries; }

  private:
    void Put(std::string_view section, std::string_view key, std::string value) {
        m_entries.push_back({std::string(section), std::string(key), std::move(value)});
    }

    std::vector<ProfileEntry> m_entries;
};

}  // namespace

EditorSettings LoadEditorSettings(const ProfileText& profile) {
    EditorSettings settings;
    Loader loader(profile);
    ForEachKey(settings, loader);
    settings.display.groupBy = ShownGroupSize(settings.display.groupBy);
    return settings;
}

EditorSettings LoadEditorSettings() { return LoadEditorSettings(ReadProfile()); }

bool SaveEditorSettings(const EditorSettings& settings) {
    Saver saver;
    ForEachKey(settings, saver);
    return WritePrivateProfileStrings(saver.Entries());
}

}  // namespace corvane
