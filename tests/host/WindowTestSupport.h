// A fixture for window-system tests on the virtual display with the manual clock, and a window
// class whose procedure records every message it gets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/services/MessageBox.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

namespace WindowTest {

// The parameters are kept raw. Where lParam is a pointer, what it points to may no longer exist
// when the test reads the entry.
struct Logged {
    Host::HWND window;
    Host::UINT message;
    Host::WPARAM wParam;
    Host::LPARAM lParam;
    Host::HWND foreground;  // GetForegroundWindow() while it was handled
};

// Shared by all tests in the process and cleared by HostWindowTest around each one. Each new
// message may move the entries, so don't hold references to them while messages are pumped.
inline std::vector<Logged>& Log() {
    static std::vector<Logged> log;
    return log;
}

// Per-message overrides: return true from the hook to answer with *result.
using Hook = std::function<bool(Host::HWND, Host::UINT, Host::WPARAM, Host::LPARAM, Host::LRESULT*)>;
// Empty by default, which leaves all messages to DefWindowProcW.
inline Hook& CurrentHook() {
    static Hook hook;
    return hook;
}

inline Host::LRESULT LoggingProc(Host::HWND w, Host::UINT m, Host::WPARAM wp, Host::LPARAM lp) {
    // Logged before it is handled, so messages sent from within the hook or the default procedure
    // come after the one that caused them.
    Log().push_back(Logged{w, m, wp, lp, Host::GetForegroundWindow()});
    Host::LRESULT result = 0;
    // When the hook returns false, its result is dropped and the default handling still takes
    // place.
    if (CurrentHook() && CurrentHook()(w, m, wp, lp, &result)) return result;
    return Host::DefWindowProcW(w, m, wp, lp);
}

inline constexpr const char16_t* kClass = u"LoggingWindow";

// Messages of one window, in order, leaving out the chatty ones (cursor, get-text...).
inline std::vector<Host::UINT> MessagesOf(Host::HWND w, const std::vector<Host::UINT>& only = {}) {
    std::vector<Host::UINT> out;
    for (const Logged& l : Log()) {
        if (l.window != w) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), l.message) == only.end()) continue;
        // The chatty messages are dropped only when no list is given; naming WM_SETCURSOR in the
        // list brings it back.
        if (only.empty() && (l.message == Host::WM_SETCURSOR || l.message == Host::WM_GETTEXT ||
                             l.message == Host::WM_GETTEXTLENGTH || l.message == Host::WM_ERASEBKGND)) {
            continue;
        }
        out.push_back(l.message);
    }
    return out;
}

inline int Count(Host::HWND w, Host::UINT message) {
    return static_cast<int>(std::count_if(Log().begin(), Log().end(),
                                          [&](const Logged& l) { return l.window == w && l.message == message; }));
}

// Searches from the newest entry backwards. The pointer leads into the log itself, so read it
// before more messages arrive or the log is cleared.
inline const Logged* Last(Host::HWND w, Host::UINT message) {
    for (auto it = Log().rbegin(); it != Log().rend(); ++it) {
        if (it->window == w && it->message == message) return &*it;
    }
    return nullptr;
}

// A click on the display pixel (x, y) of w's display window: where w's last button-down lands in
// its client area, or nothing when none reached it.
inline std::optional<Host::POINT> ClickLandsAt(Host::HWND w, int x, int y) {
    Host::Testing::ClickDisplayPixel(w, x, y);
    // The press must be dispatched to LoggingProc before the log can show it.
    Host::Testing::PumpUntilIdle();
    const Logged* down = Last(w, Host::WM_LBUTTONDOWN);
    if (down == nullptr) return std::nullopt;
    // The low half of lParam is x and the high half y, both signed: 0x0014000A is (10, 20), and a
    // point left of the client area stays negative.
    return Host::POINT{Host::GET_X_LPARAM(down->lParam), Host::GET_Y_LPARAM(down->lParam)};
}

class HostWindowTest : public ::testing::Test {
protected:
    // The virtual display and the manual clock are chosen before InitDisplay, and the name check
    // ends the setup before any window could open on another display.
    void SetUp() override {
        Host::Testing::UseVirtualDisplay();
        Host::SYSTEMTIME start;
        start.wYear = 2026;
        start.wMonth = 3;
        start.wDay = 2;
        start.wHour = 10;
        ASSERT_TRUE(Host::Testing::UseManualClock(start));
        Host::Testing::Reset();
        ASSERT_TRUE(Host::InitDisplay());
        ASSERT_STREQ(Host::DisplayName(), "virtual");
        Log().clear();
        CurrentHook() = nullptr;
        Host::WNDCLASSW wc;
        // Without this style the second press of a double click would arrive as another
        // WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK.
        wc.style = Host::CS_DBLCLKS;
        wc.lpfnWndProc = &LoggingProc;
        wc.hCursor = Host::LoadCursorW(nullptr, Host::IDC_ARROW);
        wc.lpszClassName = kClass;
        ASSERT_NE(Host::RegisterClassW(&wc), 0);
    }

    // The hook goes first, because it may refer to variables of the finished test and Reset could
    // still cause messages. The log is cleared last to catch those too.
    void TearDown() override {
        CurrentHook() = nullptr;
        Host::Testing::Reset();
        Log().clear();
    }

    // The sizes are those of the client area, while (50, 60) is the corner of the outer frame.
    // Nothing is pumped here, so posted messages wait until the test pumps.
    Host::HWND TopLevel(int clientWidth = 200, int clientHeight = 100, bool visible = true,
                        const char16_t* title = u"Finestra") {
        Host::DWORD style = Host::WS_CAPTION | Host::WS_SYSMENU | (visible ? Host::WS_VISIBLE : 0);
        Host::RECT r{0, 0, clientWidth, clientHeight};
        // Grows the rectangle outwards, so left and top can turn negative and the outer size has
        // to be taken as a difference. A frame of 3 with a caption of 20 would turn 200 x 100 into
        // (-3, -23, 203, 103), which is 206 x 126.
        Host::AdjustWindowRectEx(&r, style, 0, 0);
        return Host::CreateWindowExW(0, kClass, title, style, 50, 60, r.right - r.left, r.bottom - r.top, nullptr,
                                     nullptr, nullptr, nullptr);
    }

    // Has the same class as its parent window, so the messages of both land in one log and are
    // told apart by handle. The id travels in the menu argument.
    Host::HWND Child(Host::HWND parent, int x, int y, int w, int h, Host::DWORD extraStyle = 0, int id = 0) {
        return Host::CreateWindowExW(0, kClass, u"", Host::WS_CHILD | Host::WS_VISIBLE | extraStyle, x, y, w, h, parent,
                                     reinterpret_cast<Host::HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    }
};

}  // namespace WindowTest
