/*
 * Reads, checks and writes the remembered window settings and works out the scale of a first
 * start. LoadDisplaySettings finds the path, reads the bounded text and hands it to
 * ParseDisplaySettings, returning default settings when one of these steps fails;
 * SaveDisplaySettings goes the other way through FormatDisplaySettings. DisplaySettingsToSave
 * decides whether a save is due, and FirstStartScale and FittingScale compute from the screen
 * facts alone. Nothing is kept here between calls.
 */
#include "assets/DisplaySettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <sys/stat.h>

#include "platform/FileAccess.h"
#include "platform/services/Files.h"
#include "platform/services/Shell.h"

namespace Tobbel {

namespace {

constexpr std::size_t MaxSettingsBytes = 4096;

std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string ConfigFolder() {
    std::string folder = EnvValue("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, since its meaning would change with the current
    // directory; the home folder's .config is used then.
    if (folder.empty() || folder.front() != '/') {
        std::string home = Host::HomeFolder();
        if (home.empty()) return {};
        if (home.back() != '/') home += '/';
        folder = home + ".config";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/tobbel";
}

bool MakeFolders(const std::string& path) { return Host::MakeFolders(path); }

}  // namespace

bool ParseScale(const std::string& text, int* scale) {
    // At most three digits keep value at 999 or below, so it cannot overflow before the range
    // test. "016" passes as 16, "0016" is refused.
    if (text.empty() || text.size() > 3) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MaxDisplayScale) return false;
    *scale = value;
    return true;
}

bool ParseDisplaySettings(const std::string& text, DisplaySettings* settings, std::string* problem) {
    // Filled on the side and copied out only after the last line, so a damaged file leaves
    // *settings as it was.
    DisplaySettings read;
    bool scaleGiven = false;
    bool integerGiven = false;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        // Without an equals sign the whole line is the key and the value is empty, which none of
        // the keys below accepts.
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        bool good = false;
        // A key is accepted only while it has not been given; a repeated one matches no branch,
        // leaves good false and is reported as damage.
        if (key == "scale" && !scaleGiven) {
            good = ParseScale(value, &read.scale);
            scaleGiven = good;
        } else if (key == "fullscreen" && !read.fullscreenGiven && (value == "0" || value == "1")) {
            read.fullscreen = value == "1";
            read.fullscreenGiven = good = true;
        } else if (key == "integer_scale" && !integerGiven && (value == "0" || value == "1")) {
            read.integerScale = value == "1";
            integerGiven = good = true;
        }
        if (!good) {
            std::string why = "line ";
            why += std::to_string(number);
            why += " is not scale=1..";
            why += std::to_string(MaxDisplayScale);
            why += ", fullscreen=0|1 or integer_scale=0|1";
            *problem = why;
            return false;
        }
    }
    *settings = read;
    return true;
}

std::string FormatDisplaySettings(const DisplaySettings& settings) {
    std::string text;
    // A scale of 0 means not given and is left out: ParseScale would refuse "scale=0", and the
    // whole file with it.
    if (settings.scale > 0) {
        text += "scale=";
        text += std::to_string(settings.scale);
        text += '\n';
    }
    text += settings.fullscreen ? "fullscreen=1\n" : "fullscreen=0\n";
    if (settings.integerScale) text += "integer_scale=1\n";
    return text;
}

std::string DisplaySettingsPath() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + "/display";
}

DisplaySettings LoadDisplaySettings() {
    const std::string path = DisplaySettingsPath();
    if (path.empty()) return {};
    // Opened without waiting and read only when it is a regular file of at most 4 KiB: a FIFO
    // or a device in its place must not hold the start up.
    std::string text;
    if (!Host::ReadSystemTextFile(path, text, MaxSettingsBytes)) {
        // No file is the normal state before the first save, so the defaults are returned without
        // a message.
        if (Host::GetLastError() == Host::ERROR_FILE_NOT_FOUND) return {};
        std::fprintf(stderr, "tobbel: %s cannot be read; the display settings are not used\n", path.c_str());
        return {};
    }
    DisplaySettings settings;
    std::string problem;
    if (!ParseDisplaySettings(text, &settings, &problem)) {
        std::fprintf(stderr, "tobbel: %s is damaged (%s); it is ignored\n", path.c_str(), problem.c_str());
        return {};
    }
    return settings;
}

bool SaveDisplaySettings(const DisplaySettings& settings) {
    const std::string path = DisplaySettingsPath();
    // The test for an empty path comes first in the chain below, so without a known home no folder
    // is made and nothing is written.
    const std::string folder = ConfigFolder();
    // A fresh temporary beside it, renamed over it: no leftover or link of another game's
    // is written through.
    const bool ok =
        !path.empty() && MakeFolders(folder) && Host::WriteSystemTextFile(path, FormatDisplaySettings(settings));
    if (!ok) {
        std::fprintf(stderr, "tobbel: the display settings could not be saved to %s\n",
                     path.empty() ? "~/.config/tobbel/display (no home folder)" : path.c_str());
    }
    return ok;
}

bool DisplaySettingsToSave(const DisplaySettings& remembered, const DisplaySettings& shown, int firstStartScale) {
    const bool kept = remembered.scale > 0 || remembered.fullscreenGiven;
    if (!kept) return shown.scale != firstStartScale || shown.fullscreen;
    // fullscreenGiven is tested too, so a file holding only a scale line gets its fullscreen line
    // even when both values match.
    return remembered.scale != shown.scale || remembered.fullscreen != shown.fullscreen || !remembered.fullscreenGiven;
}

int FirstStartScale(const ScreenFacts& facts) {
    // These answer 2 before any fit test. The two variables count only as the exact text "2": "3"
    // or "2.0" goes on to FittingScale unless dpi reaches 192.
    if (facts.gdkScale == "2" || facts.qtScaleFactor == "2" || facts.dpi >= 192) return 2;
    return FittingScale(2, facts);
}

int FittingScale(int wanted, const ScreenFacts& facts) {
    int scale = std::max(1, wanted);
    // A 640x480 window with decorations of 10 and 40 on a 1280x1024 screen needs 1290 across at
    // scale 2, so it drops to 1. At 1 the loop ends whether or not the window fits.
    while (scale > 1 && (facts.windowWidth * scale + facts.decorationWidth > facts.screenWidth ||
                         facts.windowHeight * scale + facts.decorationHeight > facts.screenHeight)) {
        --scale;
    }
    return scale;
}

}  // namespace Tobbel
