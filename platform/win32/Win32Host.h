// The host on Windows: the Host names the upper layers call, over the real Win32 API.
//
// Win32's declarations are re-exported into Host and its macros become Host constants
// (Win32Names.h, generated). What is written here by hand: the function-like macros, the
// adapters between our UTF-16 text type (char16_t) and Win32's (wchar_t, the same 16-bit
// units), and the project's own helpers that our own host has beside the Win32 calls.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Read before the generated part undefines every macro the upper layers name.
namespace Host::win32_macro {
inline const ULONG_PTR IDC_ARROW_id = reinterpret_cast<ULONG_PTR>(IDC_ARROW);
inline const ULONG_PTR IDC_HAND_id = reinterpret_cast<ULONG_PTR>(IDC_HAND);
inline const ULONG_PTR IDC_WAIT_id = reinterpret_cast<ULONG_PTR>(IDC_WAIT);
inline const ULONG_PTR IDI_APPLICATION_id = reinterpret_cast<ULONG_PTR>(IDI_APPLICATION);
inline const HWND HWND_TOPMOST_v = HWND_TOPMOST;
}  // namespace Host::win32_macro
#undef IDC_ARROW
#undef IDC_HAND
#undef IDC_WAIT
#undef IDI_APPLICATION
#undef HWND_TOPMOST
#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue
#undef MAKELPARAM
#undef LOWORD
#undef HIWORD
#undef GET_X_LPARAM
#undef GET_Y_LPARAM
#undef MAKEINTRESOURCEW
#undef TOOLINFOW
// Win32 names that switch between their A and W forms would rename our own members and
// functions of the same name.
#undef GetObject
#undef DrawText
#undef LoadImage
#undef PlaySound
#undef CreateWindow
#undef SendMessage
#undef GetMessage
#undef DispatchMessage
#undef CreateFont
#undef MessageBox
#undef GetClassName
#undef SetWindowText
#undef GetWindowText
#undef FindResource
#undef LoadIcon
#undef LoadCursor
#undef CreateDirectory
#undef GetCurrentDirectory
#undef GetFileAttributes
#undef RegisterClass
#undef DeleteFile
#undef MoveFile
#undef GetTextMetrics
#undef TextOut
#undef ERROR
#undef DELETE
#undef IGNORE
#undef OPTIONAL
#undef IN
#undef OUT
#undef ABSOLUTE
#undef RELATIVE
#undef near
#undef far

#include "platform/win32/Win32Names.h"

namespace Host {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 text is UTF-16");

using LONG = ::LONG;
using BOOL = ::BOOL;
using LPCWSTR = ::LPCWSTR;
using HRESULT = ::HRESULT;
using HANDLE = ::HANDLE;
using TOOLINFOW = ::TTTOOLINFOW;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(lo) & 0xFFFF) |
                               ((static_cast<std::uint32_t>(hi) & 0xFFFF) << 16));
}
constexpr int GET_X_LPARAM(LPARAM v) { return static_cast<std::int16_t>(v & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }
inline LPCWSTR MAKEINTRESOURCEW(int id) {
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
}

inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(win32_macro::IDC_ARROW_id);
inline const LPCWSTR IDC_HAND = reinterpret_cast<LPCWSTR>(win32_macro::IDC_HAND_id);
inline const LPCWSTR IDC_WAIT = reinterpret_cast<LPCWSTR>(win32_macro::IDC_WAIT_id);
inline const LPCWSTR IDI_APPLICATION = reinterpret_cast<LPCWSTR>(win32_macro::IDI_APPLICATION_id);
inline const HWND HWND_TOPMOST = win32_macro::HWND_TOPMOST_v;

// ---------------------------------------------------------------------------------------------
// Our text type at the Win32 boundary: the same UTF-16 units under another name.

inline const WCHAR* ToWCHAR(const char16_t* text) { return reinterpret_cast<const WCHAR*>(text); }
inline WCHAR* ToWCHAR(char16_t* text) { return reinterpret_cast<WCHAR*>(text); }
inline const WCHAR* ToWCHAR(const WCHAR* text) { return text; }
inline WCHAR* ToWCHAR(WCHAR* text) { return text; }

using WNDCLASSW = ::WNDCLASSW;
using ::RegisterClassW;

inline HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* title, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return ::CreateWindowExW(exStyle, ToWCHAR(className), ToWCHAR(title), style, x, y, width, height, parent, menu,
                             instance, param);
}
inline bool SetWindowTextW(HWND window, const char16_t* text) { return ::SetWindowTextW(window, ToWCHAR(text)); }
inline int GetWindowTextW(HWND window, char16_t* buffer, int size) {
    return ::GetWindowTextW(window, ToWCHAR(buffer), size);
}
using ::ExtTextOutW;
inline bool ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text, UINT count,
                        const INT* dx) {
    return ::ExtTextOutW(dc, x, y, options, rect, ToWCHAR(text), count, dx);
}
inline bool AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, const char16_t* text) {
    return ::AppendMenuW(menu, flags, item, ToWCHAR(text));
}
inline bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size) {
    return ::GetTextExtentPoint32W(dc, ToWCHAR(text), count, size);
}
inline int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type) {
    return ::MessageBoxW(owner, ToWCHAR(text), ToWCHAR(caption), type);
}
inline HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charset, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, const char16_t* face) {
    return ::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charset,
                         outPrecision, clipPrecision, quality, pitchAndFamily, ToWCHAR(face));
}
// A bitmap (or icon) from a file or resource; the upper layers only ask for bitmaps.
inline HBITMAP LoadImageW(HINSTANCE instance, const char16_t* name, UINT type, int width, int height, UINT flags) {
    return static_cast<HBITMAP>(::LoadImageW(instance, ToWCHAR(name), type, width, height, flags));
}
inline bool PlaySoundW(const char16_t* sound, HINSTANCE module, DWORD flags) {
    return ::PlaySoundW(ToWCHAR(sound), module, flags);
}
// A WAVE resource of the program by its number.
inline bool PlaySoundW(int resourceId, HINSTANCE module, DWORD flags) {
    return ::PlaySoundW(MAKEINTRESOURCEW(resourceId), module != nullptr ? module : ::GetModuleHandleW(nullptr),
                        flags | SND_RESOURCE);
}
HINSTANCE ShellExecuteW(HWND owner, const char16_t* verb, const char16_t* file, const char16_t* parameters,
                        const char16_t* directory, int show);
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, char16_t* path);
// The user's profile folder as the game's Latin-1 text; "" when there is none or its name holds
// a character beyond Latin-1.
std::string HomeFolder();
// From now on Ctrl+C, Ctrl+Break or the console's close (a game started from a console) close
// the main window as its close box does, so the usual shutdown runs.
void CloseMainWindowOnTermination();

