#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

// A colour: red in the low byte, green in the next, blue in the third; the
// high byte is 0. Stored in the settings file as its signed decimal text.
using ColorRef = std::uint32_t;

inline constexpr std::size_t CUSTOM_COLOR_COUNT = 16;

// How the hex rows look: the group size, the font and the colours, and the
// colour chooser's custom colours. The Display Options dialog edits them;
// the initial values are the defaults that apply when the settings file has
// nothing to say.
//
// fontName is at most OPTION_TEXT_MAX bytes (the stored form's limit):
// loading never yields a longer one, and whoever stores a new one passes it
// through CutOptionText.
struct DisplaySettings {
    std::uint8_t groupBy = 2;  // bytes per group: 1, 2, 4, 8 or 16
    std::string fontName = "Courier";
    std::int16_t fontSize = 12;     // points
    std::int16_t fontHeight = -16;  // for creating the font; negative = character height
    ColorRef offsetColor = 0;
    ColorRef oddColor = 16711680;  // blue 255
    ColorRef evenColor = 8388608;  // blue 128
    ColorRef asciiColor = 0;
    std::array<ColorRef, CUSTOM_COLOR_COUNT> customColors = {
        16777215, 16777215, 16777215, 16777215, 16777215, 16777215, 16777215, 16777215,
        16777215, 16777215, 16777215, 16777215, 16777215, 16777215, 16777215, 16777215};

    bool operator==(const DisplaySettings&) const = default;
};

}  // namespace corvane
