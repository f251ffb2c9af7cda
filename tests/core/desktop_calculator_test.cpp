/*
 * Checks the order in which calculator programs are tried, the message for when none is found, and
 * the setting that names one. The setting is written to and read from a configuration in a
 * temporary home.
 */
#include "core/desktop_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_config_home.h"

namespace corvane {
namespace {

using Names = std::vector<std::string>;

TEST(DesktopCalculator, TheNamedProgramComesFirstAndEachOnce) {
    const Names desktops = {"gnome-calculator", "kcalc", "qalculate-gtk", "galculator", "xcalc"};
    EXPECT_EQ(CalculatorCandidates(""), desktops);
    Names named = {"speedcrunch"};
    named.insert(named.end(), desktops.begin(), desktops.end());
    EXPECT_EQ(CalculatorCandidates("speedcrunch"), named);
    // A named program that is already in the list moves to the front instead of appearing twice;
    // the others keep their order.
    EXPECT_EQ(CalculatorCandidates("kcalc"),
              (Names{"kcalc", "gnome-calculator", "qalculate-gtk", "galculator", "xcalc"}));
}

TEST(DesktopCalculator, TheMessageNamesWhatWasLookedForAndWhereToNameAnother) {
    EXPECT_EQ(
        CalculatorNotFoundMessage({"mycalc", "kcalc", "xcalc"}, "/home/u/.config/corvane.ini"),
        "Cannot find a calculator: looked for mycalc, kcalc and xcalc. Another can be named "
        "as Calculator=program in the [Settings] section of /home/u/.config/corvane.ini.");
}

class DesktopCalculatorSetting : public test::TempConfigHome {};

TEST_F(DesktopCalculatorSetting, ReadFromTheSettingsSectionWithoutTheBlanksAround) {
    EXPECT_EQ(LoadCalculatorSetting(), "");
    ASSERT_TRUE(WritePrivateProfileString("Settings", "Calculator", "  /opt/my calc/bin/calc \t"));
    EXPECT_EQ(LoadCalculatorSetting(), "/opt/my calc/bin/calc");
    // A value of nothing but blanks counts as no setting, the same result as before anything was
    // written.
    ASSERT_TRUE(WritePrivateProfileString("Settings", "Calculator", "   "));
    EXPECT_EQ(LoadCalculatorSetting(), "");
}

}  // namespace
}  // namespace corvane
