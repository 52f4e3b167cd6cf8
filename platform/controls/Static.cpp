// The "static" control: a text, left, centred or right aligned, with lines wrapped at words.
#include <memory>

#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/TextLayout.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

namespace Host::detail {

namespace {

// Draws a text wrapped to the control's width and tells the parent about clicks when the style
// asks for it. StaticProc attaches this state at WM_NCCREATE and frees it at WM_NCDESTROY; it
// holds just the font handle given by WM_SETFONT, which is not deleted here. A change of text,
// size, style or enabled state invalidates the window, and PaintStatic then works everything out
// afresh, so no layout is kept between paints.
struct StaticState {
    HFONT font = nullptr;
};

using States = ControlState<StaticState>;

// Used for painting only: WM_GETFONT reports 0 when no font was set, not this default.
HFONT FontOf(HWND window) {
    StaticState* s = States::Get(window);
    return s != nullptr && s->font ? s->font : DefaultControlFont();
}

void PaintStatic(HWND window) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    if (hdc == nullptr) return;
    DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    RECT client;
    GetClientRect(window, &client);

    HGDIOBJ oldFont = SelectObject(hdc, FontOf(window));
    // These defaults go in before the parent is asked for colours, so that its answer can override
    // them; GetTextColor further down reads back what it left.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    HBRUSH brush = AskControlColour(window, WM_CTLCOLORSTATIC, hdc);
    // The colour request can run the parent's code, which may have destroyed this window.
    if (!IsWindow(window)) return;
    if (brush != nullptr)
        FillRect(hdc, &client, brush);
    else
        FillSolid(hdc, client, GetSysColor(COLOR_BTNFACE));

    RECT area = client;
    if (style & WS_BORDER || exStyle & WS_EX_CLIENTEDGE) {
        DrawFrame(hdc, client, kControlBorder, kControlBorder);
        area = RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    }

    // Grey for a disabled control wins over a colour chosen by the parent.
    COLORREF textColour = IsWindowEnabled(window) ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(hdc, textColour);
    SetBkMode(hdc, TRANSPARENT);

    std::u16string raw = DefaultWindowText(window);
    std::u16string text = style & SS_NOPREFIX ? raw : StripPrefixes(raw);
    TextMeasure measure = [hdc](std::u16string_view run) {
        SIZE size;
        if (run.empty() || !GetTextExtentPoint32W(hdc, run.data(), static_cast<int>(run.size()), &size)) return 0;
        return static_cast<int>(size.cx);
    };
    TEXTMETRICW tm;
    int lineHeight = GetTextMetricsW(hdc, &tm) && tm.tmHeight > 0 ? tm.tmHeight : 16;
    int width = area.right - area.left;
    // LayoutLines takes a width of 0 as "do not wrap", so a control with no room passes 1 and
    // wraps after each character. The lines are offsets into text, which must stay unchanged while
    // they are used.
    auto lines = LayoutLines(text, true, width > 0 ? width : 1, measure);
    DWORD align = style & 0x3;
    int y = area.top;
    for (const TextLine& line : lines) {
        // A line that starts above the bottom edge is still drawn, cut off by the clipping
        // rectangle.
        if (y >= area.bottom) break;
        std::u16string_view run(text.data() + line.start, line.end - line.start);
        // With a width of 100 and a run of 40, centring starts 30 pixels in and right alignment
        // 60.
        int w = measure(run);
        int x = area.left;
        if (align == SS_RIGHT)
            x = area.right - w;
        else if (align == SS_CENTER)
            x = area.left + (width - w) / 2;
        if (!run.empty())
            ExtTextOutW(hdc, x, y, ETO_CLIPPED, &area, run.data(), static_cast<UINT>(run.size()), nullptr);
        y += lineHeight;
    }
    SelectObject(hdc, oldFont);
    EndPaint(window, &ps);
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: States::Attach(window); break;
        case WM_NCDESTROY: States::Free(window); break;
        case WM_PAINT: PaintStatic(window); return 0;
        // Claims the erasing as done, since PaintStatic fills the whole client area; erasing as
        // well would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT: {
            // The default handling stores the new text, so it runs before the repaint is asked
            // for.
            LRESULT r = DefWindowProcW(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, 0);
            return r;
        }
        case WM_SETFONT: {
            if (StaticState* s = States::Get(window)) s->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(window, nullptr, 0);
            return 0;
        }
        case WM_GETFONT: {
            StaticState* s = States::Get(window);
            return s != nullptr ? reinterpret_cast<LRESULT>(s->font) : 0;
        }
        case WM_ENABLE: {
            InvalidateRect(window, nullptr, 0);
            if (GetWindowLongW(window, GWL_STYLE) & SS_NOTIFY) NotifyParent(window, wParam ? STN_ENABLE : STN_DISABLE);
            return 0;
        }
        case WM_SIZE:
        case WM_STYLECHANGED: InvalidateRect(window, nullptr, 0); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetWindowLongW(window, GWL_STYLE) & SS_NOTIFY)
                NotifyParent(window, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
            return 0;
        case WM_GETDLGCODE: return DLGC_STATIC;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and STN_DBLCLK would not be sent.
bool RegisterStaticControl() { return RegisterControlClass(u"static", StaticProc, CS_DBLCLKS, IDC_ARROW); }

}  // namespace Host::detail
