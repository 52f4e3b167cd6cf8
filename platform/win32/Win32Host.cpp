// The shell calls and the display start-up of the host on Windows.
#include "platform/win32/Win32Host.h"

namespace Host {

HINSTANCE ShellExecuteW(HWND owner, const char16_t* verb, const char16_t* file, const char16_t* parameters,
                        const char16_t* directory, int show) {
    return ::ShellExecuteW(owner, ToWCHAR(verb), ToWCHAR(file), ToWCHAR(parameters), ToWCHAR(directory), show);
}

HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, char16_t* path) {
    // Made when missing, as a fresh account may not have it yet.
    return ::SHGetFolderPathW(owner, folder | CSIDL_FLAG_CREATE, token, flags, ToWCHAR(path));
}

namespace {

bool displayStarted = false;

}  // namespace

// High-DPI screens: the executable's manifest (resources/tobbel.manifest) leaves the process
// unaware of DPI with GDI scaling, so Windows draws its text and controls sharp at the
// screen's scale and the game keeps its 800 x 640 coordinates.
bool InitDisplay() {
    displayStarted = true;
    return true;
}

const char* DisplayName() { return displayStarted ? "win32" : ""; }

void ScaleNextMainWindow(int, bool) {}

MainPresentation LastMainPresentation() { return MainPresentation{0, false}; }

}  // namespace Host
