// The remembered display settings: the --scale value, the file's lines, where the file lives,
// what a damaged or unwritable one does, and the scale of a first start.
#include "assets/DisplaySettings.h"

#include <gtest/gtest.h>

#include <string>

#include "TestHome.h"
#include "UnwritableFolder.h"

namespace {

using Tobbel::DisplaySettings;

struct ScaleCase {
    const char* text;
    int scale;  // 0: refused
};

class ScaleValue : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleValue, OnlyWholeNumbersFromOneToSixteen) {
    const ScaleCase& c = GetParam();
    int scale = -7;
    EXPECT_EQ(Tobbel::ParseScale(c.text, &scale), c.scale != 0) << c.text;
    EXPECT_EQ(scale, c.scale != 0 ? c.scale : -7) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Display, ScaleValue,
                         ::testing::Values(ScaleCase{"1", 1}, ScaleCase{"2", 2}, ScaleCase{"16", 16},
                                           ScaleCase{"02", 2}, ScaleCase{"0", 0}, ScaleCase{"-1", 0},
                                           ScaleCase{"17", 0}, ScaleCase{"abc", 0}, ScaleCase{"2x", 0},
                                           ScaleCase{"", 0}, ScaleCase{" 2", 0}, ScaleCase{"2.5", 0},
                                           ScaleCase{"99999999999", 0}));

struct FileCase {
    const char* name;
    const char* text;
    bool good;
    int scale;
    bool fullscreen;
    bool fullscreenGiven;
    bool integerScale = false;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class SettingsText : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsText, ReadsItsTwoLinesAndRefusesAnythingElse) {
    const FileCase& c = GetParam();
    DisplaySettings s;
    s.scale = 5;
    std::string problem;
    ASSERT_EQ(Tobbel::ParseDisplaySettings(c.text, &s, &problem), c.good) << problem;
    if (!c.good) {
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(s.scale, 5);  // left as it was
        return;
    }
    EXPECT_EQ(s.scale, c.scale);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.fullscreenGiven, c.fullscreenGiven);
    EXPECT_EQ(s.integerScale, c.integerScale);
}

INSTANTIATE_TEST_SUITE_P(
    Display, SettingsText,
    ::testing::Values(FileCase{"Both", "scale=2\nfullscreen=0\n", true, 2, false, true},
                      FileCase{"OtherOrderAndCrLf", "fullscreen=1\r\nscale=3\r\n", true, 3, true, true},
                      FileCase{"NoLastLineEnd", "scale=4", true, 4, false, false},
                      FileCase{"Empty", "", true, 0, false, false},
                      FileCase{"BlankLines", "\n\nscale=1\n\n", true, 1, false, false},
                      FileCase{"JunkScale", "scale=abc\n", false, 0, false, false},
                      FileCase{"ZeroScale", "scale=0\n", false, 0, false, false},
                      FileCase{"FullscreenNotABit", "fullscreen=yes\n", false, 0, false, false},
                      FileCase{"UnknownKey", "scale=2\nzoom=3\n", false, 0, false, false},
                      FileCase{"Repeated", "scale=2\nscale=3\n", false, 0, false, false},
                      FileCase{"NoEquals", "scale\n", false, 0, false, false},
                      FileCase{"Binary", "\x7f" "ELF\x01\x01", false, 0, false, false},
                      FileCase{"IntegerScale", "scale=2\nfullscreen=1\ninteger_scale=1\n", true, 2, true, true, true},
                      FileCase{"IntegerScaleOff", "integer_scale=0\nscale=1\n", true, 1, false, false, false},
                      FileCase{"IntegerScaleNotABit", "integer_scale=2\n", false, 0, false, false},
                      FileCase{"IntegerScaleRepeated", "integer_scale=1\ninteger_scale=1\n", false, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsText, WhatIsWrittenReadsBack) {
    for (bool fullscreen : {false, true}) {
        for (bool integer : {false, true}) {
            DisplaySettings s;
            s.scale = 3;
            s.fullscreen = fullscreen;
            s.integerScale = integer;
            DisplaySettings back;
            std::string problem;
            const std::string text = Tobbel::FormatDisplaySettings(s);
            ASSERT_TRUE(Tobbel::ParseDisplaySettings(text, &back, &problem));
            EXPECT_EQ(back.scale, 3);
            EXPECT_EQ(back.fullscreen, fullscreen);
            EXPECT_TRUE(back.fullscreenGiven);
            EXPECT_EQ(back.integerScale, integer);
            // A player who never chose whole scales keeps the two lines.
            EXPECT_EQ(text.find("integer_scale"), integer ? text.find("integer_scale=1\n") : std::string::npos);
        }
    }
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.Ok());
        home.Environment().Unset("XDG_CONFIG_HOME");
    }
    TestHome home{"tobbel-display"};
};

