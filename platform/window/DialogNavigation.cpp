// Dialog keyboard navigation: Tab between the controls that take it, Enter and Escape.
#include <algorithm>
#include <vector>

#include "platform/services/MessageBox.h"
#include "platform/window/WindowState.h"

namespace Host {

using namespace detail;

// Gathers the direct children that are visible, enabled and WS_TABSTOP, in the order of
// d->children, then walks that list from control and wraps round at the ends. A control that is
// null, the dialog itself or no direct child has no place in the list, so the answer is the first
// stop, or the last when going back.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    Window* d = Checked(dialog);
    if (d == nullptr) return nullptr;
    std::vector<HWND> stops;
    for (HWND c : d->children) {
        Window* cw = Find(c);
        if (cw != nullptr && cw->Visible() && cw->Enabled() && (cw->style & WS_TABSTOP) != 0) {
            stops.push_back(c);
        }
    }
    const std::vector<HWND>& all = d->children;
    auto pos = std::find(all.begin(), all.end(), control);
    if (control == nullptr || control == dialog || pos == all.end()) {
        if (stops.empty()) return nullptr;
        return previous ? stops.back() : stops.front();
    }
    const std::size_t n = all.size();
    std::size_t start = static_cast<std::size_t>(pos - all.begin());
    // The walk runs over all children, not just the stops, so a control that is no stop itself
    // still has a place to move on from.
    for (std::size_t step = 1; step < n; ++step) {
        // Adding n first keeps the unsigned subtraction from wrapping below zero: with n = 4,
        // start = 0 and step = 1, going back gives (0 + 4 - 1) % 4 = 3, the last child.
        std::size_t i = previous ? (start + n - step) % n : (start + step) % n;
        if (std::find(stops.begin(), stops.end(), all[i]) != stops.end()) return all[i];
    }
    return std::find(stops.begin(), stops.end(), control) != stops.end() ? control : nullptr;
}

// True means the message is used up, as navigation or by the dispatch at the end, so the caller
// must not dispatch it again. False leaves it untouched for the caller.
bool IsDialogMessageW(HWND dialog, MSG* msg) {
    if (msg == nullptr || Find(dialog) == nullptr || msg->hwnd == nullptr) return false;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return false;
    if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) {
        int vk = static_cast<int>(msg->wParam);
        // The control that gets the key is asked first; its answer can claim Tab, Enter or Escape
        // for itself.
        LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
        if (msg->message == WM_KEYDOWN) {
            if (vk == VK_TAB && !wantsAll && (code & DLGC_WANTTAB) == 0) {
                bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                HWND next = GetNextDlgTabItem(dialog, GetFocus(), back);
                if (next != nullptr) {
                    SetFocus(next);
                    LRESULT nextCode = SendMessageW(next, WM_GETDLGCODE, 0, 0);
                    if ((nextCode & DLGC_HASSETSEL) != 0) SendMessageW(next, EM_SETSEL, 0, -1);
                }
                // Tab ends here even with no stop to go to, and TranslateMessage never sees it.
                return true;
            }
            if (vk == VK_RETURN && !wantsAll) {
                HWND focus = GetFocus();
                LRESULT fc = focus != nullptr ? SendMessageW(focus, WM_GETDLGCODE, 0, 0) : 0;
                if (focus != nullptr && (fc & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
                    SendMessageW(focus, BM_CLICK, 0, 0);
                } else {
                    SendMessageW(
                        dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                        reinterpret_cast<LPARAM>(Find(GetDlgItem(dialog, IDOK)) ? GetDlgItem(dialog, IDOK) : nullptr));
                }
                return true;
            }
            if (vk == VK_ESCAPE && !wantsAll) {
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return true;
            }
        } else if ((vk == 9 || vk == 13 || vk == 27) && !wantsAll && (code & DLGC_WANTCHARS) == 0) {
            // The characters 9, 13 and 27 of the navigation keys are swallowed too; a 9 still
            // passes when the control asked for Tab.
            if (!(vk == 9 && (code & DLGC_WANTTAB) != 0)) return true;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return true;
}

}  // namespace Host
