/*
 * Checks how the global theOptions record travels to the settings file and back. The fixture
 * scrambles the record before a test body runs, so a field that LoadOptions leaves alone shows up
 * as junk instead of passing by luck. The tests then work from either end: they set fields, call
 * SaveOptions and look at the text of the file, or they write the text themselves, call
 * LoadOptions and look at the fields. Because the record is shared by the whole process, a test
 * that wants known values has to load or assign them before it saves.
 */
#include "core/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/profile.h"
#include "failing_posix.h"
#include "temp_config_home.h"

namespace corvane {
namespace {

// A record with no field at its default, so that a load must set every one.
COptions Scrambled() {
    COptions o;
    o.displayChanged = true;
    o.groupBy = 7;
    o.fontName = "junk";
    o.fontSize = -1;
    o.fontHeight = 1;
    o.offsetColor = o.oddColor = o.evenColor = o.asciiColor = 0xABCDEF;
    o.customColors.fill(0xABCDEF);
    o.backup = o.warnInsDel = o.noteWrap = 9;
    o.undoBufferK = 999999;
    // The slots past the count of 17 hold junk as well, so a load that cleared only the counted
    // ones would be noticed.
    o.searchStrings.fill("junk");
    o.numSearchStrings = 17;
    o.findDown = o.findAscii = o.findMatchCase = 9;
    return o;
}

// EXPECT and not ASSERT, so that one run names all the fields that differ. A field added to
// COptions needs a line here too, or the round trip no longer covers it.
void ExpectSame(const COptions& a, const COptions& b) {
    EXPECT_EQ(a.displayChanged, b.displayChanged);
    EXPECT_EQ(a.groupBy, b.groupBy);
    EXPECT_EQ(a.fontName, b.fontName);
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.fontHeight, b.fontHeight);
    EXPECT_EQ(a.offsetColor, b.offsetColor);
    EXPECT_EQ(a.oddColor, b.oddColor);
    EXPECT_EQ(a.evenColor, b.evenColor);
    EXPECT_EQ(a.asciiColor, b.asciiColor);
    EXPECT_EQ(a.customColors, b.customColors);
    EXPECT_EQ(a.backup, b.backup);
    EXPECT_EQ(a.warnInsDel, b.warnInsDel);
    EXPECT_EQ(a.noteWrap, b.noteWrap);
    EXPECT_EQ(a.undoBufferK, b.undoBufferK);
    EXPECT_EQ(a.searchStrings, b.searchStrings);
    EXPECT_EQ(a.numSearchStrings, b.numSearchStrings);
    EXPECT_EQ(a.findDown, b.findDown);
    EXPECT_EQ(a.findAscii, b.findAscii);
    EXPECT_EQ(a.findMatchCase, b.findMatchCase);
}

// The record outlives a test, so TearDown puts the defaults back for whatever runs next in the
// same process. The base class is set up first and torn down last, which keeps its folder around
// for as long as the record is in use.
class OptionsTest : public test::TempConfigHome {
  protected:
    void SetUp() override {
        TempConfigHome::SetUp();
        theOptions = Scrambled();
    }
    void TearDown() override {
        theOptions = COptions();
        TempConfigHome::TearDown();
    }