TEST_F(SettingsFile, LivesInTheConfigFolderOrBelowHome) {
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), home.Folder().At("home") + "/.config/tobbel/display");
    home.Environment().Set("XDG_CONFIG_HOME", home.Folder().At("config") + "/");
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), home.Folder().At("config") + "/tobbel/display");
    home.Environment().Set("XDG_CONFIG_HOME", "relative");  // not absolute: ignored
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), home.Folder().At("home") + "/.config/tobbel/display");
    home.Environment().Set("HOME", "");
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), "");
}

TEST_F(SettingsFile, SavedSettingsComeBackAndMakeTheirFolder) {
    DisplaySettings s;
    s.scale = 2;
    s.fullscreen = true;
    ASSERT_TRUE(Tobbel::SaveDisplaySettings(s));
    EXPECT_EQ(home.Folder().ReadFile("home/.config/tobbel/display"), "scale=2\nfullscreen=1\n");
    const DisplaySettings back = Tobbel::LoadDisplaySettings();
    EXPECT_EQ(back.scale, 2);
    EXPECT_TRUE(back.fullscreen);
}

TEST_F(SettingsFile, MissingIsSilentAndDamagedIsIgnoredWithOneLine) {
    testing::internal::CaptureStderr();
    DisplaySettings none = Tobbel::LoadDisplaySettings();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(none.scale, 0);

    home.Folder().WriteFile("home/.config/tobbel/display", "scale=2\nfullscreen=maybe\n");
    testing::internal::CaptureStderr();
    DisplaySettings damaged = Tobbel::LoadDisplaySettings();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged.scale, 0);
    EXPECT_FALSE(damaged.fullscreen);
    EXPECT_NE(said.find("display"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    // The damaged file is left for the next save to replace.
    EXPECT_EQ(home.Folder().ReadFile("home/.config/tobbel/display"), "scale=2\nfullscreen=maybe\n");
}

TEST_F(SettingsFile, AnUnwritableFolderFailsWithAMessage) {
    home.Folder().MakeFolder("locked");
    const std::string locked = TestCommon::MakeUnwritable(home.Folder().At("locked"));
    if (locked.empty()) GTEST_SKIP() << "no folder here refuses new entries";
    home.Environment().Set("XDG_CONFIG_HOME", locked);
    DisplaySettings s;
    s.scale = 2;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Tobbel::SaveDisplaySettings(s));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
}

struct StartCase {
    const char* name;
    int screenWidth;
    int screenHeight;
    const char* gdkScale;
    int dpi;
    int scale;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class FirstStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstStart, OpensAt2xWhereTheScreenHoldsItTwice) {
    const StartCase& c = GetParam();
    Tobbel::ScreenFacts f;
    f.screenWidth = c.screenWidth;
    f.screenHeight = c.screenHeight;
    f.windowWidth = 800;
    f.windowHeight = 660;
    f.decorationWidth = 8;
    f.decorationHeight = 32;
    f.gdkScale = c.gdkScale;
    f.dpi = c.dpi;
    EXPECT_EQ(Tobbel::FirstStartScale(f), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Display, FirstStart,
                         ::testing::Values(StartCase{"FullHd", 1920, 1080, "", 96, 1},
                                           StartCase{"Large", 2560, 1600, "", 96, 2},
                                           StartCase{"ExactlyWithDecorations", 1608, 1352, "", 96, 2},
                                           StartCase{"NoRoomForTheCaption", 1608, 1351, "", 96, 1},
                                           StartCase{"FourK", 3840, 2160, "", 96, 2},
                                           StartCase{"DesktopScaledBy2", 1280, 800, "2", 96, 2},
                                           StartCase{"DesktopScaledBy1", 2560, 1600, "1", 96, 2},
                                           StartCase{"DesktopAt192Dpi", 1920, 1080, "", 192, 2},
                                           StartCase{"DesktopAt144Dpi", 1920, 1080, "", 144, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FittingScale, NeverLargerThanTheScreenHolds) {
    Tobbel::ScreenFacts f;
    f.screenWidth = 2560;
    f.screenHeight = 1600;
    f.windowWidth = 800;
    f.windowHeight = 660;
    EXPECT_EQ(Tobbel::FittingScale(5, f), 2);
    EXPECT_EQ(Tobbel::FittingScale(1, f), 1);
    f.screenHeight = 500;  // smaller than 1x: 1 all the same
    EXPECT_EQ(Tobbel::FittingScale(3, f), 1);
}

}  // namespace
