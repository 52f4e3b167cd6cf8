// Base of a window that runs a game: fixed size, a 20 ms frame timer, the key table, the three
// arcade counters, a screen surface and a back buffer with the drawing operations on them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostTypes.h"
#include "toolkit/Drawing.h"
#include "toolkit/FontSpec.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

namespace VeskUtility {

class Sprite;

class FormGames : public Form {
public:
    FormGames(Host::HINSTANCE instance, const std::string& title);
    ~FormGames() override;

    // Repaints the window from the back buffer when its marker pixels are gone.
    int Paint() override;

    virtual void InitGame();                       // 39
    virtual void StartLevel();                     // 40
    virtual void OnCreated();                      // 41
    virtual bool OnClosing();                      // 42
    virtual void OnResized();                      // 43
    virtual void OnFrame();                        // 44
    virtual bool OnChar(int code);                 // 45: true passes the character on
    virtual void OnKeyDown(int vk);                // 46
    virtual void OnKeyUp(int vk);                  // 47
    virtual void OnCommand(GUIElement* element);   // 48
    virtual void OnHotKey(int modifiers, int vk);  // 49
    virtual void OnMouseUp(int x, int y);          // 50
    virtual void OnMouseDown(int x, int y);        // 51
    virtual void OnMouseMove(int x, int y);
    virtual void OnDeactivated();                         // another window took the activation
    virtual void OnMenuLoop(bool entering, bool chosen);  // the menu bar is driven / let go

    void MenuLoop(bool entering, bool chosen) override;

    // Records a sprite made for the current level (references only).
    void AddSprite(Sprite* sprite);

    // Frame protocol.
    void BeginFrame(bool erase);
    void EndFrame();

    // Drawing operations: the back buffer first, then the window while a frame is open.
    void DrawSprite(Sprite& sprite);
    void EraseSprite(Sprite& sprite);
    void FlushDirty();
    void TakeSceneSnapshot();
    void SetBackground(Host::HBITMAP bitmap);
    void FillRectangle(int top, int left, int width, int height, Host::COLORREF colour);
    // source is (left, top, right, bottom) in the picture.
    void BlitPicturePart(const Host::RECT& source, Host::HBITMAP picture, int x, int y);
    void DrawTextAt(int x, int y, const std::string& text, Host::COLORREF colour);
    // Box at (2, 2) of the given size; alignment 0 left, 1 right, 2 centred. No markers.
    void DrawTextInBox(int width, int height, const std::string& text, Host::COLORREF colour, int alignment);

    // Green, white and red at (0, 0), (1, 0), (2, 0) of the surface.
    static void WriteMarkers(Drawing& surface);
    // True when all three marker pixels show their colours on the device context.
    static bool MarkersPresent(Host::HDC dc);
    static bool AnyMarkerPresent(Host::HDC dc);

    Host::RECT dirtyRect{};
    bool accumulateDirty = false;
    int level = 1;
    int lives = 3;
    int score = 0;
    Host::HBITMAP backgroundPicture = nullptr;  // not owned
    Host::HBITMAP sceneSnapshot = nullptr;      // owned
    bool backgroundSet = false;
    std::array<Host::BYTE, 256> keys{};
    bool singleKeyMode = true;
    std::unique_ptr<Timer> frameTimer;
    std::vector<Sprite*> sprites;  // not owned
    bool frameOpen = false;
    // Owned: made by the first frame presented, as large as the window; its size is that of the
    // last full repaint. It holds no picture: the back buffer is what the window shows.
    Host::HBITMAP presentSnapshot = nullptr;
    std::unique_ptr<Drawing> screenSurface;
    std::unique_ptr<Drawing> backBuffer;
    std::unique_ptr<FontSpec> gameFont;  // the element's font

private:
    // Both surfaces are there to draw on: the back buffer and the window in a frame.
    bool CopiesToWindow() const;
    // CopyToWindow of the part of the rectangle inside the back buffer.
    void CopyToWindowClipped(int left, int top, int width, int height);
    // A bitmap of that size with no pixels drawn, for presentSnapshot.
    Host::HBITMAP PresentMark(int width, int height);
    // Copies the rectangle from the back buffer to the same place on the window.
    void CopyToWindow(int left, int top, int width, int height);
};

// Command handler for menu items and buttons: calls OnCommand of the first FormGames among the
// element's ancestors, or does nothing when there is none.
void ForwardCommandToGame(GUIElement* element);

}  // namespace VeskUtility
