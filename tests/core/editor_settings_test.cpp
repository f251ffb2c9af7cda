/*
 * Checks how the editor's settings are saved to an INI file and loaded back: the defaults, the
 * exact text written, the limits put on stored values, and what a save leaves alone. The tests go
 * through LoadEditorSettings and SaveEditorSettings, and use the fixture's WriteIni and ReadIni to
 * prepare or inspect the raw file. Tests that change settings mostly load first, alter a few
 * fields and save the whole struct, so expected values are either those fields or the defaults.
 */
#include "core/editor_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/profile.h"
#include "failing_posix.h"
#include "temp_config_home.h"

namespace corvane {
namespace {

class EditorSettingsTest : public test::TempConfigHome {
  protected:
    // The lines of one section, up to the next section or the end.
    std::string Section(const std::string& name) const {
        const std::string text = ReadIni();
        // The closing bracket and line break are part of the search, so a longer section name
        // cannot match, and the case must be exact. A missing section gives an empty string.
        const auto start = text.find("[" + name + "]\n");
        if (start == std::string::npos) return {};
        const auto end = text.find("\n[", start);
        // The end is moved one past the found line break so that the section's last line keeps it;
        // callers compare or search for text ending in a line break.
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    }
};

TEST_F(EditorSettingsTest, NoSettingsFileGivesTheDefaults) {
    const EditorSettings s = LoadEditorSettings();
    EXPECT_EQ(s.display.groupBy, 2);
    EXPECT_EQ(s.display.fontName, "Courier");
    EXPECT_EQ(s.display.fontSize, 12);
    EXPECT_EQ(s.display.fontHeight, -16);
    EXPECT_EQ(s.display.offsetColor, 0u);
    // Colours keep red in the lowest byte and blue in the third, so 0xFF0000 is blue, not red.
    EXPECT_EQ(s.display.oddColor, 0xFF0000u);   // blue
    EXPECT_EQ(s.display.evenColor, 0x800000u);  // dark blue
    EXPECT_EQ(s.display.asciiColor, 0u);
    for (ColorRef c : s.display.customColors) EXPECT_EQ(c, 0xFFFFFFu);
    const FindSettings& f = s.find;
    EXPECT_EQ(f.numSearchStrings, 0);
    for (const std::string& entry : f.searchStrings) EXPECT_EQ(entry, "");
    EXPECT_EQ(f.findDown, 1);
    EXPECT_EQ(f.findAscii, 1);
    EXPECT_EQ(f.findMatchCase, 1);
    const GeneralSettings& g = s.general;
    EXPECT_EQ(g.backup, 1);
    EXPECT_EQ(g.warnInsDel, 1);
    EXPECT_EQ(g.noteWrap, 1);
    EXPECT_EQ(g.undoBufferK, 4u);
    // The values start out with the same defaults before any load.
    EXPECT_EQ(EditorSettings(), s);
}

TEST_F(EditorSettingsTest, SavedDefaultsHoldEveryKeyInSavingOrder) {
    ASSERT_TRUE(SaveEditorSettings(LoadEditorSettings()));
    std::string customs;
    for (int i = 0; i < 16; ++i) customs += "CustomColor" + std::to_string(i) + "=16777215\n";
    // The whole file is compared, so the order of sections and keys matters, EvenColor before
    // OddColor included. Colours are written in decimal: 16777215 is 0xFFFFFF, 8388608 is
    // 0x800000. With a count of 0 no SearchString key appears.
    EXPECT_EQ(ReadIni(),
              "[Options]\n"
              "GroupBy=2\n"
              "Font=Courier\n"
              "FontSize=12\n"
              "FontHeight=-16\n"
              "OffsetColor=0\n"
              "EvenColor=8388608\n"
              "OddColor=16711680\n"
              "AsciiColor=0\n" +
                  customs +
                  "Inspector=0\n"
                  "[Find]\n"
                  "NumSearchStrings=0\n"
                  "Direction=1\n"
                  "Value=1\n"
                  "Case=1\n"
                  "[GenOptions]\n"
                  "Backup=1\n"
                  "WarnInsDel=1\n"
                  "NoteWrap=1\n"
                  "UndoBuffer=4\n");
}

// Whether the inspector is shown: a key of its own in [Options] that an
// older version leaves alone, and that reads as hidden when it is absent.
TEST_F(EditorSettingsTest, TheInspectorsKeyIsReadAndWritten) {
    // Starts from 1 because an absent key reads as 0; a load that ignored the key would otherwise
    // pass.
    WriteIni("[Options]\nGroupBy=4\nInspector=1\n");
    EditorSettings s = LoadEditorSettings();
    EXPECT_EQ(s.panels.showInspector, 1);
    EXPECT_EQ(s.display.groupBy, 4);
    s.panels.showInspector = 0;
    ASSERT_TRUE(SaveEditorSettings(s));
    EXPECT_NE(Section("Options").find("Inspector=0\n"), std::string::npos);
    EXPECT_EQ(LoadEditorSettings(), s);
}

TEST_F(EditorSettingsTest, SavedHistoryHoldsOnlyTheEntriesInUse) {
    EditorSettings s = LoadEditorSettings();
    s.find.numSearchStrings = 2;
    s.find.searchStrings[0] = "ab";
    s.find.searchStrings[1] = "0F 10";
    // Lies beyond the count of 2, so it must not reach the file. That is also why this test
    // compares the text and not a reloaded struct: slot 2 would come back empty.
    s.find.searchStrings[2] = "not in use";
    ASSERT_TRUE(SaveEditorSettings(s));
    EXPECT_EQ(Section("Find"),
              "[Find]\n"
              "NumSearchStrings=2\n"
              "SearchString0=ab\n"
              "SearchString1=0F 10\n"
              "Direction=1\n"
              "Value=1\n"
              "Case=1\n");
}

// The values set here differ from the defaults, since a field left at its default would compare
// equal even if its key were never written or read. A new setting needs a non-default value here
// too.
TEST_F(EditorSettingsTest, EveryFieldReadsBackAsSaved) {
    EditorSettings saved;
    saved.display.groupBy = 16;
    saved.display.fontName = "DejaVu Sans Mono";
    saved.display.fontSize = 9;
    saved.display.fontHeight = -12;
    saved.display.offsetColor = 0x0000FF;
    saved.display.oddColor = 0x00FF00;
    saved.display.evenColor = 0x123456;
    saved.display.asciiColor = 0x808080;
    // A different colour per slot (0, 1000, 2000 and so on) makes a mixed-up index show.
    for (std::size_t i = 0; i < saved.display.customColors.size(); ++i)
        saved.display.customColors[i] = static_cast<ColorRef>(i * 1000);
    saved.general.backup = 0;
    saved.general.warnInsDel = 0;
    saved.general.noteWrap = 0;
    saved.general.undoBufferK = 2048;
    saved.find.numSearchStrings = 4;
    // Blanks at either end, and the characters = and ; inside a value, have to survive the trip
    // through the file.
    saved.find.searchStrings[0] = " lead";
    saved.find.searchStrings[1] = "trail ";
    saved.find.searchStrings[2] = "x=y;z";
    // The longest entry of characters that take two bytes in UTF-8.
    for (int i = 0; i < 31; ++i) saved.find.searchStrings[3] += "\xC3\xA9";
    saved.find.findDown = 0;
    saved.find.findAscii = 0;
    saved.find.findMatchCase = 0;

    ASSERT_TRUE(SaveEditorSettings(saved));
    EditorSettings loaded;
    {
        // All the keys come from one reading of the file.
        test::FailingPosix posix;
        // Counts opens alone. failAt stays at -1, so nothing fails and the calls still reach the
        // real file. The object is created after the save, whose own opens are therefore not
        // counted, and its destructor puts the previous calls back.
        posix.counted = {test::FailingPosix::Op::kOpen};
        loaded = LoadEditorSettings();
        EXPECT_EQ(posix.calls, 1);
    }
    EXPECT_EQ(loaded, saved);
}

TEST_F(EditorSettingsTest, StoredValuesAreReadWithTheirLimits) {
    // Forty one-byte characters, nine more than the 31 that are kept: A to Z and then a to e
    // remain.
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    std::string fortyWide;
    for (int i = 0; i < 40; ++i) fortyWide += "\xC3\xA9";
    std::string history = "[Find]\nNumSearchStrings=25\n";
    for (int i = 0; i < 25; ++i)
        history += "SearchString" + std::to_string(i) + "=s" + std::to_string(i) + "\n";

    // One row of the table: a name for failure messages, the INI text to load, and the checks on
    // the result.
    struct Case {
        const char* what;
        std::string ini;
        std::function<void(const EditorSettings&)> check;
    };
    // Some rows check in a single expression. GroupBy=260 is cut to its low 8 bits, 260 - 256 = 4,
    // which is a valid size; 3 and 0 are not valid sizes and become 1, not the default of 2.
    const Case cases[] = {
        {"25 history entries", history,
         [](const EditorSettings& s) {
             // The count is lowered to 20 and the entries s20 to s24 are dropped.
             EXPECT_EQ(s.find.numSearchStrings, 20);
             for (int i = 0; i < 20; ++i)
                 EXPECT_EQ(s.find.searchStrings[i], "s" + std::to_string(i));
         }},
        {"negative count", "[Find]\nNumSearchStrings=-3\nSearchString0=x\n",
         [](const EditorSettings& s) {
             EXPECT_EQ(s.find.numSearchStrings, 0);
             // SearchString0 is present in the file, but a count of 0 means that it is not taken.
             EXPECT_EQ(s.find.searchStrings[0], "");
         }},
        {"count above the keys", "[Find]\nNumSearchStrings=3\nSearchString0=x\n",
         [](const EditorSettings& s) {
             // The count is kept as stored even though two keys are absent; their slots are simply
             // empty.
             EXPECT_EQ(s.find.numSearchStrings, 3);
             EXPECT_EQ(s.find.searchStrings[0], "x");
             EXPECT_EQ(s.find.searchStrings[1], "");
         }},
        {"40 characters",
         "[Options]\nFont=" + forty + "\n[Find]\nNumSearchStrings=1\nSearchString0=" + forty + "\n",
         [&forty](const EditorSettings& s) {
             EXPECT_EQ(s.display.fontName, forty.substr(0, 31));
             EXPECT_EQ(s.find.searchStrings[0], forty.substr(0, 31));
         }},
        {"40 characters of two bytes",
         "[Find]\nNumSearchStrings=1\nSearchString0=" + fortyWide + "\n",
         [&fortyWide](const EditorSettings& s) {
             // The limit counts characters, not bytes: 31 characters of two bytes each are 62
             // bytes, so no character is cut in half.
             EXPECT_EQ(s.find.searchStrings[0], fortyWide.substr(0, 62));
         }},
        {"an 8-bit history entry of an older file",
         "[Find]\nNumSearchStrings=2\nSearchString0=caf\xE9\nSearchString1=\xFF\xFE\n",
         [](const EditorSettings& s) {
             // A lone E9 byte is not valid UTF-8, so the entry is read as 8-bit text and
             // converted: E9 becomes C3 A9, and below FF and FE become C3 BF and C3 BE.
             EXPECT_EQ(s.find.searchStrings[0], "caf\xC3\xA9");
             EXPECT_EQ(s.find.searchStrings[1], "\xC3\xBF\xC3\xBE");
         }},
        {"colours",
         "[Options]\nOddColor=255\nOffsetColor=blue\nEvenColor=  "
         "-1\nAsciiColor=65280x\nCustomColor3=65280\n",
         [](const EditorSettings& s) {
             EXPECT_EQ(s.display.oddColor, 0x0000FFu);  // red
             EXPECT_EQ(s.display.offsetColor, 0u);      // letters: black
             // Leading blanks are skipped and the sign is accepted; -1 then fills all 32 bits and
             // is not masked to the 24 bits of a colour.
             EXPECT_EQ(s.display.evenColor, 0xFFFFFFFFu);
             // Reading the number stops at the first character that is not a digit, so 65280x
             // gives 65280.
             EXPECT_EQ(s.display.asciiColor, 0x00FF00u);
             EXPECT_EQ(s.display.customColors[3], 0x00FF00u);
             // CustomColor2 is not in the file and keeps its default, white, although its
             // neighbour is set.
             EXPECT_EQ(s.display.customColors[2], 0xFFFFFFu);
         }},
        {"group size, low 8 bits", "[Options]\nGroupBy=260\n",
         [](const EditorSettings& s) { EXPECT_EQ(s.display.groupBy, 4); }},
        {"group size not shown", "[Options]\nGroupBy=3\n",
         [](const EditorSettings& s) { EXPECT_EQ(s.display.groupBy, 1); }},
        {"group size 0", "[Options]\nGroupBy=0\n",
         [](const EditorSettings& s) { EXPECT_EQ(s.display.groupBy, 1); }},
        {"16-bit font numbers", "[Options]\nFontSize=70000\nFontHeight=-65537\n",
         [](const EditorSettings& s) {
             EXPECT_EQ(s.display.fontSize, 70000 - 65536);
             // The low 16 bits of -65537 are 0xFFFF, which is -1 as a signed number.
             EXPECT_EQ(s.display.fontHeight, -1);
         }},
        {"find flags, low 8 bits", "[Find]\nDirection=257\nValue=0\nCase=256\n",
         [](const EditorSettings& s) {
             // 257 has a low byte of 1 and 256 a low byte of 0. Testing the full number for
             // non-zero would wrongly turn Case on.
             EXPECT_EQ(s.find.findDown, 1);
             EXPECT_EQ(s.find.findAscii, 0);
             EXPECT_EQ(s.find.findMatchCase, 0);
         }},
        {"general options", "[GenOptions]\nBackup=0\nWarnInsDel=0\nNoteWrap=0\nUndoBuffer=100\n",
         [](const EditorSettings& s) {
             EXPECT_EQ(s.general.backup, 0);
             EXPECT_EQ(s.general.warnInsDel, 0);
             EXPECT_EQ(s.general.noteWrap, 0);
             // The budget is an unsigned 16-bit number. 100 fits, while in the next two rows 65540
             // wraps to 4 and -1 becomes 65535.
             EXPECT_EQ(s.general.undoBufferK, 100u);
         }},
        {"undo budget, 16 bits", "[GenOptions]\nUndoBuffer=65540\n",
         [](const EditorSettings& s) { EXPECT_EQ(s.general.undoBufferK, 4u); }},
        {"undo budget, unsigned", "[GenOptions]\nUndoBuffer=-1\n",
         [](const EditorSettings& s) { EXPECT_EQ(s.general.undoBufferK, 65535u); }},
        {"another case",
         "[options]\ngroupby=8\nFONT=Mono\n[GENOPTIONS]\nnotewrap=0\nundobuffer=64\n",
         [](const EditorSettings& s) {
             // Section and key names match in any case; the value itself, such as Mono, keeps its
             // own.
             EXPECT_EQ(s.display.groupBy, 8);
             EXPECT_EQ(s.display.fontName, "Mono");
             EXPECT_EQ(s.general.noteWrap, 0);
             EXPECT_EQ(s.general.undoBufferK, 64u);
         }},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the rows share this loop. The checks do not stop
        // the test, so later rows still run.
        SCOPED_TRACE(c.what);
        WriteIni(c.ini);
        c.check(LoadEditorSettings());
    }
}

TEST_F(EditorSettingsTest, SavingKeepsOtherLinesAndKeys) {
    WriteIni(
        "; kept\n"
        "[DATACONV]\n"
        "X POS=100\n"
        "[Options]\n"
        "Extra = kept too\n"
        "[Find]\n"
        "NumSearchStrings=8\n"
        "SearchString7=older entry\n");
    EditorSettings s = LoadEditorSettings();
    s.find.numSearchStrings = 1;
    s.find.searchStrings[0] = "new";
    ASSERT_TRUE(SaveEditorSettings(s));
    const std::string text = ReadIni();
    // rfind with position 0 tests that the file starts with this text. The foreign lines must stay
    // first, in their order and with their spacing, and new keys of [Options] go after Extra.
    EXPECT_EQ(text.rfind("; kept\n[DATACONV]\nX POS=100\n[Options]\nExtra = kept too\n", 0), 0u)
        << text;
    // Saving a shorter history does not delete keys above the new count. The stale entry is
    // harmless to a load, which goes by NumSearchStrings, now 1.
    EXPECT_EQ(GetPrivateProfileString("Find", "SearchString7", "", 32), "older entry");
    EXPECT_EQ(GetPrivateProfileString("Find", "SearchString0", "", 32), "new");
    EXPECT_EQ(GetPrivateProfileInt("Find", "NumSearchStrings", -1), 1);
}

TEST_F(EditorSettingsTest, TextWithALineBreakIsSavedUpToTheBreak) {
    EditorSettings s = LoadEditorSettings();
    s.find.numSearchStrings = 1;
    // Written as it stands, the text after the first break would become a section header and a key
    // of the file.
    s.find.searchStrings[0] = "first\n[Options]\nGroupBy=3";
    s.display.groupBy = 8;
    ASSERT_TRUE(SaveEditorSettings(s));
    const EditorSettings loaded = LoadEditorSettings();
    EXPECT_EQ(loaded.find.searchStrings[0], "first");
    // 8 is neither the default 2 nor the 1 that a stray GroupBy=3 would be read as, so it can only
    // come from the saved field.
    EXPECT_EQ(loaded.display.groupBy, 8);
}

TEST_F(EditorSettingsTest, SavingToAFolderThatCannotExistFails) {
    ::setenv("XDG_CONFIG_HOME", (ini() / "below-a-file").c_str(), 1);
    WriteIni("");  // ini() is now a regular file
    // A regular file cannot have a folder below it, whatever the user's rights, so the save has
    // nowhere to write and must return false. The load before it still has to return settings to
    // save.
    EXPECT_FALSE(SaveEditorSettings(LoadEditorSettings()));
}

}  // namespace
}  // namespace corvane
