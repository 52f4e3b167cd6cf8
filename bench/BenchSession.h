// The game on the virtual display with the manual clock, run from a scratch folder whose parent
// holds the pictures: what the game benchmarks share.
#pragma once

#include <stdlib.h>

#include <filesystem>

#include "game/GameState.h"
#include "platform/services/Clock.h"
#include "platform/services/MessageBox.h"
#include "platform/services/Sound.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"
#include "resources/EmbeddedResources.h"
#include "toolkit/Registry.h"

namespace BenchSession {

namespace fs = std::filesystem;

// Moves the whole process into its own folder tree for as long as the object lives: HOME,
// XDG_DATA_HOME and the working directory all change. The link to the pictures lies beside run, so
// code working there reaches it as ../images_games.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/tobbel-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) abort();
        root = pattern;
        fs::create_directories(root / "run");
        fs::create_directories(root / "home");
        fs::create_directories(root / "data");
        fs::create_symlink(TOBBEL_ASSET_DIR, root / "images_games");
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        fs::current_path(root / "run");
    }
    // The working directory leaves the tree before the tree is deleted. With the error_code
    // overload a failed removal is not thrown out of the destructor, and remove_all deletes the
    // images_games link itself, not the pictures it points to.
    ~Scratch() {
        fs::current_path("/");
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

inline void StartHost() {
    // Made on the first call and kept until the process exits, so later benchmarks share the
    // folder.
    static Scratch scratch;
    Host::Testing::UseVirtualDisplay();
    Host::Testing::Reset();
    if (!Host::InitDisplay()) abort();
    Host::Testing::SetKeyRepeat(0, 0);
    Host::SYSTEMTIME start;
    start.wYear = 2026;
    start.wMonth = 12;
    start.wDay = 18;
    start.wHour = 10;
    Host::Testing::UseManualClock(start);
    Host::Testing::RecordMessageBoxes(true);
    Host::Testing::RecordSounds(true);
    VeskUtility::ResetElementState();
    TobbelResources::Register();
}

}  // namespace BenchSession
