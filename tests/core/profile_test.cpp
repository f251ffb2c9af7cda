#include "core/profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_config_home.h"
#include "temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Serves as the default in Read. No test stores this text, so a missing key can be told from one
// with an empty value.
constexpr std::string_view kAbsent = "<absent>";

// A size of 4096 leaves room for 4095 bytes of value, so nothing compared through this helper is
// cut.
std::string Read(std::string_view section, std::string_view key) {
    return GetPrivateProfileString(section, key, kAbsent, 4096);
}

// Runs body in child processes that all start at the same moment; each
// child's result is its exit status (0 = good).
class Children {
  public:
    // The pipe has to exist before the first fork, since the children inherit their end of it.
    Children() {
        if (::pipe(gate_) != 0) std::abort();
    }
    // A test that leaves early through a failed ASSERT never reaches Run. Its children still wait
    // at the gate, so the gate must open before waitpid, or both sides would wait without end.
    // After Run there is nothing left to do here.
    ~Children() {
        Open();
        for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
    }

    // Forks at once, but body starts only when Run opens the gate. Spawn everything before Run: a
    // child made later finds the gate open and starts straight away.
    void Spawn(const std::function<int()>& body) {
        const pid_t pid = ::fork();
        // The child has to close its own copy of the write end. A read reports the end of the pipe
        // only once no process holds that end open, so a copy kept here would leave the child
        // waiting for itself.
        if (pid == 0) {
            ::close(gate_[1]);
            char c;
            // Nothing is ever written to the pipe. The read blocks until the write end is closed
            // everywhere, then returns 0 and ends the loop; -1, as after a signal, tries again.
            // Leaving through _exit keeps the child from running the parent's remaining tests and
            // destructors.
            while (::read(gate_[0], &c, 1) < 0) {
            }
            ::_exit(body());
        }
        // A failed fork is recorded and leaves Spawn only, not the calling test. The -1 must not
        // get into the list, because waitpid takes it to mean any child.
        ASSERT_GT(pid, 0);
        pids_.push_back(pid);
    }

    // Lets them all go and returns how many ended badly.
    int Run() {
        Open();
        int bad = 0;
        for (pid_t pid : pids_) {
            int status = 0;
            // A child killed by a signal has no exit status, so it is counted as bad too.
            if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                ++bad;
        }
        // These children have been waited for. Forgetting them keeps the destructor from waiting
        // for them again.
        pids_.clear();
        return bad;
    }

  private:
    // Closing the write end is the starting signal. Both Run and the destructor call this, and the
    // -1 keeps the second call from closing a descriptor number that may by then belong to
    // something else.
    void Open() {
        if (gate_[1] >= 0) {
            ::close(gate_[1]);
            gate_[1] = -1;
        }
    }

    int gate_[2] = {-1, -1};
    std::vector<pid_t> pids_;
};

using ProfileTest = test::TempConfigHome;

