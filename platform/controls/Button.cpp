// The "Button" control: a push button, drawn by itself or by its parent (BS_OWNERDRAW).
#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

namespace Host::detail {

namespace {

// Attached to the window at WM_NCCREATE and freed at WM_NCDESTROY. Any call that can run other
// window procedures may end its life, so pointers to it are looked up again after such calls.
struct ButtonState {
    HFONT font = nullptr;
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the left button went down on it and the mouse is captured
    // Set from the press of Space to its release, so that key repeats are ignored and a release
    // whose press went to another window does not click.
    bool spaceDown = false;
};

ButtonState* Find(HWND window) { return ControlState<ButtonState>::Get(window); }

// The low four bits are a number, not flags: BS_OWNERDRAW is 0x0B and shares a bit with
// BS_DEFPUSHBUTTON, which is 1, so the whole field has to be compared.
bool IsOwnerDraw(HWND window) { return (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & 0x0F) == BS_OWNERDRAW; }

// Repaints only on a change, so dragging the mouse about inside the button costs nothing.
void SetPushed(HWND window, ButtonState& s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    InvalidateRect(window, nullptr, 0);
}

// The parent may destroy the button in answer, so callers do this last and do not touch their
// state pointer afterwards.
void Click(HWND window) {
    if (!IsWindowEnabled(window)) return;
    NotifyParent(window, BN_CLICKED);
}

void PaintButton(HWND window) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    if (hdc == nullptr) return;
    RECT client;
    GetClientRect(window, &client);
    ButtonState* s = Find(window);
    HGDIOBJ oldFont = SelectObject(hdc, s && s->font ? s->font : DefaultControlFont());
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    // The parent may set its own text and background colours on hdc here, so the defaults are set
    // before it is asked.
    HBRUSH brush = AskControlColour(window, WM_CTLCOLORBTN, hdc);
    // The parent's handler may have destroyed the window, which would leave the earlier pointer
    // dangling.
    s = Find(window);
    if (s == nullptr || !IsWindow(window)) return;

    bool enabled = IsWindowEnabled(window);
    bool focused = GetFocus() == window;
    if (IsOwnerDraw(window)) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
        item.itemAction = ODA_DRAWENTIRE;
        // The parent learns the look only from these bits; a focused button held down gets
        // ODS_SELECTED and ODS_FOCUS together.
        item.itemState = (s->pushed ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED) | (focused ? ODS_FOCUS : 0);
        item.hwndItem = window;
        item.hDC = hdc;
        item.rcItem = client;
        HWND parent = GetParent(window);
        if (parent != nullptr) SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        // The parent has run its own code, so the window is checked again before the DC is used.
        if (!IsWindow(window)) return;
        SelectObject(hdc, oldFont);
        EndPaint(window, &ps);
        return;
    }

    // A brush of the parent's own colours the face; the system face brush means the default.
    bool ownBrush = brush != nullptr && brush != GetSysColorBrush(COLOR_BTNFACE);
    // With the parent's brush the face does not darken when pressed; the frame and the shifted
    // text still show it.
    if (ownBrush)
        FillRect(hdc, &client, brush);
    else
        FillSolid(hdc, client, s->pushed ? kControlPressed : kControlFace);
    bool isDefault = (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & 0x0F) == BS_DEFPUSHBUTTON;
    COLORREF border = enabled ? kControlBorder : GetSysColor(COLOR_GRAYTEXT);
    if (s->pushed)
        DrawFrame(hdc, client, kControlText, kControlBorder);
    else
        DrawFrame(hdc, client, border, border);
    // The second frame, one pixel inside the first, marks the default button even without the
    // focus.
    if (isDefault || (focused && enabled)) {
        RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
        DrawFrame(hdc, inner, kSelectionBack, kSelectionBack);
    }

    SetBkMode(hdc, TRANSPARENT);
    // Reading the colour back from hdc keeps one the parent chose during WM_CTLCOLORBTN; a
    // disabled button is grey regardless.
    SetTextColor(hdc, enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT));
    std::u16string text = DefaultWindowText(window);
    RECT box = client;
    // The text moves one pixel right and down while pressed, without changing the size of its box.
    if (s->pushed) box = RECT{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
    if (!text.empty())
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        RECT f{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
        // Three pixels go from each side, so a button 6 pixels wide has no room for the focus
        // rectangle and one of 7 has.
        if (f.right > f.left && f.bottom > f.top) DrawFocusRect(hdc, &f);
    }
    SelectObject(hdc, oldFont);
    EndPaint(window, &ps);
}

