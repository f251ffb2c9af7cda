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

ColorRef ReadColor(const ProfileText& profile, std::string_view key, std::string_view def) {
    const std::string text = GetProfileString(profile, kOptions, key, def, kTextBuffer);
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
std::string ReadSearchString(const ProfileText& profile, std::size_t i) {
    std::string text =
        GetProfileString(profile, kFind, Indexed("SearchString", i), "", std::string::npos);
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
    // Read and parsed once for all the keys below.
    const ProfileText profile = ReadProfile();
    COptions& o = theOptions;

    o.groupBy =
        ShownGroupSize(static_cast<std::uint8_t>(GetProfileInt(profile, kOptions, "GroupBy", 2)));
    o.fontName = GetProfileString(profile, kOptions, "Font", "Courier", kTextBuffer);
    o.fontSize = static_cast<std::int16_t>(GetProfileInt(profile, kOptions, "FontSize", 12));
    o.fontHeight = static_cast<std::int16_t>(GetProfileInt(profile, kOptions, "FontHeight", -16));

    o.offsetColor = ReadColor(profile, "OffsetColor", "");
    o.oddColor = ReadColor(profile, "OddColor", "16711680");
    o.evenColor = ReadColor(profile, "EvenColor", "8388608");
    o.asciiColor = ReadColor(profile, "AsciiColor", "0");
    for (std::size_t i = 0; i < CUSTOM_COLOR_COUNT; ++i)
        o.customColors[i] = ReadColor(profile, Indexed("CustomColor", i), "16777215");

    const int count = GetProfileInt(profile, kFind, "NumSearchStrings", 0);
    o.numSearchStrings =
        static_cast<std::int16_t>(std::clamp(count, 0, static_cast<int>(SEARCH_STRING_COUNT)));
    for (std::size_t i = 0; i < SEARCH_STRING_COUNT; ++i) {
        o.searchStrings[i] =
            static_cast<int>(i) < o.numSearchStrings ? ReadSearchString(profile, i) : std::string();
    }

    o.findDown = static_cast<std::uint8_t>(GetProfileInt(profile, kFind, "Direction", 1));
    o.findAscii = static_cast<std::uint8_t>(GetProfileInt(profile, kFind, "Value", 1));
    o.findMatchCase = static_cast<std::uint8_t>(GetProfileInt(profile, kFind, "Case", 1));

    o.backup = static_cast<std::int16_t>(GetProfileInt(profile, kGenOptions, "Backup", 1));
    o.warnInsDel = static_cast<std::int16_t>(GetProfileInt(profile, kGenOptions, "WarnInsDel", 1));
    o.noteWrap = static_cast<std::int16_t>(GetProfileInt(profile, kGenOptions, "NoteWrap", 1));
    o.undoBufferK =
        static_cast<std::uint16_t>(GetProfileInt(profile, kGenOptions, "UndoBuffer", 4));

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
