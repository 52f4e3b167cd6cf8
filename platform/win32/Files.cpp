// Files for the upper layers over the wide Win32 file calls.
#include <atomic>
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
    // Not copyable, as two owners would close the same handle twice.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }
};

bool WriteAll(HANDLE handle, std::string_view text) {
    while (!text.empty()) {
        // Written in pieces of at most 1 MiB, which also keeps the count within a DWORD. A short
        // write just goes round again with the rest.
        const DWORD ask = text.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(text.size());
        DWORD written = 0;
        if (!::WriteFile(handle, text.data(), ask, &written, nullptr)) return false;
        // A write that succeeds with no bytes would otherwise loop forever.
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

// "<folder>" of a path, with its separator, or "" for a bare name.
std::wstring FolderOf(const std::wstring& path) {
    // The colon counts as a separator, so C:name gives C: and not a bare name.
    const std::size_t cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

// The file a write of path replaces: the path itself, or the file a symbolic link (a reparse
// point) there leads to. A link that leads nowhere is not written through (ERROR_PATH_NOT_FOUND).
bool ReplacedFile(const std::wstring& path, std::wstring& target) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A path that does not exist yet is its own target, which lets a write create a new file.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        target = path;
        return true;
    }
    // Opened without read or write access, only to ask for its name. The open follows the link,
    // and backup semantics lets it lead to a folder as well.
    FileHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // With no buffer the call returns the size needed, counting the closing zero.
    const DWORD needed = file.Valid() ? ::GetFinalPathNameByHandleW(file.handle, nullptr, 0, FILE_NAME_NORMALIZED) : 0;
    if (needed == 0) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::wstring resolved(needed, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(file.handle, resolved.data(), needed, FILE_NAME_NORMALIZED);
    // On success the length leaves out the zero and so is below needed; an equal or larger value
    // means the name grew between the two calls.
    if (length == 0 || length >= needed) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    resolved.resize(length);
    target = resolved;
    return true;
}

// "<pid>-<n>", both decimal: the pid, else 0.
DWORD TemporaryOwner(const std::wstring& rest) {
    const std::size_t dash = rest.find(L'-');
    // Nine digits at most keep the pid within a DWORD. A longer one gives 0, which the caller
    // takes as no owner, and the file stays.
    if (dash == 0 || dash == std::wstring::npos || dash > 9 || dash + 1 == rest.size()) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A second dash fails this test too: 1234-7 gives 1234, but 1234-7-1 gives 0.
        if (i != dash && (rest[i] < L'0' || rest[i] > L'9')) return 0;
    }
    DWORD pid = 0;
    for (std::size_t i = 0; i < dash; ++i) pid = pid * 10 + static_cast<DWORD>(rest[i] - L'0');
    return pid;
}

// True only when the process is known to be gone: one that runs, or that we may not ask
// about (another user's), may be writing its temporary right now.
bool ProcessEnded(DWORD pid) {
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    // OpenProcess reports ERROR_INVALID_PARAMETER for a pid that no process has. Other errors,
    // such as access denied, count as still running.
    if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    // A process that ended with the very value of STILL_ACTIVE looks alive here; its temporary is
    // then kept, not wrongly deleted.
    const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return ended;
}

// Temporary files "<name>.tmp-<pid>-<n>" of earlier writes whose process has ended.
void RemoveStaleTemporaries(const std::wstring& path) {
    const std::wstring prefix = path + L".tmp-";
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    const std::wstring folder = FolderOf(path);
    // The search returns bare names, so the folder is cut from the prefix for comparing and put
    // back for deleting.
    const std::wstring namePrefix = prefix.substr(folder.size());
    do {
        const std::wstring name = found.cFileName;
        // The wildcard search can also match short 8.3 names, so the long name is compared again.
        if (name.size() <= namePrefix.size() || name.compare(0, namePrefix.size(), namePrefix) != 0) continue;
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
        const DWORD pid = TemporaryOwner(name.substr(namePrefix.size()));
        // Files with our own pid are left alone, since another write in this process may still be
        // using them.
        if (pid == 0 || pid == ::GetCurrentProcessId() || !ProcessEnded(pid)) continue;
        ::DeleteFileW((folder + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace

std::wstring WidePath(std::string_view latin1Path) {
    std::wstring wide;
    wide.reserve(latin1Path.size());
    // The step through unsigned char matters where char is signed: 0xE9 would otherwise widen to
    // 0xFFE9 instead of 0x00E9.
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

// Returns the length without the zero when the folder fits, else the size needed with it. For the
// 8 characters of C:\Games a size of 8 returns 9 and writes nothing, while a size of 9 fills the
// buffer and returns 8.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return 0;
    std::wstring wide(needed, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(needed, wide.data());
    // The current folder may have changed to a longer one since its size was asked.
    if (length == 0 || length >= needed) return 0;
    wide.resize(length);
    for (wchar_t unit : wide) {
        // A folder name outside Latin-1 is refused, as a narrowed copy would name some other path.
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

// On this platform a file system path stays Latin-1; WidePath widens it just before each Win32
// call.
std::string FileSystemPath(std::string_view latin1Path) { return std::string(latin1Path); }

std::string FileSystemPath(std::u16string_view widePath) {
    std::string narrow;
    // A question mark cannot be part of a Windows file name, so a path that does not fit Latin-1
    // does not turn into the name of another file.
    for (char16_t unit : widePath) narrow += unit <= 0xFF ? static_cast<char>(unit) : '?';
    return narrow;
}

bool ReadTextFile(std::string_view latin1Path, std::string& text, std::size_t maxBytes) {
    return ReadSystemTextFile(FileSystemPath(latin1Path), text, maxBytes);
}

// Reads the whole file into raw first and fills text only at the end, so a failure leaves text
// empty. The limit counts bytes on disk, before line ends are shortened.
bool ReadSystemTextFile(const std::string& fsPath, std::string& text, std::size_t maxBytes) {
    text.clear();
    if (fsPath.empty()) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const std::wstring path = WidePath(fsPath);
    // Folders are caught before the open so that they get a definite error code.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        // Missing, or a folder on its way missing: not there, as our own host says.
        if (::GetLastError() == ERROR_PATH_NOT_FOUND) ::SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // A device (NUL, CON) or a pipe is never read: it could hold the game.
    if (::GetFileType(file.handle) != FILE_TYPE_DISK) {
        ::SetLastError(ERROR_BAD_FILE_TYPE);
        return false;
    }
    LARGE_INTEGER size{};
    // An early way out for large files; if the size cannot be had, the loop below still keeps the
    // limit.
    if (::GetFileSizeEx(file.handle, &size) && static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
        ::SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    // A file that grows while it is read stops one byte past the limit.
    std::string raw;
    char chunk[16384];
    for (;;) {
        const std::size_t room = maxBytes - raw.size();
        // Asks for one byte more than there is room for, to tell a full file from one too long.
        // With a limit of 10 and 10 bytes read it asks for 1: none means the file fits, one means
        // it is too large.
        const DWORD want = room >= sizeof chunk ? static_cast<DWORD>(sizeof chunk) : static_cast<DWORD>(room + 1);
        DWORD got = 0;
        if (!::ReadFile(file.handle, chunk, want, &got, nullptr)) return false;
        if (got == 0) break;
        raw.append(chunk, got);
        if (raw.size() > maxBytes) {
            ::SetLastError(ERROR_FILE_TOO_LARGE);
            return false;
        }
    }
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    ::SetLastError(ERROR_SUCCESS);
    return true;
}

bool WriteTextFile(std::string_view latin1Path, std::string_view text) {
    return WriteSystemTextFile(FileSystemPath(latin1Path), text);
}

// Writes a temporary beside the target, flushes it and then moves it over the target, so a failed
// write leaves the old contents in place. The temporary shares the target's folder, which keeps
// the move within one volume.
bool WriteSystemTextFile(const std::string& fsPath, std::string_view text) {
    if (fsPath.empty() || fsPath.back() == '\\' || fsPath.back() == '/') {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::wstring path;
    // From here on path is the file behind a link, so the move replaces that file and the link
    // itself survives.
    if (!ReplacedFile(WidePath(fsPath), path)) return false;
    RemoveStaleTemporaries(path);
    // Checked before a temporary is made, so a read-only target or a folder is refused without
    // leaving anything to tidy up.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    // A name no file or link holds yet, so two games writing at once never share one.
    static std::atomic<unsigned> counter{0};
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        // The pid separates processes and the counter separates writes within one.
        // RemoveStaleTemporaries reads this same form, so the two must change together.
        temporary = path + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
        created =
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name already taken is worth another try with the next number; any other error
        // ends the loop.
        if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS &&
            ::GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    if (created == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    {
        // The inner block closes the handle before the move: the file was opened without sharing,
        // so it could not be renamed while still open.
        FileHandle file(created);
        // Flushed before the move, so the final name does not come to stand for contents that have
        // yet to reach the disk.
        ok = WriteAll(file.handle, text) && ::FlushFileBuffers(file.handle);
    }
    if (ok && ::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    // Kept aside because deleting the temporary may set an error of its own.
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    ::SetLastError(error);
    return false;
}

FolderLock::~FolderLock() { Unlock(); }

// Takes an exclusive lock on a .lock file in the folder of the given file, trying for up to waitMs
// milliseconds. All users of the folder must go through this lock, as it does not stop anyone from
// opening the other files. The .lock file stays behind after unlocking.
bool FolderLock::Lock(std::string_view latin1FilePath, int waitMs) {
    // Locking again gives up the earlier lock first, so the object holds at most one handle.
    Unlock();
    if (latin1FilePath.empty()) {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    std::wstring file;
    // Resolved as in WriteSystemTextFile, so the lock is taken in the folder where the write will
    // really happen.
    if (!ReplacedFile(WidePath(FileSystemPath(latin1FilePath)), file)) return false;
    // Opened for reading only, so a lock file made read-only still locks; never through a link.
    const std::wstring name = FolderOf(file) + L".lock";
    HANDLE opened = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) ::SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        OVERLAPPED at{};
        // Locks just the first byte, which works on an empty file too, since Windows allows a
        // range past the end. Failing at once leaves the waiting to this loop.
        if (::LockFileEx(opened, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) break;
        const DWORD error = ::GetLastError();
        // A file system without locks: nothing can be held, go on as before.
        if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) break;
        const bool held = error == ERROR_LOCK_VIOLATION;
        // Only a lock held elsewhere is waited for. A waitMs of 0 or less means a single try.
        if (!held || ::GetTickCount64() - start >= static_cast<ULONGLONG>(waitMs < 0 ? 0 : waitMs)) {
            ::CloseHandle(opened);
            ::SetLastError(held ? ERROR_LOCK_VIOLATION : error);
            return false;
        }
        ::Sleep(5);
    }
    // Stored only on success, so the failure paths above close the handle themselves.
    handle = opened;
    return true;
}

void FolderLock::Unlock() {
    // May be called any number of times; the reset below makes a second call do nothing.
    if (handle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handle);  // releases the lock
        handle = INVALID_HANDLE_VALUE;
    }
}

}  // namespace Host
