// Opens one window through the host's display and prints the key messages it receives, so a
// script can drive it with xdotool: "WM_KEYDOWN <vk>", "WM_CHAR <code>" and "WM_SYSCHAR <code>",
// one per line.
// Escape closes the window and ends the program with 0.
#include <cstdio>

#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

using namespace Host;

namespace {

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            std::printf("WM_KEYDOWN %u\n", static_cast<unsigned>(wParam));
            std::fflush(stdout);
            if (wParam == static_cast<WPARAM>(VK_ESCAPE)) DestroyWindow(window);
            return 0;
        case WM_CHAR:
        case WM_SYSCHAR:
            std::printf("%s %u\n", message == WM_CHAR ? "WM_CHAR" : "WM_SYSCHAR", static_cast<unsigned>(wParam));
            std::fflush(stdout);
            return 0;
        case WM_TIMER: return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            HBRUSH brush = CreateSolidBrush(RGB(30, 60, 160));
            RECT r{0, 0, 320, 200};
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    if (!InitDisplay()) {
        std::fprintf(stderr, "window_keys_probe: no display could be opened\n");
        return 2;
    }
    WNDCLASSW wc;
    wc.lpfnWndProc = &Procedure;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = u"KeysProbe";
    if (RegisterClassW(&wc) == 0) return 3;
    RECT outer{0, 0, 320, 200};
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
    AdjustWindowRectEx(&outer, style, 0, 0);
    HWND window = CreateWindowExW(0, u"KeysProbe", u"Sonda tasti \u00e8", style, 40, 40, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "window_keys_probe: window creation failed (%u)\n", static_cast<unsigned>(GetLastError()));
        return 4;
    }
    SetTimer(window, 1, 20, nullptr);  // the loop waits for it, as the game's frame timer
    std::printf("READY\n");
    std::fflush(stdout);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return static_cast<int>(m.wParam);
}
