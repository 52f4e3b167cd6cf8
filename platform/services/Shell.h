// The two shell services: the per-user data folder and opening a document or web address
// with the desktop's default application.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/HostTypes.h"

namespace Host {

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;
constexpr std::size_t MAX_PATH = 260;

// The user's home folder in UTF-8: $HOME when it is an absolute path, else (a session started
// without one, as some launchers and services do) the account's home from the password
// database when that folder exists; "" when there is none.
std::string HomeFolder();

// Writes the folder, zero-terminated, into path (MAX_PATH code units). For
// CSIDL_LOCAL_APPDATA that is $XDG_DATA_HOME when it is an absolute path, else
// HomeFolder()/.local/share; the folder is made when missing. E_FAIL (path set to "") when neither
// variable gives a folder, it cannot be made, or it does not fit; E_INVALIDARG for any other
// folder identifier.
HRESULT SHGetFolderPathW(HWND owner, int folder, void* token, DWORD flags, char16_t* path);

// ShellExecuteW results: values above 32 mean success.
constexpr std::intptr_t SE_ERR_FNF = 2;
constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr std::intptr_t SE_ERR_OOM = 8;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;
constexpr std::intptr_t SHELL_EXECUTE_OK = 42;

// Verb "open" (or null): starts xdg-open with the file as its one argument, directly, never
// through a shell, and leaves no child process behind. xdg-open is looked up in the absolute
// entries of PATH only (empty and relative entries are skipped; an unset or empty PATH means
// /usr/local/bin:/usr/bin:/bin). Parameters and folder are not used.
// An empty file or one that starts with "-" is refused (SE_ERR_FNF); a missing xdg-open gives
// SE_ERR_NOASSOC.
HINSTANCE ShellExecuteW(HWND owner, const char16_t* verb, const char16_t* file, const char16_t* parameters,
                        const char16_t* directory, int show);

namespace Testing {

// The account's home folder that HomeFolder falls back on, in place of the password
// database's ("" for an account without one); nullopt asks the database again.
void SetAccountHome(std::optional<std::string> home);

struct ShellOpen {
    std::u16string verb;
    std::u16string file;
    int show = 0;
};

// While on, accepted opens are recorded (and reported as successes) instead of starting a
// process; refused ones are neither recorded nor started.
void RecordShellOpens(bool on);
const std::vector<ShellOpen>& ShellOpens();
void ClearShellOpens();

}  // namespace Testing

}  // namespace Host
