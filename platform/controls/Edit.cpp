// The "edit" control's window: one line or many, caret, scrolling, painting and messages over
// its EditModel.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Rects.h"
#include "platform/backend/Devices.h"
#include "platform/backend/Display.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/EditModel.h"
#include "platform/controls/TextLayout.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

// ---- The window ------------------------------------------------------------------------------

namespace Host::detail {

namespace {

// A change of the text is announced as Win32 does: EN_UPDATE before it is shown, then EN_CHANGE.
void NotifyChanged(HWND window) {
    // Both notifications run the parent's code, which may destroy the window and free its
    // EditState. Callers therefore make this their last step and do not touch the state
    // afterwards.
    NotifyParent(window, EN_UPDATE);
    if (IsWindow(window)) NotifyParent(window, EN_CHANGE);
}

// Identifies the blink timer in SetTimer, KillTimer and WM_TIMER; a WM_TIMER with another id goes
// to the default procedure.
constexpr UINT_PTR kCaretTimer = 0x7FFF0ED1;
constexpr UINT kCaretBlinkMs = 500;
constexpr int kMargin = 2;
constexpr COLORREF kFrameDark = 0x7A7A7A;
constexpr COLORREF kFrameLight = 0xC8C8C8;
constexpr COLORREF kBarTrack = 0xE8E8E8;
constexpr COLORREF kBarButton = 0xD4D4D4;
constexpr COLORREF kBarThumb = 0xA8A8A8;
constexpr COLORREF kBarArrow = 0x404040;
constexpr COLORREF kBarArrowOff = 0xA0A0A0;

// Everything one edit window remembers between messages. Style bits are not kept here but read
// from the window each time, so a style change takes effect at the next message. The layout fields
// are a cache that only EnsureLayout fills; code that reads lines or lineWidths must call it
// first.
struct EditState {
    EditModel model;
    HFONT font = nullptr;
    char16_t passwordChar = 0;
    bool modified = false;
    // The current phase of the blink. PaintEdit draws the caret only while this is set and the
    // window has the focus.
    bool caretOn = false;
    bool dragging = false;
    std::u16string offered;  // the selection last offered as the primary selection
    int thumbDrag = 0;       // 1 vertical, 2 horizontal
    // Distance from the thumb's start to the point where it was pressed, kept so that the thumb
    // does not jump under the pointer.
    int thumbGrab = 0;
    // Pixels of content hidden to the left of the text area; ClampScroll keeps it in range.
    int scrollX = 0;
    std::size_t firstLine = 0;
    // The column, in content pixels, that vertical moves aim for; -1 means none is remembered and
    // the next one takes the caret's own x.
    int goalX = -1;
    // Layout, rebuilt when its key changes.
    std::uint64_t version = 1;
    // Starts different from version, so the first EnsureLayout always builds the lines.
    std::uint64_t layoutVersion = 0;
    DWORD layoutStyle = 0;
    int layoutWidth = -1;
    HFONT layoutFont = nullptr;
    char16_t layoutPassword = 0;
    std::vector<TextLine> lines;
    std::vector<int> lineWidths;
    int widest = 0;
    int lineHeight = 16;
    int aveChar = 8;
};

std::u16string ClipboardContents() {
    // Without a display the clipboard reads as empty and writes to it are dropped.
    Display* d = CurrentDisplay();
    return d != nullptr ? d->ClipboardText() : std::u16string();
}

void SetClipboardContents(const std::u16string& text) {
    if (Display* d = CurrentDisplay()) d->SetClipboardText(text);
}

std::u16string PrimaryContents() {
    Display* d = CurrentDisplay();
    return d != nullptr ? d->PrimarySelectionText() : std::u16string();
}

EditState* Find(HWND window) { return ControlState<EditState>::Get(window); }

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

// Translates the window's style into the model's filter rules. It is called afresh for each edit,
// so the rules follow the style of the moment.
EditModel::Rules RulesOf(DWORD style) {
    EditModel::Rules r;
    r.uppercase = (style & ES_UPPERCASE) != 0;
    r.lowercase = (style & ES_LOWERCASE) != 0;
    r.numbersOnly = (style & ES_NUMBER) != 0;
    r.multiline = (style & ES_MULTILINE) != 0;
    r.narrowOnly = (style & ES_OEMCONVERT) != 0;
    return r;
}

// A DC with the edit's font selected, for measuring outside painting.
class Measurer {
public:
    // Borrows the paint DC when one is given, otherwise takes one from the window. Only a DC taken
    // here is released in the destructor.
    Measurer(HWND window, HFONT font, HDC paintDc) : window(window) {
        if (paintDc != nullptr) {
            hdc = paintDc;
        } else {
            hdc = GetDC(window);
            owned = true;
        }
        if (hdc != nullptr) previous = SelectObject(hdc, font ? font : DefaultControlFont());
    }
    ~Measurer() {
        if (hdc == nullptr) return;
        // The earlier font goes back before the DC is released, so the edit's font does not stay
        // selected in it.
        if (previous != nullptr) SelectObject(hdc, previous);
        if (owned) ReleaseDC(window, hdc);
    }
    // A copy would restore the font and release the same DC a second time.
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    int Width(std::u16string_view run) const {
        SIZE size;
        // With no DC, an empty run or a failed call the width is 0, so layout still finishes and
        // merely sees text without extent.
        if (hdc == nullptr || run.empty() ||
            !GetTextExtentPoint32W(hdc, run.data(), static_cast<int>(run.size()), &size))
            return 0;
        return static_cast<int>(size.cx);
    }
    TextMeasure Fn() const {
        // The returned function holds a pointer to this Measurer and must not outlive it.
        return [this](std::u16string_view run) { return Width(run); };
    }
    HDC Dc() const { return hdc; }

private:
    HWND window;
    HDC hdc = nullptr;
    bool owned = false;
    HGDIOBJ previous = nullptr;
};

// Where the parts of the edit lie, in client coordinates. It is computed on demand and never
// stored, so it must be fetched again after a change of size, style or line height.
struct Geometry {
    RECT client{};
    RECT inner{};  // inside the border
    RECT text{};   // where the text is drawn
    bool vbar = false;
    bool hbar = false;
    RECT vbarRect{};
    RECT hbarRect{};
    int bar = 16;
    int visibleLines = 1;
};

// Works from the outside in: client, border, scroll bars, margins. visibleLines depends on
// s.lineHeight, so EnsureLayout should have run before. With a client of 100 by 50, a border, a
// vertical bar of 16 and many lines, inner is 1..99 by 1..49, the bar takes x 83..99, and the text
// runs from x 3 to 81 and y 2 to 49; a line height of 16 then gives 47 / 16 = 2 visible lines.
Geometry GeometryOf(HWND window, const EditState& s) {
    Geometry g;
    DWORD style = StyleOf(window);
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    GetClientRect(window, &g.client);
    g.inner = g.client;
    if (style & WS_BORDER || exStyle & WS_EX_CLIENTEDGE)
        g.inner = RECT{g.client.left + 1, g.client.top + 1, g.client.right - 1, g.client.bottom - 1};
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    g.bar = bar > 0 ? bar : 16;
    g.vbar = (style & WS_VSCROLL) != 0;
    g.hbar = (style & WS_HSCROLL) != 0;
    RECT area = g.inner;
    // In a window narrower than the bar, the area shrinks to nothing instead of getting a negative
    // width.
    if (g.vbar) area.right = std::max(area.left, area.right - g.bar);
    if (g.hbar) area.bottom = std::max(area.top, area.bottom - g.bar);
    if (g.vbar) g.vbarRect = RECT{area.right, g.inner.top, g.inner.right, area.bottom};
    if (g.hbar) g.hbarRect = RECT{g.inner.left, area.bottom, area.right, g.inner.bottom};
    g.text = RECT{area.left + kMargin, area.top + ((style & ES_MULTILINE) ? 1 : 0),
                  std::max(area.left + kMargin, area.right - kMargin), area.bottom};
    int h = g.text.bottom - g.text.top;
    // Partly visible lines do not count, but the result is at least 1, so paging still moves and
    // the scroll arithmetic never works with an empty page.
    g.visibleLines = std::max(1, h / std::max(1, s.lineHeight));
    return g;
}

// At least 1, as callers divide by it or use it as a page size.
int TextWidthOf(const Geometry& g) { return std::max(1, static_cast<int>(g.text.right - g.text.left)); }

std::u16string DisplayText(const EditState& s, DWORD style) {
    // One mask character for each character of the text, so positions in the displayed string and
    // in the model are the same. Multiline edits are never masked.
    if (s.passwordChar != 0 && !(style & ES_MULTILINE)) return std::u16string(s.model.Text().size(), s.passwordChar);
    return s.model.Text();
}

// Rebuilds the line table when the text version, the width, the font, the mask character or a
// style bit that affects breaking has changed, and otherwise returns at once. Whoever changes the
// model's text must raise version, or the old lines would be used with the new text. Height and
// alignment are not in the key: visibleLines and LineOffset are worked out at each use.
void EnsureLayout(HWND window, EditState& s, const Measurer& m) {
    DWORD style = StyleOf(window);
    RECT client;
    GetClientRect(window, &client);
    int width = client.right - client.left;
    // The font is resolved before the comparison, so the key holds the font really measured with
    // and not null.
    HFONT font = s.font ? s.font : DefaultControlFont();
    const DWORD layoutBits = ES_MULTILINE | ES_AUTOHSCROLL | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
    if (s.layoutVersion == s.version && (s.layoutStyle & layoutBits) == (style & layoutBits) &&
        s.layoutWidth == width && s.layoutFont == font && s.layoutPassword == s.passwordChar)
        return;
    TEXTMETRICW tm;
    if (m.Dc() != nullptr && GetTextMetricsW(m.Dc(), &tm) && tm.tmHeight > 0) {
        // Set before GeometryOf below, which divides by the line height.
        s.lineHeight = tm.tmHeight;
        s.aveChar = std::max<LONG>(1, tm.tmAveCharWidth);
    }
    Geometry g = GeometryOf(window, s);
    bool multi = (style & ES_MULTILINE) != 0;
    bool wrap = multi && !(style & ES_AUTOHSCROLL);
    std::u16string display = DisplayText(s, style);
    TextMeasure fn = m.Fn();
    // A wrap width of 0 is passed when lines are not to be wrapped: in single-line edits and with
    // ES_AUTOHSCROLL.
    s.lines = LayoutLines(display, multi, wrap ? TextWidthOf(g) : 0, fn);
    s.lineWidths.clear();
    s.widest = 0;
    for (const TextLine& line : s.lines) {
        int w = fn(std::u16string_view(display).substr(line.start, line.end - line.start));
        s.lineWidths.push_back(w);
        s.widest = std::max(s.widest, w);
    }
    s.layoutVersion = s.version;
    s.layoutStyle = style;
    s.layoutWidth = width;
    s.layoutFont = font;
    s.layoutPassword = s.passwordChar;
}

// Offset of a line inside the text area for ES_CENTER / ES_RIGHT (only while it fits).
int LineOffset(DWORD style, const Geometry& g, int lineWidth) {
    // With a text area of 100 and a line of 80 there are 20 pixels of room: right alignment starts
    // at 19, leaving the last column for a caret behind the text, and centring starts at 10. A
    // line that fills the area starts at 0, so scrolling can count from its beginning.
    int room = TextWidthOf(g) - lineWidth;
    if (room <= 0) return 0;
    if (style & ES_RIGHT) return room - 1;
    if (style & ES_CENTER) return room / 2;
    return 0;
}

int FirstLineTop(DWORD style, const Geometry& g, const EditState& s) {
    if (style & ES_MULTILINE) return g.text.top;
    int h = g.text.bottom - g.text.top;
    // A single line is centred in the height; in a box lower than the line it starts at the top.
    return g.text.top + std::max(0, (h - s.lineHeight) / 2);
}

// Caret x in content coordinates (before horizontal scrolling), and its line.
int CaretContentX(HWND window, const EditState& s, const Measurer& m, const Geometry& g, std::size_t* lineIndex) {
    DWORD style = StyleOf(window);
    // Needs a current layout: the index found here is used on both lines and lineWidths.
    std::size_t li = LineOfPosition(s.lines, s.model.Caret());
    if (lineIndex) *lineIndex = li;
    const TextLine& line = s.lines[li];
    std::u16string display = DisplayText(s, style);
    // A caret behind the line's last shown character is placed at the line's end, so the measured
    // run does not reach into the next line.
    std::size_t upto = std::min(s.model.Caret(), line.end);
    int prefix = m.Width(std::u16string_view(display).substr(line.start, upto - line.start));
    return LineOffset(style, g, s.lineWidths[li]) + prefix;
}

// Brings both scroll positions back into range after a change of text, size or style. Ten lines
// with four visible allow firstLine up to 6.
void ClampScroll(HWND window, EditState& s, const Geometry& g) {
    DWORD style = StyleOf(window);
    std::size_t maxFirst = s.lines.size() > static_cast<std::size_t>(g.visibleLines)
                               ? s.lines.size() - static_cast<std::size_t>(g.visibleLines)
                               : 0;
    if (!(style & ES_MULTILINE)) maxFirst = 0;
    s.firstLine = std::min(s.firstLine, maxFirst);
    bool wrap = (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
    // The extra pixel is the caret's column: with a widest line of 150 in an area of 100 the limit
    // is 51, which puts a caret at x 150 on column 99, the last one.
    int maxX = wrap ? 0 : std::max(0, s.widest - TextWidthOf(g) + 1);
    s.scrollX = std::clamp(s.scrollX, 0, maxX);
}

// Scrolls by the least number of lines that shows the caret's line, then adjusts the horizontal
// position. ClampScroll comes last, because the positions chosen here may exceed the limits.
void EnsureCaretVisible(HWND window, EditState& s, const Measurer& m) {
    EnsureLayout(window, s, m);
    Geometry g = GeometryOf(window, s);
    std::size_t li = 0;
    int cx = CaretContentX(window, s, m, g, &li);
    DWORD style = StyleOf(window);
    if (style & ES_MULTILINE) {
        if (li < s.firstLine)
            s.firstLine = li;
        else if (li >= s.firstLine + static_cast<std::size_t>(g.visibleLines))
            s.firstLine = li + 1 - static_cast<std::size_t>(g.visibleLines);
    }
    int w = TextWidthOf(g);
    if (cx - s.scrollX >= w) s.scrollX = cx - w + 1;
    // Moving left past the edge reveals a third of the width beyond the caret, so it does not
    // scroll again at each character. With w = 90, a caret at 60 and scrollX 90, the new scrollX
    // is 30.
    if (cx < s.scrollX) s.scrollX = std::max(0, cx - w / 3);
    ClampScroll(window, s, g);
}

// The caret shows at once after any change and then blinks again.
void RestartCaret(HWND window, EditState& s) {
    if (GetFocus() != window) return;
    s.caretOn = true;
    // Setting a timer under the same id restarts its interval, so the caret stays on while the
    // user keeps typing.
    SetTimer(window, kCaretTimer, kCaretBlinkMs, nullptr);
}

// The common end of changes to the text, caret or selection: it forgets the remembered column,
// scrolls to the caret, shows it and repaints. It sends no notification; callers do that when the
// text itself changed.
void Changed(HWND window, EditState& s) {
    s.goalX = -1;
    {
        Measurer m(window, s.font, nullptr);
        EnsureCaretVisible(window, s, m);
    }
    RestartCaret(window, s);
    InvalidateRect(window, nullptr, 0);
}

// A multiline box is limited by its height unless ES_AUTOVSCROLL is set, a single-line one by its
// width unless ES_AUTOHSCROLL is set.
bool NeedsFitCheck(DWORD style) {
    if (style & ES_MULTILINE) return !(style & ES_AUTOVSCROLL);
    return !(style & ES_AUTOHSCROLL);
}

bool Fits(HWND window, EditState& s) {
    DWORD style = StyleOf(window);
    Measurer m(window, s.font, nullptr);
    // Lays out the text as already changed, so version must have been raised before the call.
    EnsureLayout(window, s, m);
    Geometry g = GeometryOf(window, s);
    if (style & ES_MULTILINE) {
        if (!(style & ES_AUTOVSCROLL) && s.lines.size() > static_cast<std::size_t>(g.visibleLines)) return false;
        return true;
    }
    // Measures the displayed text, so a password must fit as its mask characters.
    return s.widest <= TextWidthOf(g);
}

// Runs a change of the text made by the user; a change that no longer fits a box without
// scrolling is undone. Returns whether the text changed.
template <typename Op>
bool UserEdit(HWND window, EditState& s, Op op) {
    DWORD style = StyleOf(window);
    if (!NeedsFitCheck(style)) {
        if (!op(s.model)) return false;
        ++s.version;
    } else {
        // The whole model is copied, so undoing restores the caret and selection with the text.
        // The copy is made only for boxes that need the check.
        EditModel before = s.model;
        if (!op(s.model)) return false;
        ++s.version;
        if (!Fits(window, s)) {
            s.model = std::move(before);
            // Fits has just cached the lines of the refused text under the previous version;
            // raising it again forces a layout of the restored text.
            ++s.version;
            return false;
        }
    }
    // Reached only by a change that was kept. Setting the text through WM_SETTEXT bypasses this
    // function and clears the flag instead.
    s.modified = true;
    Changed(window, s);
    return true;
}

// Text the user selects is offered as the primary selection, as X11 text fields do (never
// out of a password); the same selection only once.
void OfferPrimary(EditState& s) {
    if (!s.model.HasSelection() || s.passwordChar != 0) return;
    std::u16string selected = s.model.Text().substr(s.model.SelStart(), s.model.SelEnd() - s.model.SelStart());
    if (selected == s.offered) return;
    s.offered = selected;
    if (Display* d = CurrentDisplay()) d->SetPrimarySelectionText(selected);
}

void SelectionMoved(HWND window, EditState& s, bool keepGoal = false) {
    int goal = s.goalX;
    Changed(window, s);
    if (keepGoal) s.goalX = goal;
    OfferPrimary(s);
}

// Turns a point in client coordinates into a text position. Points outside the text are allowed
// and go to the nearest line, which is what a drag beyond the edge relies on.
std::size_t HitTest(HWND window, EditState& s, int x, int y) {
    Measurer m(window, s.font, nullptr);
    EnsureLayout(window, s, m);
    Geometry g = GeometryOf(window, s);
    DWORD style = StyleOf(window);
    std::size_t li = 0;
    if (style & ES_MULTILINE) {
        long row = static_cast<long>(s.firstLine);
        int dy = y - g.text.top;
        // A point above the text counts as one line up, where plain division would give 0 for a
        // small negative dy. While dragging, the caret then moves to the line above the first
        // visible one and the view follows. With lines of 16 pixels, dy 35 is two lines down and
        // dy -5 one line up.
        row += dy >= 0 ? dy / std::max(1, s.lineHeight) : -1;
        row = std::clamp<long>(row, 0, static_cast<long>(s.lines.size()) - 1);
        li = static_cast<std::size_t>(row);
    }
    std::u16string display = DisplayText(s, style);
    // Undoes what painting adds: the text margin, the scroll position and the alignment offset of
    // this line.
    int cx = x - g.text.left + s.scrollX - LineOffset(style, g, s.lineWidths[li]);
    return PositionAtX(display, s.lines[li], cx, m.Fn());
}

// ---- Scrolling -------------------------------------------------------------------------------

struct Thumb {
    bool shown = false;
    int start = 0;
    int length = 0;
};

// Places the thumb in a track. With a track of 100, 50 lines, a page of 10 and position 20, the
// length is 100 * 10 / 50 = 20 and the offset (100 - 20) * 20 / 40 = 40. Nothing is shown when
// everything fits, which also keeps range above zero for the division.
Thumb ThumbOf(int trackStart, int trackLength, int total, int page, int pos) {
    Thumb t;
    if (total <= page || trackLength <= 4) return t;
    t.shown = true;
    // The product is taken in 64 bits, as a long text could overflow an int. Eight pixels is the
    // minimum, so the thumb of a very long text can still be grabbed; the next line keeps it
    // within a short track.
    t.length = std::max(8, static_cast<int>(static_cast<long long>(trackLength) * page / total));
    t.length = std::min(t.length, trackLength);
    int range = total - page;
    t.start = trackStart +
              static_cast<int>(static_cast<long long>(trackLength - t.length) * std::clamp(pos, 0, range) / range);
    return t;
}

struct BarMetrics {
    int total = 0;
    int page = 0;
    int pos = 0;
};

BarMetrics VerticalMetrics(const EditState& s, const Geometry& g) {
    return BarMetrics{static_cast<int>(s.lines.size()), g.visibleLines, static_cast<int>(s.firstLine)};
}

BarMetrics HorizontalMetrics(const EditState& s, const Geometry& g) {
    // One more than the widest line, for the caret's column. total - page is then the same limit
    // that ClampScroll applies to scrollX.
    return BarMetrics{s.widest + 1, TextWidthOf(g), s.scrollX};
}

// Carries out one scroll request from the messages, the wheel or the drawn bars. The cases may
// step out of range, since ClampScroll corrects the result; the caret does not move and may leave
// the view. thumbPos is in lines for the vertical bar and in pixels for the horizontal one.
void ScrollBy(HWND window, EditState& s, bool vertical, int code, int thumbPos) {
    Measurer m(window, s.font, nullptr);
    EnsureLayout(window, s, m);
    Geometry g = GeometryOf(window, s);
    if (vertical) {
        long first = static_cast<long>(s.firstLine);
        switch (code) {
            case SB_LINEUP: --first; break;
            case SB_LINEDOWN: ++first; break;
            case SB_PAGEUP: first -= g.visibleLines; break;
            case SB_PAGEDOWN: first += g.visibleLines; break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: first = thumbPos; break;
            case SB_TOP: first = 0; break;
            case SB_BOTTOM: first = static_cast<long>(s.lines.size()); break;
            default: return;
        }
        // Negative values are cut off before the cast; unsigned, they would become huge and
        // ClampScroll would jump to the end instead of the top.
        s.firstLine = static_cast<std::size_t>(std::max(0L, first));
    } else {
        int step = std::max(1, s.aveChar);
        switch (code) {
            case SB_LINELEFT: s.scrollX -= step; break;
            case SB_LINERIGHT: s.scrollX += step; break;
            case SB_PAGELEFT: s.scrollX -= TextWidthOf(g); break;
            case SB_PAGERIGHT: s.scrollX += TextWidthOf(g); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: s.scrollX = thumbPos; break;
            case SB_TOP: s.scrollX = 0; break;
            // Deliberately too far; ClampScroll reduces it to the last useful position.
            case SB_BOTTOM: s.scrollX = s.widest; break;
            default: return;
        }
    }
    ClampScroll(window, s, g);
    InvalidateRect(window, nullptr, 0);
}

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A press on one of the scroll bars; false when the point is on neither.
bool ScrollBarPress(HWND window, EditState& s, int x, int y) {
    Measurer m(window, s.font, nullptr);
    EnsureLayout(window, s, m);
    Geometry g = GeometryOf(window, s);
    for (int bar = 0; bar < 2; ++bar) {
        bool vertical = bar == 0;
        if (vertical ? !g.vbar : !g.hbar) continue;
        const RECT& r = vertical ? g.vbarRect : g.hbarRect;
        if (!Inside(r, x, y)) continue;
        int a = vertical ? r.top : r.left;
        int b = vertical ? r.bottom : r.right;
        int p = vertical ? y : x;
        // In a bar shorter than two buttons each takes half: a length of 20 with buttons of 16
        // gives two of 10 and no track. PaintBar and ThumbDragTo use the same arithmetic, and all
        // three must agree or a press would miss what is drawn.
        int arrow = std::min(g.bar, (b - a) / 2);
        if (p < a + arrow) {
            ScrollBy(window, s, vertical, SB_LINEUP, 0);
        } else if (p >= b - arrow) {
            ScrollBy(window, s, vertical, SB_LINEDOWN, 0);
        } else {
            BarMetrics bm = vertical ? VerticalMetrics(s, g) : HorizontalMetrics(s, g);
            Thumb t = ThumbOf(a + arrow, b - a - 2 * arrow, bm.total, bm.page, bm.pos);
            // The press is still used up, so that it does not set the caret in the text behind the
            // bar.
            if (!t.shown) return true;
            if (p < t.start) {
                ScrollBy(window, s, vertical, SB_PAGEUP, 0);
            } else if (p >= t.start + t.length) {
                ScrollBy(window, s, vertical, SB_PAGEDOWN, 0);
            } else {
                s.thumbDrag = vertical ? 1 : 2;
                s.thumbGrab = p - t.start;
                // Keeps the mouse messages coming while the thumb is dragged outside the window.
                SetCapture(window);
            }
        }
        return true;
    }
    return false;
}

// The reverse of ThumbOf: turns the pointer's place in the track into a scroll position. The
// thumb's length is computed again, as the text may have changed since the press.
void ThumbDragTo(HWND window, EditState& s, int x, int y) {
    Measurer m(window, s.font, nullptr);
    EnsureLayout(window, s, m);
    Geometry g = GeometryOf(window, s);
    bool vertical = s.thumbDrag == 1;
    const RECT& r = vertical ? g.vbarRect : g.hbarRect;
    int a = vertical ? r.top : r.left;
    int b = vertical ? r.bottom : r.right;
    int arrow = std::min(g.bar, (b - a) / 2);
    BarMetrics bm = vertical ? VerticalMetrics(s, g) : HorizontalMetrics(s, g);
    Thumb t = ThumbOf(a + arrow, b - a - 2 * arrow, bm.total, bm.page, bm.pos);
    if (!t.shown) return;
    int free = (b - a - 2 * arrow) - t.length;
    if (free <= 0) return;
    int start = (vertical ? y : x) - s.thumbGrab - (a + arrow);
    int range = bm.total - bm.page;
    // Adding free / 2 rounds to the nearest position. With free 80 and range 40, an offset of 40
    // gives (40 * 40 + 40) / 80 = 20, the position from which ThumbOf draws the thumb there.
    int pos = static_cast<int>((static_cast<long long>(std::clamp(start, 0, free)) * range + free / 2) / free);
    ScrollBy(window, s, vertical, SB_THUMBTRACK, pos);
}

// ---- Painting --------------------------------------------------------------------------------

void DrawArrow(HDC hdc, const RECT& box, int direction, COLORREF colour) {
    // direction 0 up, 1 down, 2 left, 3 right: a small filled triangle.
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    // Four strips, 1, 3, 5 and 7 pixels wide, form the triangle; the direction decides from which
    // side they are stacked.
    for (int i = 0; i < 4; ++i) {
        int half = i;
        RECT line{};
        switch (direction) {
            case 0: line = RECT{cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i}; break;
            case 1: line = RECT{cx - half, cy + 1 - i, cx + half + 1, cy + 2 - i}; break;
            case 2: line = RECT{cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1}; break;
            default: line = RECT{cx + 1 - i, cy - half, cx + 2 - i, cy + half + 1}; break;
        }
        FillSolid(hdc, line, colour);
    }
}

void PaintBar(HDC hdc, const RECT& r, bool vertical, const Geometry& g, const BarMetrics& bm) {
    FillSolid(hdc, r, kBarTrack);
    int a = vertical ? r.top : r.left;
    int b = vertical ? r.bottom : r.right;
    int arrow = std::min(g.bar, (b - a) / 2);
    // When everything fits, the arrows are drawn in the paler colour and ThumbOf shows no thumb.
    bool active = bm.total > bm.page;
    RECT first = vertical ? RECT{r.left, a, r.right, a + arrow} : RECT{a, r.top, a + arrow, r.bottom};
    RECT last = vertical ? RECT{r.left, b - arrow, r.right, b} : RECT{b - arrow, r.top, b, r.bottom};
    FillSolid(hdc, first, kBarButton);
    FillSolid(hdc, last, kBarButton);
    COLORREF ink = active ? kBarArrow : kBarArrowOff;
    DrawArrow(hdc, first, vertical ? 0 : 2, ink);
    DrawArrow(hdc, last, vertical ? 1 : 3, ink);
    Thumb t = ThumbOf(a + arrow, b - a - 2 * arrow, bm.total, bm.page, bm.pos);
    if (t.shown) {
        RECT thumb = vertical ? RECT{r.left + 2, t.start, r.right - 2, t.start + t.length}
                              : RECT{t.start, r.top + 2, t.start + t.length, r.bottom - 2};
        FillSolid(hdc, thumb, kBarThumb);
    }
}

// Text input follows the caret while the edit has the focus (the input method shows there).
void PlaceTextInput(HWND window, EditState& s, const Measurer& m, const Geometry& g) {
    if (GetFocus() != window) return;
    std::size_t li = 0;
    int cx = g.text.left + CaretContentX(window, s, m, g, &li) - s.scrollX;
    // With the caret's line scrolled off above, the first visible line is used; the unsigned
    // difference would otherwise wrap round.
    int line = li >= s.firstLine ? static_cast<int>(li - s.firstLine) : 0;
    int y = FirstLineTop(StyleOf(window), g, s) + line * s.lineHeight;
    // Keeps the reported caret inside the border even when the text is scrolled away from it.
    cx = std::clamp(cx, static_cast<int>(g.inner.left),
                    std::max(static_cast<int>(g.inner.left), static_cast<int>(g.inner.right) - 1));
    RECT caret{cx, y, cx + 1, y + s.lineHeight};
    TextInputAt(window, &caret);
}

void PaintEdit(HWND window) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(window, &ps);
    if (hdc == nullptr) return;
    EditState* s = Find(window);
    if (s == nullptr) {
        EndPaint(window, &ps);
        return;
    }
    DWORD style = StyleOf(window);
    bool enabled = IsWindowEnabled(window);
    bool editable = enabled && !(style & ES_READONLY);
    HGDIOBJ oldFont = SelectObject(hdc, s->font ? s->font : DefaultControlFont());
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    // Read-only and disabled edits take the button face colour and ask the parent with
    // WM_CTLCOLORSTATIC, as Win32 edits do.
    COLORREF back = editable ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
    SetBkColor(hdc, back);
    HBRUSH brush = AskControlColour(window, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, hdc);
    // The parent's handler has just run and may have destroyed this window or changed its style,
    // so both are read again.
    s = Find(window);
    if (s == nullptr || !IsWindow(window)) return;
    style = StyleOf(window);

    Measurer m(window, s->font, hdc);
    // Layout and scroll limits are settled before anything is drawn, so the lines, the caret and
    // the bars below all use the same positions.
    EnsureLayout(window, *s, m);
    Geometry g = GeometryOf(window, *s);
    ClampScroll(window, *s, g);
    PlaceTextInput(window, *s, m, g);
    if (brush != nullptr)
        FillRect(hdc, &g.client, brush);
    else
        FillSolid(hdc, g.client, back);
    if (g.inner.left != g.client.left) DrawFrame(hdc, g.client, kFrameDark, kFrameLight);

    // The colour is read back from the DC because the parent may have set its own while answering;
    // a disabled edit ignores that choice.
    COLORREF ink = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    SetBkMode(hdc, TRANSPARENT);
    bool focused = GetFocus() == window;
    std::u16string display = DisplayText(*s, style);
    std::u16string_view view(display);
    RECT clip = g.text;
    // Keep the caret's pixel column inside the area even at the very right.
    clip.right = std::min(g.inner.right - (g.vbar ? g.bar : 0), clip.right + kMargin);
    int top = FirstLineTop(style, g, *s);
    std::size_t selStart = s->model.SelStart();
    std::size_t selEnd = s->model.SelEnd();
    // One line beyond the fully visible ones, so that a line cut off by the bottom edge is drawn
    // as well.
    std::size_t lastLine = std::min(s->lines.size(), s->firstLine + static_cast<std::size_t>(g.visibleLines) + 1);
    for (std::size_t i = s->firstLine; i < lastLine; ++i) {
        const TextLine& line = s->lines[i];
        int y = top + static_cast<int>(i - s->firstLine) * s->lineHeight;
        if (y >= g.text.bottom) break;
        RECT lineClip = Intersect(clip, RECT{clip.left, y, clip.right, y + s->lineHeight});
        int x0 = g.text.left + LineOffset(style, g, s->lineWidths[i]) - s->scrollX;
        std::u16string_view run = view.substr(line.start, line.end - line.start);
        // Set for each line, since drawing a selection leaves the selection's colour in the DC.
        SetTextColor(hdc, ink);
        if (!run.empty())
            ExtTextOutW(hdc, x0, y, ETO_CLIPPED, &lineClip, run.data(), static_cast<UINT>(run.size()), nullptr);
        // The selected part is drawn a second time over the normal text, on its own background,
        // and only while the edit has the focus.
        if (focused && selStart < selEnd) {
            // The selection is cut to this line: for a line of 10..20 and a selection of 5..15, a
            // is 10 and b is 15. A line outside the selection gives a >= b and is left as it is.
            std::size_t a = std::max(selStart, line.start);
            std::size_t b = std::min(selEnd, line.end);
            if (a < b) {
                // Both edges are measured from the start of the line, so the highlighted text
                // falls on the same pixels as the text beneath it.
                int sx = x0 + m.Width(view.substr(line.start, a - line.start));
                int ex = x0 + m.Width(view.substr(line.start, b - line.start));
                RECT sel = Intersect(lineClip, RECT{sx, y, ex, y + s->lineHeight});
                FillSolid(hdc, sel, kSelectionBack);
                SetTextColor(hdc, kSelectionText);
                std::u16string_view part = view.substr(a, b - a);
                ExtTextOutW(hdc, sx, y, ETO_CLIPPED, &sel, part.data(), static_cast<UINT>(part.size()), nullptr);
            }
        }
    }
    if (focused && s->caretOn) {
        std::size_t li = 0;
        int cx = g.text.left + CaretContentX(window, *s, m, g, &li) - s->scrollX;
        // Scrolling does not move the caret, so its line may be out of view; it is then not drawn.
        if (li >= s->firstLine && li < s->firstLine + static_cast<std::size_t>(g.visibleLines)) {
            int y = top + static_cast<int>(li - s->firstLine) * s->lineHeight;
            cx = std::clamp(cx, static_cast<int>(clip.left) - kMargin, static_cast<int>(clip.right) - 1);
            RECT caret = Intersect(RECT{cx, y, cx + 1, y + s->lineHeight}, g.inner);
            FillSolid(hdc, caret, ink);
        }
    }
    if (g.vbar) PaintBar(hdc, g.vbarRect, true, g, VerticalMetrics(*s, g));
    if (g.hbar) PaintBar(hdc, g.hbarRect, false, g, HorizontalMetrics(*s, g));
    // The square where the two bars meet belongs to neither of them and would otherwise show the
    // field's background.
    if (g.vbar && g.hbar)
        FillSolid(hdc, RECT{g.vbarRect.left, g.hbarRect.top, g.vbarRect.right, g.hbarRect.bottom}, kBarButton);
    SelectObject(hdc, oldFont);
    EndPaint(window, &ps);
}

// ---- Messages --------------------------------------------------------------------------------

bool Shift() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }
bool Control() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

std::u16string TextFromParam(LPARAM lParam) {
    const WCHAR* p = reinterpret_cast<const WCHAR*>(lParam);
    // A value that is only a resource number is not a string address and must not be read; it
    // counts as empty text, as null does.
    if (p == nullptr || IS_INTRESOURCE(p)) return {};
    return std::u16string(p);
}

// Moves the caret one line up or down at the remembered column.
void MoveLines(HWND window, EditState& s, long delta, bool extend) {
    Measurer m(window, s.font, nullptr);
    EnsureLayout(window, s, m);
    Geometry g = GeometryOf(window, s);
    std::size_t li = 0;
    int cx = CaretContentX(window, s, m, g, &li);
    // Only the first of a series of vertical moves sets the column. The caller must follow with
    // SelectionMoved and keepGoal, or it is lost again.
    if (s.goalX < 0) s.goalX = cx;
    long target = std::clamp<long>(static_cast<long>(li) + delta, 0, static_cast<long>(s.lines.size()) - 1);
    const TextLine& line = s.lines[static_cast<std::size_t>(target)];
    DWORD style = StyleOf(window);
    std::u16string display = DisplayText(s, style);
    // The goal is in content coordinates, so the target line's own alignment offset is taken off
    // before looking for the character.
    int x = s.goalX - LineOffset(style, g, s.lineWidths[static_cast<std::size_t>(target)]);
    s.model.MoveTo(PositionAtX(display, line, x, m.Fn()), extend);
}

LRESULT KeyDown(HWND window, EditState& s, WPARAM key, LPARAM keyData) {
    DWORD style = StyleOf(window);
    bool multi = (style & ES_MULTILINE) != 0;
    bool shift = Shift();
    bool ctrl = Control();
    EditModel& m = s.model;
    switch (static_cast<int>(key)) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            bool back = key == static_cast<WPARAM>(VK_LEFT) || key == static_cast<WPARAM>(VK_UP);
            // Only multiline edits move by lines; in a single-line edit Up acts as Left and Down
            // as Right.
            if (multi && (key == static_cast<WPARAM>(VK_UP) || key == static_cast<WPARAM>(VK_DOWN))) {
                MoveLines(window, s, back ? -1 : 1, shift);
                SelectionMoved(window, s, true);
                return 0;
            }
            std::size_t pos;
            // An arrow without Shift or Ctrl first collapses the selection: with 2..5 selected,
            // Left goes to 2 and Right to 5, wherever the caret was.
            if (!shift && !ctrl && m.HasSelection())
                pos = back ? m.SelStart() : m.SelEnd();
            else if (ctrl)
                pos = back ? m.WordLeft(m.Caret()) : m.WordRight(m.Caret());
            else
                pos = back ? m.PrevPosition(m.Caret()) : m.NextPosition(m.Caret());
            m.MoveTo(pos, shift);
            SelectionMoved(window, s);
            return 0;
        }
        case VK_HOME:
        case VK_END: {
            bool home = key == static_cast<WPARAM>(VK_HOME);
            std::size_t pos = home ? 0 : m.Text().size();
            // Without Ctrl a multiline edit stops at the ends of the line as laid out, so a
            // wrapped line counts as a line of its own; with Ctrl the keys go to the ends of the
            // text.
            if (multi && !ctrl) {
                Measurer me(window, s.font, nullptr);
                EnsureLayout(window, s, me);
                const TextLine& line = s.lines[LineOfPosition(s.lines, m.Caret())];
                pos = home ? line.start : line.end;
            }
            m.MoveTo(pos, shift);
            SelectionMoved(window, s);
            return 0;
        }
        case VK_PRIOR:
        case VK_NEXT:
            if (multi) {
                Measurer me(window, s.font, nullptr);
                EnsureLayout(window, s, me);
                long page = GeometryOf(window, s).visibleLines;
                MoveLines(window, s, key == static_cast<WPARAM>(VK_PRIOR) ? -page : page, shift);
                SelectionMoved(window, s, true);
            }
            return 0;
        case VK_DELETE:
            if (style & ES_READONLY) return 0;
            if (UserEdit(window, s, [](EditModel& e) { return e.Delete(); })) NotifyChanged(window);
            return 0;
        default: return DefWindowProcW(window, WM_KEYDOWN, key, keyData);
    }
}

