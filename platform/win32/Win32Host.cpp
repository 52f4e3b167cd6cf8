// The shell calls and the display start-up of the host on Windows.
#include "platform/win32/Win32Host.h"

#include <cstdio>
#include <string>

namespace Host {

// A file below a drive ("C:/Program Files/Tobbel/homepage/index.html", as the game joins its
// paths) is handed over in Windows' own form; an address is passed on as it is.
HINSTANCE ShellExecuteW(HWND owner, const char16_t* verb, const char16_t* file, const char16_t* parameters,
                        const char16_t* directory, int show) {
    std::wstring target = file != nullptr ? std::wstring(ToWCHAR(file)) : std::wstring();
    if (target.size() >= 2 && target[1] == L':') {
        for (wchar_t& unit : target) {
            if (unit == L'/') unit = L'\\';
        }
    }
    return ::ShellExecuteW(owner, ToWCHAR(verb), file != nullptr ? target.c_str() : nullptr, ToWCHAR(parameters),
                           ToWCHAR(directory), show);
}

HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, char16_t* path) {
    // Made when missing, as a fresh account may not have it yet.
    return ::SHGetFolderPathW(owner, folder | CSIDL_FLAG_CREATE, token, flags, ToWCHAR(path));
}

std::string HomeFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    std::string home;
    for (const wchar_t* unit = path; *unit != 0; ++unit) {
        if (*unit > 0xFF) return {};
        home += static_cast<char>(*unit);
    }
    return home;
}

namespace {

DWORD mainThread = 0;

BOOL CALLBACK CloseFirstTopLevel(HWND window, LPARAM) {
    if (!::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER) != nullptr) return TRUE;
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    return FALSE;
}

// Runs on a thread of the console's: posting is safe from there.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    ::EnumThreadWindows(mainThread, CloseFirstTopLevel, 0);
    return TRUE;
}

}  // namespace

void CloseMainWindowOnTermination() {
    mainThread = ::GetCurrentThreadId();
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

namespace {

bool displayStarted = false;

bool HasStream(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A windowed program gets no console. Started from one, with nothing redirected, its --help,
// --version and messages go to that console; started from the desktop nothing changes.
const bool attachedConsole = [] {
    if (HasStream(STD_OUTPUT_HANDLE) || HasStream(STD_ERROR_HANDLE)) return false;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    return std::freopen("CONOUT$", "w", stdout) != nullptr && std::freopen("CONOUT$", "w", stderr) != nullptr;
}();

}  // namespace

// High-DPI screens: the executable's manifest (resources/tobbel.manifest) leaves the process
// unaware of DPI with GDI scaling, so Windows draws its text and controls sharp at the
// screen's scale and the game keeps its 800 x 640 coordinates.
bool InitDisplay() {
    displayStarted = true;
    return true;
}

const char* DisplayName() { return displayStarted ? "win32" : ""; }

void ScaleNextMainWindow(int, bool, bool) {}

MainPresentation LastMainPresentation() { return MainPresentation{0, false}; }

}  // namespace Host
