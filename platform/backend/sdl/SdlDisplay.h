// The SDL2 display: one SDL window per visible top-level window, presented from the host's
// frames through the window surface, with keyboard, text, mouse, focus, close and expose events.
#pragma once

#include <SDL.h>

#include <map>
#include <set>

#include "platform/backend/ContentScaler.h"
#include "platform/backend/Display.h"

namespace Host::detail {

class SdlDisplay : public Display {
public:
    SdlDisplay();
    ~SdlDisplay() override;
    bool Ok() const { return ok; }

    const char* Name() const override { return "sdl"; }
    bool HasUser() const override { return true; }
    bool KeepsBlitLog() const override { return false; }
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
    void SetCursor(CursorShape shape) override;
    SIZE ScreenSize() override;
    int DesktopDpi() override;
    void SetTextInput(std::uint32_t id, bool on, const RECT& caret) override;
    std::u16string ClipboardText() override;
    void SetClipboardText(const std::u16string& text) override;
    std::u16string PrimarySelectionText() override;
    void SetPrimarySelectionText(const std::u16string& text) override;

private:
    bool ok = false;
    // SDL's video driver is X11: the Xlib paths (direct presenting, key characters, windows
    // destroyed by others) are used; on Wayland and the rest, SDL's own.
    bool x11 = false;
    bool surfaceFailureTold = false;
    std::map<std::uint32_t, SDL_Window*> windows;
    std::map<CursorShape, SDL_Cursor*> cursors;
    Decorations lastDecorations{};

    // What each window shows: its content size, and whether the whole window surface (bars
    // included) must be painted again at the next present (resized, exposed).
    struct Content {
        int width = 1;
        int height = 1;
        bool repaint = true;
        int surfaceWidth = 0;
        int surfaceHeight = 0;
        SDL_Rect restore{};  // windowed place while fullscreen
        // Fullscreen made by placing the window over the whole screen, where no window
        // manager would answer SDL's request (it waited for one on every change).
        bool ownFullscreen = false;
        ScaleMode mode = ScaleMode::Fill;
        ContentScaler scaler;  // for scales that are not whole
        // Shown by the window system but not yet mapped: a new window is mapped when it first
        // presents or the program first waits, so the sizes and the menu it gets meanwhile cost
        // no round trips with the window manager.
        bool showPending = false;
        bool activatePending = false;
        // Never mapped yet: the place and size it is given meanwhile wait here and go to SDL
        // once, as it is mapped. SDL waits on the X server at every move, resize and minimum
        // size, mapped or not: a dozen round trips for each of the main window's first sizes.
        bool neverMapped = true;
        bool boundsPending = false;
        bool minimumPending = false;
        SDL_Rect pending{};
        std::uint32_t dialogOf = 0;
    };
    std::map<std::uint32_t, Content> contents;

    std::vector<std::uint32_t> lostWindows;  // destroyed by another program, close not yet reported
    // The character of the X key press that the next key-down comes from.
    bool pressCharKnown = false;
    char16_t pressChar = 0;
    bool textInput = false;
    SDL_Rect textInputRect{-1, -1, 0, 0};
    Uint64 lastPump = 0;     // SDL_GetTicks64 of the last read of the X connection
    Uint64 lastSdlPump = 0;  // and of the last time SDL was asked for events

    SDL_Window* Get(std::uint32_t id) const;
    // Where the content sits in a display window of that size.
    ContentPlacement PlacementIn(SDL_Window* w, const Content& c, int windowWidth, int windowHeight) const;
    void MapWindow(std::uint32_t id, bool activate);
    // The window's place and size as SDL has them, or as they wait for it.
    SDL_Rect BoundsOf(SDL_Window* w, const Content& c) const;
    void ApplyPendingBounds(SDL_Window* w, Content& c);
    void MapPendingWindows();
    bool Translate(const SDL_Event& e, DisplayEvent* out);
    bool LostWindowClose(DisplayEvent* event);
    void MapMouse(DisplayEvent* event, int x, int y);
    void TakeKeyText(DisplayEvent* event);
    bool FocusBlip(const DisplayEvent& event);
    std::set<std::uint32_t> focusReturning;  // a focus loss passed over: its return is too
    static bool NextQueued(SDL_Event* e);
    bool PumpDue(Uint64 now) const;
};

}  // namespace Host::detail
