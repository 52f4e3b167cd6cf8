// Files for the upper layers over the wide Win32 file calls.
#include <cstdio>
#include <string>

#include "platform/win32/Win32Host.h"

namespace Host {

namespace {

// A handle closed with the object.
struct FileHandle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    explicit FileHandle(HANDLE h) : handle(h) {}
    ~FileHandle() {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }
};

bool WriteAll(HANDLE handle, std::string_view text) {
    while (!text.empty()) {
        const DWORD ask = text.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(text.size());
        DWORD written = 0;
        if (!::WriteFile(handle, text.data(), ask, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

// "<folder>" of a path, with its separator, or "" for a bare name.
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

// Temporary files "<name>.tmp-<pid>-<n>" of earlier writes whose process has ended.
void RemoveStaleTemporaries(const std::wstring& path) {
    const std::wstring prefix = path + L".tmp-";
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    const std::wstring folder = FolderOf(path);
    const std::wstring namePrefix = prefix.substr(folder.size());
    do {
        const std::wstring name = found.cFileName;
        if (name.compare(0, namePrefix.size(), namePrefix) != 0) continue;
        const DWORD pid = static_cast<DWORD>(std::wcstoul(name.c_str() + namePrefix.size(), nullptr, 10));
        if (pid == 0 || pid == ::GetCurrentProcessId()) continue;
        HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        DWORD code = 0;
        const bool running = process != nullptr && ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        if (process != nullptr) ::CloseHandle(process);
        if (!running) ::DeleteFileW((folder + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace

std::wstring WidePath(std::string_view latin1Path) {
    std::wstring wide;
    wide.reserve(latin1Path.size());
    for (char ch : latin1Path) wide += static_cast<wchar_t>(static_cast<unsigned char>(ch));
    return wide;
}

DWORD GetFileAttributesA(const char* path) {
    if (path == nullptr) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    return ::GetFileAttributesW(WidePath(path).c_str());
}

DWORD GetFileAttributesW(const char16_t* path) { return ::GetFileAttributesW(ToWCHAR(path)); }

bool CreateDirectoryA(const char* path, const void*) {
    if (path == nullptr) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return ::CreateDirectoryW(WidePath(path).c_str(), nullptr) != FALSE;
}

bool CreateDirectoryW(const char16_t* path, const void*) { return ::CreateDirectoryW(ToWCHAR(path), nullptr) != FALSE; }

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return 0;
    std::wstring wide(needed, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(needed, wide.data());
    if (length == 0 || length >= needed) return 0;
    wide.resize(length);
    for (wchar_t unit : wide) {
        if (unit > 0xFF) {
            ::SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
    }
    if (buffer == nullptr || size <= length) return length + 1;
    for (DWORD i = 0; i < length; ++i) buffer[i] = static_cast<char>(wide[i]);
    buffer[length] = '\0';
    return length;
}

std::string FileSystemPath(std::string_view latin1Path) { return std::string(latin1Path); }

std::string FileSystemPath(std::u16string_view widePath) {
    std::string narrow;
    for (char16_t unit : widePath) narrow += unit <= 0xFF ? static_cast<char>(unit) : '?';
    return narrow;
}

bool ReadTextFile(std::string_view latin1Path, std::string& text, std::size_t maxBytes) {
    text.clear();
    const std::wstring path = WidePath(latin1Path);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    if (::GetFileType(file.handle) != FILE_TYPE_DISK) {
        ::SetLastError(ERROR_BAD_FILE_TYPE);
        return false;
    }
    std::string raw;
    char chunk[16384];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.handle, chunk, sizeof chunk, &got, nullptr)) {
            raw.clear();
            return false;
        }
        if (got == 0) break;
        raw.append(chunk, got);
        if (raw.size() > maxBytes) {
            ::SetLastError(ERROR_FILE_TOO_LARGE);
            return false;
        }
    }
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    ::SetLastError(ERROR_SUCCESS);
    return true;
}

bool WriteTextFile(std::string_view latin1Path, std::string_view text) {
    const std::wstring path = WidePath(latin1Path);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    RemoveStaleTemporaries(path);
    static unsigned counter = 0;
    const std::wstring temporary =
        path + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    bool written = false;
    {
        FileHandle file(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid()) return false;
        written = WriteAll(file.handle, text) && ::FlushFileBuffers(file.handle);
    }
    if (written &&
        ::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    ::SetLastError(error);
    return false;
}

}  // namespace Host
