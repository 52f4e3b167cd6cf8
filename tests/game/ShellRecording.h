// What the game asked the shell to open, recorded instead of started. Kept apart from the
// window system's header, which declares the same show commands.
#pragma once

#include <string>
#include <vector>

namespace TobbelTest {

struct OpenedByShell {
    std::u16string verb;
    std::u16string file;
};

void RecordShellOpens(bool on);
std::vector<OpenedByShell> ShellOpens();

}  // namespace TobbelTest