    // The lines of one section, up to the next section or the end.
    std::string Section(const std::string& name) const {
        const std::string text = ReadIni();
        const auto start = text.find("[" + name + "]\n");
        if (start == std::string::npos) return {};
        // The header has no line break before its own bracket within the searched range, so the
        // first match is the next section. Adding 1 keeps the final line break: in
        // "[A]\nx=1\n[B]\n" the match is at 7 and the 8 characters "[A]\nx=1\n" are returned.
        const auto end = text.find("\n[", start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    }
};

TEST_F(OptionsTest, NoSettingsFileGivesTheDefaults) {
    LoadOptions();
    const COptions& o = theOptions;
    EXPECT_FALSE(o.displayChanged);
    EXPECT_EQ(o.groupBy, 2);
    EXPECT_EQ(o.fontName, "Courier");
    EXPECT_EQ(o.fontSize, 12);
    EXPECT_EQ(o.fontHeight, -16);
    EXPECT_EQ(o.offsetColor, 0u);
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation.
    EXPECT_EQ(o.oddColor, 0xFF0000u);   // blue
    EXPECT_EQ(o.evenColor, 0x800000u);  // dark blue
    EXPECT_EQ(o.asciiColor, 0u);
    for (ColorRef c : o.customColors) EXPECT_EQ(c, 0xFFFFFFu);
    EXPECT_EQ(o.numSearchStrings, 0);
    for (const std::string& s : o.searchStrings) EXPECT_EQ(s, "");
    EXPECT_EQ(o.findDown, 1);
    EXPECT_EQ(o.findAscii, 1);
    EXPECT_EQ(o.findMatchCase, 1);
    EXPECT_EQ(o.backup, 1);
    EXPECT_EQ(o.warnInsDel, 1);
    EXPECT_EQ(o.noteWrap, 1);
    EXPECT_EQ(o.undoBufferK, 4u);
    // The record starts out with the same defaults before any load.
    ExpectSame(COptions(), o);
}

// The whole file is compared, so this fixes the order of the sections and keys as well as the
// values; note that EvenColor comes before OddColor. Colours are stored in decimal: 0x800000 is
// 8388608 and 0xFF0000 is 16711680. The load at the start is needed to replace the scrambled
// record with the defaults.
TEST_F(OptionsTest, SavedDefaultsHoldEveryKeyInSavingOrder) {
    LoadOptions();
    ASSERT_TRUE(SaveOptions());
    std::string customs;
    for (int i = 0; i < 16; ++i) customs += "CustomColor" + std::to_string(i) + "=16777215\n";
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

TEST_F(OptionsTest, SavedHistoryHoldsOnlyTheEntriesInUse) {
    LoadOptions();
    theOptions.numSearchStrings = 2;
    theOptions.searchStrings[0] = "ab";
    theOptions.searchStrings[1] = "0F 10";
    // This slot is filled but lies past the count of 2, so no SearchString2 line may appear.
    theOptions.searchStrings[2] = "not in use";
    ASSERT_TRUE(SaveOptions());
    EXPECT_EQ(Section("Find"),
              "[Find]\n"
              "NumSearchStrings=2\n"
              "SearchString0=ab\n"
              "SearchString1=0F 10\n"
              "Direction=1\n"
              "Value=1\n"
              "Case=1\n");
}

TEST_F(OptionsTest, EveryFieldReadsBackAsSaved) {
    // Starts from the defaults and then moves the stored fields away from them, so that a key
    // which was not written or not read comes back as a default and fails the comparison.
    // displayChanged stays false, as a load clears it.
    COptions saved;
    saved.groupBy = 16;
    saved.fontName = "DejaVu Sans Mono";
    saved.fontSize = 9;
    saved.fontHeight = -12;
    saved.offsetColor = 0x0000FF;
    saved.oddColor = 0x00FF00;
    saved.evenColor = 0x123456;
    saved.asciiColor = 0x808080;
    for (std::size_t i = 0; i < saved.customColors.size(); ++i)
        saved.customColors[i] = static_cast<ColorRef>(i * 1000);
    saved.backup = 0;
    saved.warnInsDel = 0;
    saved.noteWrap = 0;
    saved.undoBufferK = 2048;
    saved.numSearchStrings = 4;
    // Blanks at either end, and the characters that mean something in a settings file, must come
    // back unchanged.
    saved.searchStrings[0] = " lead";
    saved.searchStrings[1] = "trail ";
    saved.searchStrings[2] = "x=y;z";
    // The longest entry of characters that take two bytes in UTF-8.
    for (int i = 0; i < 31; ++i) saved.searchStrings[3] += "\xC3\xA9";
    saved.findDown = 0;
    saved.findAscii = 0;
    saved.findMatchCase = 0;

    theOptions = saved;
    ASSERT_TRUE(SaveOptions());
    // Without this the comparison would pass on the values still in memory, even if nothing were
    // read.
    theOptions = Scrambled();
    {
        // All the keys come from one reading of the file.
        test::FailingPosix posix;
        // Only opens are counted, so a load that opened the file once per key would give a larger
        // number than 1.
        posix.counted = {test::FailingPosix::Op::kOpen};
        LoadOptions();
        EXPECT_EQ(posix.calls, 1);
    }
    ExpectSame(theOptions, saved);
}

// Runs a table of file texts through LoadOptions. The limits seen here are 20 history entries, 31
// characters of text, and 8 or 16 bits for the smaller numbers, where higher bits are dropped
// rather than clamped.
TEST_F(OptionsTest, StoredValuesAreReadWithTheirLimits) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    std::string fortyWide;
    for (int i = 0; i < 40; ++i) fortyWide += "\xC3\xA9";
    std::string history = "[Find]\nNumSearchStrings=25\n";
    for (int i = 0; i < 25; ++i)
        history += "SearchString" + std::to_string(i) + "=s" + std::to_string(i) + "\n";

    struct Case {
        const char* what;
        std::string ini;
        std::function<void(const COptions&)> check;
    };
    // Numbers wrap to the width of their field: GroupBy=260 is 256 + 4 and gives 4, and
    // UndoBuffer=-1 gives 65535. A group size of 3 or 0 becomes 1.
    const Case cases[] = {
        {"25 history entries", history,
         [](const COptions& o) {
             // A count of 25 is cut to 20, and the entries kept are the first ones, s0 to s19.
             EXPECT_EQ(o.numSearchStrings, 20);
             for (int i = 0; i < 20; ++i) EXPECT_EQ(o.searchStrings[i], "s" + std::to_string(i));
         }},
        {"negative count", "[Find]\nNumSearchStrings=-3\nSearchString0=x\n",
         [](const COptions& o) {
             // A negative count is taken as 0, so SearchString0 is not loaded although the file
             // has it.
             EXPECT_EQ(o.numSearchStrings, 0);
             EXPECT_EQ(o.searchStrings[0], "");
         }},
        {"count above the keys", "[Find]\nNumSearchStrings=3\nSearchString0=x\n",
         [](const COptions& o) {
             // The count stays at 3 even though two keys are absent; their slots become empty and
             // do not keep the junk.
             EXPECT_EQ(o.numSearchStrings, 3);
             EXPECT_EQ(o.searchStrings[0], "x");
             EXPECT_EQ(o.searchStrings[1], "");
         }},
        {"40 characters",
         "[Options]\nFont=" + forty + "\n[Find]\nNumSearchStrings=1\nSearchString0=" + forty + "\n",
         [&forty](const COptions& o) {
             EXPECT_EQ(o.fontName, forty.substr(0, 31));
             EXPECT_EQ(o.searchStrings[0], forty.substr(0, 31));
         }},
        {"40 characters of two bytes",
         "[Find]\nNumSearchStrings=1\nSearchString0=" + fortyWide + "\n",
         [&fortyWide](const COptions& o) {
             // The limit counts characters and not bytes: 31 characters of two bytes each are 62
             // bytes, and no character is cut in half.
             EXPECT_EQ(o.searchStrings[0], fortyWide.substr(0, 62));
         }},
        {"an 8-bit history entry of an older file",
         "[Find]\nNumSearchStrings=2\nSearchString0=caf\xE9\nSearchString1=\xFF\xFE\n",
         [](const COptions& o) {
             // Bytes that are not valid UTF-8 are taken as one character each and converted, so E9
             // becomes the pair C3 A9.
             EXPECT_EQ(o.searchStrings[0], "caf\xC3\xA9");
             EXPECT_EQ(o.searchStrings[1], "\xC3\xBF\xC3\xBE");
         }},
        {"colours",
         "[Options]\nOddColor=255\nOffsetColor=blue\nEvenColor=  "
         "-1\nAsciiColor=65280x\nCustomColor3=65280\n",
         [](const COptions& o) {
             EXPECT_EQ(o.oddColor, 0x0000FFu);  // red
             // Parsing skips leading blanks and stops at the first character that is no digit.
             // "blue" therefore gives 0, "65280x" gives 65280, which is 0x00FF00, and -1 sets all
             // 32 bits.
             EXPECT_EQ(o.offsetColor, 0u);      // letters: black
             EXPECT_EQ(o.evenColor, 0xFFFFFFFFu);
             EXPECT_EQ(o.asciiColor, 0x00FF00u);
             EXPECT_EQ(o.customColors[3], 0x00FF00u);
             // A key missing between others still gets its default, white.
             EXPECT_EQ(o.customColors[2], 0xFFFFFFu);
         }},
        {"group size, low 8 bits", "[Options]\nGroupBy=260\n",
         [](const COptions& o) { EXPECT_EQ(o.groupBy, 4); }},
        {"group size not shown", "[Options]\nGroupBy=3\n",
         [](const COptions& o) { EXPECT_EQ(o.groupBy, 1); }},
        {"group size 0", "[Options]\nGroupBy=0\n",
         [](const COptions& o) { EXPECT_EQ(o.groupBy, 1); }},
        {"16-bit font numbers", "[Options]\nFontSize=70000\nFontHeight=-65537\n",
         [](const COptions& o) {
             // The low 16 bits are read as a signed number: 70000 gives 4464, and -65537 gives -1.
             EXPECT_EQ(o.fontSize, 70000 - 65536);
             EXPECT_EQ(o.fontHeight, -1);
         }},
        {"find flags, low 8 bits", "[Find]\nDirection=257\nValue=0\nCase=256\n",
         [](const COptions& o) {
             // 257 keeps its lowest bit and stays 1, while 256 has nothing in its low 8 bits and
             // reads as off.
             EXPECT_EQ(o.findDown, 1);
             EXPECT_EQ(o.findAscii, 0);
             EXPECT_EQ(o.findMatchCase, 0);
         }},
        {"general options", "[GenOptions]\nBackup=0\nWarnInsDel=0\nNoteWrap=0\nUndoBuffer=100\n",
         [](const COptions& o) {
             EXPECT_EQ(o.backup, 0);
             EXPECT_EQ(o.warnInsDel, 0);
             EXPECT_EQ(o.noteWrap, 0);
             EXPECT_EQ(o.undoBufferK, 100u);
         }},
        {"undo budget, 16 bits", "[GenOptions]\nUndoBuffer=65540\n",
         [](const COptions& o) { EXPECT_EQ(o.undoBufferK, 4u); }},
        {"undo budget, unsigned", "[GenOptions]\nUndoBuffer=-1\n",
         [](const COptions& o) { EXPECT_EQ(o.undoBufferK, 65535u); }},
        {"another case",
         "[options]\ngroupby=8\nFONT=Mono\n[GENOPTIONS]\nnotewrap=0\nundobuffer=64\n",
         [](const COptions& o) {
             // Section and key names match in any mix of capitals.
             EXPECT_EQ(o.groupBy, 8);
             EXPECT_EQ(o.fontName, "Mono");
             EXPECT_EQ(o.noteWrap, 0);
             EXPECT_EQ(o.undoBufferK, 64u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni(c.ini);
        // Scrambled again for each case, so that no result can be left over from the case before.
        theOptions = Scrambled();
        LoadOptions();
        EXPECT_FALSE(theOptions.displayChanged);
        c.check(theOptions);
    }
}

TEST_F(OptionsTest, SavingKeepsOtherLinesAndKeys) {
    WriteIni(
        "; kept\n"
        "[DATACONV]\n"
        "X POS=100\n"
        "[Options]\n"
        "Extra = kept too\n"
        "[Find]\n"
        "NumSearchStrings=8\n"
        "SearchString7=older entry\n");
    LoadOptions();
    theOptions.numSearchStrings = 1;
    theOptions.searchStrings[0] = "new";
    ASSERT_TRUE(SaveOptions());
    const std::string text = ReadIni();
    // rfind with position 0 gives 0 only if the text begins with these lines. They must stay in
    // place and in their old spelling, blanks around the equals sign included.
    EXPECT_EQ(text.rfind("; kept\n[DATACONV]\nX POS=100\n[Options]\nExtra = kept too\n", 0), 0u)
        << text;
    // Lowering the count from 8 to 1 does not delete the entries above it; they stay in the file.
    EXPECT_EQ(GetPrivateProfileString("Find", "SearchString7", "", 32), "older entry");
    EXPECT_EQ(GetPrivateProfileString("Find", "SearchString0", "", 32), "new");
    EXPECT_EQ(GetPrivateProfileInt("Find", "NumSearchStrings", -1), 1);
}

TEST_F(OptionsTest, TextWithALineBreakIsSavedUpToTheBreak) {
    LoadOptions();
    theOptions.numSearchStrings = 1;
    // Written out whole, this entry would put a second [Options] section with GroupBy=3 into the
    // file. The record holds 8, so the two can be told apart after the load.
    theOptions.searchStrings[0] = "first\n[Options]\nGroupBy=3";
    theOptions.groupBy = 8;
    ASSERT_TRUE(SaveOptions());
    theOptions = Scrambled();
    LoadOptions();
    EXPECT_EQ(theOptions.searchStrings[0], "first");
    EXPECT_EQ(theOptions.groupBy, 8);
}

// The settings folder is placed below a path that is then made a regular file. Creating it fails
// even for root, whom a folder without write permission would not stop.
TEST_F(OptionsTest, SavingToAFolderThatCannotExistFails) {
    ::setenv("XDG_CONFIG_HOME", (ini() / "below-a-file").c_str(), 1);
    WriteIni("");  // ini() is now a regular file
    LoadOptions();
    EXPECT_FALSE(SaveOptions());
}

}  // namespace
}  // namespace corvane