TEST_F(ProfileTest, SettingsFileFollowsXdgConfigHomeThenHome) {
    // The value is copied because the pointer from getenv may no longer hold good after setenv.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/someone", 1);

    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    // Only an absolute XDG_CONFIG_HOME counts. Unset, empty and relative values all fall back to
    // .config below HOME.
    const Case cases[] = {
        {"/elsewhere/config", "/elsewhere/config/corvane.ini"},
        {nullptr, "/home/someone/.config/corvane.ini"},
        {"", "/home/someone/.config/corvane.ini"},
        {"relative/config", "/home/someone/.config/corvane.ini"},
    };
    for (const Case& c : cases) {
        if (c.xdg) {
            ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        EXPECT_EQ(SettingsFilePath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    if (oldHome) {
        ::setenv("HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

TEST_F(ProfileTest, ReadsKeysForgivingly) {
    // Options appears twice, the second time in capitals, and dup three times: twice in the first
    // block and once in the second.
    const std::string lines[] = {
        "; comment=not a key", "stray=before any section",
        "  [ Options ]  ",     "  GroupBy = 8  ",
        "Font=Courier New",    "Empty=",
        "Quoted=\" padded \"", "dup=first",
        "DUP=second",          "odd line",
        "# Hashed=not a key",  "[other]",
        "Key=other",           "[OPTIONS]",
        "Late=second block",   "dup=third",
    };
    struct Case {
        const char* section;
        const char* key;
        std::string_view expected;
    };
    // Section and key match in either case, and blanks around them are dropped. The first dup
    // wins, yet Late is found, so the search goes on into a later block of the same name. Quotes
    // around a value come off and keep the blanks inside them.
    const Case cases[] = {
        {"options", "groupby", "8"},      {"Options", "Font", "Courier New"},
        {"Options", "Empty", ""},         {"Options", "Quoted", " padded "},
        {"Options", "dup", "first"},      {"Options", "Late", "second block"},
        {"Options", "stray", kAbsent},    {"Options", "; comment", kAbsent},
        {"Options", "# Hashed", kAbsent}, {"Options", "Key", kAbsent},
        {"OTHER", "KEY", "other"},        {"Missing", "Key", kAbsent},
    };
    for (const char* eol : {"\n", "\r\n"}) {
        std::string file;
        for (const std::string& l : lines) file += l + eol;
        // The last line must be read without its line break too. With CRLF this takes off two
        // bytes, not one.
        file.resize(file.size() - std::string_view(eol).size());  // no line break at the end
        WriteIni(file);
        for (const Case& c : cases) {
            EXPECT_EQ(Read(c.section, c.key), c.expected)
                << c.section << "/" << c.key << (eol[0] == '\r' ? " CRLF" : " LF");
        }
    }
}

TEST_F(ProfileTest, IntegersReadLikeTheDecimalConversion) {
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that is no digit, so 0x1F gives the 0 before the x, and
    // "- 5" gives 0 because a blank follows the sign. Wrapping keeps the low 32 bits: 4294967295
    // is 2^32 - 1 and becomes -1.
    const Case cases[] = {
        {"42", 42},
        {"  \t-7", -7},
        {"+3", 3},
        {"12abc", 12},
        {"0x1F", 0},
        {"abc", 0},
        {"- 5", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // Beyond 32 bits the value wraps.
        {"2147483648", INT_MIN},
        {"4294967295", -1},
        {"4294967296", 0},
        {"-4294967297", -1},
        {"99999999999999999999999", -159383553},  // 10^23 - 1 modulo 2^32
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileTextToInt(c.text), c.expected) << '"' << c.text << '"';
        ASSERT_TRUE(WritePrivateProfileString("Numbers", "N", c.text));
        // The default of 99 is for a missing key only. A key whose text is empty or no number
        // reads as 0.
        EXPECT_EQ(GetPrivateProfileInt("numbers", "n", 99), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(GetPrivateProfileInt("Numbers", "Absent", 99), 99);
    EXPECT_EQ(GetPrivateProfileInt("Absent", "N", -5), -5);
}

TEST(CutText, NeverSplitsACharacter) {
    // "é" is two bytes, "€" three, "😀" four.
    struct Case {
        const char* text;
        std::size_t max;
        const char* cut;
    };
    // The cut falls back to the last whole character. Two euro signs take six bytes; with room for
    // five, the second one goes entirely and three bytes remain.
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"a\xC3\xA9", 2, "a"},
        {"a\xC3\xA9", 3, "a\xC3\xA9"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},
        {"\xF0\x9F\x98\x80", 3, ""},
        {"", 0, ""},
        {"\xC3\xA9", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CutText(c.text, c.max), c.cut) << c.text << " " << c.max;
}

TEST_F(ProfileTest, StringIsCutToTheBufferLessOne) {
    WriteIni("[S]\nKey=abcdef\n");
    struct Case {
        std::size_t size;
        const char* value;
        const char* fallback;
    };
    // The size counts a terminator, as for a C buffer: size 4 gives three characters, and sizes 0
    // and 1 give none. The default is cut in the same way, so size 2 turns "xyz" into "x".
    const Case cases[] = {{0, "", ""},       {1, "", ""},          {2, "a", "x"},
                          {4, "abc", "xyz"}, {7, "abcdef", "xyz"}, {100, "abcdef", "xyz"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetPrivateProfileString("S", "Key", "xyz", c.size), c.value) << c.size;
        EXPECT_EQ(GetPrivateProfileString("S", "None", "xyz", c.size), c.fallback) << c.size;
    }
}

TEST_F(ProfileTest, NoFileReadsDefaults) {
    EXPECT_EQ(GetPrivateProfileInt("Options", "GroupBy", 2), 2);
    EXPECT_EQ(GetPrivateProfileString("Options", "Font", "Courier", 32), "Courier");
    // Reading must not create the file.
    EXPECT_FALSE(fs::exists(ini()));
}

TEST_F(ProfileTest, WritingKeepsOtherLinesAndPlacesNewKeys) {
    WriteIni(
        "; settings\n"
        "\n"
        "[DATACONV]\n"
        "X POS = 10\n"
        "[Options]\n"
        "GroupBy = 2\n"
        "odd line without equals\n"
        "Font=Courier\n"
        "; trailing comment\n"
        "\n"
        "[FLIPWISE]\r\n"
        "BASE=16");
    ASSERT_TRUE(WritePrivateProfileStrings({
        {"options", "groupby", "4"},    // replaced, whatever the case
        {"Options", "FontSize", "12"},  // after the section's last key
        {"DATACONV", "x pos", "10"},    // same value: line left as it was
        {"Find", "Direction", "1"},     // new section at the end
        {"FLIPWISE", "ONTOP", "1"},     // after a last line without a break
        {"Options", "FontHeight", "-16"},
    }));
    // A changed line is rewritten whole, in the caller's spelling and without blanks around the
    // equals sign. New keys go after the section's last key, ahead of the trailing comment and
    // blank line, so FontHeight lands behind the FontSize added just before it. The added line
    // breaks are plain LF, although the header above BASE ends in CRLF.
    EXPECT_EQ(ReadIni(),
              "; settings\n"
              "\n"
              "[DATACONV]\n"
              "X POS = 10\n"
              "[Options]\n"
              "groupby=4\n"
              "odd line without equals\n"
              "Font=Courier\n"
              "FontSize=12\n"
              "FontHeight=-16\n"
              "; trailing comment\n"
              "\n"
              "[FLIPWISE]\r\n"
              "BASE=16\n"
              "ONTOP=1\n"
              "[Find]\n"
              "Direction=1\n");
}

TEST_F(ProfileTest, NewLinesFollowTheFilesLineBreaks) {
    WriteIni("[A]\r\nX=1\r\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "Y", "2"));
    ASSERT_TRUE(WritePrivateProfileString("B", "Z", "3"));
    // The header of a new section takes the file's CRLF as well.
    EXPECT_EQ(ReadIni(), "[A]\r\nX=1\r\nY=2\r\n[B]\r\nZ=3\r\n");
}

TEST_F(ProfileTest, ValuesReadBackAsWritten) {
    // The reader trims blanks and takes off a pair of quotes, so values with blanks at the ends or
    // quotes of their own come back only if the writer guards them.
    const char* values[] = {"plain", " lead", "trail ", " both ", "\"quoted\"", "\"",
                            "a=b=c", "",      "x;y",    "[x]",    "tab\tin"};
    int i = 0;
    for (const char* v : values) {
        const std::string key = "K" + std::to_string(i++);
        ASSERT_TRUE(WritePrivateProfileString("S", key, v)) << v;
        EXPECT_EQ(Read("S", key), v);
    }
    // Every key written is still there: none is ever removed.
    i = 0;
    for (const char* v : values) EXPECT_EQ(Read("S", "K" + std::to_string(i++)), v);
}

TEST_F(ProfileTest, RefusesWhatCannotBeStoredAndWritesNothing) {
    const std::string before = "[S]\nKey=old\n";
    WriteIni(before);
    // Stored as they are, these would read back as something else: a line break starts a new line,
    // "a=b" becomes the key a, a leading blank is trimmed, and "[" or ";" turns the line into a
    // header or a comment.
    const ProfileEntry bad[] = {
        {"S", "Key", "two\nlines"}, {"S", "Key", "cr\r"},  {"S", "", "v"},       {"S", "a=b", "v"},
        {"S", " Key", "v"},         {"S", "[Key", "v"},    {"S", ";Key", "v"},   {"", "Key", "v"},
        {"S]", "Key", "v"},         {"S\n[T", "Key", "v"}, {"S", "Key\nX", "v"}, {" S", "Key", "v"},
    };
    for (const ProfileEntry& e : bad) {
        // The valid entry comes first on purpose. If entries were stored one by one, "new" would
        // already be in the file when the bad one is refused.
        EXPECT_FALSE(WritePrivateProfileStrings({{"S", "Key", "new"}, e}))
            << e.section << "/" << e.key << "/" << e.value;
        EXPECT_FALSE(WritePrivateProfileString(e.section, e.key, e.value));
        EXPECT_EQ(ReadIni(), before);
    }
}

TEST_F(ProfileTest, WritingCreatesTheFolder) {
    const fs::path deep = home() / "a" / "b";
    ::setenv("XDG_CONFIG_HOME", deep.c_str(), 1);
    ASSERT_TRUE(WritePrivateProfileString("Frame", "ToolBar", "1"));
    // The read finds the new file because the path is worked out from the environment at each
    // call.
    EXPECT_EQ(GetPrivateProfileInt("Frame", "ToolBar", 7), 1);
    EXPECT_TRUE(fs::is_regular_file(deep / "corvane.ini"));
}

TEST_F(ProfileTest, FolderThatCannotExistFailsTheWrite) {
    // Below a regular file no folder can be made, not even by root.
    WriteIni("[S]\nKey=old\n");
    ::setenv("XDG_CONFIG_HOME", (ini() / "sub").c_str(), 1);
    EXPECT_FALSE(WritePrivateProfileString("S", "Key", "new"));
    EXPECT_FALSE(WritePrivateProfileStrings({{"S", "A", "1"}, {"S", "B", "2"}}));
    // The lookup also goes to the impossible path, so it gives the default and not "old".
    EXPECT_EQ(GetPrivateProfileString("S", "Key", "def", 32), "def");
    // The failed writes left neither a lock nor a temporary file behind.
    EXPECT_EQ(folder().Entries(), std::vector<std::string>{"corvane.ini"});
    EXPECT_EQ(ReadIni(), "[S]\nKey=old\n");
}

TEST_F(ProfileTest, FailedWriteKeepsTheOldFileAndNoTemporaryFile) {
    const std::string before = "[S]\nKey=old\n";
    WriteIni(before);
    Children child;
    child.Spawn([] {
        // A file size limit makes the write itself fail, for root as well.
        std::signal(SIGXFSZ, SIG_IGN);
        // The old file has 12 bytes and the new value alone 1000, so the write runs into the limit
        // of 64. The limit is set in a child because it holds for the whole process.
        const rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        // The result is turned round: a write that succeeds is the failure here. Status 2 means
        // that the limit could not be set.
        return WritePrivateProfileString("S", "Key", std::string(1000, 'x')) ? 1 : 0;
    });
    EXPECT_EQ(child.Run(), 0);
    EXPECT_EQ(ReadIni(), before);
    // The lock file stays after a write; any further name would be a leftover.
    EXPECT_EQ(folder().Entries(), (std::vector<std::string>{"corvane.ini", "corvane.ini.lock"}));
}

TEST_F(ProfileTest, WritersAtTheSameMomentLoseNothing) {
    constexpr int kWriters = 8;
    constexpr int kKeys = 40;
    // Written before the fork, so the reader has no moment at which the key may rightly be
    // missing.
    ASSERT_TRUE(WritePrivateProfileString("Options", "Sentinel", "here"));

    Children children;
    for (int w = 0; w < kWriters; ++w) {
        children.Spawn([w] {
            for (int k = 0; k < kKeys; ++k) {
                // Each value names its writer and step, such as w3k7, so a key lost when one
                // writer overwrites another's file shows up by name.
                const std::string value = "w" + std::to_string(w) + "k" + std::to_string(k);
                // One key in the section that all share, one in the writer's own.
                if (!WritePrivateProfileString("Shared", "K" + value, value)) return 1;
                if (!WritePrivateProfileString("Own" + std::to_string(w), "K" + std::to_string(k),
                                               value))
                    return 1;
            }
            return 0;
        });
    }
    // A reader meanwhile always finds a whole file.
    children.Spawn([] {
        for (int i = 0; i < 400; ++i) {
            // The default is empty, so a file caught missing or half written ends the reader with
            // status 1.
            if (GetPrivateProfileString("Options", "Sentinel", "", 32) != "here") return 1;
        }
        return 0;
    });
    ASSERT_EQ(children.Run(), 0);

    EXPECT_EQ(Read("Options", "Sentinel"), "here");
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kKeys; ++k) {
            const std::string value = "w" + std::to_string(w) + "k" + std::to_string(k);
            EXPECT_EQ(Read("Shared", "K" + value), value);
            EXPECT_EQ(Read("Own" + std::to_string(w), "K" + std::to_string(k)), value);
        }
    }
    EXPECT_EQ(folder().Entries(), (std::vector<std::string>{"corvane.ini", "corvane.ini.lock"}));
}

TEST_F(ProfileTest, UpdatesAtTheSameMomentEachSeeTheOthers) {
    constexpr int kProcesses = 6;
    constexpr int kSteps = 30;
    Children children;
    for (int p = 0; p < kProcesses; ++p) {
        children.Spawn([] {
            for (int i = 0; i < kSteps; ++i) {
                // Reading the count and storing the new one must be one step under the lock. If
                // two processes both read 41, both would store 42 and one update would be gone.
                const bool ok = UpdatePrivateProfile([](const ProfileLookup& lookup) {
                    const int n = ProfileTextToInt(lookup("Count", "N").value_or("0"));
                    return std::vector<ProfileEntry>{{"Count", "N", std::to_string(n + 1)}};
                });
                if (!ok) return 1;
            }
            return 0;
        });
    }
    ASSERT_EQ(children.Run(), 0);
    // Six processes with 30 steps each make 180.
    EXPECT_EQ(GetPrivateProfileInt("Count", "N", 0), kProcesses * kSteps);
}

TEST_F(ProfileTest, LinkedSettingsFileStaysALink) {
    fs::create_directory(home() / "kept");
    const fs::path real = home() / "kept" / "corvane.ini";
    test::WriteFile(real.string(), "[S]\nA=1\n");
    fs::create_symlink(real, ini());
    ASSERT_TRUE(WritePrivateProfileString("S", "B", "2"));
    // Putting a new file in place of the link would cut it off from its target, so the write has
    // to go to the file it points to.
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(ReadIni(), "[S]\nA=1\nB=2\n");

    // A link to a file (and a folder) not there yet makes them, and stays.
    fs::remove(ini());
    fs::create_symlink(home() / "later" / "settings.ini", ini());
    EXPECT_EQ(GetPrivateProfileString("S", "A", "none", 32), "none");
    ASSERT_TRUE(WritePrivateProfileString("S", "C", "3"));
    EXPECT_TRUE(fs::is_symlink(ini()));
    EXPECT_EQ(test::ReadFile((home() / "later" / "settings.ini").string()), "[S]\nC=3\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "C", 0), 3);
}

TEST_F(ProfileTest, OnlyARegularFileOfSensibleSizeIsReadOrWritten) {
    // A named pipe would hang the three programs at start, a link to
    // /dev/zero would eat memory without end; the alarm ends a test that
    // hangs all the same.
    ::alarm(20);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* lock;  // where a writers' lock must not appear
    } cases[] = {
        {"named pipe", [this] { ASSERT_EQ(::mkfifo(ini().c_str(), 0600), 0); }, "corvane.ini.lock"},
        {"link to /dev/zero", [this] { fs::create_symlink("/dev/zero", ini()); }, "/dev/zero.lock"},
        {"too large",
         [this] { WriteIni("[S]\nKey=v\n" + std::string(kMaxProfileBytes, ';') + "\n"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(ini());
        c.make();
        // symlink_status looks at the link itself, so replacing the link with a plain file would
        // show as a changed type.
        const auto before = fs::symlink_status(ini()).type();
        // The oversized file does begin with a valid Key=v, so a reader that merely stopped at the
        // limit would return "v".
        EXPECT_EQ(GetPrivateProfileString("S", "Key", "default", 32), "default");
        EXPECT_EQ(ReadProfile().Bytes(), "");
        EXPECT_FALSE(WritePrivateProfileString("S", "Key", "new"));
        EXPECT_EQ(fs::symlink_status(ini()).type(), before);
        // Not even the writers' lock goes beside a pipe or a device.
        if (c.lock) {
            // With an absolute right side, the / operator drops home(), so the second case really
            // looks for /dev/zero.lock.
            EXPECT_FALSE(fs::exists(home() / c.lock)) << c.lock;
        }
    }
    ::alarm(0);
}

// The person hears of a settings file passed over as too large, and of
// one that could not be written; of a refused entry or a pipe nothing (the
// first is the caller's, the second is no settings file). The first trouble
// is kept until it is taken.
TEST_F(ProfileTest, TroubleWithTheFileIsKeptForTellingOnce) {
    TakeSettingsTrouble();
    WriteIni("[S]\nKey=old\n");
    EXPECT_FALSE(WritePrivateProfileString("S", "Key", "two\nlines"));
    EXPECT_FALSE(TakeSettingsTrouble());

    WriteIni("[S]\nKey=v\n" + std::string(kMaxProfileBytes, ';') + "\n");
    EXPECT_EQ(GetPrivateProfileString("S", "Key", "default", 32), "default");
    EXPECT_FALSE(WritePrivateProfileString("S", "Key", "new"));
    std::optional<SettingsTroubleReport> trouble = TakeSettingsTrouble();
    ASSERT_TRUE(trouble);
    EXPECT_EQ(trouble->kind, SettingsTrouble::kTooLarge);
    EXPECT_EQ(trouble->file, ini());
    EXPECT_EQ(SettingsTroubleText(*trouble),
              "The settings file " + ini().string() +
                  " is larger than 1 MiB and was passed over: this run has the default settings, "
                  "and what changes in it is not kept.");
    EXPECT_FALSE(TakeSettingsTrouble());

    // Below a regular file no folder can be made, not even by root.
    WriteIni("[S]\nKey=old\n");
    const fs::path below = ini() / "sub";
    ::setenv("XDG_CONFIG_HOME", below.c_str(), 1);
    EXPECT_FALSE(WritePrivateProfileStrings({{"S", "A", "1"}}));
    trouble = TakeSettingsTrouble();
    ASSERT_TRUE(trouble);
    EXPECT_EQ(trouble->kind, SettingsTrouble::kNotWritten);
    EXPECT_EQ(trouble->file, below / "corvane.ini");
    EXPECT_EQ(SettingsTroubleText(*trouble), "The settings could not be written to " +
                                                 (below / "corvane.ini").string() +
                                                 ": what changed in this run is not kept.");

    ::setenv("XDG_CONFIG_HOME", home().c_str(), 1);
    fs::remove(ini());
    ASSERT_EQ(::mkfifo(ini().c_str(), 0600), 0);
    EXPECT_EQ(GetPrivateProfileString("S", "Key", "default", 32), "default");
    EXPECT_FALSE(TakeSettingsTrouble());
}

TEST_F(ProfileTest, ByteOrderMarkAndALastCarriageReturnAreNoPartOfTheText) {
    WriteIni("\xEF\xBB\xBF[Options]\r\nGroupBy=8\r\nFont=Courier\r");
    EXPECT_EQ(GetPrivateProfileInt("Options", "GroupBy", 2), 8);
    EXPECT_EQ(Read("Options", "Font"), "Courier");
    ASSERT_TRUE(WritePrivateProfileString("Options", "FontSize", "12"));
    // The lone carriage return at the end becomes half of the CRLF put before the new line; it is
    // not doubled.
    EXPECT_EQ(ReadIni(), "\xEF\xBB\xBF[Options]\r\nGroupBy=8\r\nFont=Courier\r\nFontSize=12\r\n");
}

}  // namespace
}  // namespace corvane
