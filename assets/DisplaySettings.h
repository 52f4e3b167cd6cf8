// How the game window was last shown, remembered per user in a small text file
// ($XDG_CONFIG_HOME/tobbel/display, else ~/.config/tobbel/display, ~ being Host::HomeFolder):
//   scale=2
//   fullscreen=0
// and, when the player wants whole scales only (each pixel a square, bars around it), a line
//   integer_scale=1
// and the choice of the scale at start: command line, then the file, then the screen.
#pragma once

#include <string>

namespace Tobbel {

constexpr int MaxDisplayScale = 16;

struct DisplaySettings {
    int scale = 0;  // 0: not given
    bool fullscreen = false;
    bool fullscreenGiven = false;
    bool integerScale = false;  // whole scales only, not the largest that fits
};

// A whole scale from 1 to MaxDisplayScale, digits only.
bool ParseScale(const std::string& text, int* scale);

// The file's text: "scale=N", "fullscreen=0|1" and "integer_scale=0|1" lines, in any order, each
// at most once. "integer_scale=1" is written only when set.
// Anything else (unknown keys, junk values, repeated keys) is damage: false, with the reason.
bool ParseDisplaySettings(const std::string& text, DisplaySettings* settings, std::string* problem);
std::string FormatDisplaySettings(const DisplaySettings& settings);

// The file's path; "" when neither XDG_CONFIG_HOME nor a home folder is known.
std::string DisplaySettingsPath();
// The remembered settings; none (silently) without a file; a damaged or unreadable file is
// ignored with one line on stderr.
DisplaySettings LoadDisplaySettings();
// Writes the file (making its folder); false with one line on stderr when it cannot.
bool SaveDisplaySettings(const DisplaySettings& settings);

// Whether the game, leaving with the window shown as `shown`, writes the file: only once the
// player has left what a first start chooses (firstStartScale, windowed), and from then on
// whenever the remembered settings (none: no usable file) differ from what is shown.
bool DisplaySettingsToSave(const DisplaySettings& remembered, const DisplaySettings& shown, int firstStartScale);

// The scale of a first start: 2 on a screen that holds the window twice over with its
// decorations, or when the desktop says it scales by 2 (GDK_SCALE, QT_SCALE_FACTOR, or 192 dots
// per inch and more); else 1.
struct ScreenFacts {
    int screenWidth = 0;
    int screenHeight = 0;
    int windowWidth = 0;  // content at 1x
    int windowHeight = 0;
    int decorationWidth = 0;
    int decorationHeight = 0;
    std::string gdkScale;
    std::string qtScaleFactor;
    int dpi = 96;
};
int FirstStartScale(const ScreenFacts& facts);

// The largest scale at most `wanted` at which the window with its decorations fits the screen
// (at least 1).
int FittingScale(int wanted, const ScreenFacts& facts);

}  // namespace Tobbel