void CopySelection(const EditState& s, DWORD style) {
    // Masked text is never put on the clipboard; the test matches the one by which DisplayText
    // masks it.
    if (s.passwordChar != 0 && !(style & ES_MULTILINE)) return;
    if (!s.model.HasSelection()) return;
    SetClipboardContents(s.model.Text().substr(s.model.SelStart(), s.model.SelEnd() - s.model.SelStart()));
}

// Handles typed characters and the editing control codes. WM_CUT and WM_PASTE come here as codes
// 24 and 22, so the keys and the messages follow the same rules. Select all and copy also work in
// a read-only edit.
LRESULT Char(HWND window, EditState& s, WPARAM code) {
    DWORD style = StyleOf(window);
    bool readOnly = (style & ES_READONLY) != 0;
    EditModel::Rules rules = RulesOf(style);
    char16_t c = static_cast<char16_t>(code);
    bool changed = false;
    switch (c) {
        case 1:  // Ctrl+A
            s.model.SelectAll();
            SelectionMoved(window, s);
            return 0;
        case 3:  // Ctrl+C
            CopySelection(s, style);
            return 0;
        case 24:  // Ctrl+X
            if (readOnly) return 0;
            CopySelection(s, style);
            // Nothing was copied from a masked edit, so nothing is removed either; otherwise the
            // text would be lost.
            if (s.passwordChar != 0 && !(style & ES_MULTILINE)) return 0;
            // The selection is tested first because Backspace on its own would remove the
            // character before the caret.
            changed = UserEdit(window, s, [](EditModel& e) { return e.HasSelection() && e.Backspace(); });
            break;
        case 22: {  // Ctrl+V
            if (readOnly) return 0;
            std::u16string clip = ClipboardContents();
            changed = UserEdit(window, s, [&](EditModel& e) { return e.ReplaceSelection(clip, rules); });
            break;
        }
        case 8:
            if (readOnly) return 0;
            changed = UserEdit(window, s, [](EditModel& e) { return e.Backspace(); });
            break;
        case 13:
            if (readOnly || !(style & ES_MULTILINE)) return 0;
            // A line break is stored as the pair CR LF and goes in like pasted text, replacing the
            // selection.
            changed = UserEdit(window, s, [&](EditModel& e) { return e.ReplaceSelection(u"\r\n", rules); });
            break;
        default: {
            if (c < 32 || c == 127 || readOnly) return 0;
            bool overLimit = false;
            changed = UserEdit(window, s, [&](EditModel& e) {
                // Checked before typing, against the text that remains once the selection is
                // replaced. With a limit of 10 and 10 characters, 3 of them selected, 7 remain and
                // typing is allowed; with none selected the limit is reported. A character the
                // rules filter out raises no report.
                if (EditModel::Filter(c, rules) != 0 && e.Text().size() - (e.SelEnd() - e.SelStart()) >= e.Limit())
                    overLimit = true;
                return e.TypeChar(c, rules);
            });
            if (overLimit) {
                NotifyParent(window, EN_MAXTEXT);
                return 0;
            }
            break;
        }
    }
    // Last, as the parent may destroy the window in its handler.
    if (changed) NotifyChanged(window);
    return 0;
}