// Messages can arrive before the state is attached or after it is freed, hence the tests of s.
// Cases that break go on to DefWindowProcW, while those that return have handled the message
// completely.
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ButtonState* s = Find(window);
    switch (message) {
        case WM_NCCREATE: ControlState<ButtonState>::Attach(window); break;
        case WM_NCDESTROY: ControlState<ButtonState>::Free(window); break;
        case WM_PAINT: PaintButton(window); return 0;
        // Claims the background is erased, as painting fills the client area itself; erasing first
        // would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT: {
            // The new text is stored first, so that the repaint finds it.
            LRESULT r = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, 0);
            return r;
        }
        case WM_SETFONT:
            // Only the handle is kept; the font still belongs to whoever sent it.
            if (s) s->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(window, nullptr, 0);
            return 0;
        case WM_GETFONT: return s ? reinterpret_cast<LRESULT>(s->font) : 0;
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click;
        // treated as a press, it clicks too.
        case WM_LBUTTONDBLCLK:
            if (!s || !IsWindowEnabled(window)) return 0;
            if (GetFocus() != window) {
                SetFocus(window);
                // SetFocus sends messages before it returns, and their handlers may destroy the
                // button.
                s = Find(window);
                if (!s) return 0;
            }
            s->tracking = true;
            SetCapture(window);
            SetPushed(window, *s, true);
            return 0;
        case WM_MOUSEMOVE:
            if (s && s->tracking) {
                RECT r;
                GetClientRect(window, &r);
                int x = GET_X_LPARAM(lParam);
                int y = GET_Y_LPARAM(lParam);
                // With the mouse captured, positions outside the button arrive too, even negative
                // ones. Leaving it draws it raised and coming back presses it again, as long as
                // the button is held.
                SetPushed(window, *s, x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            }
            return 0;
        case WM_LBUTTONUP:
            if (s && s->tracking) {
                // Read before SetPushed clears it: pushed tells whether the pointer was last over
                // the button. Tracking ends before ReleaseCapture, so the WM_CAPTURECHANGED this
                // causes finds nothing to cancel.
                bool inside = s->pushed;
                s->tracking = false;
                SetPushed(window, *s, false);
                ReleaseCapture();
                if (inside) Click(window);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Something else took the mouse, so the press is dropped without a click.
            if (s && s->tracking) {
                s->tracking = false;
                SetPushed(window, *s, false);
            }
            return 0;
        case WM_KEYDOWN:
            if (!s) break;
            if (wParam == static_cast<WPARAM>(VK_SPACE)) {
                // Held keys repeat WM_KEYDOWN, so only the first one counts, and none while the
                // mouse is already pressing the button.
                if (!s->spaceDown && !s->tracking) {
                    s->spaceDown = true;
                    SetPushed(window, *s, true);
                }
                return 0;
            }
            if (wParam == static_cast<WPARAM>(VK_RETURN)) {
                // Enter clicks on the press, without a pressed look, whereas Space waits for its
                // release.
                Click(window);
                return 0;
            }
            break;
        case WM_KEYUP:
            if (s && wParam == static_cast<WPARAM>(VK_SPACE) && s->spaceDown) {
                s->spaceDown = false;
                SetPushed(window, *s, false);
                Click(window);
                return 0;
            }
            break;
        case WM_SETFOCUS: InvalidateRect(window, nullptr, 0); return 0;
        case WM_KILLFOCUS:
            if (s) {
                // A press under way is cancelled, so a later release of Space or the mouse does
                // not click.
                s->spaceDown = false;
                if (s->tracking) {
                    s->tracking = false;
                    ReleaseCapture();
                }
                // ReleaseCapture sends WM_CAPTURECHANGED, so the state is looked up again before
                // it is used.
                if ((s = Find(window)) != nullptr) SetPushed(window, *s, false);
            }
            InvalidateRect(window, nullptr, 0);
            return 0;
        case WM_ENABLE:
            if (s && !wParam) {
                // Forgets a held Space, so that releasing it after the button is enabled again
                // does not click.
                s->spaceDown = false;
                SetPushed(window, *s, false);
            }
            InvalidateRect(window, nullptr, 0);
            return 0;
        case WM_SIZE:
        case WM_STYLECHANGED: InvalidateRect(window, nullptr, 0); break;
        case WM_GETDLGCODE:
            // A dialog uses this answer to tell which button is the default one as the focus
            // moves.
            return DLGC_BUTTON | ((static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & 0x0F) == BS_DEFPUSHBUTTON
                                      ? DLGC_DEFPUSHBUTTON
                                      : DLGC_UNDEFPUSHBUTTON);
        case BM_CLICK:
            // As Win32: a press and a release of the left button, so the button takes the focus.
            SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            // The press can move the focus and so run code that destroys the window. The release
            // clicks because the press set pushed; its own position is not looked at.
            if (IsWindow(window)) SendMessageW(window, WM_LBUTTONUP, 0, 0);
            return 0;
        case BM_GETSTATE: return (s && s->pushed ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0);
        case BM_SETSTATE:
            // Changes the look only; the parent is not notified.
            if (s) SetPushed(window, *s, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            LONG_PTR style = GetWindowLongW(window, GWL_STYLE);
            // Replaces the low 16 bits, which hold the button styles, and keeps the window styles
            // above them: 0x50010001 with wParam 0 becomes 0x50010000.
            SetWindowLongW(window, GWL_STYLE, (style & ~LONG_PTR{0xFFFF}) | static_cast<LONG_PTR>(wParam & 0xFFFF));
            if (lParam) InvalidateRect(window, nullptr, 0);
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool RegisterButtonControl() { return RegisterControlClass(u"Button", ButtonProc, CS_DBLCLKS, IDC_ARROW); }

}  // namespace Host::detail
