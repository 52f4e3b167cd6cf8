/*
 * Acts as a window system held in memory: windows are map entries with a pixel buffer each, and
 * input is a queue filled by calls instead of hardware. Presented frames go through Placement,
 * which says where the content sits in its window, and are then copied whole-scaled or filtered
 * into the picture. Key calls update the held keys first and then queue events, which WaitEvent
 * hands out one at a time, adding key repeats and typed text. Changing a window's size remakes its
 * blank picture, so the content has to be presented again. Calls with an unknown window id change
 * nothing.
 */
#include "platform/backend/virtual/VirtualDisplay.h"

#include <algorithm>

#include "platform/Keys.h"
#include "platform/backend/Devices.h"
#include "platform/services/Clock.h"

namespace Host::detail {

std::uint32_t VirtualDisplay::CreateWindow(const DisplayWindowSpec& shape) {
    std::uint32_t id = nextId++;
    WindowInfo info;
    info.title = shape.title;
    info.x = shape.x;
    info.y = shape.y;
    info.width = shape.width;
    info.height = shape.height;
    info.topmost = shape.topmost;
    info.dialogOf = shape.dialogOf;
    // Comes after the content size is set, since the window size and picture are worked out from
    // it.
    FitWindow(info, shape.scale);
    windows[id] = info;
    return id;
}

// Events still queued for the window go with it, so WaitEvent does not hand out one for a window
// that no longer exists.
void VirtualDisplay::DestroyWindow(std::uint32_t id) {
    windows.erase(id);
    for (auto it = events.begin(); it != events.end();) {
        it = it->event.window == id ? events.erase(it) : it + 1;
    }
    if (repeatWindow == id) repeatWindow = 0;
}

void VirtualDisplay::ShowWindow(std::uint32_t id, bool show, bool) {
    auto it = windows.find(id);
    if (it != windows.end()) it->second.shown = show;
}

void VirtualDisplay::SetTitle(std::uint32_t id, const std::u16string& title) {
    auto it = windows.find(id);
    if (it != windows.end()) it->second.title = title;
}

// Sizes the window to its scaled content and blanks the picture. The inner limit handles empty
// content, the outer one a small scale that rounds to 0. Content of 320 by 200 at double scale
// gives a 640 by 400 window with 256000 pixels.
void VirtualDisplay::FitWindow(WindowInfo& info, DisplayScale scale) {
    info.windowWidth = std::max(1, scale.Apply(std::max(1, info.width)));
    info.windowHeight = std::max(1, scale.Apply(std::max(1, info.height)));
    info.picture.assign(static_cast<std::size_t>(info.windowWidth) * static_cast<std::size_t>(info.windowHeight), 0);
}

// Width and height are the content's size, not the window's; the window follows at the scale it
// already had.
void VirtualDisplay::SetBounds(std::uint32_t id, int x, int y, int width, int height) {
    auto it = windows.find(id);
    if (it == windows.end()) return;
    WindowInfo& info = it->second;
    const bool resized = info.width != width || info.height != height;
    // Read later, it would compare the new content with the old window: 100 by 100 content in a
    // 200 by 200 window is at scale 2, but new 200 by 200 content in it would look unscaled.
    const DisplayScale scale = Placement(id).scale;  // before the content changes
    info.width = width;
    info.height = height;
    // The window itself covers the screen for now, so the new position goes to the rectangle it
    // will return to. With restore at 10,10 to 330,210, a move to 50,60 gives 50,60 to 370,260.
    if (info.fullscreen) {
        info.restore =
            RECT{x, y, x + info.restore.right - info.restore.left, y + info.restore.bottom - info.restore.top};
        return;
    }
    info.x = x;
    info.y = y;
    if (resized) FitWindow(info, scale);
}

void VirtualDisplay::SetScale(std::uint32_t id, DisplayScale scale) {
    auto it = windows.find(id);
    if (it == windows.end()) return;
    WindowInfo& info = it->second;
    const int w = std::max(1, scale.Apply(std::max(1, info.width)));
    const int h = std::max(1, scale.Apply(std::max(1, info.height)));
    // While fullscreen only the size to return to changes; the picture keeps the screen's size.
    if (info.fullscreen) {
        info.restore.right = info.restore.left + w;
        info.restore.bottom = info.restore.top + h;
        return;
    }
    // Fitting again would blank the picture for nothing.
    if (info.windowWidth == w && info.windowHeight == h) return;
    FitWindow(info, scale);
}

void VirtualDisplay::SetResizable(std::uint32_t id, bool resizable) {
    auto it = windows.find(id);
    if (it != windows.end()) it->second.resizable = resizable;
}

void VirtualDisplay::SetScaleMode(std::uint32_t id, ScaleMode mode) {
    auto it = windows.find(id);
    if (it != windows.end()) it->second.mode = mode;
}

// A repeated call must stop at the first test: entering fullscreen twice would overwrite restore
// with the screen's own rectangle and lose the windowed one.
void VirtualDisplay::SetFullscreen(std::uint32_t id, bool fullscreen) {
    auto it = windows.find(id);
    if (it == windows.end() || it->second.fullscreen == fullscreen) return;
    WindowInfo& info = it->second;
    if (fullscreen) {
        info.restore = RECT{info.x, info.y, info.x + info.windowWidth, info.y + info.windowHeight};
        info.x = 0;
        info.y = 0;
        info.windowWidth = screen.cx;
        info.windowHeight = screen.cy;
    } else {
        info.x = info.restore.left;
        info.y = info.restore.top;
        info.windowWidth = info.restore.right - info.restore.left;
        info.windowHeight = info.restore.bottom - info.restore.top;
    }
    info.fullscreen = fullscreen;
    // PresentAreas indexes the picture by the window's width, so the two must change together. The
    // buffer is now blank, and the Exposed event tells the owner to draw again.
    info.picture.assign(static_cast<std::size_t>(info.windowWidth) * static_cast<std::size_t>(info.windowHeight), 0);
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::Exposed;
    e.window = id;
    events.push_back(Queued{e, false});
}

bool VirtualDisplay::IsFullscreen(std::uint32_t id) {
    auto it = windows.find(id);
    return it != windows.end() && it->second.fullscreen;
}

// The one source for where content lies in the window, used for drawing and for pointer positions
// alike, so the two agree. The scale mode counts only for resizable or fullscreen windows.
ContentPlacement VirtualDisplay::Placement(std::uint32_t id) {
    auto it = windows.find(id);
    if (it == windows.end()) return {};
    const WindowInfo& info = it->second;
    if (!info.resizable && !info.fullscreen)
        return CoverWindow(info.width, info.height, info.windowWidth, info.windowHeight);
    return FitContent(info.width, info.height, info.windowWidth, info.windowHeight, info.mode);
}

// In fullscreen this measures the rectangle to return to, so the answer does not depend on the
// screen's size.
int VirtualDisplay::WindowedScale(std::uint32_t id) {
    auto it = windows.find(id);
    if (it == windows.end()) return 1;
    const WindowInfo& info = it->second;
    if (!info.fullscreen) return WholeScaleFitting(info.width, info.height, info.windowWidth, info.windowHeight);
    return WholeScaleFitting(info.width, info.height, info.restore.right - info.restore.left,
                             info.restore.bottom - info.restore.top);
}

POINT VirtualDisplay::WindowPosition(std::uint32_t id) {
    auto it = windows.find(id);
    return it == windows.end() ? POINT{} : POINT{it->second.x, it->second.y};
}

// Stands in for dragging the window's edge, so fixed and fullscreen windows refuse it. The window
// cannot get smaller than its content: with 320 by 200 content, a request for 100 by 500 gives 320
// by 500.
void VirtualDisplay::ResizeByUser(std::uint32_t id, int width, int height) {
    auto it = windows.find(id);
    if (it == windows.end() || it->second.fullscreen) return;
    WindowInfo& info = it->second;
    if (!info.resizable) return;
    info.windowWidth = std::max(width, info.width);
    info.windowHeight = std::max(height, info.height);
    info.picture.assign(static_cast<std::size_t>(info.windowWidth) * static_cast<std::size_t>(info.windowHeight), 0);
    DisplayEvent e;
    e.kind = DisplayEvent::Kind::Exposed;
    e.window = id;
    events.push_back(Queued{e, false});
}

// Takes a position in window pixels and queues it in content coordinates. It is converted now, so
// resizing the window before the event is taken does not move it.
void VirtualDisplay::InjectAtPixel(DisplayEvent event, int x, int y) {
    auto it = windows.find(event.window);
    if (it == windows.end()) return;
    POINT at{};
    event.outside = !Placement(event.window).ToContent(x, y, &at);
    event.x = at.x;
    event.y = at.y;
    events.push_back(Queued{event, false});
}

void VirtualDisplay::SetTopmost(std::uint32_t id, bool topmost) {
    auto it = windows.find(id);
    if (it != windows.end()) it->second.topmost = topmost;
}

// Only whether there is a usable icon is kept, not its pixels.
void VirtualDisplay::SetIcon(std::uint32_t id, int width, int height, const std::uint32_t* argb) {
    auto it = windows.find(id);
    if (it != windows.end()) it->second.hasIcon = width > 0 && height > 0 && argb != nullptr;
}

void VirtualDisplay::Raise(std::uint32_t) {}

Decorations VirtualDisplay::WindowDecorations(std::uint32_t, bool decorated) {
    return decorated ? DefaultDecorations() : Decorations{};
}

Decorations VirtualDisplay::DefaultDecorations() { return Decorations{kBorder, kBorder + kCaption, kBorder, kBorder}; }

void VirtualDisplay::Present(std::uint32_t id, const ContentFrame& frame, const RECT& area) {
    PresentAreas(id, frame, std::vector<RECT>{area});
}

// Counts as a present even when nothing is visible. lastAreas keeps the areas as asked for, in
// content coordinates; lastWindowAreas gets what they cover in the window, and is cleared here
// because both ways of drawing append to it.
void VirtualDisplay::PresentAreas(std::uint32_t id, const ContentFrame& frame, const std::vector<RECT>& areas) {
    auto it = windows.find(id);
    if (it == windows.end()) return;
    WindowInfo& info = it->second;
    ++info.presents;
    info.lastAreas = areas;
    info.lastWindowAreas.clear();
    const ContentPlacement p = Placement(id);
    if (!p.IsWhole()) {
        PresentFiltered(info, p, frame, areas);
        return;
    }
    // Each content pixel becomes a block of k by k window pixels. With k at 2 and p.left at 10,
    // content column 3 fills window columns 16 and 17.
    const int k = p.scale.num;
    for (const RECT& area : areas) {
        // Clipped to the frame as well as the content, since the frame may be smaller and its rows
        // must not be read past their end.
        const int left = std::max<int>(0, area.left);
        const int top = std::max<int>(0, area.top);
        const int right = std::min<int>({area.right, frame.Width(), info.width});
        const int bottom = std::min<int>({area.bottom, frame.Height(), info.height});
        if (left >= right || top >= bottom) continue;
        info.lastWindowAreas.push_back(
            RECT{p.left + left * k, p.top + top * k, p.left + right * k, p.top + bottom * k});
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* row = frame.Row(y);
            for (int x = left; x < right; ++x) {
                const std::uint32_t pixel = row[x];
                for (int dy = 0; dy < k; ++dy) {
                    const int wy = p.top + y * k + dy;
                    if (wy >= info.windowHeight) break;
                    for (int dx = 0; dx < k; ++dx) {
                        const int wx = p.left + x * k + dx;
                        // Content may reach past the window's edge. Without this stop, a pixel too
                        // far right would land at the start of the next row.
                        if (wx >= info.windowWidth) break;
                        info.picture[static_cast<std::size_t>(wy) * static_cast<std::size_t>(info.windowWidth) +
                                     static_cast<std::size_t>(wx)] = pixel;
                    }
                }
            }
        }
    }
}

