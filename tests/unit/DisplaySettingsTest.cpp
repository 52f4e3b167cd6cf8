// The remembered display settings: the --scale value, the file's lines, where the file lives,
// what a damaged or unwritable one does, and the scale of a first start.
#include "assets/DisplaySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileBytes.h"

#include "TestHome.h"
#include "UnwritableFolder.h"

namespace {

using Tobbel::DisplaySettings;

// One text for ParseScale and the number it must give. No valid scale is 0, so 0 is free to mark a
// refusal.
struct ScaleCase {
    const char* text;
    int scale;  // 0: refused
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.text)); }

class ScaleValue : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleValue, OnlyWholeNumbersFromOneToSixteen) {
    const ScaleCase& c = GetParam();
    // A value no case expects, so the last check shows that a refused text leaves the caller's
    // scale untouched.
    int scale = -7;
    EXPECT_EQ(Tobbel::ParseScale(c.text, &scale), c.scale != 0) << c.text;
    EXPECT_EQ(scale, c.scale != 0 ? c.scale : -7) << c.text;
}

// A leading zero is accepted, but a leading space, a fraction or trailing letters are not.
// 99999999999 does not fit a 32-bit int and must be refused rather than wrap into the range.
INSTANTIATE_TEST_SUITE_P(Display, ScaleValue,
                         ::testing::Values(ScaleCase{"1", 1}, ScaleCase{"2", 2}, ScaleCase{"16", 16},
                                           ScaleCase{"02", 2}, ScaleCase{"0", 0}, ScaleCase{"-1", 0},
                                           ScaleCase{"17", 0}, ScaleCase{"abc", 0}, ScaleCase{"2x", 0},
                                           ScaleCase{"", 0}, ScaleCase{" 2", 0}, ScaleCase{"2.5", 0},
                                           ScaleCase{"99999999999", 0}));

// For a case with `good` false the later fields are not compared; the test returns before it
// reaches them.
struct FileCase {
    const char* name;
    const char* text;
    bool good;
    // 0 where the text has no scale line.
    int scale;
    bool fullscreen;
    // Tells a file that says fullscreen=0 from one that has no fullscreen line; `fullscreen` is
    // false in both.
    bool fullscreenGiven;
    bool integerScale = false;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class SettingsText : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsText, ReadsItsTwoLinesAndRefusesAnythingElse) {
    const FileCase& c = GetParam();
    DisplaySettings s;
    // Serves both outcomes. A refused text must leave the 5 in place, while an accepted one must
    // replace it even without a scale line: the Empty case expects 0.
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

// Lines may come in any order, end in LF or CRLF, or be missing, but a repeated or unknown key
// spoils the whole text. The Binary literal is in two pieces because a hex escape takes in every
// hex digit after it, so an E right behind \x7f would become part of the number.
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
                      FileCase{"Binary",
                               "\x7f"
                               "ELF\x01\x01",
                               false, 0, false, false},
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
            // The text is kept for the last check as well. With whole scales on, the first mention
            // of the key must be the line integer_scale=1; with them off, the key must not occur
            // at all.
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

// The file is the game's second piece of kept state: it appears only once the player has left
// what a first start chooses, and from then on follows every change.
TEST(SettingsToSave, OnlyOnceThePlayerLeftTheFirstStartsChoice) {
    struct Case {
        const char* what;
        // What the file held at the start; the all-default value stands for no file.
        DisplaySettings remembered;
        DisplaySettings shown;
        // The scale a first start would choose on this screen, at which the game would open in a
        // window.
        int firstStart;
        bool saved;
    };
    const DisplaySettings none{};
    // Sets fullscreenGiven, as a file with both lines would.
    const auto at = [](int scale, bool fullscreen) { return DisplaySettings{scale, fullscreen, true}; };
    // Without a file, the shown settings are compared with the first start's choice; with one,
    // they are compared with the file. So going from a remembered 1x back to the first start's 2x
    // is saved, or the file would still say 1. The last case is saved although scale and
    // fullscreen agree, because the file lacks its fullscreen line.
    const Case cases[] = {
        {"no file, as a first start chooses", none, at(2, false), 2, false},
        {"no file, 1x where a first start chooses 1x", none, at(1, false), 1, false},
        {"no file, another scale", none, at(1, false), 2, true},
        {"no file, fullscreen", none, at(2, true), 2, true},
        {"a file, nothing changed", at(1, false), at(1, false), 2, false},
        {"a file, back to what a first start chooses", at(1, false), at(2, false), 2, true},
        {"a file, fullscreen on", at(1, false), at(1, true), 2, true},
        {"a file, fullscreen off", at(3, true), at(3, false), 2, true},
        {"a file with the scale only", DisplaySettings{2, false, false}, at(2, false), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tobbel::DisplaySettingsToSave(c.remembered, c.shown, c.firstStart), c.saved);
    }
}

// Gives each test its own home folder, with the settings file at home/.config/tobbel/display until
// a test points XDG_CONFIG_HOME elsewhere.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // own home.
        ASSERT_TRUE(home.Ok());
        // A value from the environment the tests were started in would otherwise win over HOME and
        // lead the path out of the test's folder.
        home.Environment().Unset("XDG_CONFIG_HOME");
    }
    TestHome home{"tobbel-display"};
};

