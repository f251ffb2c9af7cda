#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/compare_files.h"
#include "core/insert_params.h"
#include "core/mem_block.h"
#include "core/search_state.h"

namespace corvane {

// A colour: red in the low byte, green in the next, blue in the third; the
// high byte is 0. Stored in the settings file as its signed decimal text.
using ColorRef = std::uint32_t;

// Longest face name (in bytes) or find-history entry (in characters, each of
// them one pattern byte when typed as ASCII) that the settings keep.
constexpr std::size_t OPTION_TEXT_MAX = 31;
constexpr std::size_t SEARCH_STRING_COUNT = 20;
constexpr std::size_t CUSTOM_COLOR_COUNT = 16;

// The editor's options: one record for the whole run, read from the settings
// file at start-up and written back at exit. A plain record; every part of the
// editor reads and changes theOptions directly. The initial values are the
// defaults that apply when the settings file has nothing to say.
//
// The two kinds of text, fontName and the find history, are std::string rather
// than fixed 32-byte arrays: the dialogs that edit them and the searches that
// use them work with strings, and copying, comparing and shifting the history
// stay plain assignments. The 31-character limit belongs to the stored form:
// LoadOptions never yields a longer text, and whoever stores a new text here
// passes it through CutOptionText (the face name) or UpdateSearchHistory.
// The history texts are UTF-8 in memory and in the file.
struct COptions {
    // The display part (the Display Options dialog keeps and restores these).
    bool displayChanged = false;  // Display Options closed with OK: tell every view
    std::uint8_t groupBy = 2;     // bytes per group: 1, 2, 4, 8 or 16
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

    // The general part (the General Options dialog edits these); flags are
    // 16-bit integers used as booleans.
    std::int16_t backup = 1;        // ask for a backup copy before saving
    std::int16_t warnInsDel = 1;    // confirm insertions, deletions, pastes
    std::int16_t noteWrap = 1;      // tell when Goto, Find or Compare wraps around
    std::uint32_t undoBufferK = 4;  // undo budget in kilobytes; 0 = no undo

    // The find settings: the history, entry 0 the most recent.
    std::array<std::string, SEARCH_STRING_COUNT> searchStrings{};
    std::int16_t numSearchStrings = 0;  // entries in use, 0 to 20
    std::uint8_t findDown = 1;          // search towards the end of the file
    std::uint8_t findAscii = 1;         // 1 = ASCII text, 0 = hex digits
    std::uint8_t findMatchCase = 1;     // an ASCII pattern matches case exactly

    // Run-time state that never reaches the settings file follows here.

    // Where the searching stands (Find, Find Again, Replace and Find Next).
    CSearchState search;
    // The last Replace With text, at most OPTION_TEXT_MAX characters, and
    // the bytes it stands for (BuildPattern); empty at start-up.
    std::string replaceText;
    std::string replaceBytes;

    // The editor's own byte clipboard, shared by all documents of one run:
    // the bytes last copied (clipSize of them), or none; none at start-up.
    // Shared, so that a copy of the options never copies the bytes.
    std::shared_ptr<const CMemBlock> clipData;
    std::int32_t clipSize = 0;

    // The two sides of Compare Files and Compare Again.
    CompareFile compareFile1;
    CompareFile compareFile2;

    // The Insert Bytes dialog's last values.
    InsertParams insertParams;
};

// The one options record of the editor.
extern COptions theOptions;

// text cut to at most OPTION_TEXT_MAX bytes, whole characters only.
std::string CutOptionText(std::string_view text);

// Fills every field of theOptions from the settings file, with the defaults
// for absent keys. A group size the editor cannot show (anything but 1, 2, 4,
// 8 or 16) is taken as 1, single bytes.
void LoadOptions();

// Writes every persisted field of theOptions to the settings file, all keys in
// one pass. Returns false when the file could not be written (callers at exit
// may ignore it; the file then keeps the previous run's values).
bool SaveOptions();

}  // namespace corvane
