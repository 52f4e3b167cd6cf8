// The game window shown scaled: the fullscreen keys are no game keys, and the menu bar works
// through clicks on the scaled display window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TobbelWindowFixture.h"

namespace {

using namespace TobbelTest;
using Tobbel::FormTobbel;
using Tobbel::GameState;

class ScaledWindowTest : public TobbelWindowFixture {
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

}  // namespace
