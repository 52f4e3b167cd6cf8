/*
 * Turns sprite positions and sizes into edges and compares them, without changing the sprites.
 * Coordinates are widened to long long before they are summed, so a sprite near the int limits
 * cannot overflow.
 */
#include "framework/Collision.h"

#include <algorithm>

#include "framework/Sprite.h"

namespace VeskUtility {

namespace {

struct Box {
    long long left, top, right, bottom;
};

bool Intersect(const Box& a, const Box& b) {
    const long long left = std::max(a.left, b.left);
    const long long right = std::min(a.right, b.right);
    const long long top = std::max(a.top, b.top);
    const long long bottom = std::min(a.bottom, b.bottom);
    return left < right && top < bottom;
}

bool Within(long long value, long long low, long long high) { return value >= low && value <= high; }

}  // namespace

// With inset 5, a 32 wide at x 0 spans 5 to 27; b at x 22 starts at 27, so the two touch but do
// not overlap.
bool Overlap(const Sprite& a, int inset, const Sprite& b) {
    const Box first{static_cast<long long>(a.x) + inset, static_cast<long long>(a.y) + inset,
                    static_cast<long long>(a.x) + a.width - inset, static_cast<long long>(a.y) + a.height - inset};
    const Box second{static_cast<long long>(b.x) + 5, static_cast<long long>(b.y) + 5,
                     static_cast<long long>(b.x) + b.width - 5, static_cast<long long>(b.y) + b.height - 5};
    // An inset so large that a rectangle turns inside out leaves it empty.
    if (first.left >= first.right || first.top >= first.bottom) return false;
    if (second.left >= second.right || second.top >= second.bottom) return false;
    return Intersect(first, second);
}

bool BottomContact(const Sprite& a, const Sprite& b) {
    const long long bottom = static_cast<long long>(b.y) + b.height;
    if (bottom < a.y || bottom > static_cast<long long>(a.y) + a.height) return false;
    const long long f = static_cast<long long>(b.x) + b.width / 4;
    const long long g = f + b.width / 2;
    const long long left = a.x;
    const long long right = static_cast<long long>(a.x) + a.width;
    // An a narrower than half of b can lie between f and g without reaching either, so its own
    // edges are tested instead. With b 40 wide at x 100, f is 110 and g 130; a 10 wide at 115 is
    // found by its left edge.
    if (a.width < b.width / 2) return Within(left, f, g) || Within(right, f, g);
    return Within(f, left, right) || Within(g, left, right);
}

}  // namespace VeskUtility
