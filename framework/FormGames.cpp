/*
 * Runs a game window on two surfaces: drawing goes into a back buffer, then onto the window
 * between BeginFrame and EndFrame. Creating the window makes both surfaces and starts the timer
 * whose ticks reach OnFrame, while window events pass through small free functions to the virtual
 * hooks. Three coloured pixels in the top-left corner tell BeginFrame whether the window still
 * shows its content; if they are gone it is refilled from the back buffer. Operations that may
 * cover that corner therefore write the pixels again. A null presentSnapshot makes BeginFrame
 * attach a new back buffer instead.
 */
#include "framework/FormGames.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "assets/Services.h"
#include "assets/TextUtil.h"
#include "framework/Sprite.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

namespace VeskUtility {

namespace {

// The index is the x position on row 0. The colours are compared for exact equality, so a surface
// that rounds colours would not be recognised.
constexpr Host::COLORREF kMarkerColours[3] = {Host::RGB(0, 255, 0), Host::RGB(255, 255, 255), Host::RGB(255, 0, 0)};

// Gives null for null or for an element of another class, and the hooks below then do nothing or
// return their default.
FormGames* GameOf(GUIElement* element) { return dynamic_cast<FormGames*>(element); }

// The event handlers call the hooks through the object's current virtual table.
void CreatedHook(GUIElement* element, Host::HWND) {
    if (FormGames* game = GameOf(element)) game->OnCreated();
}
// An element that is no game answers true, the same as the base OnClosing.
bool ClosingHook(GUIElement* element) {
    FormGames* game = GameOf(element);
    return game == nullptr || game->OnClosing();
}
int ResizedHook(GUIElement* element) {
    if (FormGames* game = GameOf(element)) game->OnResized();
    return 0;
}
bool CharHook(GUIElement* element, int character) {
    FormGames* game = GameOf(element);
    return game == nullptr || game->OnChar(character);
}
int KeyDownHook(GUIElement* element, int key) {
    if (FormGames* game = GameOf(element)) game->OnKeyDown(key);
    return 0;
}
int KeyUpHook(GUIElement* element, int key) {
    if (FormGames* game = GameOf(element)) game->OnKeyUp(key);
    return 0;
}
int MouseUpHook(GUIElement* element, Host::HWND, int x, int y) {
    if (FormGames* game = GameOf(element)) game->OnMouseUp(x, y);
    return 0;
}
int MouseDownHook(GUIElement* element, Host::HWND, int x, int y) {
    if (FormGames* game = GameOf(element)) game->OnMouseDown(x, y);
    return 0;
}
int MouseMoveHook(GUIElement* element, int x, int y) {
    if (FormGames* game = GameOf(element)) game->OnMouseMove(x, y);
    return 0;
}
int DeactivatedHook(GUIElement* element) {
    if (FormGames* game = GameOf(element)) game->OnDeactivated();
    return 0;
}
// Only the frame timer a game window makes for itself ticks here: its parent is that window.
void TickHook(Timer* timer) {
    // The cast is unchecked, so this handler must be set only on a timer whose parent is a
    // FormGames, as OnCreated does.
    if (timer->parent != nullptr) static_cast<FormGames*>(timer->parent)->OnFrame();
}

// Right and bottom are exclusive: left 32 and right 64 give a width of 32, with no 1 to add.
int Width(const Host::RECT& r) { return r.right - r.left; }
int Height(const Host::RECT& r) { return r.bottom - r.top; }

}  // namespace

// Create at the end fires the creation event while only this base part of the object exists. The
// event therefore reaches FormGames::OnCreated, not an override in a derived class, whose own
// set-up belongs in its constructor.
FormGames::FormGames(Host::HINSTANCE instance, const std::string& title) : Form(instance) {
    singleKeyMode = true;
    keys.fill(0);
    sprites.clear();
    frameOpen = false;
    presentSnapshot = nullptr;
    backgroundSet = false;
    level = 1;
    lives = 3;
    score = 0;
    backgroundPicture = nullptr;
    sceneSnapshot = nullptr;
    dirtyRect = Host::RECT{};
    accumulateDirty = false;

    gameFont = std::make_unique<FontSpec>("Lucida Console", 16);
    // The element keeps a bare pointer to the font that gameFont owns, so the destructor clears it
    // before it frees the font.
    font = gameFont.get();
    SetBackColour(0);
    SetSize(800, 600);
    SetText(title);
    minimizeBox = true;
    maximizeBox = false;

    // The handlers have to be in place before Create, or the creation event would find none and
    // the surfaces and timer would not be made.
    onCreated = CreatedHook;
    onClosing = ClosingHook;
    onResized = ResizedHook;
    onChar = CharHook;
    onKeyDown = KeyDownHook;
    onKeyUp = KeyUpHook;
    onLButtonUp = MouseUpHook;
    onLButtonDown = MouseDownHook;
    onMouseMove = MouseMoveHook;
    onDeactivated = DeactivatedHook;

    Create();
    if (created && handle != nullptr) {
        Host::SendMessageW(handle, Host::WM_SETFONT, reinterpret_cast<Host::WPARAM>(gameFont->GetFont()), 1);
    }
}

FormGames::~FormGames() {
    // The timer goes first so that no tick reaches a half-destroyed game. OnClosing, if the close
    // message below leads to it, then finds frameTimer null and skips its timer part.
    frameTimer.reset();
    if (handle != nullptr) Host::SendMessageW(handle, Host::WM_CLOSE, 0, 0);
    created = false;
    if (sceneSnapshot != nullptr) Host::DeleteObject(sceneSnapshot);
    sceneSnapshot = nullptr;
    if (presentSnapshot != nullptr) Host::DeleteObject(presentSnapshot);
    presentSnapshot = nullptr;
    font = nullptr;
    gameFont.reset();
    if (screenSurface) screenSurface->EndDrawing();
    if (backBuffer) backBuffer->EndDrawing();
    screenSurface.reset();
    backBuffer.reset();
    // Only the list of pointers is dropped; the sprites belong to others, as does
    // backgroundPicture, which is not deleted here either.
    sprites.clear();
    sprites.shrink_to_fit();
}

void FormGames::InitGame() {}

void FormGames::StartLevel() {
    level = 1;
    lives = 3;
    score = 0;
}

void FormGames::OnCreated() {
    // Each object is made only if it is missing, so a second call keeps the surfaces and does not
    // start a running timer twice.
    if (!screenSurface) screenSurface = std::make_unique<Drawing>(this);
    if (!backBuffer) backBuffer = std::make_unique<Drawing>(this);
    if (!frameTimer) {
        frameTimer = std::make_unique<Timer>(this);
        frameTimer->onTick = TickHook;
    }
    if (!frameTimer->running) frameTimer->Start();
}

bool FormGames::OnClosing() {
    const int count = static_cast<int>(hotKeys.size());
    // Hot key ids count from 1, not 0: with two entries in hotKeys, ids 1 and 2 are released.
    // Registration has to number them the same way.
    for (int i = 1; i <= count; ++i) Host::UnregisterHotKey(handle, i);
    if (frameTimer && frameTimer->running) {
        Host::KillTimer(handle, static_cast<Host::UINT_PTR>(frameTimer->id));
        frameTimer->running = false;
    }
    return true;
}

void FormGames::OnResized() {}

void FormGames::OnFrame() {}

bool FormGames::OnChar(int) { return true; }

void FormGames::OnKeyDown(int vk) {
    if (vk == 9 || vk == 18 || vk == 164 || vk == 165) SetFocus();
    // In single key mode the newest key replaces the others: with 37 held, pressing 39 leaves only
    // entry 39 set. The table is cleared even when the new code lies outside 0 to 255 and is not
    // recorded itself.
    if (singleKeyMode) keys.fill(0);
    if (vk >= 0 && vk < 256) keys[static_cast<std::size_t>(vk)] = 1;
}

void FormGames::OnKeyUp(int vk) {
    if (vk >= 0 && vk < 256) keys[static_cast<std::size_t>(vk)] = 0;
}

void FormGames::OnCommand(GUIElement*) {}

void FormGames::OnHotKey(int, int vk) {
    if (vk != 27) return;
    Host::SendMessageW(handle, Host::WM_CLOSE, 0, 0);
    // Cleared after the close message has been handled; from then on Paint opens no frame.
    created = false;
}

void FormGames::OnMouseUp(int, int) {}

void FormGames::OnMouseDown(int, int) {}

void FormGames::OnMouseMove(int, int) {}

void FormGames::OnDeactivated() {}

void FormGames::OnMenuLoop(bool, bool) {}

void FormGames::MenuLoop(bool entering, bool chosen) {
    Form::MenuLoop(entering, chosen);
    OnMenuLoop(entering, chosen);
}

// Neither null nor duplicates are filtered, and deleting a sprite does not take it out of the
// list.
void FormGames::AddSprite(Sprite* sprite) { sprites.push_back(sprite); }

int FormGames::Paint() {
    if (created) {
        // An open frame means the call came from inside BeginFrame(false): the flag is cleared and
        // only the base painting runs. Otherwise the window itself wants painting, and a complete
        // frame is run here. That one passes true, a path that does not call Paint, so the two
        // methods cannot recurse without end.
        if (frameOpen) {
            frameOpen = false;
        } else {
            BeginFrame(true);
            EndFrame();
        }
    }
    return Form::Paint();
}

// Frame protocol ---------------------------------------------------------------------------

void FormGames::BeginFrame(bool erase) {
    // Must be set before Paint is called below, or Paint would start a frame of its own.
    frameOpen = true;
    if (!erase) {
        Paint();
        // BeginPaint clips drawing to the invalid area, so the whole window is invalidated first;
        // otherwise later copies could be cut off.
        Host::InvalidateRect(handle, nullptr, false);
    } else {
        Host::InvalidateRect(handle, nullptr, true);
    }
    if (!screenSurface || !backBuffer) return;
    // Ends a paint left open by an earlier frame before dc and paint are overwritten.
    screenSurface->EndDrawing();
    screenSurface->dc = Host::BeginPaint(handle, &screenSurface->paint);
    // A context from BeginPaint is given back with EndPaint, so the surface must not release it as
    // one of its own.
    screenSurface->ownsDc = false;
    // No window to paint on (it is gone): leave the back buffer and its snapshot as they are.
    if (screenSurface->dc == nullptr) return;
    // The new back buffer holds no picture yet, so there is nothing to copy to the window.
    if (presentSnapshot == nullptr) {
        backBuffer->AttachDc(screenSurface->CreateBackBuffer());
        return;
    }
    // The tests differ on purpose of caution: one surviving marker is enough to leave the window
    // alone, but the back buffer must show all three before it may overwrite the window.
    if (AnyMarkerPresent(screenSurface->dc)) return;
    if (!MarkersPresent(backBuffer->dc)) return;
    // The window lost its content: repaint it all from the back buffer, straight across.
    Host::RECT client{};
    Host::GetClientRect(handle, &client);
    Host::BITMAP mark{};
    // EndFrame makes the bitmap as large as the outer window, borders included, so the first full
    // repaint usually finds a different client size and replaces it.
    if (Host::GetObjectW(presentSnapshot, static_cast<int>(sizeof mark), &mark) == 0 || mark.bmWidth != Width(client) ||
        mark.bmHeight != Height(client)) {
        Host::DeleteObject(presentSnapshot);
        presentSnapshot = PresentMark(Width(client), Height(client));
    }
    // If the new bitmap could not be made, the copy is skipped and EndFrame tries to make it
    // again.
    if (presentSnapshot != nullptr) CopyToWindow(0, 0, Width(client), Height(client));
}

Host::HBITMAP FormGames::PresentMark(int markWidth, int markHeight) {
    // Never drawn into, its pixels take no memory.
    Host::HBITMAP mark = Host::CreateCompatibleBitmap(backBuffer->dc, markWidth, markHeight);
    // The failure is reported through the back buffer and null is returned; on success the caller
    // owns the bitmap.
    if (mark == nullptr) backBuffer->OnDrawingFailure();
    return mark;
}

void FormGames::EndFrame() {
    // Without a back buffer context nothing is made, so presentSnapshot stays null and the next
    // BeginFrame tries again to attach one.
    if (presentSnapshot == nullptr && backBuffer && backBuffer->dc != nullptr) {
        Host::RECT window{};
        Host::GetWindowRect(handle, &window);
        presentSnapshot = PresentMark(Width(window), Height(window));
    }
    if (screenSurface) screenSurface->EndDrawing();
    frameOpen = false;
}

// Markers ----------------------------------------------------------------------------------

void FormGames::WriteMarkers(Drawing& surface) {
    if (surface.dc == nullptr) return;
    for (int i = 0; i < 3; ++i) Host::SetPixel(surface.dc, i, 0, kMarkerColours[i]);
}

bool FormGames::MarkersPresent(Host::HDC dc) {
    if (dc == nullptr) return false;
    for (int i = 0; i < 3; ++i) {
        if (Host::GetPixel(dc, i, 0) != kMarkerColours[i]) return false;
    }
    return true;
}

bool FormGames::AnyMarkerPresent(Host::HDC dc) {
    if (dc == nullptr) return false;
    for (int i = 0; i < 3; ++i) {
        if (Host::GetPixel(dc, i, 0) == kMarkerColours[i]) return true;
    }
    return false;
}

// Drawing operations -----------------------------------------------------------------------

void FormGames::CopyToWindow(int left, int top, int copyWidth, int copyHeight) {
    // Outside a frame the window has no context, and the call does nothing.
    if (!screenSurface || screenSurface->dc == nullptr || !backBuffer) return;
    // Inside the back buffer the copy goes straight across; an area reaching past it goes
    // through a bitmap, whose part outside the back buffer stays black.
    Host::BITMAP buffer{};
    Host::HGDIOBJ held = backBuffer->dc != nullptr ? Host::GetCurrentObject(backBuffer->dc, Host::OBJ_BITMAP) : nullptr;
    // With a buffer 800 wide, left 790 and width 20 reach 810, so that copy takes the bitmap route
    // below. Negative positions and empty sizes go there too.
    if (held != nullptr && Host::GetObjectW(held, static_cast<int>(sizeof buffer), &buffer) != 0 && copyWidth > 0 &&
        copyHeight > 0 && left >= 0 && top >= 0 && left + copyWidth <= buffer.bmWidth &&
        top + copyHeight <= buffer.bmHeight) {
        if (!Host::StretchBlt(screenSurface->dc, left, top, copyWidth, copyHeight, backBuffer->dc, left, top, copyWidth,
                              copyHeight, Host::SRCCOPY))
            screenSurface->OnDrawingFailure();
        return;
    }
    Host::HBITMAP copy = backBuffer->CopyToBitmap(left, top, copyWidth, copyHeight);
    if (copy == nullptr) return;
    screenSurface->DrawBitmapScaled(left, top, copyWidth, copyHeight, copy);
    Host::DeleteObject(copy);
}

void FormGames::DrawSprite(Sprite& sprite) {
    if (!backBuffer) return;
    const Host::POINT previous = sprite.Draw(*backBuffer);
    // Draw reports -1 for a coordinate with no earlier position; the current one stands in, so a
    // first draw copies just the sprite's own area.
    const int oldX = previous.x == -1 ? sprite.x : previous.x;
    const int oldY = previous.y == -1 ? sprite.y : previous.y;
    const int left = std::min(oldX, sprite.x);
    const int top = std::min(oldY, sprite.y);
    // The smallest box around the old and new places: a sprite 32 wide moving from x 100 to 108
    // gives 108 + 32 - 100 = 40.
    const int unionWidth = std::max(oldX, sprite.x) + sprite.width - left;
    const int unionHeight = std::max(oldY, sprite.y) + sprite.height - top;
    if (top == 0 && left < 3) WriteMarkers(*backBuffer);
    // While accumulating, the window is left untouched and the box only grows until FlushDirty.
    // Whoever turns this on must also set the starting rectangle: growing from all zeros would
    // stretch it to the corner at (0, 0).
    if (accumulateDirty) {
        dirtyRect.left = std::min<Host::LONG>(dirtyRect.left, left);
        dirtyRect.top = std::min<Host::LONG>(dirtyRect.top, top);
        dirtyRect.right = std::max<Host::LONG>(dirtyRect.right, left + unionWidth);
        dirtyRect.bottom = std::max<Host::LONG>(dirtyRect.bottom, top + unionHeight);
        return;
    }
    // After a long sideways jump two small copies replace one wide one. At width 32 the limit is
    // 74: a move of 50 makes a box of 82 and is split, a move of 8 is not. Vertical distance plays
    // no part.
    if (2 * sprite.width + 10 < unionWidth) {
        CopyToWindow(oldX, oldY, sprite.width, sprite.height);
        CopyToWindow(sprite.x, sprite.y, sprite.width, sprite.height);
    } else {
        CopyToWindow(left, top, unionWidth, unionHeight);
    }
}

void FormGames::EraseSprite(Sprite& sprite) {
    if (!backBuffer) return;
    // Place and size are read before the background is restored, so the copy covers the area the
    // sprite had even if that call changes the sprite.
    const int left = sprite.x;
    const int top = sprite.y;
    const int spriteWidth = sprite.width;
    const int spriteHeight = sprite.height;
    sprite.RestoreBackground(*backBuffer);
    if (top == 0 && left < 3) WriteMarkers(*backBuffer);
    CopyToWindow(left, top, spriteWidth, spriteHeight);
}

void FormGames::FlushDirty() {
    if (!accumulateDirty) return;
    // The rectangle keeps its values afterwards; only the flag is reset.
    CopyToWindow(dirtyRect.left, dirtyRect.top, Width(dirtyRect), Height(dirtyRect));
    accumulateDirty = false;
}

void FormGames::TakeSceneSnapshot() {
    if (sceneSnapshot != nullptr) Host::DeleteObject(sceneSnapshot);
    // Cleared at once, so that leaving early without a back buffer does not keep a deleted handle.
    sceneSnapshot = nullptr;
    if (!backBuffer) return;
    Host::RECT window{};
    Host::GetWindowRect(handle, &window);
    sceneSnapshot = backBuffer->CopyToBitmap(0, 0, Width(window), Height(window));
}

void FormGames::SetBackground(Host::HBITMAP bitmap) {
    backgroundPicture = bitmap;
    if (bitmap == nullptr) {
        // Read before any other system call can replace the code; it describes the failed load
        // only if the caller made no such call in between.
        const Host::DWORD code = Host::GetLastError();
        ShowError("Errore caricamento immagine - codice errore: " + std::to_string(code), "Errore");
    }
    for (Drawing* surface : {backBuffer.get(), screenSurface.get()}) {
        if (surface == nullptr) continue;
        if (bitmap != nullptr) surface->DrawBitmap(bitmap);
        WriteMarkers(*surface);
    }
    backgroundSet = true;
}

// The order is top before left, the reverse of FillBox and of the other operations here.
void FormGames::FillRectangle(int top, int left, int boxWidth, int boxHeight, Host::COLORREF colour) {
    for (Drawing* surface : {backBuffer.get(), screenSurface.get()}) {
        if (surface == nullptr) continue;
        surface->FillBox(1, colour, left, top, boxWidth, boxHeight, colour);
        if (top == 0 && left < 3) WriteMarkers(*surface);
    }
}

void FormGames::BlitPicturePart(const Host::RECT& source, Host::HBITMAP picture, int atX, int atY) {
    for (Drawing* surface : {backBuffer.get(), screenSurface.get()}) {
        if (surface == nullptr) continue;
        surface->DrawBitmapPart(atX, atY, Width(source), Height(source), picture, source.left, source.top);
        if (atY == 0 && atX < 3) WriteMarkers(*surface);
    }
}

bool FormGames::CopiesToWindow() const {
    return backBuffer && backBuffer->dc != nullptr && screenSurface && screenSurface->dc != nullptr;
}

void FormGames::CopyToWindowClipped(int left, int top, int copyWidth, int copyHeight) {
    Host::BITMAP buffer{};
    Host::HGDIOBJ held = Host::GetCurrentObject(backBuffer->dc, Host::OBJ_BITMAP);
    if (held == nullptr || Host::GetObjectW(held, static_cast<int>(sizeof buffer), &buffer) == 0) return;
    // The far edges are worked out before left and top are raised to 0, or the area would shift
    // instead of shrinking: left -10 with width 50 ends at 40, leaving 0 to 40. The back buffer
    // and its context must exist, which DrawTextAt checks first.
    const int right = std::min<int>(left + copyWidth, buffer.bmWidth);
    const int bottom = std::min<int>(top + copyHeight, buffer.bmHeight);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right > left && bottom > top) CopyToWindow(left, top, right - left, bottom - top);
}

