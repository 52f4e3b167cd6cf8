#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace Host {

namespace {

DWORD ErrorFromErrno(int e) {
    switch (e) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_INVALID_PARAMETER;
    }
}

bool StatPath(const std::string& fsPath, struct stat& st) {
    if (fsPath.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (::stat(fsPath.c_str(), &st) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    return true;
}

DWORD AttributesOf(const std::string& fsPath) {
    struct stat st {};
    if (!StatPath(fsPath, st)) return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool MakeDirectory(const std::string& fsPath) {
    if (fsPath.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (::mkdir(fsPath.c_str(), 0777) != 0) {
        // A missing parent is a missing path, as on Windows.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return false;
    }
    return true;
}

bool ReadWhole(RawFile& file, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (!file.IsOpen()) return false;
    constexpr std::size_t chunk = 64 * 1024;
    std::uint64_t offset = 0;
    for (;;) {
        bytes.resize(static_cast<std::size_t>(offset) + chunk);
        const std::int64_t got = file.ReadAt(offset, bytes.data() + offset, chunk);
        if (got < 0) {
            bytes.clear();
            return false;
        }
        offset += static_cast<std::uint64_t>(got);
        if (got == 0) break;
    }
    bytes.resize(static_cast<std::size_t>(offset));
    return true;
}

bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastError(ErrorFromErrno(errno));
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ParentFolder(const std::string& fsPath) {
    const std::size_t slash = fsPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fsPath.substr(0, slash);
}

}  // namespace

std::string FileSystemPath(std::string_view latin1Path) {
    std::string out = Latin1ToUtf8(latin1Path);
    for (char& ch : out) {
        if (ch == '\\') ch = '/';
    }
    return out;
}

std::string FileSystemPath(std::u16string_view widePath) {
    std::string out = Utf16ToUtf8(widePath);
    for (char& ch : out) {
        if (ch == '\\') ch = '/';
    }
    return out;
}

DWORD GetFileAttributesA(const char* path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(FileSystemPath(std::string_view(path)));
}

DWORD GetFileAttributesW(const char16_t* path) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(FileSystemPath(std::u16string_view(path)));
}

bool CreateDirectoryA(const char* path, const void*) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return MakeDirectory(FileSystemPath(std::string_view(path)));
}

bool CreateDirectoryW(const char16_t* path, const void*) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return MakeDirectory(FileSystemPath(std::u16string_view(path)));
}

RawFile::~RawFile() {
    Close();
}

RawFile::RawFile(RawFile&& other) noexcept : fd(other.fd) {
    other.fd = -1;
}

RawFile& RawFile::operator=(RawFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

bool RawFile::OpenFileSystemPath(const std::string& fsPath) {
    Close();
    if (fsPath.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const int opened = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(opened, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(opened);
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    fd = opened;
    return true;
}

bool RawFile::Open(std::string_view latin1Path) {
    return OpenFileSystemPath(FileSystemPath(latin1Path));
}

bool RawFile::Open(std::u16string_view widePath) {
    return OpenFileSystemPath(FileSystemPath(widePath));
}

std::int64_t RawFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) {
    if (fd < 0 || (buffer == nullptr && size > 0) ||
        offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastError(ERROR_READ_FAULT);
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t RawFile::Size() const {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

void RawFile::Close() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

bool ReadRawFile(std::string_view latin1Path, std::vector<unsigned char>& bytes) {
    RawFile file;
    file.Open(latin1Path);
    return ReadWhole(file, bytes);
}

bool ReadRawFile(std::u16string_view widePath, std::vector<unsigned char>& bytes) {
    RawFile file;
    file.Open(widePath);
    return ReadWhole(file, bytes);
}

bool ReadTextFile(std::string_view latin1Path, std::string& text) {
    text.clear();
    std::vector<unsigned char> bytes;
    if (!ReadRawFile(latin1Path, bytes)) return false;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0x0D && i + 1 < bytes.size() && bytes[i + 1] == 0x0A) continue;
        text += static_cast<char>(bytes[i]);
    }
    return true;
}

bool WriteTextFile(std::string_view latin1Path, std::string_view text) {
    const std::string target = FileSystemPath(latin1Path);
    if (target.empty() || target.back() == '/') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode) || ::access(target.c_str(), W_OK) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
    }

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (ok && replacing) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok && ::fsync(fd) != 0) {
        SetLastError(ErrorFromErrno(errno));
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        SetLastError(ErrorFromErrno(errno));
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        SetLastError(ErrorFromErrno(errno));
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(ParentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace Host
