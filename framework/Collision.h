// The two collision rules of the game world.
#pragma once

namespace VeskUtility {

class Sprite;

// a shrunk by inset on each side against b shrunk by 5; right and bottom edges exclusive.
bool Overlap(const Sprite& a, int inset, const Sprite& b);
// b's bottom edge lies within a's height and the middle half of b meets a horizontally.
bool BottomContact(const Sprite& a, const Sprite& b);

}  // namespace VeskUtility