// Keeps the caret in view after a change of the font, the password character or the size.
void KeepCaretVisible(HWND window, EditState& s) {
    Measurer m(window, s.font, nullptr);
    EnsureCaretVisible(window, s, m);
}

// A click gives the focus first; the state is looked up again, as the focus change may have
// destroyed the window.
EditState* TakeFocus(HWND window) {
    if (GetFocus() != window) SetFocus(window);
    return Find(window);
}

LRESULT Create(HWND window, EditState& s, const CREATESTRUCTW* cs) {
    DWORD style = StyleOf(window);
    if (style & ES_PASSWORD) s.passwordChar = u'*';
    // The initial text goes straight into the model: no notification is sent, no fit is checked
    // and the modified flag stays clear.
    if (cs != nullptr) s.model.SetText(TextFromParam(reinterpret_cast<LPARAM>(cs->lpszName)), RulesOf(style));
    ++s.version;
    return 0;
}

LRESULT SetText(HWND window, EditState& s, LPARAM text) {
    s.model.SetText(TextFromParam(text), RulesOf(StyleOf(window)));
    ++s.version;
    // The old scroll position means nothing in the new text; Changed then scrolls to wherever the
    // caret is.
    s.scrollX = 0;
    s.firstLine = 0;
    s.modified = false;
    Changed(window, s);
    NotifyChanged(window);
    return 1;
}

