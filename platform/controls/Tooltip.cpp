// The "tooltips_class32" control: a small yellow popup with a tool's text, shown while the
// pointer rests on the tool's rectangle. Tools added with TTF_SUBCLASS have their window
// subclassed so that the tooltip sees its mouse moves.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/TextLayout.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

namespace Host::detail {

namespace {

// Keeps a list of tools for each tooltip window and decides when the tip of one of them is up.
// SubclassProc passes the messages of a tool's window to Relay, which starts the show timer; when
// it fires, TooltipProc checks the pointer and calls Show, and the watch and pop timers take the
// tip down again. The state refers to tools by index, so whatever erases a tool must also reset
// those indexes. The map of replaced window procedures is shared by all tooltips.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kWatchTimer = 2;
constexpr UINT_PTR kPopTimer = 3;
constexpr UINT kWatchMs = 100;
constexpr std::size_t kMaxTipText = 4096;
constexpr int kPadX = 4;
constexpr int kPadY = 2;
constexpr int kCursorGap = 20;

// The window and id together identify a tool. With TTF_IDISHWND the id is itself a window handle
// and rect is not used; otherwise rect is in client coordinates of the window.
struct Tool {
    UINT flags = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::u16string text;
};

// In the three indexes -1 stands for none. At most one of shown and pending is set: a tool stops
// pending before its tip is shown.
struct TipState {
    std::vector<Tool> tools;
    HFONT font = nullptr;
    bool active = true;
    int shown = -1;       // index of the tool whose tip is up
    int pending = -1;     // tool waiting for the initial delay
    int suppressed = -1;  // tool clicked on: no tip until the pointer leaves it
    UINT initialMs = 500;
    UINT autoPopMs = 5000;
};

using Tips = ControlState<TipState>;

// Tool windows we subclassed, with the procedure they had.
std::unordered_map<HWND, WNDPROC>& Subclassed() {
    static std::unordered_map<HWND, WNDPROC> procs;
    return procs;
}

TipState* Find(HWND tip) { return Tips::Get(tip); }

// Null, callback and resource texts become an empty string, for which Show puts up no tip. Reading
// stops after kMaxTipText units even if no zero was found.
std::u16string CopyTipText(const WCHAR* text) {
    if (text == nullptr || text == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(text)) return {};
    std::u16string out;
    for (std::size_t i = 0; i < kMaxTipText && text[i] != 0; ++i) out += text[i];
    return out;
}

const TOOLINFOW* Record(LPARAM lParam) {
    const TOOLINFOW* info = reinterpret_cast<const TOOLINFOW*>(lParam);
    // A smaller structure may lack the fields that the callers read.
    if (info == nullptr || info->cbSize < kToolInfoSize) return nullptr;
    return info;
}

int FindTool(const TipState& s, HWND window, UINT_PTR id) {
    for (std::size_t i = 0; i < s.tools.size(); ++i)
        if (s.tools[i].window == window && s.tools[i].id == id) return static_cast<int>(i);
    return -1;
}

// The tool's area in its window's client coordinates.
RECT ToolArea(const Tool& t) {
    if (t.flags & TTF_IDISHWND) {
        RECT r;
        HWND w = reinterpret_cast<HWND>(t.id);
        // If the client area cannot be had, the empty rectangle contains no point, so the tool is
        // never hit.
        if (!GetClientRect(w, &r)) return RECT{};
        POINT p{0, 0};
        MapWindowPoints(w, t.window, &p, 1);
        // A client rectangle starts at 0, 0, so right and bottom are its size. A 100 by 30 child
        // at 20, 10 gives 20, 10, 120, 40.
        return RECT{p.x, p.y, p.x + r.right, p.y + r.bottom};
    }
    return t.rect;
}

// Asks for the pointer's present position instead of relying on a message. The window under it
// must be the tool's own, so a tool covered by another window counts as left.
bool PointerOn(const Tool& t) {
    POINT p;
    if (!GetCursorPos(&p)) return false;
    HWND under = WindowFromPoint(p);
    if (under != t.window && !(t.flags & TTF_IDISHWND && under == reinterpret_cast<HWND>(t.id))) return false;
    if (!ScreenToClient(t.window, &p)) return false;
    RECT r = ToolArea(t);
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Leaves the show timer and pending alone; Cancel is the one that also gives up a tip still
// waiting.
void Hide(HWND tip, TipState& s) {
    KillTimer(tip, kWatchTimer);
    KillTimer(tip, kPopTimer);
    if (s.shown >= 0) {
        s.shown = -1;
        ShowWindow(tip, SW_HIDE);
    }
}

// Does not touch suppressed: callers differ in whether the tool should stay quiet afterwards.
void Cancel(HWND tip, TipState& s) {
    KillTimer(tip, kShowTimer);
    s.pending = -1;
    Hide(tip, s);
}

// The index must be valid. With an empty text, or no pointer position, nothing is shown and shown
// stays as it was, so callers hide an earlier tip first.
void Show(HWND tip, TipState& s, int index) {
    const Tool& t = s.tools[static_cast<std::size_t>(index)];
    if (t.text.empty()) return;
    HDC hdc = GetDC(tip);
    HGDIOBJ old = SelectObject(hdc, s.font ? s.font : DefaultControlFont());
    TEXTMETRICW tm;
    int lineHeight = GetTextMetricsW(hdc, &tm) && tm.tmHeight > 0 ? tm.tmHeight : 16;
    // A wrap width of 0 turns wrapping off, so lines end only at the breaks in the text and the
    // tip is as wide as its longest line.
    auto lines = LayoutLines(t.text, true, 0, [hdc](std::u16string_view run) {
        SIZE size;
        if (run.empty() || !GetTextExtentPoint32W(hdc, run.data(), static_cast<int>(run.size()), &size)) return 0;
        return static_cast<int>(size.cx);
    });
    int width = 0;
    for (const TextLine& l : lines) {
        SIZE size{};
        if (l.end > l.start)
            GetTextExtentPoint32W(hdc, t.text.data() + l.start, static_cast<int>(l.end - l.start), &size);
        width = std::max(width, static_cast<int>(size.cx));
    }
    SelectObject(hdc, old);
    ReleaseDC(tip, hdc);
    int w = width + 2 * kPadX + 2;
    int h = static_cast<int>(lines.size()) * lineHeight + 2 * kPadY + 2;
    POINT p;
    if (!GetCursorPos(&p)) return;
    int x = p.x;
    int y = p.y + kCursorGap;
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    if (screenW > 0 && x + w > screenW) x = std::max(0, screenW - w);
    // Moves above the pointer instead of just up to the edge, where the tip could lie under the
    // pointer and be cancelled by its own WM_MOUSEMOVE. On a screen 768 high with the pointer at
    // 750 and a height of 38, y = 770 does not fit and becomes 710.
    if (screenH > 0 && y + h > screenH) y = std::max(0, p.y - h - 2);
    s.shown = index;
    SetWindowPos(tip, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(tip, nullptr, 0);
    // The tool's window gets no mouse moves once the pointer is elsewhere, so leaving is found by
    // polling.
    SetTimer(tip, kWatchTimer, kWatchMs, nullptr);
    SetTimer(tip, kPopTimer, s.autoPopMs, nullptr);
}

// No tip for this tool until the pointer has left it; the watch timer notices that.
void Suppress(HWND tip, TipState& s, int index) {
    s.suppressed = index;
    // Must come after Cancel, which stops the watch timer.
    if (index >= 0) SetTimer(tip, kWatchTimer, kWatchMs, nullptr);
}

// What the tooltip makes of a message to one of its tool windows.
void Relay(HWND tip, TipState& s, HWND window, UINT message, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_KEYDOWN ||
        message == WM_MOUSEWHEEL) {
        // Read before Cancel, which sets both to -1. A tip that was only waiting is suppressed
        // too.
        int current = s.shown >= 0 ? s.shown : s.pending;
        Cancel(tip, s);
        if (current >= 0) Suppress(tip, s, current);
        return;
    }
    if (message == WM_MOUSELEAVE) {
        s.suppressed = -1;
        Cancel(tip, s);
        return;
    }
    if (message != WM_MOUSEMOVE) return;
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    // Where tools overlap, the one earliest in the list wins.
    int over = -1;
    for (std::size_t i = 0; i < s.tools.size(); ++i) {
        if (s.tools[i].window != window) continue;
        RECT r = ToolArea(s.tools[i]);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            over = static_cast<int>(i);
            break;
        }
    }
    // Reaching another tool, or none, ends the suppression.
    if (over != s.suppressed) s.suppressed = -1;
    if (over < 0) {
        Cancel(tip, s);
        return;
    }
    if (over == s.suppressed) {
        // Still on the tool clicked on; the watch timer keeps looking for the pointer to leave.
        KillTimer(tip, kShowTimer);
        s.pending = -1;
        return;
    }
    if (!s.active) return;
    // Moving about on the same tool does not restart the pop timer, so it does not prolong the
    // tip.
    if (over == s.shown) return;
    if (s.shown >= 0) {
        // Moving from one tool to another shows the next tip at once.
        Hide(tip, s);
        Show(tip, s, over);
        return;
    }
    // Resting on the tool for the initial delay shows the tip.
    s.pending = over;
    // Setting a timer again under the same id restarts it, so each move begins the delay anew and
    // only a resting pointer lets it run out.
    SetTimer(tip, kShowTimer, s.initialMs, nullptr);
}

void ForgetWindow(HWND window) {
    Tips::ForEach([window](HWND tip, TipState& s) {
        bool removed = false;
        // Runs from the back so that erasing does not shift the entries still to be visited.
        for (std::size_t i = s.tools.size(); i-- > 0;) {
            if (s.tools[i].window != window) continue;
            s.tools.erase(s.tools.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
        if (removed) {
            // The remaining tools may have moved to other indexes, so all three are reset.
            s.suppressed = -1;
            Cancel(tip, s);
        }
    });
}

LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Subclassed().find(window);
    // Copied out before anything is relayed, so that no iterator into the map is held while other
    // code runs.
    WNDPROC previous = it == Subclassed().end() ? nullptr : it->second;
    // Relay to every tooltip that has a tool on this window.
    std::vector<HWND> watchers;
    // Handles are collected first and each state is looked up again below, because relaying shows
    // and hides windows and a tooltip may be gone by its turn.
    Tips::ForEach([&](HWND tip, const TipState& s) {
        for (const Tool& t : s.tools)
            if (t.window == window && (t.flags & TTF_SUBCLASS)) {
                watchers.push_back(tip);
                break;
            }
    });
    for (HWND tip : watchers)
        if (TipState* s = Find(tip)) Relay(tip, *s, window, message, lParam);
    // Done after the relay and before the previous procedure, so no tooltip keeps a tool on a
    // window being destroyed.
    if (message == WM_DESTROY) ForgetWindow(window);
    LRESULT r = previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                         : DefWindowProcW(window, message, wParam, lParam);
    // WM_NCDESTROY is the last message of a window, so the entry is still there for all those
    // before it. A later window may be given the same handle.
    if (message == WM_NCDESTROY) Subclassed().erase(window);
    return r;
}

void Subclass(HWND window) {
    // Subclassing twice would record SubclassProc as its own predecessor and recurse without end.
    if (!IsWindow(window) || Subclassed().count(window)) return;
    // SetWindowLongW returns 0 both on failure and for a previous value of 0; clearing the error
    // first tells them apart.
    SetLastError(0);
    LONG_PTR previous = SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
    if (previous == 0 && GetLastError() != 0) return;
    Subclassed()[window] = reinterpret_cast<WNDPROC>(previous);
}

void PaintTip(HWND tip) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(tip, &ps);
    if (hdc == nullptr) return;
    TipState* s = Find(tip);
    RECT client;
    GetClientRect(tip, &client);
    FillSolid(hdc, client, kTooltipBack);
    DrawFrame(hdc, client, kControlBorder, kControlBorder);
    if (s != nullptr && s->shown >= 0 && static_cast<std::size_t>(s->shown) < s->tools.size()) {
        const std::u16string& text = s->tools[static_cast<std::size_t>(s->shown)].text;
        HGDIOBJ old = SelectObject(hdc, s->font ? s->font : DefaultControlFont());
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, kTooltipText);
        TEXTMETRICW tm;
        int lineHeight = GetTextMetricsW(hdc, &tm) && tm.tmHeight > 0 ? tm.tmHeight : 16;
        // Without wrapping LayoutLines never calls the measure, so a dummy will do, and the breaks
        // match those Show used for the size.
        auto lines = LayoutLines(text, true, 0, [](std::u16string_view) { return 0; });
        int y = 1 + kPadY;
        for (const TextLine& l : lines) {
            if (l.end > l.start)
                ExtTextOutW(hdc, 1 + kPadX, y, ETO_CLIPPED, &client, text.data() + l.start,
                            static_cast<UINT>(l.end - l.start), nullptr);
            y += lineHeight;
        }
        SelectObject(hdc, old);
    }
    EndPaint(tip, &ps);
}

LRESULT TooltipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
    // Still null during WM_NCCREATE, where the state is attached, which is why the cases below
    // test it.
    TipState* s = Find(tip);
    switch (message) {
        case WM_NCCREATE: Tips::Attach(tip); break;
        case WM_CREATE: {
            // A result of -1 makes the creation of the window fail.
            if (!s) return -1;
            // The delays follow the user's double-click time: 400 ms gives an initial delay of 400
            // and a tip that stays for 4000.
            UINT dbl = GetDoubleClickTime();
            if (dbl > 0) {
                s->initialMs = dbl;
                s->autoPopMs = dbl * 10;
            }
            return 0;
        }
        case WM_NCDESTROY: Tips::Free(tip); break;
        case WM_PAINT: PaintTip(tip); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETFONT:
            if (s) s->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT: return s ? reinterpret_cast<LRESULT>(s->font) : 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
            // The pointer on the tip itself: it gets out of the way.
            if (s) Cancel(tip, *s);
            return 0;
        case WM_TIMER:
            if (!s) return 0;
            if (wParam == kShowTimer) {
                // Window timers repeat, and this one is meant to fire once.
                KillTimer(tip, kShowTimer);
                int index = s->pending;
                s->pending = -1;
                // During the delay the pointer may have left, the tools may have changed or the
                // control may have been switched off, so all of it is checked again.
                if (index >= 0 && static_cast<std::size_t>(index) < s->tools.size() && s->active &&
                    PointerOn(s->tools[static_cast<std::size_t>(index)]))
                    Show(tip, *s, index);
            } else if (wParam == kWatchTimer) {
                auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < s->tools.size(); };
                if (s->shown >= 0) {
                    if (!valid(s->shown) || !PointerOn(s->tools[static_cast<std::size_t>(s->shown)])) Cancel(tip, *s);
                } else if (valid(s->suppressed)) {
                    // A suppressed tool keeps the watch timer going until the pointer is off it;
                    // with nothing shown or suppressed the timer is stopped.
                    if (!PointerOn(s->tools[static_cast<std::size_t>(s->suppressed)])) {
                        s->suppressed = -1;
                        KillTimer(tip, kWatchTimer);
                    }
                } else {
                    s->suppressed = -1;
                    KillTimer(tip, kWatchTimer);
                }
            } else if (wParam == kPopTimer) {
                // Time is up. The tool is suppressed so that its tip does not come back while the
                // pointer stays there.
                int current = s->shown;
                Cancel(tip, *s);
                Suppress(tip, *s, current);
            }
            return 0;
        case TTM_ADDTOOLW: {
            const TOOLINFOW* info = Record(lParam);
            if (!s || !info) return 0;
            Tool t;
            t.flags = info->uFlags;
            t.window = info->hwnd;
            t.id = info->uId;
            t.rect = info->rect;
            t.text = CopyTipText(info->lpszText);
            // Adding a known window and id replaces that tool in place, so the indexes held in the
            // state stay valid.
            int at = FindTool(*s, t.window, t.id);
            if (at >= 0)
                s->tools[static_cast<std::size_t>(at)] = std::move(t);
            else
                s->tools.push_back(std::move(t));
            if (info->uFlags & TTF_SUBCLASS) Subclass(info->hwnd);
            return 1;
        }
        case TTM_DELTOOLW: {
            const TOOLINFOW* info = Record(lParam);
            if (!s || !info) return 0;
            int at = FindTool(*s, info->hwnd, info->uId);
            if (at >= 0) {
                // Cancelled before erasing, as the indexes of later tools drop by one.
                Cancel(tip, *s);
                s->suppressed = -1;
                s->tools.erase(s->tools.begin() + at);
            }
            return 0;
        }
        case TTM_NEWTOOLRECTW: {
            const TOOLINFOW* info = Record(lParam);
            if (!s || !info) return 0;
            int at = FindTool(*s, info->hwnd, info->uId);
            if (at >= 0) s->tools[static_cast<std::size_t>(at)].rect = info->rect;
            return 0;
        }
        case TTM_UPDATETIPTEXTW: {
            const TOOLINFOW* info = Record(lParam);
            if (!s || !info) return 0;
            int at = FindTool(*s, info->hwnd, info->uId);
            if (at < 0) return 0;
            s->tools[static_cast<std::size_t>(at)].text = CopyTipText(info->lpszText);
            // Shown afresh because the size depends on the text; if the new text is empty the tip
            // stays hidden.
            if (s->shown == at) {
                Hide(tip, *s);
                Show(tip, *s, at);
            }
            return 0;
        }
        case TTM_GETTEXTW: {
            TOOLINFOW* info = reinterpret_cast<TOOLINFOW*>(lParam);
            if (!s || info == nullptr || info->lpszText == nullptr) return 0;
            int at = FindTool(*s, info->hwnd, info->uId);
            const std::u16string text = at >= 0 ? s->tools[static_cast<std::size_t>(at)].text : u"";
            // The caller's room in units, ending zero included, with 80 assumed for 0. With room
            // for 10 and a text of 25, 9 units are copied and 9 is returned.
            std::size_t room = wParam > 0 ? static_cast<std::size_t>(wParam) : 80;
            std::size_t n = std::min(text.size(), room - 1);
            std::copy_n(text.data(), n, info->lpszText);
            info->lpszText[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case TTM_GETTOOLCOUNT: return s ? static_cast<LRESULT>(s->tools.size()) : 0;
        case TTM_ACTIVATE:
            if (!s) return 0;
            s->active = wParam != 0;
            if (!s->active) Cancel(tip, *s);
            return 0;
        case TTM_POP:
            if (s) Cancel(tip, *s);
            return 0;
        case TTM_SETDELAYTIME: {
            if (!s) return 0;
            // The low word is taken as signed, so 0xFFFF is -1 and brings the default back. New
            // delays apply from the next time a timer is set.
            int ms = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            UINT dbl = GetDoubleClickTime() > 0 ? GetDoubleClickTime() : 500;
            if (wParam == TTDT_INITIAL)
                s->initialMs = ms < 0 ? dbl : static_cast<UINT>(ms);
            else if (wParam == TTDT_AUTOPOP)
                s->autoPopMs = ms < 0 ? dbl * 10 : static_cast<UINT>(ms);
            else if (wParam == TTDT_AUTOMATIC) {
                // The automatic setting derives both delays from one value: 300 gives 300 and
                // 3000.
                UINT base = ms < 0 ? dbl : static_cast<UINT>(ms);
                s->initialMs = base;
                s->autoPopMs = base * 10;
            }
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(tip, message, wParam, lParam);
}

}  // namespace

bool RegisterTooltipControl() { return RegisterControlClass(u"tooltips_class32", TooltipProc, CS_SAVEBITS, IDC_ARROW); }

}  // namespace Host::detail
