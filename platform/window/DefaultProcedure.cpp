// Default processing of window messages.
#include <algorithm>
#include <vector>

#include "platform/Rects.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowState.h"

namespace Host {

using namespace detail;

namespace {

// The big icon is preferred. Before the display window exists nothing is sent; ShowWindow repeats
// WM_SETICON once it has created one. Clearing both icons leaves the display's icon as it was.
void ApplyIcon(Window* w) {
    if (w->IsChild() || w->displayId == 0) return;
    HICON icon = w->iconBig != nullptr ? w->iconBig : w->iconSmall;
    if (icon == nullptr) return;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    if (detail::IconPixels(icon, &width, &height, &argb) && width > 0 && height > 0) {
        CurrentDisplay()->SetIcon(w->displayId, width, height, argb.data());
    }
}

}  // namespace

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Checked(window);
    if (w == nullptr) return 0;
    WindowSystem& sys = System();
    switch (message) {
        case WM_NCCREATE: return 1;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_ERASEBKGND: {
            HBRUSH brush = w->windowClass ? w->windowClass->background : nullptr;
            if (brush == nullptr || wParam == 0) return 0;
            // Inside BeginPaint only the area being painted is erased, as Win32's paint DC is
            // clipped to it; what lies outside keeps its pixels.
            RECT r{0, 0, w->clientWidth, w->clientHeight};
            if (w->erasing) r = Intersect(r, w->eraseArea);
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            const WCHAR* text = reinterpret_cast<const WCHAR*>(lParam);
            w->text.clear();
            while (text != nullptr && *text != 0) w->text.push_back(*text++);
            if (!w->IsChild() && w->displayId != 0) CurrentDisplay()->SetTitle(w->displayId, w->text);
            return 1;
        }
        case WM_GETTEXT: {
            WCHAR* buffer = reinterpret_cast<WCHAR*>(lParam);
            int max = static_cast<int>(wParam);
            if (buffer == nullptr || max <= 0) return 0;
            int n = std::min<int>(static_cast<int>(w->text.size()), max - 1);
            std::copy_n(w->text.begin(), n, buffer);
            buffer[n] = 0;
            return n;
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(static_cast<std::uintptr_t>(lParam)) != 0) InvalidateClient(w, nullptr, true, false);
            return 0;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
        case WM_SETICON: {
            HICON icon = reinterpret_cast<HICON>(lParam);
            HICON old = nullptr;
            if (wParam == ICON_BIG) {
                old = w->iconBig;
                w->iconBig = icon;
            } else {
                old = w->iconSmall;
                w->iconSmall = icon;
            }
            ApplyIcon(w);
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_GETICON:
            if (wParam == ICON_BIG) return reinterpret_cast<LRESULT>(w->iconBig);
            if (wParam == ICON_SMALL) return reinterpret_cast<LRESULT>(w->iconSmall);
            return reinterpret_cast<LRESULT>(w->iconSmall != nullptr ? w->iconSmall : w->iconBig);
        case WM_SETCURSOR: {
            if (w->IsChild() && Find(w->parent) != nullptr) {
                if (SendMessageW(w->parent, WM_SETCURSOR, wParam, lParam) != 0) return 1;
                if ((w = Find(window)) == nullptr) return 0;
            }
            if (static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))) == HTCLIENT) {
                HCURSOR c = w->windowClass ? w->windowClass->cursor : nullptr;
                if (c != nullptr) {
                    SetCursor(c);
                    return 1;
                }
            }
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && sys.active == window &&
                (sys.focus == nullptr || !IsWithin(sys.focus, window))) {
                SetFocus(FocusOnActivation(window));
            }
            return 0;
        case WM_MOUSEACTIVATE: return 1;
        case WM_CANCELMODE:
            // Ends the menu the window's top level has open and the capture the window holds.
            if (MenuOwner() != nullptr && MenuOwner() == TopLevelHandle(window)) MenuCloseAll();
            if (GetCapture() == window) ReleaseCapture();
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (wParam == static_cast<WPARAM>(VK_MENU) && (lParam & kAltAloneFlag) != 0) {
                HWND top = TopLevelHandle(window);
                Window* tw = Find(top);
                if (tw != nullptr && tw->menu != nullptr && tw->Visible()) MenuOpenBar(top, 0, false, true);
            }
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (LPARAM{1} << 29)) != 0) {
                HWND top = TopLevelHandle(window);
                if (top != nullptr) SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else if (wParam == static_cast<WPARAM>(VK_F10)) {
                HWND top = TopLevelHandle(window);
                Window* tw = Find(top);
                if (tw != nullptr && tw->menu != nullptr && tw->Visible()) MenuOpenBar(top, 0, false, true);
            }
            return 0;
        case WM_SYSCHAR: {
            HWND top = TopLevelHandle(window);
            Window* tw = Find(top);
            if (tw == nullptr || tw->menu == nullptr || !tw->Visible()) return 0;
            int index = MenuBarIndexForMnemonic(top, static_cast<char16_t>(wParam));
            if (index >= 0) MenuOpenBar(top, index, true, true);
            return 0;
        }
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE: SendMessageW(window, WM_CLOSE, 0, 0); return 0;
                case SC_KEYMENU: {
                    HWND top = TopLevelHandle(window);
                    Window* tw = Find(top);
                    if (tw == nullptr || tw->menu == nullptr) return 0;
                    if (lParam == 0) {
                        MenuOpenBar(top, 0, false, true);
                    } else {
                        int index = MenuBarIndexForMnemonic(top, static_cast<char16_t>(lParam));
                        if (index >= 0) MenuOpenBar(top, index, true, true);
                    }
                    return 0;
                }
                default: return 0;
            }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            bool edit = message == WM_CTLCOLOREDIT;
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
        }
        default: return 0;
    }
}

}  // namespace Host
