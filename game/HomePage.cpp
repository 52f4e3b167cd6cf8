/*
 * Picks the home page file and opens it through the shell, printing its location if that fails.
 */
#include "game/HomePage.h"

#include <cstdio>

#include "assets/AssetPath.h"
#include "assets/Services.h"

namespace Tobbel {

std::string HomePageAddress() {
    const std::string page = VeskUtility::PathExists(HomePageFile) ? HomePageFile : HomePageFallback;
    const std::string full = VeskUtility::FullPath(page);
    // When FullPath yields nothing, the chosen name itself is returned, with a\b becoming a/b.
    return full.empty() ? VeskUtility::ReplaceChar(page, '\\', '/') : full;
}

void OpenHomePage() {
    const std::string page = HomePageAddress();
    if (!VeskUtility::OpenWithShell(page)) {
        std::fprintf(stderr, "Tobbel: no program could open the home page; it is at %s\n", page.c_str());
    }
}

}  // namespace Tobbel
