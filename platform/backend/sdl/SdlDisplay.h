// The SDL2 display: one SDL window per visible top-level window, presented from the host's
// frames through the window surface, with keyboard, text, mouse, focus, close and expose events.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/backend/Display.h"

namespace Host::detail {

class SdlDisplay : public Display {
public:
    SdlDisplay();
    ~SdlDisplay() override;
    bool Ok() const { return ok; }

    const char* Name() const override { return "sdl"; }
    bool IsVirtual() const override { return false; }
    std::uint32_t CreateWindow(const DisplayWindowSpec& shape) override;
    void DestroyWindow(std::uint32_t id) override;
    void ShowWindow(std::uint32_t id, bool show, bool activate) override;
    void SetTitle(std::uint32_t id, const std::u16string& title) override;
    void SetBounds(std::uint32_t id, int x, int y, int width, int height) override;
    void SetTopmost(std::uint32_t id, bool topmost) override;
    void SetIcon(std::uint32_t id, int width, int height, const std::uint32_t* argb) override;
    void Raise(std::uint32_t id) override;
    Decorations WindowDecorations(std::uint32_t id, bool decorated) override;
    Decorations DefaultDecorations() override;
    void Present(std::uint32_t id, const Surface& frame, const RECT& area) override;
    void PresentAreas(std::uint32_t id, const Surface& frame, const std::vector<RECT>& areas) override;
    bool WaitEvent(DisplayEvent* event, int timeoutMs) override;
    void SetCursor(CursorShape shape) override;
    SIZE ScreenSize() override;

private:
    bool ok = false;
    std::map<std::uint32_t, SDL_Window*> windows;
    std::map<CursorShape, SDL_Cursor*> cursors;
    Decorations lastDecorations{};

    std::vector<std::uint32_t> lostWindows;  // destroyed by another program, close not yet reported
    Uint64 lastPump = 0;                     // SDL_GetTicks64 of the last read of the X connection

    SDL_Window* Get(std::uint32_t id) const;
    bool Translate(const SDL_Event& e, DisplayEvent* out);
    bool LostWindowClose(DisplayEvent* event);
    static bool NextQueued(SDL_Event* e);
};

}  // namespace Host::detail
