/*
 * Turns the host's shell recording on or off, emptying its list either way, and copies the
 * recorded entries into plain structs.
 */
#include "ShellRecording.h"

#include "platform/services/Shell.h"

namespace TobbelTest {

void RecordShellOpens(bool on) {
    Host::Testing::RecordShellOpens(on);
    Host::Testing::ClearShellOpens();
}

std::vector<OpenedByShell> ShellOpens() {
    std::vector<OpenedByShell> opened;
    for (const auto& open : Host::Testing::ShellOpens()) {
        opened.push_back({open.verb, open.file});
    }
    return opened;
}

}  // namespace TobbelTest
