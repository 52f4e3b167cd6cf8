// A FormGames window on the virtual display with the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/FormGames.h"
#include "platform/services/Clock.h"
#include "platform/services/MessageBox.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

namespace FrameworkTest {

// Records what reaches the hooks that a game overrides.
class RecordingGame : public VeskUtility::FormGames {
public:
    RecordingGame() : FormGames(nullptr, "Prova") {}

    // Counts without calling FormGames::OnFrame, whereas OnChar and OnKeyDown record and then
    // forward.
    void OnFrame() override { ++frames; }
    // Records the code before forwarding it, so a character is logged whatever the base class does
    // with it. The caller still gets the base's own answer.
    bool OnChar(int code) override {
        chars.push_back(code);
        return FormGames::OnChar(code);
    }
    void OnKeyDown(int vk) override {
        keyDowns.push_back(vk);
        FormGames::OnKeyDown(vk);
    }
    void OnCommand(VeskUtility::GUIElement* element) override { commands.push_back(element); }
    void OnMouseDown(int x, int y) override { mouseDowns.push_back(Host::POINT{x, y}); }
    void OnMouseUp(int x, int y) override { mouseUps.push_back(Host::POINT{x, y}); }
    void OnResized() override { ++resizes; }

    int frames = 0;
    int resizes = 0;
    std::vector<int> chars;
    std::vector<int> keyDowns;
    // Borrowed pointers: compare them only while the game that owns the elements is alive.
    std::vector<VeskUtility::GUIElement*> commands;
    std::vector<Host::POINT> mouseDowns;
    std::vector<Host::POINT> mouseUps;
};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Testing::UseVirtualDisplay();
        Host::Testing::Reset();
        Host::SYSTEMTIME start;
        start.wYear = 2026;
        start.wMonth = 12;
        start.wDay = 18;
        start.wHour = 12;
        Host::Testing::UseManualClock(start);
        Host::Testing::SetKeyRepeat(0, 0);
        Host::Testing::RecordMessageBoxes(true);
        // Built last, so that the constructor already runs on the virtual display, with the manual
        // clock at 18 December 2026, 12 o'clock, no key repeat and message boxes recorded.
        game = std::make_unique<RecordingGame>();
    }
    void TearDown() override {
        // The game goes before the reset, so its destructor still runs on the state it was built
        // on. Left to the fixture's destructor, it would run after the reset.
        game.reset();
        Host::Testing::Reset();
    }

    // Dereferences game, so it is valid only between SetUp and TearDown.
    Host::RECT Client() const {
        Host::RECT rect{};
        Host::GetClientRect(game->handle, &rect);
        return rect;
    }
    // Opens and closes one frame, which makes the back buffer.
    void FirstFrame() {
        game->BeginFrame(false);
        game->EndFrame();
    }

    std::unique_ptr<RecordingGame> game;
};

}  // namespace FrameworkTest
