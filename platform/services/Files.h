// Files and folders. Paths arrive in the game's Windows form ("..\images_games\logo.bmp"), as
// narrow Latin-1 or wide UTF-16 text; at the file-system boundary a backslash becomes "/" and
// the name is written in UTF-8, as Linux file names are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HostTypes.h"
#include "platform/services/TextConversion.h"

namespace Host {

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_LOCK_VIOLATION = 33;  // another process held the lock for the whole wait
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_BAD_FILE_TYPE = 222;  // a FIFO, device or socket where a file belongs
constexpr DWORD ERROR_FILE_TOO_LARGE = 223;

// Attributes of a file or folder, or INVALID_FILE_ATTRIBUTES (last error set) when the name
// does not exist. Access rights are not tested.
DWORD GetFileAttributesA(const char* path);
DWORD GetFileAttributesW(const char16_t* path);

constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

// The current folder as narrow Latin-1 text with "/" separators, as the game's paths take it.
// With room for it and its closing zero: its length without the zero. Without room: the size
// needed, zero included, and the buffer untouched. 0 when it cannot be known, or its name is
// not UTF-8, holds a character beyond Latin-1 or a backslash (last error
// ERROR_NO_UNICODE_TRANSLATION).
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);

// Makes one folder; its parent must exist. False (last error ERROR_ALREADY_EXISTS,
// ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED...) when it was not made. The security argument
// is ignored.
bool CreateDirectoryA(const char* path, const void* security);
bool CreateDirectoryW(const char16_t* path, const void* security);

// The name the file system sees: "\" turned into "/", Latin-1 or UTF-16 written as UTF-8.
std::string FileSystemPath(std::string_view latin1Path);
std::string FileSystemPath(std::u16string_view widePath);

// A file opened for reading raw bytes, closed with the object. Only regular files are taken:
// the name is opened without waiting (a FIFO with no writer never blocks) and anything else
// is refused, a folder with ERROR_ACCESS_DENIED, a FIFO, device or socket with
// ERROR_BAD_FILE_TYPE.
class RawFile {
public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    RawFile(RawFile&& other) noexcept;
    RawFile& operator=(RawFile&& other) noexcept;

    bool Open(std::string_view latin1Path);
    bool Open(std::u16string_view widePath);
    bool OpenSystemPath(const std::string& fsPath);
    bool IsOpen() const { return fd >= 0; }
    // Reads up to size bytes at offset: the count read (0 at the end), or -1 on failure.
    std::int64_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size);
    // Size in bytes, or -1.
    std::int64_t Size() const;
    void Close();

private:
    bool OpenFileSystemPath(const std::string& fsPath);
    int fd = -1;
};

// The whole file as raw bytes; false (bytes emptied) when it cannot be opened or read.
bool ReadRawFile(std::string_view latin1Path, std::vector<unsigned char>& bytes);
bool ReadRawFile(std::u16string_view widePath, std::vector<unsigned char>& bytes);

// The whole file as text: a 0x0D that stands just before a 0x0A is dropped, every other byte
// is kept. False (text emptied) when it cannot be opened or read, or holds more than maxBytes
// (ERROR_FILE_TOO_LARGE; no more than maxBytes + 1 bytes are read to find out).
bool ReadTextFile(std::string_view latin1Path, std::string& text, std::size_t maxBytes = static_cast<std::size_t>(-1));

// Replaces the file with text (line ends stay "\n"). The text goes to a temporary file
// "<name>.tmp-<pid>-<n>" in the same folder, is flushed to disk and then renamed over the old
// file, so a failed write leaves the old content whole. A symbolic link stays a link: the file
// it leads to is the one replaced, its temporary made beside it. Temporary files of earlier
// writes whose process no longer runs are removed. The temporary is made new under a name no
// file or link holds (never opened through a link), so two games writing at once never share
// one. A read-only file is not replaced. False on any failure.
bool WriteTextFile(std::string_view latin1Path, std::string_view text);

// The same two for a name already in the file system's own form (UTF-8 with "/"), such as one
// built from the environment.
bool ReadSystemTextFile(const std::string& fsPath, std::string& text,
                        std::size_t maxBytes = static_cast<std::size_t>(-1));
bool WriteSystemTextFile(const std::string& fsPath, std::string_view text);

// A lock on the folder that holds a file (the folder the file's links lead to), taken by one
// process at a time and released with the object or when the process ends, however it ends:
// a game that was killed never blocks the next. Read, change and replace the file while it is
// held, and no other process's change is lost between the read and the write.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits up to waitMs for the lock. False (last error ERROR_LOCK_VIOLATION after the wait, or
    // why the folder cannot be opened) when it was not taken.
    bool Lock(std::string_view latin1FilePath, int waitMs);
    bool Held() const { return fd >= 0; }
    void Unlock();

private:
    int fd = -1;
};

}  // namespace Host
