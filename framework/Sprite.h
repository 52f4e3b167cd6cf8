// A drawable rectangle whose picture holds equal-sized frames stacked one above the other.
#pragma once

#include <string>

#include "framework/GameElement.h"
#include "platform/HostTypes.h"

namespace VeskUtility {

class Drawing;
struct SpriteSheet;

class Sprite : public GameElement {
public:
    // The id counter is advanced first, so the first sprite ever made gets id 1.
    Sprite(int frameWidth, int frameHeight, Host::HBITMAP picture);
    ~Sprite() override;

    // Puts back what the last Draw covered and forgets the saved copy.
    virtual void RestoreBackground(Drawing& surface);
    // Selects frame index (0-based); draws nothing.
    virtual void SetFrame(int index);
    // Draws the current frame at (x, y); returns where the sprite was drawn before, (-1, -1) if never.
    virtual Host::POINT Draw(Drawing& surface);
    // Told after an animation step showed frame index.
    virtual void FrameShown(int index);
    virtual void Reserved();
    // Called after each vertical step of a jump; returns whether the sprite is still in the air.
    virtual bool JumpStep(bool moved);
    virtual void TurnLeft(SpriteSheet& sheet);
    virtual void TurnRight(SpriteSheet& sheet);

    // Current frame index, 0-based.
    int FrameIndex() const { return frame - 1; }

    // Number of sprites constructed so far in this process.
    static int InstanceCount();

    Host::HBITMAP picture = nullptr;
    Host::HBITMAP savedBackground = nullptr;  // owned; taken again at each move, deleted when restored
    Host::HBITMAP mask = nullptr;             // owned: the picture's one-bit mask, kept between draws
    int width = 0;
    int height = 0;
    int frame = 1;  // frame index plus one
    int x = 0;
    int y = 0;
    std::string name;
    bool drawn = false;
    int id = 0;
    bool isPlayer = false;
    int lastX = -1;
    int lastY = -1;
    bool saveUnder = true;
    bool transparent = true;
    bool sharedPicture = true;  // the picture belongs to the image store

protected:
    // Copies savedBackground back to (lastX, lastY) if it is there and deletes it.
    void PutBackSaved(Drawing& surface);
    // Puts back what the last Draw covered and saves what lies under (x, y) instead.
    void SaveUnder(Drawing& surface);
    // Draws frame (frame - 1) at (x, y), masked or opaque.
    void DrawFrame(Drawing& surface);
};

}  // namespace VeskUtility