TEST_F(SettingsFile, LivesInTheConfigFolderOrBelowHome) {
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), home.Folder().At("home") + "/.config/tobbel/display");
    // The slash at the end must not show up twice in the path.
    home.Environment().Set("XDG_CONFIG_HOME", home.Folder().At("config") + "/");
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), home.Folder().At("config") + "/tobbel/display");
    home.Environment().Set("XDG_CONFIG_HOME", "relative");  // not absolute: ignored
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), home.Folder().At("home") + "/.config/tobbel/display");
    // An empty HOME counts as none. With no account home to fall back on either, the path is
    // empty.
    home.Environment().Set("HOME", "");
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), "");
    // No HOME: the account's home from the password database.
    Host::Testing::SetAccountHome(home.Folder().At("home"));
    EXPECT_EQ(Tobbel::DisplaySettingsPath(), home.Folder().At("home") + "/.config/tobbel/display");
}

// Nothing makes .config/tobbel beforehand, so the save has to create it. The exact text is checked
// besides the values read back, which pins the format on disk and not just the agreement of writer
// and reader.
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

    // The scale line is valid by itself, yet the bad second line discards the file as a whole:
    // scale must come back as 0, not 2.
    home.Folder().WriteFile("home/.config/tobbel/display", "scale=2\nfullscreen=maybe\n");
    testing::internal::CaptureStderr();
    DisplaySettings damaged = Tobbel::LoadDisplaySettings();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged.scale, 0);
    EXPECT_FALSE(damaged.fullscreen);
    EXPECT_NE(said.find("display"), std::string::npos) << said;
    // The first line end is also the last character, so there is exactly one line. The check above
    // is needed with it: for an empty text both sides here would be npos and compare equal.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    // The damaged file is left for the next save to replace.
    EXPECT_EQ(home.Folder().ReadFile("home/.config/tobbel/display"), "scale=2\nfullscreen=maybe\n");
}

TEST_F(SettingsFile, AnUnwritableFolderFailsWithAMessage) {
    home.Folder().MakeFolder("locked");
    // The returned path is the one to use; it is empty where no folder can be made to refuse
    // entries, and then the test is skipped.
    const std::string locked = TestCommon::MakeUnwritable(home.Folder().At("locked"));
    if (locked.empty()) GTEST_SKIP() << "no folder here refuses new entries";
    home.Environment().Set("XDG_CONFIG_HOME", locked);
    DisplaySettings s;
    s.scale = 2;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Tobbel::SaveDisplaySettings(s));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
}

