/*
 * Offers Windows-style file calls on top of POSIX: names in Latin-1 or UTF-16 are turned into
 * UTF-8 paths, and errno values into last-error codes. Reading goes through RawFile, which accepts
 * regular files only, and a shared loop that enforces a size limit. Writing fills a temporary file
 * next to the target and renames it over the target, so a reader finds the old text or the new,
 * never half of one. FolderLock holds an advisory lock on the folder of a file; reads and writes
 * here do not take it themselves, so callers must lock around them.
 */
#include "platform/services/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace Host {

namespace {

// Codes not listed become ERROR_INVALID_PARAMETER. ENOENT is taken as a missing file; callers that
// mean a missing folder test for it first.
DWORD ErrorFromErrno(int e) {
    switch (e) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case ENXIO:  // a socket, or a device with nothing behind it
        case ENODEV: return ERROR_BAD_FILE_TYPE;
        default: return ERROR_INVALID_PARAMETER;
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
    // Looks at the mode bits alone: read-only means nobody has a write bit, not that this process
    // may not write.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL stands only alone; a folder without write bits reports the other two
    // flags together.
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool MakeDirectory(const std::string& fsPath) {
    if (fsPath.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // Creates the last folder only. One that exists already fails with ERROR_ALREADY_EXISTS.
    if (::mkdir(fsPath.c_str(), 0777) != 0) {
        // A missing parent is a missing path, as on Windows.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return false;
    }
    return true;
}

// Reads until a read returns nothing instead of relying on the reported size. On failure bytes is
// left empty. A file that is not open returns false without setting an error, so the one from the
// failed open stays in place.
bool ReadWhole(RawFile& file, std::vector<unsigned char>& bytes,
               std::size_t maxBytes = std::numeric_limits<std::size_t>::max()) {
    bytes.clear();
    if (!file.IsOpen()) return false;
    // A size above the limit is known before reading; reading stops one byte past the limit
    // for a file that grows or does not tell its size.
    const std::int64_t size = file.Size();
    if (size >= 0 && static_cast<std::uint64_t>(size) > maxBytes) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    constexpr std::size_t chunk = 64 * 1024;
    std::uint64_t offset = 0;
    for (;;) {
        // Near the limit it asks for one byte more than allowed. With a limit of 100 the first
        // read wants 101: a file of 100 bytes passes, one of 101 is refused. The + 1 cannot
        // overflow, since it is added only when less than a chunk remains, and offset never
        // exceeds maxBytes here.
        const std::size_t want = maxBytes - offset >= chunk ? chunk : static_cast<std::size_t>(maxBytes - offset) + 1;
        bytes.resize(static_cast<std::size_t>(offset) + want);
        const std::int64_t got = file.ReadAt(offset, bytes.data() + offset, want);
        if (got < 0) {
            bytes.clear();
            return false;
        }
        offset += static_cast<std::uint64_t>(got);
        if (offset > maxBytes) {
            bytes.clear();
            SetLastError(ERROR_FILE_TOO_LARGE);
            return false;
        }
        if (got == 0) break;
    }
    // Cuts off the part of the last chunk that was not filled.
    bytes.resize(static_cast<std::size_t>(offset));
    return true;
}

bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from what is done; a signal
        // just repeats the call.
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

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a folder.
std::string ParentFolder(const std::string& fsPath) {
    const std::size_t slash = fsPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fsPath.substr(0, slash);
}

std::string BaseName(const std::string& fsPath) {
    const std::size_t slash = fsPath.find_last_of('/');
    return slash == std::string::npos ? fsPath : fsPath.substr(slash + 1);
}

// The name a chain of symbolic links ends at (the name itself when it is no link, also when
// the last link leads nowhere yet); "" when the chain goes round.
std::string FollowLinks(std::string fsPath) {
    // The hop limit is what ends a circle of links.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(fsPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return fsPath;
        std::string to(4096, '\0');
        const ssize_t n = ::readlink(fsPath.c_str(), to.data(), to.size());
        // A result that fills the whole buffer may have been cut short, so it counts as a failure
        // and not as a name.
        if (n <= 0 || static_cast<std::size_t>(n) >= to.size()) return {};
        to.resize(static_cast<std::size_t>(n));
        // A relative target is meant from the folder of the link: "/a/b" pointing to "c" leads to
        // "/a/c".
        fsPath = to.front() == '/' ? to : ParentFolder(fsPath) + "/" + to;
    }
    return {};
}

// "<pid>-<n>" with both parts decimal: the pid, else 0.
pid_t TemporaryOwner(std::string_view rest) {
    const std::size_t dash = rest.find('-');
    // Both parts must be there, and at most nine digits keep the number within a 32-bit pid:
    // "123-0" gives 123, while "-0" and "123-" give 0.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == rest.size()) return 0;
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    pid_t pid = 0;
    for (char c : rest.substr(0, dash)) pid = pid * 10 + (c - '0');
    return pid;
}

// Removes the temporary files that writes of fsPath left behind when their process was killed
// before the rename. A file whose process still runs (or may: kill answers anything but ESRCH)
// is that process's write in progress and is left alone.
void RemoveStaleTemporaries(const std::string& fsPath) {
    DIR* folder = ::opendir(ParentFolder(fsPath).c_str());
    if (folder == nullptr) return;
    const std::string prefix = BaseName(fsPath) + ".tmp-";
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        const pid_t owner = TemporaryOwner(name.substr(prefix.size()));
        // Signal 0 sends nothing and only asks whether the process exists. The test for 0 must
        // come first, because kill with pid 0 addresses the caller's own process group.
        if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

}  // namespace

// Replacing after the conversion is sound, since in UTF-8 a backslash byte is never part of a
// longer character.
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

// Returns the length without the terminator on success, the size needed with it when the buffer is
// null or too small, and 0 on an error.
DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
    std::string utf8(256, '\0');
    while (::getcwd(utf8.data(), utf8.size()) == nullptr) {
        // ERANGE means the buffer is too small; it is doubled until it has passed 1 MiB.
        if (errno != ERANGE || utf8.size() > (1u << 20)) {
            SetLastError(ErrorFromErrno(errno));
            return 0;
        }
        utf8.resize(utf8.size() * 2);
    }
    utf8.resize(std::strlen(utf8.c_str()));
    std::string latin1;
    const bool valid = IsValidUtf8(utf8);
    for (char16_t c : valid ? Utf8ToUtf16(utf8) : std::u16string()) {
        // A backslash would read as a separator in the game's form of the name.
        if (c > 0xFF || c == u'\\') {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        latin1 += static_cast<char>(c);
    }
    if (!valid) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    // A path of 10 characters needs a size of 11: with 10 nothing is written and 11 is returned.
    if (buffer == nullptr || size <= latin1.size()) return static_cast<DWORD>(latin1.size() + 1);
    latin1.copy(buffer, latin1.size());
    buffer[latin1.size()] = '\0';
    return static_cast<DWORD>(latin1.size());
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

RawFile::~RawFile() { Close(); }

// The source gives up its descriptor, so only one object closes it.
RawFile::RawFile(RawFile&& other) noexcept : fd(other.fd) { other.fd = -1; }

RawFile& RawFile::operator=(RawFile&& other) noexcept {
    // Without this test, assigning a file to itself would close it.
    if (this != &other) {
        Close();
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

// Closes the current file first, so a failed open leaves the object closed and not on the old
// file.
bool RawFile::OpenFileSystemPath(const std::string& fsPath) {
    Close();
    if (fsPath.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // Without waiting: opening a FIFO for reading would otherwise block until a writer comes.
    const int opened = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (opened < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    struct stat st {};
    // Checks the opened descriptor and not the path, so the file checked is the one that will be
    // read.
    if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(opened);
        SetLastError(folder ? ERROR_ACCESS_DENIED : ERROR_BAD_FILE_TYPE);
        return false;
    }
    fd = opened;
    return true;
}

bool RawFile::OpenSystemPath(const std::string& fsPath) { return OpenFileSystemPath(fsPath); }

bool RawFile::Open(std::string_view latin1Path) { return OpenFileSystemPath(FileSystemPath(latin1Path)); }

bool RawFile::Open(std::u16string_view widePath) { return OpenFileSystemPath(FileSystemPath(widePath)); }

// Repeats short reads until size bytes are there, so a smaller result means the end of the file.
// pread takes its own offset and leaves no position to keep track of.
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
    // The result needs no check: ReadWhole fails on a file that is not open and keeps the error
    // set here.
    file.Open(latin1Path);
    return ReadWhole(file, bytes);
}

bool ReadRawFile(std::u16string_view widePath, std::vector<unsigned char>& bytes) {
    RawFile file;
    file.Open(widePath);
    return ReadWhole(file, bytes);
}

bool ReadTextFile(std::string_view latin1Path, std::string& text, std::size_t maxBytes) {
    return ReadSystemTextFile(FileSystemPath(latin1Path), text, maxBytes);
}

bool ReadSystemTextFile(const std::string& fsPath, std::string& text, std::size_t maxBytes) {
    text.clear();
    std::vector<unsigned char> bytes;
    RawFile file;
    file.OpenSystemPath(fsPath);
    if (!ReadWhole(file, bytes, maxBytes)) return false;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Drops the CR of a CR LF pair only; a CR on its own stays in the text.
        if (bytes[i] == 0x0D && i + 1 < bytes.size() && bytes[i + 1] == 0x0A) continue;
        text += static_cast<char>(bytes[i]);
    }
    return true;
}

bool WriteTextFile(std::string_view latin1Path, std::string_view text) {
    return WriteSystemTextFile(FileSystemPath(latin1Path), text);
}

// Until the rename the target is untouched, so a failure at any step before it leaves the old
// text. The write fails if the folder does not allow new files.
bool WriteSystemTextFile(const std::string& named, std::string_view text) {
    if (named.empty() || named.back() == '/') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // A link (a table kept in a synced folder) stays a link: its file is the one replaced.
    const std::string target = FollowLinks(named);
    if (target.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    RemoveStaleTemporaries(target);
    // A temporary made while the name was still a plain file lies beside the link, not beside its
    // target.
    if (target != named) RemoveStaleTemporaries(named);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing) {
        // rename needs write permission on the folder only, so without the access test it would
        // replace a write-protected file.
        if (S_ISDIR(old.st_mode) || ::access(target.c_str(), W_OK) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
    }

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // In the same folder as the target, because rename cannot cross file systems. The pid lets
        // RemoveStaleTemporaries tell whose file it is.
        temporary = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // O_EXCL refuses a name already in use; the loop then tries the next number and stops at
        // any other error.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        return false;
    }
    bool ok = WriteAll(fd, text);
    // The new file starts with the default mode, so the permission bits of the old one are carried
    // over.
    if (ok && replacing) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        SetLastError(ErrorFromErrno(errno));
        ok = false;
    }
    // close stands first in the condition so that it also runs after an earlier failure.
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
    // A failure here is not reported, as the new text is already in place under its name.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

FolderLock::~FolderLock() { Unlock(); }

// Locks the folder and not the file, because a write replaces the file and a lock on the old one
// would not cover the new. Files in one folder therefore share one lock. Links are followed as in
// WriteSystemTextFile, so both names of a file lead to the same lock.
bool FolderLock::Lock(std::string_view latin1FilePath, int waitMs) {
    Unlock();
    const std::string target = FollowLinks(FileSystemPath(latin1FilePath));
    if (target.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const int folder = ::open(ParentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
        return false;
    }
    // flock belongs to the open folder: the kernel drops it when the process ends.
    constexpr long StepNs = 5 * 1000 * 1000;
    // Counts the sleeps, not real time. With waitMs 12 it tries at 0, 5, 10 and 15 ms and then
    // gives up; with 0 it tries once.
    for (long waited = 0;; waited += StepNs) {
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            fd = folder;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: nothing can be held, go on as before.
            if (errno == ENOLCK || errno == EOPNOTSUPP) {
                // Reports success although nothing keeps other processes out; the folder stays
                // open so that Unlock works the same way.
                fd = folder;
                return true;
            }
            SetLastError(ErrorFromErrno(errno));
            break;
        }
        if (waited >= static_cast<long>(waitMs) * 1000 * 1000) {
            SetLastError(ERROR_LOCK_VIOLATION);
            break;
        }
        const timespec step{0, StepNs};
        ::nanosleep(&step, nullptr);
    }
    ::close(folder);
    return false;
}

void FolderLock::Unlock() {
    // Makes a second call do nothing, which Lock and the destructor rely on.
    if (fd >= 0) {
        ::close(fd);  // releases the lock
        fd = -1;
    }
}

}  // namespace Host
