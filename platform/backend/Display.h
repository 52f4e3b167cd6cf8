// The display backend behind the window system: one display window per visible top-level
// window, its presented pixels, and the input events it delivers. Two backends: "sdl" (SDL2
// video) and "virtual" (no display, for tests and headless runs).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostTypes.h"
#include "platform/backend/ContentPlacement.h"

namespace Host::detail {

struct DisplayEvent {
    enum class Kind {
        None,
        KeyDown,
        KeyUp,
        Text,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,
        FocusGained,
        FocusLost,
        CloseRequest,
        Exposed,
        Moved,
    };
    Kind kind = Kind::None;
    std::uint32_t window = 0;  // display window id
    int vk = 0;                // virtual-key code (generic 16/17/18 for Shift/Ctrl/Alt)
    int side = 0;              // for Shift/Ctrl/Alt: 1 left, 2 right
    bool repeat = false;       // auto-repeated key-down
    char16_t ch = 0;           // KeyDown: the character the key gives on the current layout with
                               // Shift (and AltGr) as held, Ctrl and Alt left out; 0 when none
    std::u16string text;       // Text: UTF-16 units
    int x = 0;                 // mouse: content coordinates (menu bar row 0 at the top);
    int y = 0;                 // Moved: screen position of the display window
    bool outside = false;      // mouse: over the bars around scaled content
    int button = 0;            // 0 left, 1 right, 2 middle
    int wheel = 0;             // notches, positive away from the user
    bool gone = false;         // CloseRequest: another program destroyed the display window
};

// Decorations the display draws around a window's content (content = menu bar + client).
struct Decorations {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct DisplayWindowSpec {
    std::u16string title;
    int x = 0;  // screen position of the content
    int y = 0;
    int width = 1;  // content size
    int height = 1;
    bool decorated = true;  // caption and borders
    bool popup = false;     // tooltip-like, no taskbar entry
    bool topmost = false;
    DisplayScale scale;  // the display window is the content times this
    // The display window this one is a dialog of (its owner, or the main window for a dialog
    // frame without one); 0 when none. Where the display cannot place windows itself, its
    // window manager keeps the dialog over that one.
    std::uint32_t dialogOf = 0;
};

// A window's content as the display reads it, 0x00BBGGRR: the rows of top (the menu bar; none
// when null) and below them those of bottom (the client), both as wide as the content. The
// pixels stay the window system's; the display reads them only while it presents.
struct ContentFrame {
    const Surface* top = nullptr;
    const Surface* bottom = nullptr;

    int TopHeight() const { return top != nullptr ? top->height : 0; }
    int Width() const { return bottom != nullptr ? bottom->width : top != nullptr ? top->width : 0; }
    int Height() const { return TopHeight() + (bottom != nullptr ? bottom->height : 0); }
    // Row y (0 <= y < Height()), Width() pixels.
    const std::uint32_t* Row(int y) const {
        const int t = TopHeight();
        const Surface& s = y < t ? *top : *bottom;
        return s.pixels.data() + static_cast<std::ptrdiff_t>(y < t ? y : y - t) * s.width;
    }
};

enum class CursorShape { Arrow, Wait, Hand, IBeam, Cross, No, Hidden };

class Display {
public:
    virtual ~Display() = default;
    virtual const char* Name() const = 0;
    // Whether a user gives the input, who may act at any time, so that waiting for an event is
    // worth it; without one, input comes only from the program itself (the testing API).
    virtual bool HasUser() const = 0;
    // Whether the window system keeps a log of its block copies to windows for tests to read;
    // with a user it would grow for as long as the game runs.
    virtual bool KeepsBlitLog() const = 0;

    // Returns a non-zero id; the window starts hidden.
    virtual std::uint32_t CreateWindow(const DisplayWindowSpec& shape) = 0;
    virtual void DestroyWindow(std::uint32_t id) = 0;
    virtual void ShowWindow(std::uint32_t id, bool show, bool activate) = 0;
    virtual void SetTitle(std::uint32_t id, const std::u16string& title) = 0;
    // (x, y): screen position of the display window; width x height: the content, which the
    // display window shows at the window's scale.
    virtual void SetBounds(std::uint32_t id, int x, int y, int width, int height) = 0;
    // Scaled presentation. The display window becomes the content times scale (while it is not
    // fullscreen) and the content covers it (CoverWindow). A resizable one can then be resized
    // by the user down to 1x; it and a fullscreen one show the content as large as it fits,
    // centred (FitContent in the window's scale mode, Fill unless set).
    virtual void SetScale(std::uint32_t id, DisplayScale scale) = 0;
    virtual void SetResizable(std::uint32_t id, bool resizable) = 0;
    virtual void SetScaleMode(std::uint32_t id, ScaleMode mode) = 0;
    // Desktop fullscreen (the screen's own mode); leaving it gives back the earlier size and place.
    virtual void SetFullscreen(std::uint32_t id, bool fullscreen) = 0;
    virtual bool IsFullscreen(std::uint32_t id) = 0;
    virtual ContentPlacement Placement(std::uint32_t id) = 0;
    // The whole scale the window has outside fullscreen.
    virtual int WindowedScale(std::uint32_t id) = 0;
    // Screen position of the display window.
    virtual POINT WindowPosition(std::uint32_t id) = 0;
    virtual void SetTopmost(std::uint32_t id, bool topmost) = 0;
    // 0xAARRGGBB pixels, top row first.
    virtual void SetIcon(std::uint32_t id, int width, int height, const std::uint32_t* argb) = 0;
    virtual void Raise(std::uint32_t id) = 0;
    virtual Decorations WindowDecorations(std::uint32_t id, bool decorated) = 0;
    // Decorations a new decorated window is expected to get.
    virtual Decorations DefaultDecorations() = 0;
    // Copies area of frame (the window's whole content) to the display, scaled.
    virtual void Present(std::uint32_t id, const ContentFrame& frame, const RECT& area) = 0;
    // The same for several areas at once (one update of the display).
    virtual void PresentAreas(std::uint32_t id, const ContentFrame& frame, const std::vector<RECT>& areas) {
        for (const RECT& area : areas) Present(id, frame, area);
    }
    // The next event, waiting at most timeoutMs (-1: no limit, 0: only look). False when none.
    virtual bool WaitEvent(DisplayEvent* event, int timeoutMs) = 0;
    // When the display will next produce an event by itself (key auto-repeat), in MonotonicMs;
    // 0 when never.
    virtual std::uint64_t NextSelfEventDue() { return 0; }
    virtual void SetCursor(CursorShape shape) = 0;
    virtual SIZE ScreenSize() = 0;
    // Dots per inch the desktop asks for (192 on a desktop scaled by 2); 0 when it does not say.
    virtual int DesktopDpi() { return 0; }

    // Text input (characters as Text events, input methods, dead keys) for window id, with the
    // input method's window placed at caret (content coordinates); off for every window when
    // on is false. Off at the start: key-downs still carry their character.
    virtual void SetTextInput(std::uint32_t id, bool on, const RECT& caret) = 0;
    // The desktop clipboard as text; empty when it holds none.
    virtual std::u16string ClipboardText() = 0;
    virtual void SetClipboardText(const std::u16string& text) = 0;
    // The primary selection, what X11 programs paste with the middle button: the text last
    // selected in any program; empty when there is none or the display has no such thing.
    virtual std::u16string PrimarySelectionText() = 0;
    virtual void SetPrimarySelectionText(const std::u16string& text) = 0;
};

}  // namespace Host::detail