// ---------------------------------------------------------------------------------------------
// Files. The game's narrow paths are Latin-1: each byte is widened to its code point and the
// wide calls are made, whatever the system's code page.

std::wstring WidePath(std::string_view latin1Path);
DWORD GetFileAttributesA(const char* path);
DWORD GetFileAttributesW(const char16_t* path);
bool CreateDirectoryA(const char* path, const void* security);
bool CreateDirectoryW(const char16_t* path, const void* security);
// The current folder as Latin-1 text; 0 (ERROR_NO_UNICODE_TRANSLATION) when its name holds a
// character beyond Latin-1. Otherwise as GetCurrentDirectoryA.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);

// The name the file system sees, for messages: the path as Windows takes it.
std::string FileSystemPath(std::string_view latin1Path);
std::string FileSystemPath(std::u16string_view widePath);

// The whole file as text, a 0x0D before a 0x0A dropped. Only a regular file is read: a folder
// fails with ERROR_ACCESS_DENIED, a device or pipe with ERROR_BAD_FILE_TYPE (before a byte is
// read), more than maxBytes with ERROR_FILE_TOO_LARGE (its size is known first; no more than
// maxBytes + 1 bytes are read). A name that is not there, or a folder on its way,
// ERROR_FILE_NOT_FOUND. False (text emptied) on any failure.
bool ReadTextFile(std::string_view latin1Path, std::string& text, std::size_t maxBytes = static_cast<std::size_t>(-1));
// Replaces the file with text: written to "<name>.tmp-<pid>-<n>" beside it, a name created new
// (never an existing file or link), flushed, then moved over the old file with the move written
// through, so a failed write leaves the old content whole. A symbolic link stays a link: the
// file it leads to is replaced. A read-only file or a folder is not replaced
// (ERROR_ACCESS_DENIED); temporary files of processes that no longer run are removed. False on
// any failure, the last error saying why.
bool WriteTextFile(std::string_view latin1Path, std::string_view text);

// The same two for a name in the file system's own form; on Windows that is the game's own
// (FileSystemPath leaves it as it is).
bool ReadSystemTextFile(const std::string& fsPath, std::string& text,
                        std::size_t maxBytes = static_cast<std::size_t>(-1));
bool WriteSystemTextFile(const std::string& fsPath, std::string_view text);

// A lock on the folder that holds a file: a byte of the hidden file ".lock" in that folder,
// locked with LockFileEx. One process at a time holds it; Windows drops it when the handle
// closes or the process ends, however it ends, so a game that was killed never blocks the next.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits up to waitMs for the lock. False (last error ERROR_LOCK_VIOLATION after the wait, or
    // why the lock file cannot be opened, ERROR_PATH_NOT_FOUND for a missing folder) when it was
    // not taken.
    bool Lock(std::string_view latin1FilePath, int waitMs);
    bool Held() const { return handle != INVALID_HANDLE_VALUE; }
    void Unlock();

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

// ---------------------------------------------------------------------------------------------
// The clock's helpers.

constexpr std::uint64_t FileTimeValue(const FILETIME& ft) {
    return (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
constexpr FILETIME MakeFileTime(std::uint64_t value) {
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}
constexpr std::uint64_t FILETIME_UNITS_PER_MS = 10000;

// ---------------------------------------------------------------------------------------------
// Display start-up and scaling. Windows is always there; the program declares how it meets
// high-DPI screens and Windows does the scaling, so the game's own scale is not used.

bool InitDisplay();
const char* DisplayName();
void ScaleNextMainWindow(int scale, bool fullscreen, bool wholeScalesOnly = false);
struct MainPresentation {
    int windowedScale;
    bool fullscreen;
};
MainPresentation LastMainPresentation();

// Our host keeps little-used pictures packed; Windows keeps its bitmaps itself.
inline bool PackBitmap(HBITMAP) { return false; }

// ---------------------------------------------------------------------------------------------
// Resources live in the executable's resource section (resources/Tobbel.rc).

enum class ResourceType { Icon, Wave };
struct ResourceEntry {
    int id;
    ResourceType type;
    const unsigned char* data;
    std::size_t size;
};
inline void RegisterResources(const ResourceEntry*, std::size_t) {}

}  // namespace Host
