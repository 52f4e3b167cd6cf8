// The game's own letters, for a machine with no font at all: a small bitmap face drawn here,
// five pixels by seven with room for accents above and descenders below, grown by whole pixels
// to the cell asked for. It covers printable ASCII and Latin-1 (accented letters are composed
// from their letter and the accent); anything else is a hollow box.
#pragma once

#include <memory>

#include "platform/backend/FontEngine.h"

namespace Host::detail {

std::shared_ptr<FontFace> OpenBuiltinFace(const LOGFONTW& font);

// The metrics of a fixed-pitch face of our own: one advance for every character, the cell split
// at ascent, the style the font asked for.
TEXTMETRICW FixedPitchMetrics(const LOGFONTW& font, int cell, int ascent, int advance);

}  // namespace Host::detail
