// Testing::Reset brings back everything the host keeps between tests, and the testing API
// reaches the virtual devices the host itself uses.
#include <ostream>
#include <string>

#include "EnvironmentGuard.h"
#include "ScratchFolder.h"
#include "platform/backend/Devices.h"
#include "platform/backend/virtual/VirtualDevices.h"
#include "platform/services/Joystick.h"
#include "platform/services/Shell.h"
#include "platform/services/Sound.h"
#include "tests/host/WindowTestSupport.h"

using namespace Host;

namespace {

// Checks that the testing API acts on the very device objects the host uses, and that
// Testing::Reset undoes what a test changed in them and in other host state. The table kKept pairs
// a change with a probe for each piece of state. The parameterized case runs probe, change, probe,
// reset, probe in that order, so a piece passes only if its change shows and then goes away. The
// probe runs three times per case, so whatever it leaves behind counts too.
class TestingReset : public WindowTest::HostWindowTest {};

TEST_F(TestingReset, TheVirtualDevicesAreTheOnesInUse) {
    const Testing::VirtualDeviceSet devices = Testing::VirtualDevices();
    // The casts bring both sides to the base type and compare addresses, so a second device of the
    // same kind would fail here.
    EXPECT_EQ(static_cast<detail::Display*>(devices.display), detail::CurrentDisplay());
    EXPECT_EQ(static_cast<detail::AudioDevice*>(&devices.audio), &detail::Audio());
    EXPECT_EQ(static_cast<detail::JoystickDevice*>(&devices.joysticks), &detail::Joysticks());
    // What a test plugs and plays goes through them.
    Testing::PlugJoystick(3);
    // Slots count from 0, so joystick 3 needs at least four of them.
    EXPECT_TRUE(devices.joysticks.Slots() > 3);
    detail::JoystickReading reading;
    EXPECT_TRUE(detail::Joysticks().Read(3, &reading));
    PlaySoundW(4242, nullptr, SND_ASYNC);
    ASSERT_EQ(devices.audio.Played().size(), 1u);
    EXPECT_EQ(&devices.audio.Played(), &Testing::SoundsPlayed());
}

TEST_F(TestingReset, TheSoundRecordOutlivesAResetOfTheSound) {
    // The reference is taken before the reset and read after it, so ResetSound has to empty this
    // same vector; a new one in its place would leave the reference dangling.
    const std::vector<Testing::PlayedSound>& played = Testing::SoundsPlayed();
    PlaySoundW(4242, nullptr, SND_ASYNC);
    Testing::ResetSound();
    EXPECT_TRUE(played.empty());
    PlaySoundW(4243, nullptr, SND_ASYNC);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].resourceId, 4243);
}

// One piece of host state: how a test changes it, and whether it is as at the start.
struct KeptState {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture: what they need comes in
    // as an argument or sits at namespace scope.
    void (*change)(HWND window, const std::string& scratch);
    bool (*asAtStart)(const std::string& scratch);
};

// GoogleTest finds this by overload and prints the name in failures instead of the raw bytes of
// the struct.
void PrintTo(const KeptState& state, std::ostream* out) { *out << state.name; }

// Set by the hook that one lambda installs and read by another, hence not a local.
bool whileOpenRan = false;

// Whether a top-level window at CW_USEDEFAULT opens where the first one does.
bool OpensWhereTheFirstDoes() {
    Host::WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"Cascata";
    RegisterClassW(&wc);  // a second time fails and keeps the first
    HWND w = CreateWindowExW(0, u"Cascata", u"", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 100, 80, nullptr, nullptr,
                             nullptr, nullptr);
    RECT r{};
    GetWindowRect(w, &r);
    DestroyWindow(w);
    // Each call uses up a place in the cascade, so calling this is itself a change: the next
    // window opens elsewhere until a reset.
    return r.left == 60 && r.top == 60;
}