// Draws at scales that are not whole. The scaler must be prepared for the placement before it is
// asked for window areas or rows, and areas that cover no window pixel are skipped.
void VirtualDisplay::PresentFiltered(WindowInfo& info, const ContentPlacement& p, const ContentFrame& frame,
                                     const std::vector<RECT>& areas) {
    info.scaler.Prepare(p);
    for (const RECT& area : areas) {
        const RECT clipped{area.left, area.top, std::min<int>({area.right, frame.Width(), info.width}),
                           std::min<int>({area.bottom, frame.Height(), info.height})};
        RECT shown{};
        if (!info.scaler.WindowArea(clipped, &shown)) continue;
        info.lastWindowAreas.push_back(shown);
        const std::size_t n = static_cast<std::size_t>(shown.right - shown.left);
        // The scaler hands over one finished row at a time, n pixels starting at shown.left. In a
        // window 640 wide, row 2 from column 5 is copied to index 1285.
        info.scaler.Render(frame, shown, [&](int y, const std::uint32_t* pixels) {
            std::copy(pixels, pixels + n,
                      info.picture.begin() + static_cast<std::ptrdiff_t>(y) * info.windowWidth + shown.left);
        });
    }
}

// Does not wait: the timeout is ignored and false means nothing is there now. A key repeat is made
// only when the queue is empty, so queued events go first and repeats do not pile up.
bool VirtualDisplay::WaitEvent(DisplayEvent* event, int) {
    if (events.empty() && repeatKey != 0 && repeatDelay > 0 && MonotonicMs() >= repeatDue) {
        QueueKey(repeatKey, repeatSide, true, true, repeatChar);
        repeatDue += static_cast<std::uint64_t>(repeatInterval);
        // A late caller gets one repeat, not a burst. With a repeat due at 1000 and an interval of
        // 33, a call at 1010 sets the next to 1033; a call at 1500 finds 1033 already past and
        // sets 1533.
        if (repeatDue <= MonotonicMs()) repeatDue = MonotonicMs() + static_cast<std::uint64_t>(repeatInterval);
    }
    if (events.empty()) return false;
    Queued q = events.front();
    events.pop_front();
    *event = q.event;
    // With text input on, a key that gives a character also types it, as a keyboard does, unless
    // Ctrl or the left Alt was held.
    if (q.types && event->ch != 0 && textInputWindow != 0) {
        Queued t;
        t.event.kind = DisplayEvent::Kind::Text;
        t.event.text = std::u16string(1, event->ch);
        // Put at the front so the text follows its own key press directly, ahead of events already
        // queued.
        events.push_front(t);
    }
    return true;
}

