// What the SDL display makes of SDL's events off X11 (Wayland and the rest), on SDL's offscreen
// driver, the events pushed as SDL's Wayland driver sends them: a key's character from the
// text event right behind its key-down, text only while an edit asks for it, and a focus that
// leaves and comes back at once (the compositor changing keyboards) passed over.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlDisplay.h"
#include "platform/window/Window.h"

using namespace Host;
using namespace Host::detail;

namespace {

class SdlDisplayEvents : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        display = std::make_unique<SdlDisplay>();
        if (!display->Ok()) GTEST_SKIP() << "SDL's offscreen video driver is not available: " << SDL_GetError();
        DisplayWindowSpec shape;
        shape.width = 80;
        shape.height = 60;
        window = display->CreateWindow(shape);
        ASSERT_NE(window, 0u);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        display.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    void PushKey(SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void PushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    void PushFocus(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Every event the display hands out for what is queued.
    std::vector<DisplayEvent> Drain() {
        std::vector<DisplayEvent> out;
        DisplayEvent e;
        while (display->WaitEvent(&e, 0)) out.push_back(e);
        return out;
    }

    std::unique_ptr<SdlDisplay> display;
    std::uint32_t window = 0;
};

TEST_F(SdlDisplayEvents, AKeyTakesTheCharacterOfTheTextBehindIt) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        Uint16 mod;
        const char* text;  // null: SDL sent none (Ctrl held, a key without text)
        char16_t ch;
    };
    const Case cases[] = {
        {"Shift with a digit gives the layout's sign", SDLK_1, KMOD_LSHIFT, "!", u'!'},
        {"Shift with a slash gives the question mark", SDLK_SLASH, KMOD_LSHIFT, "?", u'?'},
        {"AltGr gives the layout's letter", SDLK_e, KMOD_RALT, "\xc3\xa8", u'\u00e8'},
        {"a plain letter keeps its own", SDLK_g, KMOD_NONE, "g", u'g'},
        {"without text the symbol's character", SDLK_q, KMOD_LCTRL, nullptr, u'q'},
        {"text of two characters is not one key's", SDLK_e, KMOD_NONE, "ab", u'e'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PushKey(c.sym, c.mod);
        if (c.text != nullptr) PushText(c.text);
        const std::vector<DisplayEvent> events = Drain();
        ASSERT_EQ(events.size(), 1u);  // the text went into the key, not to the window system
        EXPECT_EQ(events[0].kind, DisplayEvent::Kind::KeyDown);
        EXPECT_EQ(events[0].ch, c.ch);
    }
    // Text that is not right behind the key (another key came between) is not the key's.
    PushKey(SDLK_q, KMOD_LCTRL);
    PushKey(SDLK_1, KMOD_LSHIFT);
    PushText("!");
    const std::vector<DisplayEvent> events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].ch, u'q');
    EXPECT_EQ(events[1].ch, u'!');
}

TEST_F(SdlDisplayEvents, TextReachesTheWindowSystemOnlyWhileAnEditAsksForIt) {
    PushText("x");
    EXPECT_TRUE(Drain().empty());
    display->SetTextInput(window, true, RECT{1, 1, 2, 12});
    PushText("\xc3\xa9t\xc3\xa9");
    std::vector<DisplayEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, DisplayEvent::Kind::Text);
    EXPECT_EQ(events[0].text, u"\u00e9t\u00e9");
    // With an edit asking, a key-down leaves the text that follows it to the edit.
    PushKey(SDLK_a, KMOD_NONE);
    PushText("a");
    events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, DisplayEvent::Kind::KeyDown);
    EXPECT_EQ(events[1].kind, DisplayEvent::Kind::Text);
    display->SetTextInput(window, false, RECT{});
    PushText("y");
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlDisplayEvents, AFocusThatComesBackAtOnceNeverLeft) {
    using K = DisplayEvent::Kind;
    struct Case {
        const char* name;
        std::vector<Uint8> pushed;
        std::vector<K> seen;
    };
    const Case cases[] = {
        {"lost and back at once: nothing", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
        {"lost alone: lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {K::FocusLost}},
        {"gained alone: gained", {SDL_WINDOWEVENT_FOCUS_GAINED}, {K::FocusGained}},
        {"lost, back, lost again: the last loss counts",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST},
         {K::FocusLost}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Uint8 what : c.pushed) PushFocus(what);
        std::vector<K> seen;
        for (const DisplayEvent& e : Drain()) seen.push_back(e.kind);
        EXPECT_EQ(seen, c.seen);
    }
    // A loss with key-ups queued behind it (SDL lets the keys go) and its return: the keys go,
    // the focus stays.
    PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.windowID = window;
    up.key.keysym.sym = SDLK_RIGHT;
    up.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    SDL_PushEvent(&up);
    PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    const std::vector<DisplayEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, K::KeyUp);
    EXPECT_EQ(events[0].vk, VK_RIGHT);
}

// A window not yet mapped is told its place and size several times while it is built: the
// display answers with the last ones meanwhile, and the window has them once it is mapped. A
// look for events without waiting leaves the mapping to the first present or wait.
TEST_F(SdlDisplayEvents, AWindowNotYetMappedHasItsLastPlaceAndSizeOnceMapped) {
    SDL_Window* w = SDL_GetWindowFromID(window);
    ASSERT_NE(w, nullptr);
    display->SetBounds(window, 10, 20, 100, 70);
    display->SetBounds(window, 30, 40, 120, 90);
    display->SetScale(window, DisplayScale{2});
    EXPECT_EQ(display->WindowPosition(window).x, 30);
    EXPECT_EQ(display->WindowPosition(window).y, 40);
    EXPECT_EQ(display->WindowedScale(window), 2);
    display->ShowWindow(window, true, false);
    Drain();
    EXPECT_EQ(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN, 0u);
    DisplayEvent e;
    display->WaitEvent(&e, 1);
    EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN, 0u);
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 180);
    // Mapped, a new place reaches SDL at once.
    display->SetBounds(window, 50, 60, 120, 90);
    SDL_GetWindowPosition(w, &x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
}

}  // namespace
