/*
 * Checks how the desktop services find the user's data folder and how they hand an address to
 * xdg-open. The folder tests set XDG_DATA_HOME, HOME and a replaceable account home, then compare
 * the wide SHGetFolderPathW with the narrow LocalAppDataFolder built for the game. The opening
 * tests come in two kinds: one records the requests and starts nothing, the other puts small shell
 * scripts named xdg-open on PATH and reads the log they write. Those scripts run detached, so a
 * test waits for the log and then checks that no child process remains.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "EnvironmentGuard.h"
#include "ScratchFolder.h"
#include "assets/Services.h"
#include "platform/services/Files.h"
#include "platform/services/Shell.h"

namespace {

using namespace Host;

// "@" stands for the scratch folder.
std::string Expand(const std::string& text, const std::string& root) {
    std::string out;
    for (char ch : text) {
        if (ch == '@') {
            out += root;
        } else {
            out += ch;
        }
    }
    return out;
}

struct DataFolderCase {
    const char* xdgDataHome;        // null: unset
    const char* home;               // null: unset
    const char* expected;           // null: no folder
    // Defaults to none, so a row that leaves it out depends on the two variables alone.
    const char* account = nullptr;  // the account's home in the password database; null: none
};
void PrintTo(const DataFolderCase& c, std::ostream* out) {
    const auto shown = [](const char* value) {
        // PrintToString quotes the value and escapes odd bytes, which keeps an empty string apart
        // from "unset" and makes a byte such as 0xFF readable in the test's output.
        return value != nullptr ? ::testing::PrintToString(std::string(value)) : std::string("unset");
    };
    *out << "XDG_DATA_HOME " << shown(c.xdgDataHome) << ", HOME " << shown(c.home);
    if (c.account != nullptr) *out << ", account " << shown(c.account);
}

class DataFolder : public ::testing::TestWithParam<DataFolderCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.Ok());
        scratch.MakeFolder("home");
        // A file where a data folder is expected, for the row that points XDG_DATA_HOME at it.
        scratch.WriteFile("plainfile", "x");
        scratch.Enter("cwd");
        // Without this, the real home of the account running the tests could answer the rows that
        // expect no folder.
        SetAccountHome(nullptr);
    }
    void TearDown() override { Testing::SetAccountHome(std::nullopt); }
    void SetAccountHome(const char* home) {
        // An empty string means an account without a home, while the nullopt in TearDown goes back
        // to asking the password database. Null must therefore not be passed on as nullopt.
        Testing::SetAccountHome(home != nullptr ? Expand(home, scratch.Path()) : std::string());
    }
    void Apply(const char* name, const char* value) {
        // Null removes the variable and "" sets it to an empty value. Both are tried, since an
        // empty variable has to count as unset.
        if (value) {
            env.Set(name, Expand(value, scratch.Path()));
        } else {
            env.Unset(name);
        }
    }
    ScratchFolder scratch;
    EnvironmentGuard env;
    std::string inheritedPath;
};

TEST_P(DataFolder, FollowsTheDesktopRules) {
    const DataFolderCase& c = GetParam();
    Apply("XDG_DATA_HOME", c.xdgDataHome);
    Apply("HOME", c.home);
    SetAccountHome(c.account);
    char16_t path[MAX_PATH];
    // A marker that is no terminator, so a failing call passes only if it empties the buffer
    // itself.
    path[0] = u'?';
    const HRESULT result = SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    if (c.expected == nullptr) {
        EXPECT_LT(result, 0);
        EXPECT_EQ(path[0], u'\0');
        EXPECT_EQ(VeskUtility::LocalAppDataFolder(), "");
        return;
    }
    const std::string expected = Expand(c.expected, scratch.Path());
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(Utf16ToUtf8(path), expected);
    // The folder is there to use, even on a first run.
    struct stat st {};
    // Nothing in the fixture makes these data folders, so finding one here shows that the lookup
    // created it.
    ASSERT_EQ(::stat(expected.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(VeskUtility::LocalAppDataFolder(), expected);
}

// A relative or empty XDG_DATA_HOME falls back to HOME, and trailing slashes are dropped, so
// "@/xdg//" gives "@/xdg". A plain file, a name with a backslash and bytes that are no valid UTF-8
// give no folder. The last row shows that a usable HOME wins over the account's home.
INSTANTIATE_TEST_SUITE_P(Environment, DataFolder,
                         ::testing::Values(DataFolderCase{"@/xdg", "@/home", "@/xdg"},
                                           DataFolderCase{nullptr, "@/home", "@/home/.local/share"},
                                           DataFolderCase{"", "@/home/", "@/home/.local/share"},
                                           DataFolderCase{"relative/data", "@/home", "@/home/.local/share"},
                                           DataFolderCase{"@/xdg//", nullptr, "@/xdg"},
                                           DataFolderCase{nullptr, nullptr, nullptr}, DataFolderCase{"", "", nullptr},
                                           DataFolderCase{nullptr, "relative-home", nullptr},
                                           DataFolderCase{"@/plainfile", nullptr, nullptr},
                                           DataFolderCase{"@/with\\backslash", nullptr, nullptr},
                                           DataFolderCase{"@/bad\xFF", nullptr, nullptr},
                                           // No HOME: the account's home, never the current folder.
                                           DataFolderCase{nullptr, nullptr, "@/home/.local/share", "@/home"},
                                           DataFolderCase{"", "relative-home", "@/home/.local/share", "@/home"},
                                           DataFolderCase{nullptr, "@/home", "@/home/.local/share", "@/elsewhere"}));

// The password database's own answer: the account running the tests has a home there, and a
// session without HOME finds it (read only: no folder is made).
TEST_F(DataFolder, WithoutHomeTheAccountsHomeComesFromThePasswordDatabase) {
    // Undoes the empty account home from SetUp, so the real password database is asked.
    Testing::SetAccountHome(std::nullopt);
    env.Unset("HOME");
    const passwd* account = ::getpwuid(::getuid());
    struct stat st {};
    if (account == nullptr || account->pw_dir == nullptr || ::stat(account->pw_dir, &st) != 0) {
        GTEST_SKIP() << "this account has no home folder in the password database";
    }
    EXPECT_EQ(HomeFolder(), account->pw_dir);
    // Once HOME is set again, it takes precedence over the database.
    env.Set("HOME", scratch.At("home"));
    EXPECT_EQ(HomeFolder(), scratch.At("home"));
}

TEST_F(DataFolder, TooLongAFolderIsRefusedAndNotMade) {
    // The name alone has 300 characters, more than the 260 that MAX_PATH stands for in the Windows
    // API, so the path cannot fit the caller's buffer. The refusal has to come before the folder
    // is made.
    const std::string longName = scratch.Path() + "/" + std::string(300, 'd');
    env.Set("XDG_DATA_HOME", longName);
    char16_t path[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
    EXPECT_FALSE(scratch.Exists(std::string(300, 'd')));
}

TEST_F(DataFolder, OnlyTheLocalApplicationDataFolderIsKnown) {
    env.Set("XDG_DATA_HOME", scratch.At("xdg"));
    char16_t path[MAX_PATH];
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x05, nullptr, SHGFP_TYPE_CURRENT, path), E_INVALIDARG);
    // A null buffer is refused even for the one folder that is known.
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, nullptr), E_INVALIDARG);
}

TEST_F(DataFolder, LatinOneFoldersComeBackAsNarrowText) {
    // The variable holds UTF-8, in which é is the two bytes C3 A9. The narrow result is Latin-1,
    // where it is the single byte E9.
    env.Set("XDG_DATA_HOME", scratch.At("caf\xC3\xA9"));
    const std::string folder = VeskUtility::LocalAppDataFolder();
    EXPECT_EQ(folder, scratch.Path() + "/caf\xE9");
    // The narrow name reaches the same folder again.
    EXPECT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    // The narrow call has to turn both the E9 byte and the backslash back, so that the new folder
    // lands under the UTF-8 name on disk.
    EXPECT_TRUE(CreateDirectoryA((folder + "\\Tobbel").c_str(), nullptr));
    EXPECT_TRUE(scratch.Exists("caf\xC3\xA9/Tobbel"));
}

TEST_F(DataFolder, FolderThatNarrowTextCannotNameGivesNone) {
    env.Set("XDG_DATA_HOME", scratch.At("pawe\xC5\x82"));  // U+0142
    char16_t path[MAX_PATH];
    // The wide call succeeds because UTF-16 can hold U+0142. Latin-1 ends at U+00FF, so the narrow
    // function returns nothing rather than a changed name that would lead to another folder.
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(VeskUtility::LocalAppDataFolder(), "");
}

class ShellOpenRecording : public ::testing::Test {
protected:
    void SetUp() override {
        // The list of recorded requests is shared by the whole process, so it is emptied before
        // and after each test.
        Testing::ClearShellOpens();
        Testing::RecordShellOpens(true);
    }
    void TearDown() override {
        Testing::RecordShellOpens(false);
        Testing::ClearShellOpens();
    }
};

TEST_F(ShellOpenRecording, AcceptedAddressesAreRecorded) {
    EXPECT_TRUE(VeskUtility::OpenWithShell("https://tobbel.invalid/"));
    EXPECT_TRUE(VeskUtility::OpenWithShell("https://tobbel.invalid/citt\xE0"));
    ASSERT_EQ(Testing::ShellOpens().size(), 2u);
    EXPECT_EQ(Testing::ShellOpens()[0].verb, u"open");
    EXPECT_EQ(Testing::ShellOpens()[0].file, u"https://tobbel.invalid/");
    EXPECT_EQ(Testing::ShellOpens()[0].show, SW_SHOW);
    // The narrow byte E0 is taken as Latin-1 and arrives as U+00E0.
    EXPECT_EQ(Testing::ShellOpens()[1].file, u"https://tobbel.invalid/citt\u00E0");
}

TEST_F(ShellOpenRecording, RefusedTargetsAreNeitherRecordedNorStarted) {
    EXPECT_FALSE(VeskUtility::OpenWithShell(""));
    // A target that starts with a dash would reach the opener as an option instead of an address.
    EXPECT_FALSE(VeskUtility::OpenWithShell("--help"));
    const HINSTANCE printed = ShellExecuteW(nullptr, u"print", u"file.txt", nullptr, nullptr, SW_SHOW);
    // ShellExecute reports success with a value above 32; everything up to 32 is an error.
    EXPECT_LE(reinterpret_cast<std::intptr_t>(printed), 32);
    const HINSTANCE none = ShellExecuteW(nullptr, nullptr, nullptr, nullptr, nullptr, SW_SHOW);
    EXPECT_LE(reinterpret_cast<std::intptr_t>(none), 32);
    EXPECT_TRUE(Testing::ShellOpens().empty());
}

// A stand-in xdg-open on PATH writes down its arguments.
class ShellOpenProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.Ok());
        scratch.Enter("cwd");
        scratch.MakeFolder("bin");
        const char* path = getenv("PATH");
        // Kept before PATH is replaced, for the script that needs the system's own tools.
        inheritedPath = path != nullptr && *path != '\0' ? path : "/usr/bin:/bin";
        // The scratch folder's bin is the only entry, so an xdg-open installed on the machine
        // cannot be started by accident.
        env.Set("PATH", scratch.At("bin"));
        env.Set("TOBBEL_OPEN_LOG", scratch.At("opened.txt"));
        Testing::RecordShellOpens(false);
    }
    void InstallOpener(const std::string& script) {
        scratch.WriteFile("bin/xdg-open", script);
        ASSERT_EQ(::chmod(scratch.At("bin/xdg-open").c_str(), 0755), 0);
    }
    // The opener runs on its own: wait for what it wrote, for a few seconds at most.
    std::string WaitForLog() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Stops at the deadline even if no log appears, so an opener that never ran makes the
        // comparison fail instead of hanging the test.
        while (!scratch.Exists("opened.txt") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return scratch.ReadFile("opened.txt");
    }
    ScratchFolder scratch;
    EnvironmentGuard env;
    std::string inheritedPath;
};

TEST_F(ShellOpenProcess, AddressReachesTheOpenerAsOneUnchangedArgument) {
    // The stand-in needs printf and mv from wherever this system keeps them.
    env.Set("PATH", scratch.At("bin") + ":" + inheritedPath);
    // The script writes its argument count and each argument, every one followed by '|'. It writes
    // to a side file and renames it, so WaitForLog cannot find the log half written.
    InstallOpener(
        "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$TOBBEL_OPEN_LOG.part\"\n"
        "mv \"$TOBBEL_OPEN_LOG.part\" \"$TOBBEL_OPEN_LOG\"\n");
    // Spaces, quotes, "$(...)" and ';' would split the address or run commands if a shell ever saw
    // it. The closing E8 byte has to reach the opener as UTF-8, C3 A8.
    const std::string address = "https://tobbel.invalid/?a=1&b=$(touch pwned) 'q' \"d\";touch pwned2 \xE8";
    EXPECT_TRUE(VeskUtility::OpenWithShell(address));
    EXPECT_EQ(WaitForLog(), "1|https://tobbel.invalid/?a=1&b=$(touch pwned) 'q' \"d\";touch pwned2 \xC3\xA8|");
    EXPECT_FALSE(scratch.Exists("cwd/pwned"));
    EXPECT_FALSE(scratch.Exists("cwd/pwned2"));
    // No child of ours is left to reap: the opener was never our child.
    errno = 0;
    // With no children at all, waitpid returns -1 with ECHILD. A child still running would give 0,
    // and a finished but unreaped one its process id.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// Openers that write their own name into the log; "cwd" lies in the current folder, "rel" in
// the relative folder bin/ below it, "abs" in an absolute folder.
struct SearchCase {
    const char* path;      // "@" stands for the scratch folder
    const char* expected;  // the opener that must run, or null for none
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << "PATH=" << c.path; }

class OpenerSearch : public ShellOpenProcess, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(OpenerSearch, OnlyAbsolutePathEntriesAreSearched) {
    const SearchCase& c = GetParam();
    const std::pair<std::string, std::string> openers[] = {
        {"cwd/xdg-open", "cwd"}, {"cwd/bin/xdg-open", "rel"}, {"abs/xdg-open", "abs"}};
    for (const auto& [where, name] : openers) {
        // The script calls mv by its full path because the PATH under test leads to no system
        // tools.
        scratch.WriteFile(where,
                          "#!/bin/sh\nprintf " + name +
                              " > \"$TOBBEL_OPEN_LOG.part\"\n/bin/mv \"$TOBBEL_OPEN_LOG.part\" \"$TOBBEL_OPEN_LOG\"\n");
        ASSERT_EQ(::chmod(scratch.At(where).c_str(), 0755), 0);
    }
    scratch.MakeFolder("empty");
    env.Set("PATH", Expand(c.path, scratch.Path()));
    const bool opened = VeskUtility::OpenWithShell("https://tobbel.invalid/");
    if (c.expected == nullptr) {
        // Nothing was started: the shell found no opener.
        EXPECT_FALSE(opened);
        EXPECT_FALSE(scratch.Exists("opened.txt"));
    } else {
        EXPECT_TRUE(opened);
        EXPECT_EQ(WaitForLog(), c.expected);
    }
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// An empty entry, whether leading, trailing or doubled, traditionally means the current folder,
// where the "cwd" opener waits. It has to be skipped, as do "." and "bin". In "::bin:.:@/abs:"
// only "@/abs" is left. The last row finds the "rel" opener because its folder is given as an
// absolute path there.
INSTANTIATE_TEST_SUITE_P(PathShapes, OpenerSearch,
                         ::testing::Values(SearchCase{"@/empty:", nullptr}, SearchCase{":@/empty", nullptr},
                                           SearchCase{"@/empty::@/empty", nullptr}, SearchCase{".:bin:./bin", nullptr},
                                           SearchCase{"bin", nullptr}, SearchCase{"::bin:.:@/abs:", "abs"},
                                           SearchCase{"@/cwd/bin:@/abs", "rel"}));

TEST_F(ShellOpenProcess, MissingOpenerIsAFailure) {
    // The bin folder exists but is empty, so the search ends without a match and the call must say
    // so.
    EXPECT_FALSE(VeskUtility::OpenWithShell("https://tobbel.invalid/"));
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellOpenProcess, OpenerThatCannotStartIsAFailure) {
    // Marked executable, so the search accepts it, but its contents are no program and starting it
    // fails. The literal is split so that the 'E' is not read as part of the hex escape; the text
    // is 15 bytes long.
    InstallOpener(
        std::string("\x7F"
                    "ELF not really",
                    15));
    const HINSTANCE result = ShellExecuteW(nullptr, u"open", u"https://tobbel.invalid/", nullptr, nullptr, SW_SHOW);
    // The failure happens only when the program is started, after the search has succeeded, and
    // must still come back to the caller as an error code.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(result), SE_ERR_NOASSOC);
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
