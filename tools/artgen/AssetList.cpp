/*
 * Serves the fixed tables of picture names and frame sizes; the two that return references build
 * their list on the first call and keep it until the program ends.
 */
#include "tools/artgen/AssetList.h"

namespace ArtGen {

const std::vector<std::string>& CheckedPictureNames() {
    static const std::vector<std::string> names = {
        "logo.bmp",    "sfondopre1.bmp", "money.bmp",      "tiles.bmp",      "player.bmp",  "ape.bmp",
        "replay.bmp",  "livello.bmp",    "sfondopre2.bmp", "sfondopre3.bmp", "sfondo.bmp",  "sfondo2.bmp",
        "sfondo3.bmp", "fire.bmp",       "sfondo4.bmp",    "ufo.bmp",        "sfondo5.bmp", "gameover.bmp"};
    return names;
}

std::vector<std::string> AllPictureNames() {
    // A copy, so that the extra name does not enter the shared list.
    std::vector<std::string> names = CheckedPictureNames();
    names.push_back("blank.bmp");
    return names;
}

// Index 0 belongs to level 1, so index 3, sfondo.bmp, is level 4.
std::vector<std::string> LevelBackgroundNames() {
    return {"sfondopre1.bmp", "sfondopre2.bmp", "sfondopre3.bmp", "sfondo.bmp",
            "sfondo2.bmp",    "sfondo3.bmp",    "sfondo4.bmp",    "sfondo5.bmp"};
}

const std::vector<SheetInfo>& SheetInfos() {
    // Fields are file, frame width, frame height and frame count: player.bmp has 6 frames of 48 by
    // 64.
    static const std::vector<SheetInfo> sheets = {
        {"player.bmp", 48, 64, 6}, {"tiles.bmp", 64, 64, 7}, {"money.bmp", 24, 24, 1},
        {"ape.bmp", 40, 30, 4},    {"fire.bmp", 40, 30, 12}, {"ufo.bmp", 40, 40, 4},
    };
    return sheets;
}

}  // namespace ArtGen
