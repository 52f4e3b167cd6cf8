/*
 * Reads disk files at given offsets and makes folder chains through the wide Win32 calls, from
 * Latin-1 paths. A reader opens its file in the constructor and closes it in the destructor; when
 * opening fails, file keeps the value None and ReadAt answers -1.
 */
#include "platform/FileAccess.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <limits>

namespace Host {

namespace {

// The game's paths are Latin-1: each byte is its own code point.
std::wstring Widened(const std::string& path) {
    std::wstring wide;
    wide.reserve(path.size());
    for (char ch : path) wide += static_cast<wchar_t>(static_cast<unsigned char>(ch));
    return wide;
}

}  // namespace

RegularFileReader::RegularFileReader(const std::string& path) {
    const std::wstring wide = Widened(path);
    // Binary, shared with readers and writers; a folder cannot be opened this way.
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    // A device (NUL, CON, COM1) or a pipe is no picture.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return;
    }
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(handle, &length)) {
        ::CloseHandle(handle);
        return;
    }
    // Set only after every check has passed, so the early returns above leave nothing for the
    // destructor to close.
    file = reinterpret_cast<std::intptr_t>(handle);
    size = static_cast<std::uint64_t>(length.QuadPart);
}

RegularFileReader::~RegularFileReader() {
    if (file != None) ::CloseHandle(reinterpret_cast<HANDLE>(file));
}

std::int64_t RegularFileReader::ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t size) {
    if (file == None) return -1;
    // Each call names its own offset, so reads may come in any order: 0x100000010 splits into a
    // low part of 0x10 and a high part of 1.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // ReadFile takes a 32-bit count, so a larger request is cut and the caller gets fewer bytes
    // than asked.
    const DWORD ask =
        size > std::numeric_limits<DWORD>::max() ? std::numeric_limits<DWORD>::max() : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(file), buffer, ask, &got, &at)) {
        // Reading at or past the end is 0 bytes, not a failure.
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return got;
}

bool MakeFolders(const std::string& path) {
    const std::wstring wide = Widened(path);
    // Runs one step past the last character so that the final folder is made too: C:\a\b skips C:,
    // then makes C:\a and C:\a\b.
    for (std::size_t i = 0; i <= wide.size(); ++i) {
        if (i < wide.size() && wide[i] != L'\\' && wide[i] != L'/') continue;
        const std::wstring part = wide.substr(0, i);
        if (part.empty() || part.back() == L':') continue;  // the root or a drive
        if (!::CreateDirectoryW(part.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    // ERROR_ALREADY_EXISTS also comes up for a plain file of that name, so the end result must be
    // checked to be a folder.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace Host