// Text is drawn once, into the back buffer; the window gets the same pixels by a copy, the two
// surfaces being alike before it.
void FormGames::DrawTextAt(int atX, int atY, const std::string& line, Host::COLORREF colour) {
    const std::u16string text = ToWide(line);
    // With either context missing there is no copy to rely on, so the text is written to each
    // surface separately.
    if (!CopiesToWindow()) {
        for (Drawing* surface : {backBuffer.get(), screenSurface.get()}) {
            if (surface == nullptr) continue;
            surface->WriteText(0, 0, atX, atY, 0, text, colour, font);
            if (atY == 0 && atX < 3) WriteMarkers(*surface);
        }
        return;
    }
    backBuffer->WriteText(0, 0, atX, atY, 0, text, colour, font);
    if (atY == 0 && atX < 3) WriteMarkers(*backBuffer);
    // The line's cell, with a margin as wide as the cell is high for ink reaching past it.
    Host::HDC dc = backBuffer->dc;
    Host::HFONT face = font != nullptr ? font->GetFont() : nullptr;
    // The extent is measured with whatever font is selected in the context, so the text's font is
    // put in for the measurement and the previous one is put back.
    Host::HGDIOBJ previous = face != nullptr ? Host::SelectObject(dc, face) : nullptr;
    Host::SIZE extent{};
    const bool measured = Host::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (previous != nullptr) Host::SelectObject(dc, previous);
    // With no size to go by, the whole client area is copied.
    if (!measured) {
        Host::RECT client{};
        Host::GetClientRect(handle, &client);
        CopyToWindowClipped(0, 0, Width(client), Height(client));
        return;
    }
    // Text of 120 x 16 at (100, 50) gets a margin of 16: the copy starts at (84, 34) and measures
    // 152 x 48.
    const int margin = std::max<int>(extent.cy, 16);
    CopyToWindowClipped(atX - margin, atY - margin, extent.cx + 2 * margin, extent.cy + 2 * margin);
    // Text starting far left of the window can end before x 0, so its own copy is empty; the
    // rewritten markers still have to reach the window.
    if (atY == 0 && atX < 3) CopyToWindowClipped(0, 0, 3, 1);
}

void FormGames::DrawTextInBox(int boxWidth, int boxHeight, const std::string& line, Host::COLORREF colour,
                              int alignment) {
    for (Drawing* surface : {backBuffer.get(), screenSurface.get()}) {
        if (surface == nullptr) continue;
        // The box starts on row 2, below the markers on row 0, so they are not written again.
        surface->WriteText(alignment, boxWidth, 2, 2, boxHeight, line, colour, font);
    }
}

// Commands ---------------------------------------------------------------------------------

void ForwardCommandToGame(GUIElement* element) {
    if (element == nullptr) return;
    // The search starts at the parent, so an element that is itself a game is not its own target;
    // the nearest game above it gets the command.
    for (GUIElement* ancestor = element->parent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (FormGames* game = dynamic_cast<FormGames*>(ancestor)) {
            game->OnCommand(element);
            return;
        }
    }
}

}  // namespace VeskUtility
