#include "platform/services/Shell.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/services/Files.h"

extern char** environ;

namespace Host {

namespace {

struct ShellState {
    bool recording = false;
    std::vector<Testing::ShellOpen> opens;
    std::optional<std::string> accountHome;  // a test's answer in place of the password database
};

ShellState& State() {
    static ShellState state;
    return state;
}

HINSTANCE ShellResult(std::intptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and any missing parents, private to the user as data folders are.
bool MakeFolders(const std::string& path) {
    if (IsDirectory(path)) return true;
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
        if (!IsDirectory(part) && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return IsDirectory(path);
}

std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The account's home folder as the password database has it; "" when it has none, or names a
// folder that is not there (the "/nonexistent" of system accounts).
std::string AccountHome() {
    if (State().accountHome) return *State().accountHome;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
    const std::string home = found->pw_dir;
    return IsDirectory(home) ? home : std::string();
}

// The per-user data folder in UTF-8, or "" when it cannot be known.
std::string DataFolder() {
    std::string folder = EnvValue("XDG_DATA_HOME");
    if (folder.empty() || folder.front() != '/') {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        folder = home;
        if (folder.back() != '/') folder += '/';
        folder += ".local/share";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Only absolute entries of PATH are searched: an empty or relative entry is taken from the
// current folder, and the game must never start a program that happens to lie there.
std::string FindInPath(const std::string& program) {
    std::string path = EnvValue("PATH");
    if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = path.find(':', start);
        const std::size_t end = colon == std::string::npos ? path.size() : colon;
        if (end > start && path[start] == '/') {
            std::string candidate = path.substr(start, end - start);
            candidate += '/';
            candidate += program;
            struct stat st {};
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (colon == std::string::npos) return {};
        start = colon + 1;
    }
}

// Starts program with one argument, detached: an intermediate child starts the program and
// exits at once, so the program is never our child and leaves no zombie. Returns 0 or the
// errno of the failed start.
int StartDetached(const std::string& program, const std::string& argument) {
    // Everything the children use is prepared here: between fork and exec they only call
    // async-signal-safe functions.
    std::string arg0 = program;
    std::string arg1 = argument;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;

    const pid_t child = ::fork();
    if (child < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return e;
    }
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            const int e = errno;
            (void)!::write(report[1], &e, sizeof e);
            ::_exit(1);
        }
        if (grandchild == 0) {
            ::setsid();
            ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
            ::execve(argv[0], argv, environ);
            const int e = errno;
            (void)!::write(report[1], &e, sizeof e);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The write end closes at a successful exec: end of file means started.
    int failure = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == static_cast<ssize_t>(sizeof failure) ? (failure != 0 ? failure : EIO) : 0;
}

}  // namespace

std::string HomeFolder() {
    const std::string home = EnvValue("HOME");
    if (!home.empty() && home.front() == '/') return home;
    return AccountHome();
}

HRESULT SHGetFolderPathW(HWND, int folder, void*, DWORD, char16_t* path) {
    if (path == nullptr) return E_INVALIDARG;
    path[0] = u'\0';
    if ((folder & 0xFF) != CSIDL_LOCAL_APPDATA) return E_INVALIDARG;
    const std::string found = DataFolder();
    // A name that is not UTF-8, or holds a backslash, cannot be written in the game's form.
    if (found.empty() || !IsValidUtf8(found) || found.find('\\') != std::string::npos) return E_FAIL;
    const std::u16string wide = Utf8ToUtf16(found);
    if (wide.size() >= MAX_PATH) return E_FAIL;
    if (!MakeFolders(found)) return E_FAIL;
    wide.copy(path, wide.size());
    path[wide.size()] = u'\0';
    return S_OK;
}

HINSTANCE ShellExecuteW(HWND, const char16_t* verb, const char16_t* file, const char16_t*, const char16_t*, int show) {
    if (verb != nullptr && std::u16string_view(verb) != u"open") return ShellResult(SE_ERR_NOASSOC);
    if (file == nullptr || file[0] == u'\0' || file[0] == u'-') return ShellResult(SE_ERR_FNF);
    ShellState& s = State();
    if (s.recording) {
        s.opens.push_back(
            Testing::ShellOpen{verb ? std::u16string(verb) : std::u16string(), std::u16string(file), show});
        return ShellResult(SHELL_EXECUTE_OK);
    }
    const std::string opener = FindInPath("xdg-open");
    if (opener.empty()) return ShellResult(SE_ERR_NOASSOC);
    const int failure = StartDetached(opener, Utf16ToUtf8(file));
    if (failure == 0) return ShellResult(SHELL_EXECUTE_OK);
    if (failure == ENOENT || failure == ENOEXEC) return ShellResult(SE_ERR_NOASSOC);
    if (failure == EACCES || failure == EPERM) return ShellResult(SE_ERR_ACCESSDENIED);
    return ShellResult(SE_ERR_OOM);
}

namespace Testing {

void SetAccountHome(std::optional<std::string> home) { State().accountHome = std::move(home); }

void RecordShellOpens(bool on) { State().recording = on; }

const std::vector<ShellOpen>& ShellOpens() { return State().opens; }

void ClearShellOpens() { State().opens.clear(); }

}  // namespace Testing

}  // namespace Host
