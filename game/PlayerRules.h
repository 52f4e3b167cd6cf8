// The player's rules that need nothing but numbers: the way he faces, the frames of his walk,
// and where one step of the walk goes.
#pragma once

namespace Tobbel {

enum class Facing { Left, Right };

// A range of frames of the player sheet.
struct FrameRange {
    int first;
    int last;
};

// The sheet's range while his walking animation is stopped.
inline constexpr int NoWalkingFrame = -1;

// Frames 0 to 2 walk left, 3 to 5 walk right.
constexpr FrameRange WalkingFrames(Facing facing) {
    return facing == Facing::Left ? FrameRange{0, 2} : FrameRange{3, 5};
}

// What one step of the walk moves.
enum class StepKind {
    Walk,     // the player, inside the view
    Overrun,  // the player, counting the distance walked past the end of scrolling
    Scroll,   // the view, under the player
};

// What decides a step: the scroll state and where the player stands.
struct StepPlace {
    int scrollX;
    int scrollOverrun;
    int maxScroll;
    int playerX;
    int viewWidth;
};

// Left takes back the overrun first, then scrolls while the view can go left, else walks.
// Right walks up to the middle of an unscrolled view, counts the overrun past the end of
// scrolling, else scrolls.
constexpr StepKind WhereStepGoes(Facing facing, int step, const StepPlace& place) {
    if (facing == Facing::Left) {
        if (place.scrollOverrun > 0) {
            return StepKind::Overrun;
        }
        return place.scrollX + step >= 0 ? StepKind::Scroll : StepKind::Walk;
    }
    if (place.scrollX <= 0 && place.playerX + step < place.viewWidth / 2) {
        return StepKind::Walk;
    }
    if (place.maxScroll > 0 && place.scrollX + step > place.maxScroll) {
        return StepKind::Overrun;
    }
    return StepKind::Scroll;
}

}  // namespace Tobbel
