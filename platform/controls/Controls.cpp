// Registration of the standard controls and what they share: colours from the parent,
// notifications, frames and fills.
#include <vector>

#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

namespace Host {

// Hands the registration functions to the window system before main, and registers again when
// InitCommonControlsEx is called with a structure of the expected size; its class flags are not
// read. Once its class is registered, a control's procedure calls the helpers here: it asks the
// parent for a brush before painting, reports events to it as WM_COMMAND, and draws with the fills
// and frames. AskControlColour and NotifyParent run the parent's code, which may destroy the
// control, so a caller must look its state up again before using it.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (init == nullptr || init->dwSize != kInitCommonControlsSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The classes live with the window system; make sure they are there (a second
    // registration is refused quietly).
    detail::RegisterStandardControls();
    return true;
}

namespace detail {

bool RegisterControlClass(const char16_t* name, WNDPROC procedure, UINT style, LPCWSTR cursor) {
    WNDCLASSW wc;
    wc.style = style;
    wc.lpfnWndProc = procedure;
    // ControlState writes its pointer into these extra bytes. A class registered without them has
    // no slot, so Attach would return null.
    wc.cbWndExtra = kControlExtraBytes;
    wc.hCursor = LoadCursorW(nullptr, cursor);
    wc.lpszClassName = name;
    return RegisterClassW(&wc) != 0;
}

// The window system starts the controls through these; every program that links the host
// links this file, so they are handed over before main.
[[maybe_unused]] const bool controlsStartGiven =
    (SetControlsStart({&RegisterStandardControls, &InstallMessageBoxWindow}), true);

void RegisterStandardControls() {
    // Registering a class that already exists fails and sets an error code; restoring the saved
    // one hides that from the caller.
    DWORD saved = GetLastError();
    RegisterStaticControl();
    RegisterButtonControl();
    RegisterEditControl();
    RegisterTooltipControl();
    SetLastError(saved);
}

HFONT DefaultControlFont() { return GetStockObject(DEFAULT_GUI_FONT); }

HBRUSH AskControlColour(HWND control, UINT message, HDC hdc) {
    HWND parent = GetParent(control);
    // A control without a parent gets the message itself, so its own procedure answers.
    LRESULT r = SendMessageW(parent ? parent : control, message, reinterpret_cast<WPARAM>(hdc),
                             reinterpret_cast<LPARAM>(control));
    return reinterpret_cast<HBRUSH>(r);
}

bool NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == nullptr) return IsWindow(control);
    int id = GetDlgCtrlID(control);
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    return IsWindow(control);
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF colour) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void DrawFrame(HDC hdc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    FillSolid(hdc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    FillSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    // The bottom and right edges are drawn last, so the top-right and bottom-left corner pixels
    // take bottomRight.
    FillSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

std::u16string StripPrefixes(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skipping the "&" and copying what follows also handles pairs: "A&&B&" gives "A&B", the
        // last "&" being dropped by the branch below.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

std::u16string DefaultWindowText(HWND window) {
    LRESULT n = DefWindowProcW(window, WM_GETTEXTLENGTH, 0, 0);
    if (n <= 0) return {};
    // One element more than the length, for the terminating zero that WM_GETTEXT writes.
    std::vector<WCHAR> buffer(static_cast<std::size_t>(n) + 1, 0);
    LRESULT got = DefWindowProcW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    if (got <= 0) return {};
    return std::u16string(buffer.data(), static_cast<std::size_t>(got));
}

}  // namespace detail

}  // namespace Host
