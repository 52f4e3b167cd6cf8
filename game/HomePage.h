// The game's own home page: a small HTML page that lies beside the pictures and is found the
// same way, from the folder the game runs in.
#pragma once

#include <string>

namespace Tobbel {

inline constexpr char HomePageFile[] = "..\\homepage\\index.html";
inline constexpr char HomePageFallback[] = "homepage\\index.html";

// The page's full path: "homepage" in the parent of the current folder, else in the current
// folder (which is also the answer when neither holds it). The relative path with "/" when the
// current folder cannot be named.
std::string HomePageAddress();

// Opens the page with the desktop's default application. When no program can, its path goes to
// stderr, so the player can still open it.
void OpenHomePage();

}  // namespace Tobbel
