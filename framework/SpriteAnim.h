// A timed action on a sprite: the game's frame tick runs Step whenever the interval has passed.
#pragma once

#include <memory>

namespace VeskUtility {

class Sprite;
struct SpriteSheet;

class SpriteAnim {
public:
    // Takes the interval and the current frame range of the sheet; elapsed starts at 0.
    SpriteAnim(SpriteSheet& sheet, Sprite& sprite);
    virtual ~SpriteAnim() = default;

    virtual void Step() = 0;
    // A new object of the same class with the same sheet, sprite, interval, range and elapsed.
    virtual std::unique_ptr<SpriteAnim> Clone() const = 0;
    virtual void Reserved();

    // Adds dtMs to elapsed; once elapsed reaches interval it restarts from 0 (the excess is
    // dropped) and the result is true: one Step is due.
    bool Advance(int dtMs);

    int elapsed = 0;
    int interval = 0;
    int firstFrame = 0;
    int lastFrame = 0;
    SpriteSheet* sheet = nullptr;  // not owned
    Sprite* sprite = nullptr;      // not owned

protected:
    SpriteAnim(const SpriteAnim&) = default;
    SpriteAnim& operator=(const SpriteAnim&) = default;
};

}  // namespace VeskUtility
