// The Win32 side of the host: the constants it re-exports and the helpers of our own it
// writes over Win32 (files, text, folders), run under Wine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FileBytes.h"
#include "ScratchFolder.h"
#include "assets/ScoreTable.h"
#include "assets/Services.h"
#include "platform/FileAccess.h"
#include "platform/services/Files.h"
#include "platform/window/Window.h"

namespace {

namespace fs = std::filesystem;

struct NamedValue {
    const char* name;
    unsigned long long value;
    unsigned long long expected;
};

// Macros of <windows.h> turned into Host constants keep their values.
TEST(Win32Names, ConstantsKeepTheirWin32Values) {
    // GWLP_WNDPROC is the negative index -4. It goes through long long first so that both sides
    // are sign-extended to the same 64-bit pattern.
    const NamedValue cases[] = {
        {"WM_TIMER", Host::WM_TIMER, 0x0113},
        {"WM_CLOSE", Host::WM_CLOSE, 0x0010},
        {"WM_KEYDOWN", Host::WM_KEYDOWN, 0x0100},
        {"SRCCOPY", Host::SRCCOPY, 0x00CC0020},
        {"MF_GRAYED", Host::MF_GRAYED, 0x0001},
        {"WS_CHILD", Host::WS_CHILD, 0x40000000},
        {"GWLP_WNDPROC", static_cast<unsigned long long>(static_cast<long long>(Host::GWLP_WNDPROC)),
         static_cast<unsigned long long>(-4LL)},
        {"CSIDL_LOCAL_APPDATA", static_cast<unsigned long long>(Host::CSIDL_LOCAL_APPDATA), 0x001C},
        {"MAX_PATH", Host::MAX_PATH, 260},
    };
    for (const NamedValue& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(Win32Names, FunctionLikeMacrosAndRecords) {
    // Red sits in the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x00030201.
    EXPECT_EQ(Host::RGB(1, 2, 3), 0x00030201u);
    // Coordinates are packed into 16 bits each, and -5 is stored there as 0xFFFB. The getter has
    // to extend the sign, or a point left of the window would come out as 65531.
    EXPECT_EQ(Host::GET_X_LPARAM(Host::MAKELPARAM(-5, 7)), -5);
    EXPECT_EQ(Host::GET_Y_LPARAM(Host::MAKELPARAM(-5, -7)), -7);
    // The pointer is the number 1005 itself, not an address, and must never be read through.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Host::MAKEINTRESOURCEW(1005)), 1005u);
    // The 64-bit records: the toolkit writes sizeof, never the 32-bit sizes.
    EXPECT_EQ(sizeof(Host::TRACKMOUSEEVENT), 24u);
    EXPECT_EQ(sizeof(Host::TOOLINFOW), 72u);
    EXPECT_EQ(sizeof(Host::INITCOMMONCONTROLSEX), 8u);
}

// The icon and the two sounds are resources of the executable, byte for byte the generated ones.
TEST(Win32Resources, TheIconAndBothSoundsAreInTheExecutable) {
    const Host::HINSTANCE self = ::GetModuleHandleW(nullptr);
    // Ids and file names are paired here by hand; the id must match the resource in the executable
    // and the name its generated source.
    const struct {
        int id;
        const char* file;
    } sounds[] = {{1006, "coin.wav"}, {1007, "lostlife.wav"}};
    for (const auto& sound : sounds) {
        HRSRC found = ::FindResourceW(self, Host::MAKEINTRESOURCEW(sound.id), L"WAVE");
        ASSERT_NE(found, nullptr) << sound.id;
        // The data lies in the loaded module, so there is nothing to free afterwards.
        const void* data = ::LockResource(::LoadResource(self, found));
        // Built with an explicit size because sound data holds zero bytes, which would end a plain
        // C string early.
        const std::string bytes(static_cast<const char*>(data), ::SizeofResource(self, found));
        EXPECT_EQ(bytes, TestCommon::ReadFileBytes(std::string(TOBBEL_GENERATED_DIR) + "/" + sound.file)) << sound.file;
    }
    const Host::HICON icon = Host::LoadIconW(self, Host::MAKEINTRESOURCEW(1005));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo hands out two new bitmaps, colour and mask, that belong to the caller; hence the
    // two DeleteObject calls below.
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    BITMAP colours{};
    ASSERT_NE(::GetObjectW(info.hbmColor, sizeof colours, &colours), 0);
    // LoadIconW delivers the icon at the system's standard size, so the width is compared with
    // that metric and not with a fixed number.
    EXPECT_EQ(colours.bmWidth, ::GetSystemMetrics(SM_CXICON));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    // The manifest that asks Windows to scale the game's drawing on high-DPI screens.
    HRSRC manifest = ::FindResourceW(self, Host::MAKEINTRESOURCEW(1), Host::MAKEINTRESOURCEW(24));
    ASSERT_NE(manifest, nullptr);
    // The manifest has no closing zero byte to rely on, so its length comes from the resource.
    const std::string text(static_cast<const char*>(::LockResource(::LoadResource(self, manifest))),
                           ::SizeofResource(self, manifest));
    // The tag is left open in the search because attributes may follow the name.
    EXPECT_NE(text.find("<gdiScaling"), std::string::npos);
}

// Each test gets a fixture object of its own, and with it its own scratch folder.
class Win32Files : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(scratch.Ok()); }
    ScratchFolder scratch{"tobbel-win32"};
};

TEST_F(Win32Files, TextIsReadInBinaryWithCrBeforeLfDropped) {
    // The count 19 takes in the literal's closing zero byte, and 18 below does the same, so a zero
    // byte must survive as well. Only the \r of "\r\n" goes; the lone one in "two\rthree" stays,
    // and 0x1A does not end the reading as it would in text mode.
    scratch.WriteFile("t.txt", std::string("one\r\ntwo\rthree\n\x1a\xe8\n", 19));
    std::string text;
    ASSERT_TRUE(Host::ReadTextFile(scratch.At("t.txt"), text));
    EXPECT_EQ(text, std::string("one\ntwo\rthree\n\x1a\xe8\n", 18));
}

TEST_F(Win32Files, ReadingRefusesFoldersDevicesAndLargeFiles) {
    // Starts non-empty so that the check below proves a refused read clears the text rather than
    // leaving old content.
    std::string text = "old";
    scratch.MakeFolder("folder");
    EXPECT_FALSE(Host::ReadTextFile(scratch.At("folder"), text));
    EXPECT_EQ(Host::GetLastError(), Host::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(Host::ReadTextFile("NUL", text));
    EXPECT_EQ(Host::GetLastError(), Host::ERROR_BAD_FILE_TYPE);
    scratch.WriteFile("big.txt", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes are refused at 99 and read at 100.
    EXPECT_FALSE(Host::ReadTextFile(scratch.At("big.txt"), text, 99));
    EXPECT_EQ(Host::GetLastError(), Host::ERROR_FILE_TOO_LARGE);
    EXPECT_TRUE(Host::ReadTextFile(scratch.At("big.txt"), text, 100));
    EXPECT_FALSE(Host::ReadTextFile(scratch.At("missing.txt"), text));
}

TEST_F(Win32Files, WritingReplacesWholeAndLeavesNoTemporary) {
    const std::string path = scratch.At("Classifica.txt");
    scratch.WriteFile("Classifica.txt", "old\n");
    ASSERT_TRUE(Host::WriteTextFile(path, "new\nlines\n"));
    EXPECT_EQ(scratch.ReadFile("Classifica.txt"), "new\nlines\n");
    int entries = 0;
    // Adds 1 for each regular file, so a total of 1 means that nothing lies beside the table.
    for (const auto& entry : fs::directory_iterator(scratch.Path())) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST_F(Win32Files, AReadOnlyFileIsNotReplacedAndAStaleTemporaryGoes) {
    const std::string path = scratch.At("Classifica.txt");
    // pid 4 is no process of ours: the temporary of a game that was killed while writing.
    scratch.WriteFile("Classifica.txt.tmp-999999-1", "half");
    // The write itself clears away the stale temporary; no other call does it.
    ASSERT_TRUE(Host::WriteTextFile(path, "a\n"));
    EXPECT_FALSE(scratch.Exists("Classifica.txt.tmp-999999-1"));
    // On Windows, taking away the write permissions sets the file's read-only attribute.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(Host::WriteTextFile(path, "b\n"));
    EXPECT_EQ(scratch.ReadFile("Classifica.txt"), "a\n");
    // Windows refuses a plain delete of a read-only file, so the permission is given back before
    // the folder is cleared.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Win32Files, Latin1NamesAreTheirOwnCodePoints) {
    const std::string name = scratch.At("caff\xe8");
    ASSERT_TRUE(Host::CreateDirectoryA(name.c_str(), nullptr));
    // Looked up by a wide name, so the check does not depend on how narrow names are converted:
    // byte E8 must have become U+00E8.
    EXPECT_TRUE(fs::is_directory(fs::path(scratch.Path()) / fs::path(L"caff\u00e8")));
    EXPECT_NE(Host::GetFileAttributesA(name.c_str()) & Host::FILE_ATTRIBUTE_DIRECTORY, 0u);
    // Two levels are missing below the folder just made, and one call has to create both.
    EXPECT_TRUE(Host::MakeFolders(name + "\\Tobbel\\Score"));
    EXPECT_TRUE(fs::is_directory(fs::path(scratch.Path()) / fs::path(L"caff\u00e8\\Tobbel\\Score")));
}

TEST_F(Win32Files, CurrentFolderAsLatin1TextOrNotAtAll) {
    scratch.Enter("dir\xe9");
    char buffer[Host::MAX_PATH] = {};
    // Asked with no buffer, the call returns the size including the closing zero; on success it
    // returns the length without it, hence needed - 1 below.
    const Host::DWORD needed = Host::GetCurrentDirectoryA(0, nullptr);
    ASSERT_GT(needed, 0u);
    EXPECT_EQ(Host::GetCurrentDirectoryA(sizeof buffer, buffer), needed - 1);
    EXPECT_EQ(std::string(buffer).substr(std::string(buffer).size() - 4), "dir\xe9");
    scratch.Enter(std::string("dir\xe9") + "\\x");
    // U+0416 has no Latin-1 byte. The call must then return 0 instead of a path with a substitute
    // character, which would name some other folder.
    const fs::path cyrillic = fs::path(scratch.Path()) / fs::path(L"\u0416");
    fs::create_directory(cyrillic);
    fs::current_path(cyrillic);
    EXPECT_EQ(Host::GetCurrentDirectoryA(sizeof buffer, buffer), 0u);
}

TEST_F(Win32Files, TheChecksumReaderTakesRegularFilesOnly) {
    scratch.WriteFile("a.bmp", "abc");
    Host::RegularFileReader file(scratch.At("a.bmp"));
    ASSERT_TRUE(file.IsOpen());
    unsigned char bytes[8] = {};
    // Eight bytes are asked for from offset 1 of "abc", and only "bc" is there: a short read
    // returns its count.
    EXPECT_EQ(file.ReadAt(1, bytes, sizeof bytes), 2);
    EXPECT_EQ(bytes[0], 'b');
    // Offset 3 is the exact end of the file, which gives 0 bytes.
    EXPECT_EQ(file.ReadAt(3, bytes, sizeof bytes), 0);
    scratch.MakeFolder("folder.bmp");
    EXPECT_FALSE(Host::RegularFileReader(scratch.At("folder.bmp")).IsOpen());
    EXPECT_FALSE(Host::RegularFileReader("NUL").IsOpen());
}

// The system-form read takes regular files only, and says "not there" for a missing folder on
// the way too: the display settings stay quiet when there are none yet.
TEST_F(Win32Files, TheSystemFormReadRefusesWhatIsNoRegularFile) {
    scratch.MakeFolder("folder");
    scratch.WriteFile("four.txt", "four");
    // The 4096 in most rows is far above what is needed, so the limit decides only in the row with
    // 3, where the file holds four bytes.
    const struct {
        const char* name;
        std::string path;
        std::size_t maxBytes;
        Host::DWORD error;
    } cases[] = {
        {"a folder", scratch.At("folder"), 4096, Host::ERROR_ACCESS_DENIED},
        {"a device", "NUL", 4096, Host::ERROR_BAD_FILE_TYPE},
        {"a missing file", scratch.At("missing"), 4096, Host::ERROR_FILE_NOT_FOUND},
        {"a missing folder on the way", scratch.At("missing\\display"), 4096, Host::ERROR_FILE_NOT_FOUND},
        {"a file over the limit", scratch.At("four.txt"), 3, Host::ERROR_FILE_TOO_LARGE},
        {"no name", "", 4096, Host::ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        // Set anew in each row, so that every refusal has to clear it by itself.
        std::string text = "old";
        EXPECT_FALSE(Host::ReadSystemTextFile(c.path, text, c.maxBytes)) << c.name;
        EXPECT_EQ(Host::GetLastError(), c.error) << c.name;
        EXPECT_TRUE(text.empty()) << c.name;
    }
    std::string text;
    // The same four-byte file passes when the limit equals its size.
    EXPECT_TRUE(Host::ReadSystemTextFile(scratch.At("four.txt"), text, 4));
    EXPECT_EQ(text, "four");
}

// The names in a folder that a write left behind as temporaries.
int Temporaries(const std::string& folder) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // A match adds 1, so the result is a count and not just a yes or no.
        found += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    return found;
}

// A write replaces the file whole or leaves it as it was, and never leaves its temporary.
TEST_F(Win32Files, TheSystemFormWriteReplacesOrKeepsAndLeavesNoTemporary) {
    // What stands at the target path before the write.
    enum class Before { Nothing, File, ReadOnlyFile, Folder, MissingFolder };
    // The error of a row with written = true is not compared; its 0 only fills the field.
    const struct {
        const char* name;
        Before before;
        bool written;
        Host::DWORD error;
    } cases[] = {
        {"a new file", Before::Nothing, true, 0},
        {"an old file", Before::File, true, 0},
        {"a read-only file", Before::ReadOnlyFile, false, Host::ERROR_ACCESS_DENIED},
        {"a folder in its place", Before::Folder, false, Host::ERROR_ACCESS_DENIED},
        {"a missing folder", Before::MissingFolder, false, Host::ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        // A new folder for each row keeps one row's file or attribute from changing the outcome of
        // the next.
        ScratchFolder folder("tobbel-win32-write");
        ASSERT_TRUE(folder.Ok());
        std::string path = folder.At("display");
        if (c.before == Before::File || c.before == Before::ReadOnlyFile) folder.WriteFile("display", "old\n");
        if (c.before == Before::ReadOnlyFile) {
            ASSERT_TRUE(::SetFileAttributesW(fs::path(path).c_str(), FILE_ATTRIBUTE_READONLY)) << c.name;
        }
        if (c.before == Before::Folder) folder.MakeFolder("display");
        // Only the path changes here; the folder is left missing on purpose, and the temporaries
        // are still counted in the scratch folder above it.
        if (c.before == Before::MissingFolder) path = folder.At("missing\\display");

        EXPECT_EQ(Host::WriteSystemTextFile(path, "scale=2\n"), c.written) << c.name;
        if (!c.written) {
            // Read straight after the write, before other file calls can replace the thread's last
            // error.
            EXPECT_EQ(Host::GetLastError(), c.error) << c.name;
        }
        if (c.written) {
            EXPECT_EQ(folder.ReadFile("display"), "scale=2\n") << c.name;
        }
        if (c.before == Before::ReadOnlyFile) {
            // Both halves matter: the old content is still there, and the attribute is then reset
            // so that the file can be deleted.
            EXPECT_EQ(folder.ReadFile("display"), "old\n") << c.name;
            ::SetFileAttributesW(fs::path(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        if (c.before == Before::Folder) {
            EXPECT_TRUE(fs::is_directory(path)) << c.name;
        }
        EXPECT_EQ(Temporaries(folder.Path()), 0) << c.name;
    }
}

// Held, the lock makes the next one wait for the bound and fail; released, it is taken at once.
TEST_F(Win32Files, AHeldFolderLockIsWaitedForItsBoundThenRefused) {
    const std::string table = scratch.At("Classifica.txt");
    // heldMeanwhile puts a first lock on the table before the second is tried. With waitMs 0 the
    // second must fail without waiting.
    const struct {
        const char* name;
        std::string path;
        bool heldMeanwhile;
        int waitMs;
        bool taken;
        Host::DWORD error;
    } cases[] = {
        {"held by another", table, true, 300, false, Host::ERROR_LOCK_VIOLATION},
        {"held, not waited for", table, true, 0, false, Host::ERROR_LOCK_VIOLATION},
        {"free", table, false, 300, true, 0},
        {"a missing folder", scratch.At("missing\\Classifica.txt"), false, 300, false, Host::ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        Host::FolderLock first;
        if (c.heldMeanwhile) {
            ASSERT_TRUE(first.Lock(table, 0)) << c.name;
        }
        // Two lock objects exclude each other even inside one process, so these rows need no
        // helper process.
        Host::FolderLock second;
        const ULONGLONG start = ::GetTickCount64();
        EXPECT_EQ(second.Lock(c.path, c.waitMs), c.taken) << c.name;
        const ULONGLONG waited = ::GetTickCount64() - start;
        EXPECT_EQ(second.Held(), c.taken) << c.name;
        if (!c.taken) {
            // Held and GetTickCount64 have run since the failed attempt, so this relies on neither
            // of them changing the last error.
            EXPECT_EQ(Host::GetLastError(), c.error) << c.name;
        }
        if (c.heldMeanwhile) {
            // Only the lower bound is checked, as a busy machine may take longer than the 300 ms.
            EXPECT_GE(waited, static_cast<ULONGLONG>(c.waitMs)) << c.name;
        }
        if (c.heldMeanwhile) {
            first.Unlock();
            // The object that was refused is used again, so a failed attempt must leave it able to
            // lock.
            EXPECT_TRUE(second.Lock(table, 0)) << c.name << ", once released";
        }
    }
}

// The child of the next test: takes the lock, says so with a file, and waits to be killed.
TEST(Win32FolderLockHolder, HoldsTheLockUntilKilled) {
    const char* table = std::getenv("TOBBEL_TEST_LOCK_HOLDER");
    // In a normal run the variable is not set and the test is skipped; otherwise it would hang in
    // the endless sleep below.
    if (table == nullptr) GTEST_SKIP() << "only run as the lock holder of DiesWithItsProcess";
    Host::FolderLock lock;
    ASSERT_TRUE(lock.Lock(table, 1000));
    // Written only after the lock is taken, so the parent can treat the file's existence as proof
    // that the lock is held.
    TestCommon::WriteFileBytes(std::string(table) + ".held", "held");
    ::Sleep(INFINITE);
}

// The lock of another process blocks while it runs and is gone when it is killed.
TEST_F(Win32Files, TheFolderLockOfAnotherProcessDiesWithIt) {
    const std::string table = scratch.At("Classifica.txt");
    wchar_t self[Host::MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, Host::MAX_PATH), 0u);
    // The quotes keep a path with spaces in one piece. The text lives in a changeable string
    // because CreateProcessW may write to its command line.
    std::wstring command = std::wstring(L"\"") + self + L"\" --gtest_filter=Win32FolderLockHolder.*";
    ::SetEnvironmentVariableW(L"TOBBEL_TEST_LOCK_HOLDER", fs::path(table).wstring().c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const bool started =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    ::SetEnvironmentVariableW(L"TOBBEL_TEST_LOCK_HOLDER", nullptr);
    // Checked only after the variable has been removed again, so a failed start does not leave it
    // set for later tests.
    ASSERT_TRUE(started);
    // Wine starts a process slowly on a busy machine.
    for (int i = 0; i < 1200 && !scratch.Exists("Classifica.txt.held"); ++i) {
        // Each pass waits up to 50 ms, so 1200 passes allow about a minute; a child that ends
        // early stops the waiting at once.
        if (::WaitForSingleObject(child.hProcess, 50) == WAIT_OBJECT_0) break;
    }
    const bool held = scratch.Exists("Classifica.txt.held");
    Host::FolderLock lock;
    // The lock is tried only when the child is known to hold it; otherwise success here would say
    // nothing.
    const bool takenWhileHeld = held && lock.Lock(table, 100);
    ::TerminateProcess(child.hProcess, 9);
    ::WaitForSingleObject(child.hProcess, INFINITE);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    // Comes after the child has been ended and waited for: an assertion returns from the test, and
    // an earlier one would leave the child sleeping forever.
    ASSERT_TRUE(held) << "the holder never took the lock";
    EXPECT_FALSE(takenWhileHeld);
    // Still the error of the refused attempt, provided the successful calls that ended the child
    // left it alone.
    EXPECT_EQ(Host::GetLastError(), Host::ERROR_LOCK_VIOLATION);
    // Waiting for the process to end matters here, since TerminateProcess returns before the
    // process is fully gone.
    EXPECT_TRUE(lock.Lock(table, 0)) << "the lock of a killed process still blocks";
}

// The score table in the local application data folder, under a name of its own so that no
// player's table is touched: written there, and an unwritable one loses nothing.
class Win32Scores : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string data = VeskUtility::LocalAppDataFolder();
        ASSERT_FALSE(data.empty());
        base = fs::path(data) / "TobbelWin32Test";
        // Clears what an interrupted earlier run may have left, so each test starts without a
        // table.
        fs::remove_all(base);
    }
    void TearDown() override {
        std::error_code ignored;
        // The path is empty until a test sets it, and then nothing is changed. A read-only table
        // gets its write permission back so that the removal can succeed.
        if (fs::exists(file)) fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
        // The error_code form does not throw, so a failed clean-up does not fail the test.
        fs::remove_all(base, ignored);
    }
    fs::path base;
    fs::path file;
};

TEST_F(Win32Scores, TheTableGoesToTheLocalApplicationData) {
    Tobbel::ScoreTable table("TobbelWin32Test");
    ASSERT_TRUE(table.AddScore(1250, "ANNA         Level 3"));
    file = base / "Score" / "Classifica.txt";
    // The score is padded to eight digits, followed by a space, the text and a line feed.
    EXPECT_EQ(TestCommon::ReadFileBytes(file.string()), "00001250 ANNA         Level 3\n");
    // A new object does the loading, so the line must come from the file and not from the first
    // table's memory.
    EXPECT_EQ(Tobbel::ScoreTable("TobbelWin32Test").Load(), std::vector<std::string>{"00001250 ANNA         Level 3"});
}

TEST_F(Win32Scores, AnUnwritableTableLosesNothing) {
    Tobbel::ScoreTable table("TobbelWin32Test");
    // Gives the table content that the refused write below could destroy.
    ASSERT_TRUE(table.AddScore(900, "ZOE          Level 2"));
    file = base / "Score" / "Classifica.txt";
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(table.AddScore(1250, "ANNA         Level 3"));
    EXPECT_TRUE(table.failed);
    // The file still holds just the old line, although 1250 would have ranked above 900.
    EXPECT_EQ(TestCommon::ReadFileBytes(file.string()), "00000900 ZOE          Level 2\n");
}

TEST_F(Win32Scores, ATableAnotherGameKeepsLockedIsWaitedForThenLeftAlone) {
    Tobbel::ScoreTable table("TobbelWin32Test");
    ASSERT_TRUE(table.AddScore(900, "ZOE          Level 2"));
    file = base / "Score" / "Classifica.txt";
    Host::FolderLock other;
    // Locks by the table's own path, the way another game would, and without waiting, since nobody
    // else should hold it.
    ASSERT_TRUE(other.Lock(file.string(), 0));
    Tobbel::ScoreTable waiting("TobbelWin32Test");
    // Shortens the wait so the refusal comes after about 100 ms.
    waiting.lockWaitMs = 100;
    EXPECT_FALSE(waiting.AddScore(1250, "ANNA         Level 3"));
    EXPECT_TRUE(waiting.failed);
    EXPECT_EQ(waiting.problem, "another game kept the table locked");
    EXPECT_EQ(TestCommon::ReadFileBytes(file.string()), "00000900 ZOE          Level 2\n");
    other.Unlock();
    // The same object succeeds once the lock is free, so an earlier failure does not block later
    // scores. The higher score goes in front of the older line.
    EXPECT_TRUE(waiting.AddScore(1250, "ANNA         Level 3"));
    EXPECT_EQ(TestCommon::ReadFileBytes(file.string()),
              "00001250 ANNA         Level 3\n00000900 ZOE          Level 2\n");
}

TEST_F(Win32Scores, AFileWhereTheFolderBelongsTakesNoTable) {
    fs::create_directories(base);
    // A plain file takes the name of the folder the table needs, so that folder cannot be made.
    TestCommon::WriteFileBytes((base / "Score").string(), "not a folder");
    Tobbel::ScoreTable table("TobbelWin32Test");
    EXPECT_FALSE(table.AddScore(1250, "ANNA         Level 3"));
    EXPECT_TRUE(table.failed);
    // The file in the way must keep its content; it may not be replaced to make room.
    EXPECT_EQ(TestCommon::ReadFileBytes((base / "Score").string()), "not a folder");
}

}  // namespace
