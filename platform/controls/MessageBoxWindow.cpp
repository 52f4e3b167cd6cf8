// The windowed message box: caption, error icon, text and an OK button. It runs its own
// message loop and is task-modal: the program's other windows get no input while it is open,
// but their timers and paints go on.
#include <algorithm>
#include <cmath>

#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/MessageBox.h"
#include "platform/window/WindowState.h"

namespace Host::detail {

namespace {

// Shows a text in a popup window of its own and pumps messages until the user is finished with it.
// ShowBox measures the text first, because the window size and the button rectangle both follow
// from it, and keeps the Box on its own stack, where BoxProc reaches it through GWL_USERDATA. The
// two meet in the done flag: the procedure sets it and the loop ends on it. ShowBox then undoes
// its changes in a fixed order: modal stack, owner, window, font, activation.
constexpr COLORREF kFace = 0xF0F0F0;
constexpr COLORREF kText = 0x000000;
constexpr COLORREF kButtonBorder = 0x7A7A7A;
constexpr COLORREF kButtonPressed = 0xD8D8D8;
constexpr COLORREF kFocus = 0xD77800;
constexpr int kLineHeight = 18;
constexpr int kIconSize = 32;
constexpr int kMargin = 14;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

const WCHAR kClassName[] = u"TobbelMessageBox";

// State of one open box. The button rectangle is in client coordinates; the font belongs to
// ShowBox, which deletes it on both of its ways out.
struct Box {
    std::vector<std::u16string> lines;
    bool done = false;
    bool pressed = false;
    RECT button{};
    HFONT font = nullptr;
};

// Begins with one empty line, so the result is never empty, and a break at the very end adds an
// empty line: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.emplace_back();
        } else if (c == u'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Measures on a one-pixel surface, since the box has no window yet when its size is worked out.
// Without a DC or a measurement it assumes 8 pixels per unit, so 10 units count as 80.
int Measure(HFONT font, const std::u16string& line) {
    if (line.empty()) return 0;
    Surface scratch;
    scratch.Resize(1, 1, 0);
    HDC dc = CreateSurfaceDC(&scratch);
    if (dc == nullptr) return static_cast<int>(line.size()) * 8;
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    bool ok = GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
    if (old != nullptr) SelectObject(dc, old);
    DeleteDC(dc);
    return ok ? static_cast<int>(size.cx) : static_cast<int>(line.size()) * 8;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Tests the centre of each pixel against the centre of the icon. Within 15 pixels it belongs to
// the disc; beyond that it is left alone and the face colour shows through.
void DrawErrorIcon(HDC dc, int left, int top) {
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            double dx = x + 0.5 - kIconSize / 2.0;
            double dy = y + 0.5 - kIconSize / 2.0;
            double r = std::sqrt(dx * dx + dy * dy);
            if (r > 15.0) continue;
            // Distances to the two diagonals. A pixel within 2 of either, and within 10 of the
            // centre, is part of the white cross: x = 16, y = 16 gives dx = dy = 0.5, so a = 0 and
            // it is white.
            double a = std::abs(dx - dy) / std::sqrt(2.0);
            double b = std::abs(dx + dy) / std::sqrt(2.0);
            bool cross = r <= 10.0 && (a <= 2.0 || b <= 2.0);
            SetPixel(dc, left + x, top + y, cross ? 0xFFFFFF : 0x3030D0);
        }
    }
}

// The right and bottom edges are outside. Coordinates are read as signed because, under capture,
// the pointer can be left of or above the client area.
bool InButton(const Box* box, LPARAM lParam) {
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    return x >= box->button.left && x < box->button.right && y >= box->button.top && y < box->button.bottom;
}

LRESULT BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Box* box = reinterpret_cast<Box*>(GetWindowLongW(window, GWL_USERDATA));
    // The slot is empty while CreateWindowExW runs and again once ShowBox has cleared it, so those
    // messages get the default handling.
    if (box == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(window, &ps);
            RECT client{};
            GetClientRect(window, &client);
            Fill(dc, client, kFace);
            DrawErrorIcon(dc, kMargin, kMargin);
            HGDIOBJ oldFont = SelectObject(dc, box->font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, kText);
            int y = kMargin + 2;
            for (const auto& line : box->lines) {
                TextOutW(dc, kMargin + kIconSize + 14, y, line.data(), static_cast<int>(line.size()));
                y += kLineHeight;
            }
            RECT b = box->button;
            Fill(dc, b, box->pressed ? kButtonPressed : 0xE1E1E1);
            HBRUSH border = CreateSolidBrush(GetFocus() == window ? kFocus : kButtonBorder);
            FrameRect(dc, &b, border);
            DeleteObject(border);
            RECT label = b;
            DrawTextW(dc, u"OK", 2, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (oldFont != nullptr) SelectObject(dc, oldFont);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_RETURN) || wParam == static_cast<WPARAM>(VK_ESCAPE) ||
                wParam == static_cast<WPARAM>(VK_SPACE)) {
                box->done = true;
            }
            return 0;
        case WM_CHAR: return 0;
        case WM_LBUTTONDOWN:
            if (InButton(box, lParam)) {
                box->pressed = true;
                // Capture brings the release here even when the pointer has left the button, so
                // pressed cannot stay set after a drag outside.
                SetCapture(window);
                InvalidateRect(window, &box->button, 0);
            }
            return 0;
        case WM_LBUTTONUP:
            if (box->pressed) {
                box->pressed = false;
                ReleaseCapture();
                InvalidateRect(window, &box->button, 0);
                // Only a release on the button closes the box; dragging off it first takes the
                // click back.
                if (InButton(box, lParam)) box->done = true;
            }
            return 0;
        // Not passed on, because the default handling would destroy the window; ShowBox does that
        // after its loop.
        case WM_CLOSE: box->done = true; return 0;
        case WM_DESTROY: box->done = true; return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Returns only when the box is over, and with IDOK on each path, even if no window could be
// created. The flags argument is ignored.
int ShowBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT) {
    WNDCLASSW wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &BoxProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);  // fails harmlessly once registered

    Box box;
    box.lines = SplitLines(text);
    box.font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, u"Sans");
    int textWidth = 0;
    for (const auto& line : box.lines) textWidth = std::max(textWidth, Measure(box.font, line));
    int textHeight = static_cast<int>(box.lines.size()) * kLineHeight;
    int contentHeight = std::max(kIconSize, textHeight);
    // For text 300 pixels wide: 14 + 32 + 14 + 300 + 14 = 374, kept between 220 and 1200. One line
    // of text gives a button top of 14 + 32 + 16 = 62 and a client height of 100.
    int clientWidth = std::max(220, kMargin + kIconSize + 14 + textWidth + kMargin);
    clientWidth = std::min(clientWidth, 1200);
    int buttonTop = kMargin + contentHeight + 16;
    int clientHeight = buttonTop + kButtonHeight + 12;
    box.button =
        RECT{(clientWidth - kButtonWidth) / 2, buttonTop, (clientWidth + kButtonWidth) / 2, buttonTop + kButtonHeight};

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, 0, exStyle);
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND ownerTop = TopLevelHandle(owner);
    if (ownerTop != nullptr) GetWindowRect(ownerTop, &around);
    int x = around.left + ((around.right - around.left) - width) / 2;
    int y = around.top + ((around.bottom - around.top) - height) / 2;
    // The inner max keeps the upper bound from going below 0 when the box is larger than the
    // screen, as std::clamp needs ordered bounds.
    x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));

    // A view need not end in a zero, which the window title must.
    std::u16string title(caption);
    HWND window = CreateWindowExW(exStyle, kClassName, title.c_str(), style, x, y, width, height, ownerTop, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        DeleteObject(box.font);
        return IDOK;
    }
    WindowSystem& sys = System();
    // Noted before the owner is disabled and the box shown, since both can move activation and
    // focus.
    HWND previousActive = sys.active;
    HWND previousFocus = sys.focus;
    SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    sys.modalStack.push_back(window);
    if (MenuIsActive()) MenuCloseAll();
    // The owner is disabled while its box is open, as Win32 does: it is told so (WM_CANCELMODE,
    // WM_ENABLE) and gives up the focus.
    const bool ownerDisabled = ownerTop != nullptr && IsWindowEnabled(ownerTop);
    // Only an owner that was enabled is disabled, so that one disabled earlier, by another box for
    // instance, is not enabled at the end.
    if (ownerDisabled) EnableWindow(ownerTop, 0);
    ShowWindow(window, SW_SHOW);

    bool quit = false;
    int quitCode = 0;
    while (!box.done && IsWindow(window)) {
        MSG m;
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            // The quit message is taken off the queue here, so its code is kept and posted again
            // after the clean-up.
            if (m.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(m.wParam);
                break;
            }
            TranslateMessage(&m);
            DispatchMessageW(&m);
            continue;
        }
        if (!WaitForMessages()) break;
    }
    auto& modal = System().modalStack;
    modal.erase(std::remove(modal.begin(), modal.end(), window), modal.end());
    // Comes before DestroyWindow: with the owner still disabled, activation could pass to some
    // other window.
    if (ownerDisabled && IsWindow(ownerTop)) EnableWindow(ownerTop, 1);
    if (IsWindow(window)) {
        // Cleared first so that the messages sent during destruction no longer reach the Box.
        SetWindowLongW(window, GWL_USERDATA, 0);
        DestroyWindow(window);
    }
    DeleteObject(box.font);
    // The earlier window may have been destroyed, disabled or hidden in the meantime, so it is
    // looked up again before it gets the activation back.
    if (Window* prev = Find(previousActive)) {
        if (prev->Enabled() && prev->Visible()) {
            SetActiveWindow(previousActive);
            if (Find(previousFocus) != nullptr && IsWithin(previousFocus, previousActive)) SetFocus(previousFocus);
        }
    }
    // A quit that arrived while the box was open still ends the program's own loop.
    if (quit) PostQuitMessage(quitCode);
    return IDOK;
}

}  // namespace

void InstallMessageBoxWindow() { SetMessageBoxHandler(&ShowBox); }

}  // namespace Host::detail
