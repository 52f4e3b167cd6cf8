// The display without a screen: windows are ids, presented frames stay in the window system,
// and input comes only from the testing API, which queues events here.
#pragma once

#include <deque>
#include <map>

#include "platform/backend/ContentScaler.h"
#include "platform/backend/Display.h"

namespace Host::detail {

class VirtualDisplay : public Display {
public:
    static constexpr int kCaption = 24;
    static constexpr int kBorder = 4;
    static constexpr int kRepeatDelay = 500;  // ms, key auto-repeat unless a test sets it
    static constexpr int kRepeatInterval = 33;

    const char* Name() const override { return "virtual"; }
    bool HasUser() const override { return false; }
    bool KeepsBlitLog() const override { return true; }
    std::uint32_t CreateWindow(const DisplayWindowSpec& shape) override;
    void DestroyWindow(std::uint32_t id) override;
    void ShowWindow(std::uint32_t id, bool show, bool activate) override;
    void SetTitle(std::uint32_t id, const std::u16string& title) override;
    void SetBounds(std::uint32_t id, int x, int y, int width, int height) override;
    void SetScale(std::uint32_t id, DisplayScale scale) override;
    void SetResizable(std::uint32_t id, bool resizable) override;
    void SetScaleMode(std::uint32_t id, ScaleMode mode) override;
    void SetFullscreen(std::uint32_t id, bool fullscreen) override;
    bool IsFullscreen(std::uint32_t id) override;
    ContentPlacement Placement(std::uint32_t id) override;
    int WindowedScale(std::uint32_t id) override;
    POINT WindowPosition(std::uint32_t id) override;
    void SetTopmost(std::uint32_t id, bool topmost) override;
    void SetIcon(std::uint32_t id, int width, int height, const std::uint32_t* argb) override;
    void Raise(std::uint32_t id) override;
    Decorations WindowDecorations(std::uint32_t id, bool decorated) override;
    Decorations DefaultDecorations() override;
    void Present(std::uint32_t id, const ContentFrame& frame, const RECT& area) override;
    void PresentAreas(std::uint32_t id, const ContentFrame& frame, const std::vector<RECT>& areas) override;
    bool WaitEvent(DisplayEvent* event, int timeoutMs) override;
    std::uint64_t NextSelfEventDue() override;
    void SetCursor(CursorShape shape) override { cursor = shape; }
    SIZE ScreenSize() override { return screen; }
    int DesktopDpi() override { return dpi; }
    void SetTextInput(std::uint32_t id, bool on, const RECT& caret) override;
    std::u16string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::u16string& text) override { clipboard = text; }
    std::u16string PrimarySelectionText() override { return primarySelection; }
    void SetPrimarySelectionText(const std::u16string& text) override { primarySelection = text; }

    // Input from the testing API.
    void Inject(const DisplayEvent& event);
    // produces: the character on the layout in use; -1 takes the US layout's.
    void KeyDown(int vk, int side, int produces = -1);
    void KeyUp(int vk, int side);
    void SetKeyRepeat(int delayMs, int intervalMs);
    void ClearInput();
    // Another program takes the keyboard (lost) or the window gets it back (gained). Keys held
    // meanwhile send nothing more to this display.
    void Focus(std::uint32_t id, bool gained);
    // The user drags the edges of a display window (a resizable one stops at 1x); the display
    // reports it exposed.
    void ResizeByUser(std::uint32_t id, int width, int height);
    // Mouse input at a pixel of the display window, mapped to the content as the SDL display does.
    void InjectAtPixel(DisplayEvent event, int x, int y);
    void SetScreenSize(SIZE size) { screen = size; }
    void SetDesktopDpi(int value) { dpi = value; }

    struct WindowInfo {
        std::u16string title;
        int x = 0;
        int y = 0;
        int width = 0;  // content
        int height = 0;
        int windowWidth = 0;  // display window
        int windowHeight = 0;
        bool resizable = false;
        bool fullscreen = false;
        ScaleMode mode = ScaleMode::Fill;
        RECT restore{};  // windowed place while fullscreen
        // What the display window shows, windowWidth x windowHeight, 0x00BBGGRR.
        std::vector<std::uint32_t> picture;
        bool shown = false;
        bool topmost = false;
        std::uint32_t dialogOf = 0;  // the display window it is a dialog of
        bool hasIcon = false;
        std::uint64_t presents = 0;
        std::vector<RECT> lastAreas;        // of the last present
        std::vector<RECT> lastWindowAreas;  // the display-window pixels it wrote
        ContentScaler scaler;
    };
    const WindowInfo* Info(std::uint32_t id) const;
    CursorShape Cursor() const { return cursor; }
    // The window text input is on for (0: off) and where its caret is.
    std::uint32_t TextInputWindow() const { return textInputWindow; }
    RECT TextInputCaret() const { return textInputCaret; }

private:
    std::map<std::uint32_t, WindowInfo> windows;
    std::uint32_t nextId = 1;
    struct Queued {
        DisplayEvent event;
        bool types = false;  // a key-down pressed without Ctrl or the left Alt
    };
    std::deque<Queued> events;
    CursorShape cursor = CursorShape::Arrow;
    SIZE screen{1920, 1080};
    int dpi = 0;
    bool held[256] = {};
    std::u16string clipboard;
    std::u16string primarySelection;
    std::uint32_t textInputWindow = 0;
    RECT textInputCaret{};
    int repeatKey = 0;
    int repeatChar = -1;
    int repeatSide = 0;
    std::uint32_t repeatWindow = 0;
    std::uint64_t repeatDue = 0;
    int repeatDelay = kRepeatDelay;
    int repeatInterval = kRepeatInterval;

    void QueueKey(int vk, int side, bool down, bool repeat, int produces);
    char16_t UsLayoutChar(int vk) const;
    void FitWindow(WindowInfo& info, DisplayScale scale);
    void PresentFiltered(WindowInfo& info, const ContentPlacement& p, const ContentFrame& frame,
                         const std::vector<RECT>& areas);
};

}  // namespace Host::detail
