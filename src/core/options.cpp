#include "core/options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/byte_text.h"
#include "core/profile.h"

namespace corvane {

COptions theOptions;

namespace {

constexpr std::string_view kOptions = "Options";
constexpr std::string_view kFind = "Find";
constexpr std::string_view kGenOptions = "GenOptions";

// Text keys are read through a 32-byte buffer: at most 31 characters.
constexpr std::size_t kTextBuffer = OPTION_TEXT_MAX + 1;

std::string Indexed(std::string_view key, std::size_t i) {
    return std::string(key) + std::to_string(i);
}

ColorRef ReadColor(std::string_view key, std::string_view def, const std::filesystem::path& file) {
    const std::string text = GetPrivateProfileString(kOptions, key, def, kTextBuffer, file);
    return static_cast<ColorRef>(ProfileTextToInt(text));
}

// A hand-edited group size that the view cannot show reads as single bytes.
std::uint8_t ShownGroupSize(std::uint8_t n) {
    return (n == 1 || n == 2 || n == 4 || n == 8 || n == 16) ? n : 1;
}

std::string Signed(std::int64_t v) { return std::to_string(v); }

std::string ColorText(ColorRef c) { return Signed(static_cast<std::int32_t>(c)); }

// History entry i: up to OPTION_TEXT_MAX characters, read whole and then cut,
// since a character of U+0080 to U+00FF takes two bytes in the file. A value
// that is not UTF-8 (an older file written in an 8-bit code page) reads byte by
// byte, each byte the character of its code, so it stands for the same
// pattern bytes as before.
std::string ReadSearchString(std::size_t i, const std::filesystem::path& file) {
    std::string text =
        GetPrivateProfileString(kFind, Indexed("SearchString", i), "", std::string::npos, file);
    if (!IsUtf8(text)) text = BytesToText(text);
    return CutChars(text, OPTION_TEXT_MAX);
}

// A settings value is one line: a text with a line break in it is kept up to
// the break, rather than having the file refuse the whole set of options.
std::string OneLine(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

}  // namespace

std::string CutOptionText(std::string_view text) { return CutText(text, OPTION_TEXT_MAX); }

void LoadOptions() {
    const std::filesystem::path file = SettingsFilePath();
    COptions& o = theOptions;

    o.groupBy = ShownGroupSize(
        static_cast<std::uint8_t>(GetPrivateProfileInt(kOptions, "GroupBy", 2, file)));
    o.fontName = GetPrivateProfileString(kOptions, "Font", "Courier", kTextBuffer, file);
    o.fontSize = static_cast<std::int16_t>(GetPrivateProfileInt(kOptions, "FontSize", 12, file));
    o.fontHeight =
        static_cast<std::int16_t>(GetPrivateProfileInt(kOptions, "FontHeight", -16, file));

    o.offsetColor = ReadColor("OffsetColor", "", file);
    o.oddColor = ReadColor("OddColor", "16711680", file);
    o.evenColor = ReadColor("EvenColor", "8388608", file);
    o.asciiColor = ReadColor("AsciiColor", "0", file);
    for (std::size_t i = 0; i < CUSTOM_COLOR_COUNT; ++i)
        o.customColors[i] = ReadColor(Indexed("CustomColor", i), "16777215", file);

    const int count = GetPrivateProfileInt(kFind, "NumSearchStrings", 0, file);
    o.numSearchStrings =
        static_cast<std::int16_t>(std::clamp(count, 0, static_cast<int>(SEARCH_STRING_COUNT)));
    for (std::size_t i = 0; i < SEARCH_STRING_COUNT; ++i) {
        o.searchStrings[i] =
            static_cast<int>(i) < o.numSearchStrings ? ReadSearchString(i, file) : std::string();
    }

    o.findDown = static_cast<std::uint8_t>(GetPrivateProfileInt(kFind, "Direction", 1, file));
    o.findAscii = static_cast<std::uint8_t>(GetPrivateProfileInt(kFind, "Value", 1, file));
    o.findMatchCase = static_cast<std::uint8_t>(GetPrivateProfileInt(kFind, "Case", 1, file));

    o.backup = static_cast<std::int16_t>(GetPrivateProfileInt(kGenOptions, "Backup", 1, file));
    o.warnInsDel =
        static_cast<std::int16_t>(GetPrivateProfileInt(kGenOptions, "WarnInsDel", 1, file));
    o.noteWrap = static_cast<std::int16_t>(GetPrivateProfileInt(kGenOptions, "NoteWrap", 1, file));
    o.undoBufferK =
        static_cast<std::uint16_t>(GetPrivateProfileInt(kGenOptions, "UndoBuffer", 4, file));

    o.displayChanged = false;
}

bool SaveOptions() {
    const COptions& o = theOptions;
    std::vector<ProfileEntry> e;
    auto put = [&e](std::string_view section, std::string key, std::string value) {
        e.push_back({std::string(section), std::move(key), std::move(value)});
    };

    put(kOptions, "GroupBy", Signed(o.groupBy));
    put(kOptions, "Font", OneLine(o.fontName));
    put(kOptions, "FontSize", Signed(o.fontSize));
    put(kOptions, "FontHeight", Signed(o.fontHeight));
    put(kOptions, "OffsetColor", ColorText(o.offsetColor));
    put(kOptions, "EvenColor", ColorText(o.evenColor));
    put(kOptions, "OddColor", ColorText(o.oddColor));
    put(kOptions, "AsciiColor", ColorText(o.asciiColor));
    for (std::size_t i = 0; i < CUSTOM_COLOR_COUNT; ++i)
        put(kOptions, Indexed("CustomColor", i), ColorText(o.customColors[i]));

    put(kFind, "NumSearchStrings", Signed(o.numSearchStrings));
    const int inUse =
        std::clamp(static_cast<int>(o.numSearchStrings), 0, static_cast<int>(SEARCH_STRING_COUNT));
    for (int i = 0; i < inUse; ++i)
        put(kFind, Indexed("SearchString", static_cast<std::size_t>(i)),
            OneLine(o.searchStrings[static_cast<std::size_t>(i)]));
    put(kFind, "Direction", Signed(o.findDown));
    put(kFind, "Value", Signed(o.findAscii));
    put(kFind, "Case", Signed(o.findMatchCase));

    put(kGenOptions, "Backup", Signed(o.backup));
    put(kGenOptions, "WarnInsDel", Signed(o.warnInsDel));
    put(kGenOptions, "NoteWrap", Signed(o.noteWrap));
    // The budget is kept as a 16-bit number, the same bits that loading takes.
    put(kGenOptions, "UndoBuffer", Signed(static_cast<std::uint16_t>(o.undoBufferK)));

    return WritePrivateProfileStrings(e);
}

}  // namespace corvane