// What may stand at the settings file's name: each is passed over at once (no read that
// waits), with one line on stderr, and the game opens with its defaults.
struct OddSettingsCase {
    const char* name;
    // Puts the odd object at the path `file`, whose parent folder already exists by then.
    std::function<void(const std::string& file)> make;
};
void PrintTo(const OddSettingsCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SettingsFile.
class OddSettingsFile : public SettingsFile, public ::testing::WithParamInterface<OddSettingsCase> {};

TEST_P(OddSettingsFile, IsPassedOverWithoutWaiting) {
    home.Folder().MakeFolder("home/.config/tobbel");
    GetParam().make(home.Folder().At("home/.config/tobbel/display"));
    alarm(20);  // a read that blocks ends the test instead of the whole run
    testing::internal::CaptureStderr();
    const DisplaySettings read = Tobbel::LoadDisplaySettings();
    const std::string said = testing::internal::GetCapturedStderr();
    // Cancels the pending alarm, which would otherwise end the process in the middle of a later
    // test.
    alarm(0);
    EXPECT_EQ(read.scale, 0);
    EXPECT_FALSE(read.fullscreenGiven);
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// Opening a FIFO to read waits for a writer, and /dev/zero has no end, so these two kinds would
// hang a plain read. The links check that the kind of the target counts, not that of the name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OddSettingsFile,
    ::testing::Values(
        OddSettingsCase{"fifo", [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        OddSettingsCase{"linkToFifo",
                        [](const std::string& file) {
                            ASSERT_EQ(mkfifo((file + "-fifo").c_str(), 0600), 0);
                            std::filesystem::create_symlink(file + "-fifo", file);
                        }},
        OddSettingsCase{"linkToDevZero",
                        [](const std::string& file) { std::filesystem::create_symlink("/dev/zero", file); }},
        OddSettingsCase{"folder", [](const std::string& file) { std::filesystem::create_directories(file); }},
        OddSettingsCase{"socket",
                        [](const std::string& file) {
                            const int s = socket(AF_UNIX, SOCK_STREAM, 0);
                            sockaddr_un address{};
                            address.sun_family = AF_UNIX;
                            // Strictly less, to leave room for the closing zero. copy() does not
                            // write one; it comes from `address{}`.
                            ASSERT_LT(file.size(), sizeof address.sun_path);
                            file.copy(address.sun_path, file.size());
                            // bind() is what creates the socket's entry in the folder, and the
                            // entry stays after close().
                            ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                            close(s);
                        }},
        OddSettingsCase{"sparseHugeFile",
                        [](const std::string& file) {
                            TestCommon::WriteFileBytes(file, "scale=2\n");
                            // Grows the file to 5368709120 bytes without writing them. The text at
                            // its start is valid, so a reader that looked only there would return
                            // scale 2 instead of passing the file over.
                            std::filesystem::resize_file(file, 5ull << 30);
                        }}),
    [](const ::testing::TestParamInfo<OddSettingsCase>& info) { return std::string(info.param.name); });

// What a killed game or another user may have left beside the file: the save never writes
// through it, never waits on it, and the file stays a plain file of the game's.
struct LeftoverCase {
    const char* name;
    // Gets the settings folder and the path of an unrelated file that has to survive the save
    // unchanged.
    std::function<void(const std::string& folder, const std::string& victim)> make;
};
void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }

class SettingsLeftover : public SettingsFile, public ::testing::WithParamInterface<LeftoverCase> {};

// The save must succeed in spite of the leftover, not merely avoid it: the victim keeps its text,
// and the new settings stand under the real name.
TEST_P(SettingsLeftover, IsNeverWrittenThrough) {
    const std::string folder = home.Folder().At("home/.config/tobbel");
    home.Folder().MakeFolder("home/.config/tobbel");
    home.Folder().WriteFile("victim", "precious\n");
    GetParam().make(folder, home.Folder().At("victim"));
    DisplaySettings s;
    s.scale = 3;
    // Opening a FIFO to write waits for a reader, so a save that opened the leftover would hang
    // here.
    alarm(20);
    EXPECT_TRUE(Tobbel::SaveDisplaySettings(s));
    alarm(0);
    EXPECT_EQ(home.Folder().ReadFile("victim"), "precious\n");
    // symlink_status does not follow links, so a link left in the file's place fails the check
    // even when it leads to a plain file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/display")));
    EXPECT_EQ(home.Folder().ReadFile("home/.config/tobbel/display"), "scale=3\nfullscreen=0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsLeftover,
    ::testing::Values(LeftoverCase{"oldTemporaryLinkedToAFile",
                                   [](const std::string& folder, const std::string& victim) {
                                       std::filesystem::create_symlink(victim, folder + "/display.new");
                                   }},
                      LeftoverCase{"oldTemporaryAsFifo",
                                   [](const std::string& folder, const std::string&) {
                                       ASSERT_EQ(mkfifo((folder + "/display.new").c_str(), 0600), 0);
                                   }},
                      LeftoverCase{"ourOwnTemporaryNameLinkedToAFile",
                                   [](const std::string& folder, const std::string& victim) {
                                       // The name contains the process id, so it can only be put
                                       // together while the test runs, in the same process that
                                       // then saves.
                                       const std::string own =
                                           folder + "/display.tmp-" + std::to_string(getpid()) + "-0";
                                       std::filesystem::create_symlink(victim, own);
                                   }},
                      LeftoverCase{"ourOwnTemporaryNameAsFifo",
                                   [](const std::string& folder, const std::string&) {
                                       const std::string own =
                                           folder + "/display.tmp-" + std::to_string(getpid()) + "-0";
                                       ASSERT_EQ(mkfifo(own.c_str(), 0600), 0);
                                   }}),
    [](const ::testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.name); });

// Two games closing at the same moment: each writes its whole file, neither loses its save
// to the other's temporary, and nothing is left beside the file.
TEST_F(SettingsFile, TwoGamesSavingAtOnceEachWriteAWholeFile) {
    // Repeated because the outcome depends on how the two processes interleave. From the second
    // round on, both also replace an existing file.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // A starting gate: each child blocks reading one byte until both have been forked, which
        // brings the two saves close together.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t savers[2];
        for (int who = 0; who < 2; ++who) {
            savers[who] = fork();
            ASSERT_GE(savers[who], 0);
            if (savers[who] == 0) {
                // Without this the child would itself hold the write end open, and its read could
                // not end if the parent went away without writing.
                close(start[1]);
                char go;
                if (read(start[0], &go, 1) != 1) _exit(3);
                DisplaySettings s;
                s.scale = who + 1;
                // Leaves at once with the result as exit code, 3 above being kept for a failed
                // start. A child that returned from here would run the rest of the test, and the
                // tests after it, a second time.
                _exit(Tobbel::SaveDisplaySettings(s) ? 0 : 1);
            }
        }
        close(start[0]);
        // Two bytes, one for each child.
        ASSERT_EQ(write(start[1], "gg", 2), 2);
        close(start[1]);
        // Both children must have finished before the folder is looked at, or a temporary still in
        // use would be counted below.
        for (pid_t saver : savers) {
            int status = 0;
            ASSERT_EQ(waitpid(saver, &status, 0), saver);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string stored = home.Folder().ReadFile("home/.config/tobbel/display");
        // Either save may come last, but the text must be all of one of them, not a mixture.
        EXPECT_TRUE(stored == "scale=1\nfullscreen=0\n" || stored == "scale=2\nfullscreen=0\n") << stored;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Folder().At("home/.config/tobbel")),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// A screen and the desktop's own scaling, with the scale the game must open at. An empty gdkScale
// means none is given.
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

// The window is 800x660 at 1x with 8x32 of decorations. Those are not doubled, so 2x needs 2*800+8
// = 1608 by 2*660+32 = 1352.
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

// 1608x1352 just fits, and one row less gives 1x. A desktop scaled by 2, or at 192 dpi (twice 96),
// gets 2x even on a screen below that size; 144 dpi is not enough. A gdkScale of 1 does not hold a
// large screen back, and 4K still opens at 2x.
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
    // The height decides: 1600/660 allows 2, although 2560/800 would allow 3. A wish that already
    // fits, like the 1 below, is not raised.
    EXPECT_EQ(Tobbel::FittingScale(5, f), 2);
    EXPECT_EQ(Tobbel::FittingScale(1, f), 1);
    f.screenHeight = 500;  // smaller than 1x: 1 all the same
    EXPECT_EQ(Tobbel::FittingScale(3, f), 1);
}

}  // namespace