LRESULT GetText(const EditState& s, WPARAM size, LPARAM buffer) {
    if (size == 0 || buffer == 0) return 0;
    WCHAR* out = reinterpret_cast<WCHAR*>(buffer);
    const std::u16string& t = s.model.Text();
    // size counts the terminating zero: with size 5 and seven characters, four are copied, a zero
    // follows and 4 is returned. Size 0 was refused above, so the subtraction cannot wrap.
    std::size_t n = std::min<std::size_t>(t.size(), size - 1);
    std::copy_n(t.data(), n, out);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT SetFont(HWND window, EditState& s, WPARAM font, LPARAM redraw) {
    s.font = reinterpret_cast<HFONT>(font);
    // Forces a new layout even when the same font handle is set again.
    ++s.version;
    KeepCaretVisible(window, s);
    if (redraw) InvalidateRect(window, nullptr, 0);
    return 0;
}

LRESULT GotFocus(HWND window, EditState& s) {
    {
        // The inner block gives the DC back before the parent is notified below, as its handler
        // may destroy the window.
        Measurer m(window, s.font, nullptr);
        EnsureLayout(window, s, m);
        PlaceTextInput(window, s, m, GeometryOf(window, s));
    }
    RestartCaret(window, s);
    InvalidateRect(window, nullptr, 0);
    NotifyParent(window, EN_SETFOCUS);
    return 0;
}

LRESULT LostFocus(HWND window, EditState& s) {
    KillTimer(window, kCaretTimer);
    s.caretOn = false;
    // A selection by mouse must not go on in a window that has lost the focus.
    s.dragging = false;
    InvalidateRect(window, nullptr, 0);
    NotifyParent(window, EN_KILLFOCUS);
    return 0;
}

// The caret's blink; a timer left running for a window without the focus stops.
LRESULT BlinkCaret(HWND window, EditState* s) {
    if (s && GetFocus() == window) {
        s->caretOn = !s->caretOn;
        InvalidateRect(window, nullptr, 0);
    } else {
        KillTimer(window, kCaretTimer);
    }
    return 0;
}

LRESULT LeftButtonDown(HWND window, bool doubleClick, WPARAM keys, LPARAM at) {
    EditState* s = TakeFocus(window);
    if (s == nullptr) return 0;
    int x = GET_X_LPARAM(at);
    int y = GET_Y_LPARAM(at);
    // The bars are painted inside the client area, so presses on them arrive here and have to be
    // sorted out before the text is hit-tested.
    if (ScrollBarPress(window, *s, x, y)) return 0;
    std::size_t pos = HitTest(window, *s, x, y);
    if (doubleClick) {
        const std::u16string& t = s->model.Text();
        std::size_t a = pos;
        std::size_t b = pos;
        // A word here is any run without spaces, tabs or line breaks, so punctuation belongs to
        // it. In "ab cd ef" a double click at position 4 widens to 3..5, which is "cd".
        auto word = [](char16_t c) { return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n'; };
        while (a > 0 && word(t[a - 1])) --a;
        while (b < t.size() && word(t[b])) ++b;
        s->model.SetSelection(static_cast<long>(a), static_cast<long>(b));
    } else {
        s->model.MoveTo(pos, (keys & MK_SHIFT) != 0);
    }
    s->dragging = true;
    SelectionMoved(window, *s);
    // With the capture, moves and the release reach this window even outside it, so dragging past
    // the edge goes on selecting and its end is noticed.
    SetCapture(window);
    return 0;
}

// The middle button pastes the primary selection where the pointer is.
LRESULT MiddleButtonDown(HWND window, LPARAM at) {
    EditState* s = TakeFocus(window);
    if (s == nullptr) return 0;
    const std::u16string primary = PrimaryContents();
    if ((StyleOf(window) & ES_READONLY) != 0 || primary.empty()) return 0;
    const std::size_t pos = HitTest(window, *s, GET_X_LPARAM(at), GET_Y_LPARAM(at));
    const EditModel::Rules rules = RulesOf(StyleOf(window));
    const bool changed = UserEdit(window, *s, [&](EditModel& e) {
        // The caret moves inside the edit so that it is undone together with the text when the
        // result does not fit.
        e.MoveTo(pos, false);
        return e.ReplaceSelection(primary, rules);
    });
    // Called even when nothing was inserted, because the caret may have moved all the same.
    SelectionMoved(window, *s);
    if (changed) NotifyParent(window, EN_CHANGE);
    return 0;
}

LRESULT MouseMove(HWND window, EditState& s, LPARAM at) {
    if (s.thumbDrag != 0) {
        ThumbDragTo(window, s, GET_X_LPARAM(at), GET_Y_LPARAM(at));
    } else if (s.dragging) {
        // Moves only the caret end of the selection; the end set by the press stays where it is.
        s.model.MoveTo(HitTest(window, s, GET_X_LPARAM(at), GET_Y_LPARAM(at)), true);
        SelectionMoved(window, s);
    }
    return 0;
}

LRESULT LeftButtonUp(EditState& s) {
    if (s.dragging || s.thumbDrag != 0) {
        // The flags are cleared before the capture is released. The capture-changed message that
        // follows finds no drag left to end.
        s.dragging = false;
        s.thumbDrag = 0;
        ReleaseCapture();
    }
    return 0;
}

// Another window may take the capture in the middle of a drag. Without this reset, later moves
// would go on selecting or scrolling with no button held.
LRESULT CaptureLost(EditState& s) {
    s.dragging = false;
    s.thumbDrag = 0;
    return 0;
}

LRESULT Wheel(HWND window, EditState& s, WPARAM wParam) {
    if (!(StyleOf(window) & ES_MULTILINE)) return 0;
    int delta = static_cast<short>(HIWORD(wParam));
    // One notch forward is 120, which gives -3 and so three lines up. A delta smaller than 40
    // gives no step, and no remainder is carried over.
    int steps = -delta / 40;  // three lines a notch
    for (int i = 0; i < std::abs(steps); ++i) ScrollBy(window, s, true, steps < 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return 0;
}

// The I-beam over the text; elsewhere the default procedure chooses.
bool SetTextCursor(LPARAM hit) {
    if (LOWORD(static_cast<std::uintptr_t>(hit)) != HTCLIENT) return false;
    // Returning true makes EditProc answer 1, so the default procedure does not choose a cursor
    // again.
    SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
    return true;
}

LRESULT DialogCode(HWND window) {
    DWORD style = StyleOf(window);
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Only then does Enter reach the edit inside a dialog instead of pressing the default button.
    if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT GetSel(const EditState& s, WPARAM start, LPARAM end) {
    DWORD a = static_cast<DWORD>(s.model.SelStart());
    DWORD b = static_cast<DWORD>(s.model.SelEnd());
    if (start) *reinterpret_cast<DWORD*>(start) = a;
    if (end) *reinterpret_cast<DWORD*>(end) = b;
    // Start in the low word and end in the high word, each capped at 65535: a selection of 3..7
    // returns 0x00070003. Longer texts need the two pointers, which receive the full values.
    return static_cast<LRESULT>(std::min<DWORD>(a, 0xFFFF) | (std::min<DWORD>(b, 0xFFFF) << 16));
}

LRESULT SetSel(HWND window, EditState& s, WPARAM start, LPARAM end) {
    // The casts take the low 32 bits as signed, so a -1 that was widened without its sign
    // (0xFFFFFFFF) still arrives as -1.
    s.model.SetSelection(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end));
    SelectionMoved(window, s);
    return 0;
}

LRESULT ReplaceSel(HWND window, EditState& s, LPARAM lParam) {
    std::u16string text = TextFromParam(lParam);
    EditModel::Rules rules = RulesOf(StyleOf(window));
    // Goes through UserEdit, so the fit check applies and the text counts as modified. The
    // read-only style is not consulted here; it stops the user's own edits.
    if (UserEdit(window, s, [&](EditModel& e) { return e.ReplaceSelection(text, rules); })) NotifyChanged(window);
    return 0;
}

LRESULT SetReadOnly(HWND window, WPARAM readOnly) {
    LONG_PTR style = GetWindowLongW(window, GWL_STYLE);
    LONG_PTR wanted = readOnly ? (style | ES_READONLY) : (style & ~static_cast<LONG_PTR>(ES_READONLY));
    if (wanted != style) SetWindowLongW(window, GWL_STYLE, wanted);
    // The background colour depends on the style, so the whole edit has to be repainted.
    InvalidateRect(window, nullptr, 0);
    return 1;
}

LRESULT SetPasswordChar(HWND window, EditState& s, WPARAM ch) {
    s.passwordChar = static_cast<char16_t>(ch);
    // The masked text has other widths than the real one, so the lines must be measured again.
    ++s.version;
    KeepCaretVisible(window, s);
    InvalidateRect(window, nullptr, 0);
    return 0;
}

// EM_GETLINECOUNT, EM_LINEINDEX, EM_LINELENGTH, EM_LINEFROMCHAR and EM_GETFIRSTVISIBLELINE,
// on the lines as laid out now.
LRESULT LineQuery(HWND window, EditState& s, UINT message, WPARAM wParam) {
    Measurer m(window, s.font, nullptr);
    EnsureLayout(window, s, m);
    auto caretLine = [&] { return LineOfPosition(s.lines, s.model.Caret()); };
    auto lineOfChar = [&](WPARAM w) {
        // A negative character index stands for the line that holds the caret.
        return static_cast<std::intptr_t>(w) < 0 ? caretLine() : LineOfPosition(s.lines, static_cast<std::size_t>(w));
    };
    switch (message) {
        case EM_GETLINECOUNT: return static_cast<LRESULT>(s.lines.size());
        case EM_LINEINDEX: {
            std::size_t li = static_cast<std::intptr_t>(wParam) < 0 ? caretLine() : static_cast<std::size_t>(wParam);
            // A line number past the end gives -1; the other queries find their line from a
            // position instead.
            return li < s.lines.size() ? static_cast<LRESULT>(s.lines[li].start) : -1;
        }
        case EM_LINELENGTH: {
            const TextLine& l = s.lines[lineOfChar(wParam)];
            return static_cast<LRESULT>(l.end - l.start);
        }
        case EM_LINEFROMCHAR: return static_cast<LRESULT>(lineOfChar(wParam));
        default:
            if (StyleOf(window) & ES_MULTILINE) return static_cast<LRESULT>(s.firstLine);
            // A single-line edit has no first line to report and returns the first character
            // visible at its left edge.
            return static_cast<LRESULT>(PositionAtX(DisplayText(s, StyleOf(window)), s.lines[0], s.scrollX, m.Fn()));
    }
}

LRESULT Clear(HWND window, EditState& s) {
    if (!(StyleOf(window) & ES_READONLY) &&
        UserEdit(window, s, [](EditModel& e) { return e.HasSelection() && e.Delete(); }))
        NotifyChanged(window);
    return 0;
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Looked up for each message. It is null before WM_NCCREATE has attached a state and after
    // WM_NCDESTROY has freed it, hence the null checks in the cases below.
    EditState* s = Find(window);
    switch (message) {
        case WM_NCCREATE: ControlState<EditState>::Attach(window); break;
        // If no state could be attached, -1 makes the creation of the window fail.
        case WM_CREATE: return s ? Create(window, *s, reinterpret_cast<const CREATESTRUCTW*>(lParam)) : -1;
        case WM_NCDESTROY: ControlState<EditState>::Free(window); break;
        case WM_PAINT: PaintEdit(window); return 0;
        // PaintEdit fills the whole client area itself; erasing first would only flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETTEXT: return s ? SetText(window, *s, lParam) : 0;
        case WM_GETTEXT: return s ? GetText(*s, wParam, lParam) : 0;
        case WM_GETTEXTLENGTH: return s ? static_cast<LRESULT>(s->model.Text().size()) : 0;
        case WM_SETFONT: return s ? SetFont(window, *s, wParam, lParam) : 0;
        case WM_GETFONT: return s ? reinterpret_cast<LRESULT>(s->font) : 0;
        case WM_SETFOCUS: return s ? GotFocus(window, *s) : 0;
        case WM_KILLFOCUS:
            // Comes before the state check so that text input is switched off for this window in
            // either case.
            TextInputAt(window, nullptr);  // with a state or without
            return s ? LostFocus(window, *s) : 0;
        case WM_TIMER:
            if (wParam == kCaretTimer) return BlinkCaret(window, s);
            break;
        case WM_CHAR: return s ? Char(window, *s, wParam) : 0;
        case WM_KEYDOWN: return s ? KeyDown(window, *s, wParam, lParam) : 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return s ? LeftButtonDown(window, message == WM_LBUTTONDBLCLK, wParam, lParam) : 0;
        case WM_MBUTTONDOWN: return s ? MiddleButtonDown(window, lParam) : 0;
        case WM_MOUSEMOVE: return s ? MouseMove(window, *s, lParam) : 0;
        case WM_LBUTTONUP: return s ? LeftButtonUp(*s) : 0;
        case WM_CAPTURECHANGED: return s ? CaptureLost(*s) : 0;
        case WM_MOUSEWHEEL: return s ? Wheel(window, *s, wParam) : 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            // A non-zero lParam means that a separate scroll bar control sent the message; only
            // requests for the window's own bars are taken.
            if (s && lParam == 0) ScrollBy(window, *s, message == WM_VSCROLL, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_SETCURSOR:
            if (SetTextCursor(lParam)) return 1;
            break;
        case WM_ENABLE:
            if (s && !wParam) s->dragging = false;
            InvalidateRect(window, nullptr, 0);
            return 0;
        case WM_SIZE:
        case WM_STYLECHANGED:
        case WM_WINDOWPOSCHANGED:
            if (s) KeepCaretVisible(window, *s);
            InvalidateRect(window, nullptr, 0);
            // The default procedure must still see these: in Win32 it is what turns
            // WM_WINDOWPOSCHANGED into WM_SIZE and WM_MOVE.
            break;
        case WM_GETDLGCODE: return DialogCode(window);
        case EM_GETSEL: return s ? GetSel(*s, wParam, lParam) : 0;
        case EM_SETSEL: return s ? SetSel(window, *s, wParam, lParam) : 0;
        case EM_REPLACESEL: return s ? ReplaceSel(window, *s, lParam) : 0;
        case EM_LIMITTEXT:
            if (s) s->model.SetLimit(static_cast<std::size_t>(wParam));
            return 0;
        case EM_GETLIMITTEXT: return s ? static_cast<LRESULT>(s->model.Limit()) : 0;
        case EM_SETREADONLY: return SetReadOnly(window, wParam);
        case EM_SETPASSWORDCHAR: return s ? SetPasswordChar(window, *s, wParam) : 0;
        case EM_GETPASSWORDCHAR: return s ? s->passwordChar : 0;
        case EM_GETMODIFY: return s && s->modified ? 1 : 0;
        case EM_SETMODIFY:
            if (s) s->modified = wParam != 0;
            return 0;
        case EM_SCROLLCARET:
            if (s) Changed(window, *s);
            return 1;
        case EM_GETLINECOUNT:
        case EM_LINEINDEX:
        case EM_LINELENGTH:
        case EM_LINEFROMCHAR:
        case EM_GETFIRSTVISIBLELINE: return s ? LineQuery(window, *s, message, wParam) : 0;
        case WM_COPY:
            if (s) CopySelection(*s, StyleOf(window));
            return 0;
        case WM_CUT: return s ? Char(window, *s, 24) : 0;
        case WM_PASTE: return s ? Char(window, *s, 22) : 0;
        case WM_CLEAR: return s ? Clear(window, *s) : 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and double clicks would not select
// words.
bool RegisterEditControl() { return RegisterControlClass(u"edit", EditProc, CS_DBLCLKS, IDC_IBEAM); }

}  // namespace Host::detail

namespace Host::Testing {

// These stay in this file because the helpers they call sit in its unnamed namespace. They use the
// current display's clipboard, the same one the edits use, and read as empty when there is no
// display.
std::u16string ClipboardText() { return detail::ClipboardContents(); }
void SetClipboardText(std::u16string text) { detail::SetClipboardContents(text); }
std::u16string PrimarySelectionText() { return detail::PrimaryContents(); }
void SetPrimarySelectionText(std::u16string text) {
    if (detail::Display* d = detail::CurrentDisplay()) d->SetPrimarySelectionText(text);
}

}  // namespace Host::Testing
