// A parent window on the virtual display for testing the standard controls: it records the
// notifications and owner-draw requests it gets and answers WM_CTLCOLOR* as told.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestHome.h"
#include "VirtualSession.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

namespace ControlTesting {

// One message as ParentProc got it. The item is a copy, because the structure lParam points to
// belongs to the sender and may be gone once the message is answered.
struct Received {
    Host::UINT message = 0;
    Host::WPARAM wParam = 0;
    Host::LPARAM lParam = 0;
    Host::DRAWITEMSTRUCT item{};  // for WM_DRAWITEM
};

struct ParentLog {
    std::vector<Received> messages;
    // Answer to WM_CTLCOLOR*: the message it answers, the brush and the text colour it sets.
    Host::UINT colourMessage = 0;
    // Borrowed, not owned. While this is null, no colour message is answered, whatever
    // colourMessage says.
    Host::HBRUSH brush = nullptr;
    // CLR_INVALID leaves the text colour of the device context as it is.
    Host::COLORREF textColour = Host::CLR_INVALID;
    // Called for WM_COMMAND and WM_DRAWITEM after recording.
    std::function<void(const Received&)> onMessage;

    // The code is matched against the high word of wParam, where WM_COMMAND carries its
    // notification: wParam 0x03000007 is code 0x0300 from control 7. The default 0xFFFF matches
    // every code.
    int Count(Host::UINT message, Host::WORD code = 0xFFFF) const {
        int n = 0;
        for (const Received& r : messages)
            if (r.message == message && (code == 0xFFFF || Host::HIWORD(r.wParam) == code)) ++n;
        return n;
    }
};

// Static because ParentProc is a plain function with no way to reach the fixture. All tests in the
// process share it, so ControlFixture empties it before and after each one.
inline ParentLog& Log() {
    static ParentLog log;
    return log;
}

inline Host::LRESULT ParentProc(Host::HWND window, Host::UINT message, Host::WPARAM wParam, Host::LPARAM lParam) {
    using namespace Host;
    switch (message) {
        case WM_COMMAND:
        case WM_DRAWITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            Received r{message, wParam, lParam, {}};
            if (message == WM_DRAWITEM && lParam != 0) r.item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Recorded before the callback runs, so onMessage already finds this message in the
            // log. It is handed the local r, which stays valid even if the callback causes further
            // messages and the vector grows.
            Log().messages.push_back(r);
            if ((message == WM_COMMAND || message == WM_DRAWITEM) && Log().onMessage) Log().onMessage(r);
            if (message == Log().colourMessage && Log().brush != nullptr) {
                // WM_CTLCOLOR* messages pass the control's device context in wParam and take the
                // background brush as their result.
                HDC hdc = reinterpret_cast<HDC>(wParam);
                if (Log().textColour != CLR_INVALID) SetTextColor(hdc, Log().textColour);
                return reinterpret_cast<LRESULT>(Log().brush);
            }
            // Tells the sender that the item was drawn. WM_COMMAND and colour messages without an
            // answer go on to DefWindowProcW.
            if (message == WM_DRAWITEM) return 1;
            break;
        }
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::make_unique<TestHome>("tobbel-controls");
        ASSERT_TRUE(home->Ok());
        ASSERT_TRUE(TestCommon::StartVirtualSession(TestCommon::TestStart(12)));
        // Done before the parent exists, so the log holds only messages of this test.
        Log() = ParentLog{};
        Host::WNDCLASSW wc;
        wc.lpfnWndProc = ParentProc;
        // A class background may be a system colour index plus one instead of a real brush; the
        // one added keeps index 0 apart from a null brush.
        wc.hbrBackground = reinterpret_cast<Host::HBRUSH>(static_cast<std::intptr_t>(Host::COLOR_BTNFACE + 1));
        wc.lpszClassName = u"ControlTestParent";
        Host::RegisterClassW(&wc);
        parent = Host::CreateWindowExW(0, u"ControlTestParent", u"Controls",
                                       Host::WS_CAPTION | Host::WS_SYSMENU | Host::WS_VISIBLE, 10, 10, 420, 320,
                                       nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        Host::Testing::PumpUntilIdle();
    }

    // The session ends before the brushes are deleted, as ParentProc hands out Log().brush while
    // messages still arrive. Resetting the log then drops that handle and whatever onMessage
    // captured.
    void TearDown() override {
        TestCommon::EndVirtualSession();
        for (Host::HBRUSH b : brushes) Host::DeleteObject(b);
        Log() = ParentLog{};
        home.reset();
    }

    // For a child window the menu argument carries the control id, which comes back in the low
    // word of wParam with WM_COMMAND. Pumping lets the control settle before the test looks at it.
    Host::HWND Make(const char16_t* cls, const char16_t* text, Host::DWORD style, int x, int y, int w, int h, int id,
                    Host::DWORD exStyle = 0) {
        Host::HWND c =
            Host::CreateWindowExW(exStyle, cls, text, Host::WS_CHILD | Host::WS_VISIBLE | style, x, y, w, h, parent,
                                  reinterpret_cast<Host::HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
        Host::Testing::PumpUntilIdle();
        return c;
    }

    // The fixture owns the brush and deletes it in TearDown, so a test must not delete it itself.
    Host::HBRUSH Brush(Host::COLORREF colour) {
        Host::HBRUSH b = Host::CreateSolidBrush(colour);
        brushes.push_back(b);
        return b;
    }

    static std::u16string Text(Host::HWND w) {
        int n = Host::GetWindowTextLengthW(w);
        // One more than the length, for the terminating null: "Ciao" needs 5 units, of which 4 are
        // kept by the resize below.
        std::u16string buffer(static_cast<std::size_t>(n) + 1, u'\0');
        int got = Host::GetWindowTextW(w, buffer.data(), n + 1);
        buffer.resize(static_cast<std::size_t>(got > 0 ? got : 0));
        return buffer;
    }

    // Columns and rows holding a pixel of the given colour inside the window.
    struct Box {
        int left = -1;
        int top = -1;
        int right = -1;  // inclusive
        int bottom = -1;
        // Checking one side is enough, since InkBox sets all four at the first ink pixel.
        bool Empty() const { return left < 0; }
    };
    // The margin is left out on every side, to skip a border: with margin 2, a client area of 100
    // x 20 is searched from 2 to 97 and from 2 to 17.
    static Box InkBox(Host::HWND w, const std::function<bool(Host::COLORREF)>& isInk, int margin = 0) {
        RECT r;
        Host::GetClientRect(w, &r);
        Box b;
        for (int y = margin; y < r.bottom - margin; ++y)
            for (int x = margin; x < r.right - margin; ++x) {
                if (!isInk(Host::Testing::WindowPixel(w, x, y))) continue;
                // A negative side means not set yet. Ink at (5, 3) and then at (2, 4) gives left
                // 2, top 3, right 5, bottom 4.
                if (b.left < 0 || x < b.left) b.left = x;
                if (b.right < 0 || x > b.right) b.right = x;
                if (b.top < 0 || y < b.top) b.top = y;
                if (b.bottom < 0 || y > b.bottom) b.bottom = y;
            }
        return b;
    }
    // Dark text pixels (anti-aliased edges included).
    static bool Dark(Host::COLORREF c) {
        return c != Host::CLR_INVALID && Host::GetRValue(c) < 0x60 && Host::GetGValue(c) < 0x60 &&
               Host::GetBValue(c) < 0x60;
    }

    using RECT = Host::RECT;
    Host::HWND parent = nullptr;
    std::vector<Host::HBRUSH> brushes;
    std::unique_ptr<TestHome> home;
};

}  // namespace ControlTesting
