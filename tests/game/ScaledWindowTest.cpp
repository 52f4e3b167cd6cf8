// The game window shown scaled: the fullscreen keys are no game keys, and the menu bar and the
// name form work through clicks on the scaled display window, at whole scales and filling a
// 1920 x 1080 screen (18/11).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldFixture.h"
#include "forms/FormNamePlayer.h"
#include "forms/PlayerName.h"

namespace {

using namespace TobbelTest;
using Tobbel::FormTobbel;
using Tobbel::GameState;

class ScaledWindowTest : public WorldFixture {
protected:
    FormTobbel& OpenScaled(int scale) {
        Host::ScaleNextMainWindow(scale, false);
        FormTobbel& game = Open();
        Host::Testing::PumpUntilIdle();
        return game;
    }
};

struct FullscreenKeyCase {
    const char* name;
    std::vector<int> keys;  // pressed in order, let go in reverse
    bool keepsWalking;      // Alt itself is a game key, which lets go of the others
};

std::ostream& operator<<(std::ostream& os, const FullscreenKeyCase& c) { return os << c.name; }

class FullscreenKeyTest : public ScaledWindowTest, public ::testing::WithParamInterface<FullscreenKeyCase> {};

TEST_P(FullscreenKeyTest, TogglesWithoutTouchingTheHeldKeysOrTheMenu) {
    FormTobbel& game = OpenScaled(2);
    Type(u"g");
    ASSERT_EQ(game.gameState, GameState::Playing);
    Host::Testing::KeyDown(Host::VK_RIGHT);
    Host::Testing::PumpUntilIdle();
    ASSERT_EQ(game.keys[Host::VK_RIGHT], 1);

    for (bool fullscreen : {true, false}) {
        for (int vk : GetParam().keys) Host::Testing::KeyDown(vk);
        for (auto it = GetParam().keys.rbegin(); it != GetParam().keys.rend(); ++it) Host::Testing::KeyUp(*it);
        Host::Testing::PumpUntilIdle();
        EXPECT_EQ(Host::IsFullscreen(game.handle), fullscreen);
        // The key the player holds still walks him: the fullscreen key was not a game key.
        if (GetParam().keepsWalking) {
            EXPECT_EQ(game.keys[Host::VK_RIGHT], 1);
        }
        EXPECT_EQ(game.keys[GetParam().keys.back()], 0);
        EXPECT_FALSE(Host::Testing::MenuIsOpen(game.handle));
        EXPECT_EQ(game.gameState, GameState::Playing);
    }
    Host::Testing::KeyUp(Host::VK_RIGHT);
}

INSTANTIATE_TEST_SUITE_P(Keys, FullscreenKeyTest,
                         ::testing::Values(FullscreenKeyCase{"F11", {Host::VK_F11}, true},
                                           FullscreenKeyCase{"AltEnter", {Host::VK_MENU, Host::VK_RETURN}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScaledWindowTest, AClickOnAMenuCaptionAt3xOpensIt) {
    FormTobbel& game = OpenScaled(3);
    Host::RECT caption{};
    ASSERT_TRUE(Host::Testing::MenuBarItemRect(game.handle, u"&Opzioni", &caption));
    const Host::Testing::Placement p = Host::Testing::DisplayPlacement(game.handle);
    ASSERT_EQ(p.scale, 3);
    // The last display pixel of the caption at 3x.
    Host::Testing::ClickDisplayPixel(game.handle, p.left + caption.right * 3 - 1, p.top + caption.bottom * 3 - 1);
    Host::Testing::PumpUntilIdle();
    EXPECT_TRUE(Host::Testing::MenuIsOpen(game.handle));
}

// The display pixel whose centre lies in the middle of a content pixel.
int Shown(int left, int shownLength, int contentLength, int contentPixel) {
    return left + static_cast<int>((2 * static_cast<long long>(contentPixel) + 1) * shownLength / (2 * contentLength));
}

TEST_F(ScaledWindowTest, FullscreenFillsA1080ScreensHeightAndAClickOnAMenuCaptionOpensIt) {
    Host::ScaleNextMainWindow(1, true);
    FormTobbel& game = Open();
    Host::Testing::PumpUntilIdle();
    const Host::Testing::Placement p = Host::Testing::DisplayPlacement(game.handle);
    ASSERT_EQ(p.exact, (Host::DisplayScale{18, 11}));
    ASSERT_EQ(p.left, 305);
    ASSERT_EQ(p.top, 0);
    ASSERT_EQ(p.height, 1080);
    Host::RECT caption{};
    ASSERT_TRUE(Host::Testing::MenuBarItemRect(game.handle, u"&Opzioni", &caption));
    const Host::SIZE content = Host::Testing::PresentedSize(game.handle);
    ASSERT_EQ(content.cx, 800);
    ASSERT_EQ(content.cy, 660);
    // Just beside the last caption: nothing opens; the last pixel of one opens it.
    Host::RECT last{};
    ASSERT_TRUE(Host::Testing::MenuBarItemRect(game.handle, u"&?", &last));
    Host::Testing::ClickDisplayPixel(game.handle, Shown(p.left, p.width, 800, last.right),
                                     Shown(p.top, p.height, 660, last.bottom - 1));
    Host::Testing::PumpUntilIdle();
    EXPECT_FALSE(Host::Testing::MenuIsOpen(game.handle));
    Host::Testing::AdvanceTime(1000);
    Host::Testing::ClickDisplayPixel(game.handle, Shown(p.left, p.width, 800, caption.right - 1),
                                     Shown(p.top, p.height, 660, caption.bottom - 1));
    Host::Testing::PumpUntilIdle();
    EXPECT_TRUE(Host::Testing::MenuIsOpen(game.handle));
}

TEST_F(ScaledWindowTest, TheNameFormFollowsTheFilledScaleAndItsOkButtonTakesAClick) {
    Host::ScaleNextMainWindow(1, true);
    FormTobbel& game = StartGame();
    game.lives = 1;
    game.score = 350;
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::NameEntry; }, 12000));
    VeskUtility::FormNamePlayer* form = game.nameForm.get();
    ASSERT_NE(form, nullptr);
    const Host::DisplayScale k{18, 11};
    EXPECT_EQ(Host::GetDisplayScale(form->handle), k);
    Host::RECT client{};
    Host::GetClientRect(form->handle, &client);
    const Host::SIZE shown = Host::Testing::DisplayWindowSize(form->handle);
    EXPECT_EQ(shown.cx, k.Apply(client.right));
    EXPECT_EQ(shown.cy, k.Apply(client.bottom));
    Type(u"anna");
    // The middle of the OK button, in the form's client area, then on its display window.
    Host::RECT button{};
    Host::GetWindowRect(form->okButton->handle, &button);
    Host::POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    Host::ScreenToClient(form->handle, &middle);
    Host::Testing::ClickDisplayPixel(form->handle, k.Apply(middle.x), k.Apply(middle.y));
    Host::Testing::PumpUntilIdle();
    EXPECT_FALSE(Host::IsWindow(form->handle));
    EXPECT_EQ(game.gameState, GameState::GameOver);
    EXPECT_EQ(VeskUtility::PlayerName, "ANNA");
}

}  // namespace