const KeptState kKept[] = {
    {"sounds",
     [](HWND, const std::string&) {
         Testing::RecordSounds(true);
         PlaySoundW(4242, nullptr, SND_ASYNC);
     },
     [](const std::string&) { return Testing::SoundsPlayed().empty(); }},
    {"joysticks",
     [](HWND, const std::string&) {
         // Both halves of the probe are upset: 2 slots instead of 16, and slot 0 plugged in.
         Testing::SetJoystickSlots(2);
         Testing::PlugJoystick(0);
     },
     [](const std::string&) {
         JOYINFO info;
         return joyGetNumDevs() == 16 && joyGetPos(0, &info) == JOYERR_UNPLUGGED;
     }},
    {"message boxes",
     [](HWND, const std::string&) {
         Testing::RecordMessageBoxes(true);
         Testing::SetMessageBoxWhileOpen([] { whileOpenRan = true; });
         MessageBoxW(nullptr, u"Testo", u"Titolo", 0);
     },
     [](const std::string&) {
         // Read before the box below is opened, since that box is recorded as well.
         const bool empty = Testing::MessageBoxes().empty();
         // Cleared so that only a hook still installed at the probe's own box can set it again.
         whileOpenRan = false;
         Testing::RecordMessageBoxes(true);
         MessageBoxW(nullptr, u"Testo", u"Titolo", 0);
         Testing::RecordMessageBoxes(false);
         return empty && !whileOpenRan;
     }},
    {"shell opens",
     [](HWND, const std::string&) {
         Testing::RecordShellOpens(true);
         ShellExecuteW(nullptr, u"open", u"https://example.org/", nullptr, nullptr, 1);
     },
     [](const std::string&) { return Testing::ShellOpens().empty(); }},
    {"account home", [](HWND, const std::string& scratch) { Testing::SetAccountHome(scratch); },
     [](const std::string& scratch) { return HomeFolder() != scratch; }},
    {"blit log",
     [](HWND window, const std::string&) {
         HDC source = CreateCompatibleDC(nullptr);
         HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
         SelectObject(source, bitmap);
         HDC dc = GetDC(window);
         BitBlt(dc, 0, 0, 4, 4, source, 0, 0, SRCCOPY);
         ReleaseDC(window, dc);
         // The DC goes first, because a bitmap should not be deleted while it is selected into
         // one.
         DeleteDC(source);
         DeleteObject(bitmap);
     },
     [](const std::string&) { return Testing::BlitLog().empty(); }},
    {"window cascade",
     [](HWND, const std::string&) {
         OpensWhereTheFirstDoes();
         OpensWhereTheFirstDoes();
     },
     [](const std::string&) { return OpensWhereTheFirstDoes(); }},
    {"key repeat", [](HWND, const std::string&) { Testing::SetKeyRepeat(0, 0); },
     [](const std::string&) {
         detail::VirtualDisplay* display = Testing::VirtualDevices().display;
         // A held key makes its first repeat the display's next event, due one kRepeatDelay after
         // now; ClearInput then drops the key so that the probe leaves no repeat behind.
         display->KeyDown('A', 0);
         const std::uint64_t due = display->NextSelfEventDue();
         display->ClearInput();
         return due == MonotonicMs() + detail::VirtualDisplay::kRepeatDelay;
     }},
};

class TestingResetEach : public TestingReset, public ::testing::WithParamInterface<KeptState> {};

TEST_P(TestingResetEach, BringsItBack) {
    const KeptState& kept = GetParam();
    ScratchFolder scratch("tobbel-reset");
    EnvironmentGuard environment;
    environment.Unset("HOME");  // so that the account's home is asked for
    ASSERT_TRUE(kept.asAtStart(scratch.Path())) << "not as at the start before the change";
    HWND window = TopLevel();
    ASSERT_NE(window, nullptr);
    kept.change(window, scratch.Path());
    // Without this check a change that does nothing would pass the last line whether or not Reset
    // works.
    EXPECT_FALSE(kept.asAtStart(scratch.Path())) << "the change did not take";
    Testing::Reset();
    EXPECT_TRUE(kept.asAtStart(scratch.Path()));
}

INSTANTIATE_TEST_SUITE_P(EveryPiece, TestingResetEach, ::testing::ValuesIn(kKept),
                         [](const ::testing::TestParamInfo<KeptState>& info) {
                             std::string name;
                             // Test names may not contain spaces, so "message boxes" becomes
                             // "messageboxes".
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

}  // namespace