// The time on the MonotonicMs clock of the next key repeat, or 0 when none is coming. WaitEvent
// does not sleep, so a caller can use this to know when to ask again.
std::uint64_t VirtualDisplay::NextSelfEventDue() { return repeatKey != 0 && repeatDelay > 0 ? repeatDue : 0; }

// Queued as not typing, so an injected key press brings no Text event of its own.
void VirtualDisplay::Inject(const DisplayEvent& event) { events.push_back(Queued{event, false}); }

// The character a key gives on a US keyboard, or 0 for none. Shift is taken from the held keys;
// Caps Lock is not considered.
char16_t VirtualDisplay::UsLayoutChar(int vk) const {
    bool shift = held[VK_SHIFT];
    if (vk >= 'A' && vk <= 'Z') return static_cast<char16_t>(shift ? vk : vk - 'A' + 'a');
    // The string is indexed by the digit: Shift with 2 picks index 2, the @ sign.
    if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : static_cast<char16_t>(vk);
    if (vk == VK_SPACE) return u' ';
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char16_t>('0' + vk - VK_NUMPAD0);
    struct Oem {
        int vk;
        char16_t plain;
        char16_t shifted;
    };
    static constexpr Oem kOem[] = {
        {VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
        {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},    {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},
        {VK_OEM_5, u'\\', u'|'},     {VK_OEM_6, u']', u'}'},    {VK_OEM_7, u'\'', u'"'},
    };
    for (const Oem& k : kOem) {
        if (k.vk == vk) return shift ? k.shifted : k.plain;
    }
    return 0;
}

// A negative produces leaves the character to the US layout; 0 or more is used as given, 0 meaning
// the key gives none. Releases carry no character from here.
void VirtualDisplay::QueueKey(int vk, int side, bool down, bool repeat, int produces) {
    DisplayEvent e;
    e.kind = down ? DisplayEvent::Kind::KeyDown : DisplayEvent::Kind::KeyUp;
    e.vk = vk;
    e.side = side;
    e.repeat = repeat;
    if (down) e.ch = produces >= 0 ? static_cast<char16_t>(produces) : UsLayoutChar(vk);
    // Whether the key types is settled now, because Ctrl or Alt may be released before WaitEvent
    // takes the event. Right Alt does not prevent it, so AltGr characters are typed.
    events.push_back(Queued{e, down && !held[VK_CONTROL] && !held[VK_LMENU]});
}

void VirtualDisplay::SetTextInput(std::uint32_t id, bool on, const RECT& caret) {
    // 0 means text input is off, which is what WaitEvent tests. Turning it on for another window
    // replaces the first.
    textInputWindow = on ? id : 0;
    textInputCaret = on ? caret : RECT{};
}

// A second press without a release between counts as a repeat. The held state must change before
// QueueKey runs, as that reads it for Shift, Ctrl and Alt.
void VirtualDisplay::KeyDown(int vk, int side, int produces) {
    if (vk < 0 || vk > 255) return;
    bool repeat = held[vk];
    held[vk] = true;
    // VK_MENU stands for either Alt key, so the side decides which one is held: 2 is the right
    // one.
    if (vk == VK_MENU) held[side == 2 ? VK_RMENU : VK_LMENU] = true;
    QueueKey(vk, side, true, repeat, produces);
    // The latest key pressed takes over the repeating, and its first repeat waits for the full
    // delay.
    repeatKey = vk;
    repeatChar = produces;
    repeatSide = side;
    repeatDue = MonotonicMs() + static_cast<std::uint64_t>(repeatDelay);
}

void VirtualDisplay::KeyUp(int vk, int side) {
    if (vk < 0 || vk > 255) return;
    held[vk] = false;
    if (vk == VK_MENU) held[side == 2 ? VK_RMENU : VK_LMENU] = false;
    QueueKey(vk, side, false, false, -1);
    // Only releasing the repeating key stops it. With A held and then B pressed, releasing A
    // leaves B repeating; releasing B ends it, and A does not resume.
    if (repeatKey == vk) repeatKey = 0;
}

// A delay or interval of 0 or less turns repeating off, since the tests elsewhere ask for a
// positive delay. The interval stays positive in any case: 500 and 0 give a delay of 0 and an
// interval of 33.
void VirtualDisplay::SetKeyRepeat(int delayMs, int intervalMs) {
    repeatDelay = delayMs > 0 && intervalMs > 0 ? delayMs : 0;
    repeatInterval = intervalMs > 0 ? intervalMs : 33;
}

// Empties the queue, the held keys and both clipboards; windows, their pictures and the repeat
// settings stay.
void VirtualDisplay::ClearInput() {
    events.clear();
    for (bool& h : held) h = false;
    repeatKey = 0;
    repeatChar = -1;
    repeatWindow = 0;
    clipboard.clear();
    primarySelection.clear();
}

void VirtualDisplay::Focus(std::uint32_t id, bool gained) {
    // Keys are let go without KeyUp events. Otherwise a Shift held when the focus went would still
    // count for the next key pressed.
    if (!gained) {
        for (bool& h : held) h = false;
        repeatKey = 0;
    }
    DisplayEvent e;
    e.kind = gained ? DisplayEvent::Kind::FocusGained : DisplayEvent::Kind::FocusLost;
    e.window = id;
    events.push_back(Queued{e, false});
}

// Points at the stored entry, so it shows later changes and must not be used after DestroyWindow
// for that id. Null for an unknown id.
const VirtualDisplay::WindowInfo* VirtualDisplay::Info(std::uint32_t id) const {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
}

}  // namespace Host::detail
