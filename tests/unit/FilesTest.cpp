/*
 * Runs the Host file functions against real files: name translation, attributes, folder creation,
 * whole and partial reading, and text writing that replaces a file. The fixtures that touch the
 * disk make a scratch tree and enter its "run" folder, so a test prepares a file as "run/x"
 * through scratch and reaches it as "x" through the function under test. A failing call is judged
 * by its return value and, where it matters, by the last error and by what it leaves in the output
 * or on disk. The last error outlives the call that set it, so tests that read it set it to a
 * neutral value first.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/services/Files.h"

namespace {

using namespace Host;

struct NarrowPathCase {
    std::string given;
    std::string fileSystem;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. PrintToString escapes bytes such as E9, which keeps a failing name readable.
void PrintTo(const NarrowPathCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.given); }

class FileSystemNames : public ::testing::TestWithParam<NarrowPathCase> {};

TEST_P(FileSystemNames, BackslashesAndLatinOneBecomeLinuxNames) {
    EXPECT_EQ(FileSystemPath(std::string_view(GetParam().given)), GetParam().fileSystem);
}

// A Latin-1 byte from 80 up is the code point of the same number and takes two bytes in UTF-8. E9
// is 11 101001 in binary, which gives C3 (110 00011) and A9 (10 101001). Forward slashes stay as
// they are, and an empty name stays empty.
INSTANTIATE_TEST_SUITE_P(Paths, FileSystemNames,
                         ::testing::Values(NarrowPathCase{"..\\images_games\\logo.bmp", "../images_games/logo.bmp"},
                                           NarrowPathCase{"a/b\\c", "a/b/c"}, NarrowPathCase{"", ""},
                                           NarrowPathCase{"caf\xE9\\x", "caf\xC3\xA9/x"},
                                           NarrowPathCase{"\xB0", "\xC2\xB0"}));

TEST(WideFileSystemNames, AreWrittenAsUtf8) {
    EXPECT_EQ(FileSystemPath(std::u16string_view(u"x\\y\u20AC")), "x/y\xE2\x82\xAC");
    // In UTF-16 this character is the pair D83D DE00. The two halves have to be joined into one
    // four-byte sequence; converted one by one they would give two invalid three-byte ones.
    EXPECT_EQ(FileSystemPath(std::u16string_view(u"\U0001F600")), "\xF0\x9F\x98\x80");
    // D800 opens a pair, but 'b' cannot close it. The lone half becomes U+FFFD, written EF BF BD,
    // and the 'b' after it must survive. The closing 0 is needed because the view finds its length
    // by it.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    // The expected literal is cut in two because 'b' is a hex digit and would be read as part of
    // the escape before it.
    EXPECT_EQ(FileSystemPath(std::u16string_view(lone)),
              "a\xEF\xBF\xBD"
              "b");
}

class FileServices : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to use relative
    // names in whatever folder the process was started from.
    void SetUp() override {
        ASSERT_TRUE(scratch.Ok());
        scratch.Enter("run");
    }
    ScratchFolder scratch;
};

TEST_F(FileServices, AttributesTellFilesFromFolders) {
    // The picture lies beside "run", not in it, so the names below also have to climb through
    // "..".
    scratch.WriteFile("images_games/logo.bmp", "BM");
    const DWORD file = GetFileAttributesA("..\\images_games\\logo.bmp");
    ASSERT_NE(file, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(file & FILE_ATTRIBUTE_DIRECTORY, 0u);
    const DWORD folder = GetFileAttributesW(u"..\\images_games");
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them. Without this check a
    // missing folder would pass the bit test below.
    ASSERT_NE(folder, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(folder & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(FileServices, MissingNamesReportTheReason) {
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesA("missing.bmp"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Empty and null names are refused with the same value as a missing file; an empty name does
    // not stand for the current folder.
    EXPECT_EQ(GetFileAttributesA(""), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(nullptr), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(nullptr), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileServices, LatinOneNamesMeetUtf8Files) {
    // One file, three spellings: C3 A9 on disk, the single byte E9 from a narrow caller and U+00E9
    // from a wide one. Both calls must arrive at the name on disk.
    scratch.WriteFile("run/caf\xC3\xA9.txt", "x");
    EXPECT_NE(GetFileAttributesA("caf\xE9.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(u"caf\u00E9.txt"), INVALID_FILE_ATTRIBUTES);
    // Creating goes through the same conversion as looking up: E0 has to reach the disk as C3 A0.
    EXPECT_TRUE(CreateDirectoryA("citt\xE0", nullptr));
    EXPECT_TRUE(scratch.Exists("run/citt\xC3\xA0"));
}

TEST_F(FileServices, CreateDirectoryMakesOneLevel) {
    EXPECT_TRUE(CreateDirectoryA("one", nullptr));
    EXPECT_TRUE(CreateDirectoryW(u"one\\two", nullptr));
    EXPECT_TRUE(scratch.Exists("run/one/two"));

    // A folder that is already there is a failure with its own reason, so a caller can tell it
    // from a real one.
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryA("one", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);

    // The missing parent is reported and not made on the way, which the last check confirms.
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryA("none\\child", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(scratch.Exists("run/none"));
}

struct TextCase {
    std::string bytes;
    std::string text;
};
void PrintTo(const TextCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.bytes); }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test next to the one inherited through FileServices.
class TextReading : public FileServices, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextReading, DropsOnlyACarriageReturnBeforeALineFeed) {
    scratch.WriteFile("run/file.txt", GetParam().bytes);
    // Filled beforehand so that the empty file case fails if the reader appends or leaves its
    // output alone.
    std::string text = "left over";
    ASSERT_TRUE(ReadTextFile("file.txt", text));
    EXPECT_EQ(text, GetParam().text);
}

// A carriage return goes only if the very next byte is a line feed. In "a\r\r\n" the first is
// followed by another carriage return and stays, the second is dropped, and the result "a\r\n" is
// not gone over again. One at the end of the file has nothing after it and stays. The last case
// passes its lengths, since a literal holding a zero byte would otherwise be cut there.
INSTANTIATE_TEST_SUITE_P(Files, TextReading,
                         ::testing::Values(TextCase{"a\r\nb\r\n", "a\nb\n"}, TextCase{"a\nb\n", "a\nb\n"},
                                           TextCase{"a\rb", "a\rb"}, TextCase{"a\r\r\n", "a\r\n"},
                                           TextCase{"end\r", "end\r"}, TextCase{"", ""}, TextCase{"\n\r\n\n", "\n\n\n"},
                                           TextCase{std::string("\xE8\0\xFF\r\n", 5), std::string("\xE8\0\xFF\n", 4)}));

TEST_F(FileServices, RawReadingKeepsEveryByte) {
    // The length 6 is given because the fifth byte is zero and would end the string early.
    const std::string bytes("a\r\nb\0\r", 6);
    scratch.WriteFile("run/raw.bin", bytes);
    std::vector<unsigned char> read;
    ASSERT_TRUE(ReadRawFile(std::string_view("raw.bin"), read));
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    // The vector still holds the six bytes of the first read, so an equal size also shows that
    // reading replaces and does not append.
    ASSERT_TRUE(ReadRawFile(std::u16string_view(u"raw.bin"), read));
    EXPECT_EQ(read.size(), bytes.size());
}

TEST_F(FileServices, UnreadableNamesFailAndLeaveNothing) {
    scratch.MakeFolder("run/folder");
    // The outputs start filled: a failed read has to empty them, so that a caller who misses the
    // result does not work on old data.
    std::vector<unsigned char> bytes{1, 2, 3};
    EXPECT_FALSE(ReadRawFile(std::string_view("missing.bin"), bytes));
    EXPECT_TRUE(bytes.empty());
    std::string text = "old";
    EXPECT_FALSE(ReadTextFile("folder", text));
    EXPECT_TRUE(text.empty());
    RawFile file;
    EXPECT_FALSE(file.Open(std::string_view("folder")));
    EXPECT_FALSE(file.IsOpen());
    unsigned char buffer[4];
    // A file that is not open gives -1. Zero is kept for reading at or past the end, as
    // RawFileReadsAtOffsets shows.
    EXPECT_EQ(file.ReadAt(0, buffer, sizeof buffer), -1);
}

// Ends a test that hangs (a FIFO opened for reading waits for a writer for ever) with SIGALRM
// instead of stalling the whole run.
class Watchdog {
public:
    // A process has one alarm, and setting it again replaces the earlier one, so two of these must
    // not be alive at once. Zero seconds would set none.
    explicit Watchdog(unsigned seconds) { ::alarm(seconds); }
    // Cancels the alarm. Left pending, it would end the process in the middle of a later test.
    ~Watchdog() { ::alarm(0); }
    // A copy would cancel the alarm as soon as it was destroyed, while the original still counts
    // on it.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

// Names that are there but are no regular file: none of them is opened for reading, each is
// refused at once with its reason.
struct OddName {
    // Also serves as the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<void(const std::string& path)> make;
    DWORD error;
};
void PrintTo(const OddName& c, std::ostream* out) { *out << c.name; }

class OddNames : public ::testing::TestWithParam<OddName> {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.Ok());
        scratch.Enter("run");
        // An ASSERT inside make leaves only the lambda, but its fatal failure is recorded and
        // still keeps the test body from running.
        GetParam().make(scratch.At("run/odd"));
    }
    ScratchFolder scratch;
};

TEST_P(OddNames, AreRefusedAtOnceWithoutBeingRead) {
    // Stands before the first open and covers all three ways of reading below.
    Watchdog watchdog(20);
    RawFile file;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(file.Open(std::string_view("odd")));
    EXPECT_EQ(GetLastError(), GetParam().error);
    EXPECT_FALSE(file.IsOpen());
    std::string text = "old";
    EXPECT_FALSE(ReadTextFile("odd", text, 64 * 1024));
    EXPECT_TRUE(text.empty());
    std::vector<unsigned char> bytes{1};
    // No limit is passed here, so an endless source such as /dev/zero has to be refused by its
    // kind and not by the amount read.
    EXPECT_FALSE(ReadRawFile(std::u16string_view(u"odd"), bytes));
    EXPECT_TRUE(bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddNames,
    ::testing::Values(OddName{"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
                              ERROR_BAD_FILE_TYPE},
                      OddName{"linkToDevZero",
                              [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
                              ERROR_BAD_FILE_TYPE},
                      OddName{"linkToFifo",
                              [](const std::string& path) {
                                  // The FIFO gets a name of its own and "odd" is only a link to
                                  // it, so the kind has to be judged after following the link.
                                  ASSERT_EQ(::mkfifo((path + ".fifo").c_str(), 0600), 0);
                                  std::filesystem::create_symlink(path + ".fifo", path);
                              },
                              ERROR_BAD_FILE_TYPE},
                      OddName{"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                              ERROR_ACCESS_DENIED}),
    [](const ::testing::TestParamInfo<OddName>& info) { return std::string(info.param.name); });

TEST_F(FileServices, TextReadingStopsPastItsLimit) {
    std::string text;
    // The limit is inclusive: 64 bytes pass with a limit of 64, and 65 do not.
    scratch.WriteFile("run/full.txt", std::string(64, 'a'));
    ASSERT_TRUE(ReadTextFile("full.txt", text, 64));
    EXPECT_EQ(text, std::string(64, 'a'));

    // The text still holds the 64 letters of the read before, so the check for empty shows that
    // going over the limit clears it.
    scratch.WriteFile("run/over.txt", std::string(65, 'a'));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ReadTextFile("over.txt", text, 64));
    EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
    EXPECT_TRUE(text.empty());

    // Five gigabytes that take no room on disk: refused by their size, never read.
    scratch.WriteFile("run/sparse.txt", "");
    // 5ull << 30 is 5368709120, more than 32 bits can hold, hence the 64-bit literal.
    std::filesystem::resize_file(scratch.At("run/sparse.txt"), 5ull << 30);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ReadTextFile("sparse.txt", text, 64 * 1024));
    EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
}

TEST_F(FileServices, RawFileReadsAtOffsets) {
    // One byte more than a chunk of 10240, so the second read meets a short rest of exactly one
    // byte.
    std::string bytes(10241, '\0');
    // Steps of 7 modulo 256 make neighbouring bytes differ, so a read shifted by one shows. Byte
    // 10239 is 71673 modulo 256, which is 249.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    scratch.WriteFile("run/big.bin", bytes);
    RawFile file;
    ASSERT_TRUE(file.Open(std::string_view("big.bin")));
    EXPECT_EQ(file.Size(), 10241);
    std::vector<unsigned char> chunk(10240);
    EXPECT_EQ(file.ReadAt(0, chunk.data(), chunk.size()), 10240);
    EXPECT_EQ(chunk[10239], static_cast<unsigned char>(10239 * 7));
    EXPECT_EQ(file.ReadAt(10240, chunk.data(), chunk.size()), 1);
    EXPECT_EQ(chunk[0], static_cast<unsigned char>(10240 * 7));
    // An offset equal to the size, or far beyond it, is the end of the file and not an error, so
    // it gives 0.
    EXPECT_EQ(file.ReadAt(10241, chunk.data(), chunk.size()), 0);
    EXPECT_EQ(file.ReadAt(1u << 30, chunk.data(), chunk.size()), 0);

    // Moving hands over the open file. The source must report itself closed, or both objects would
    // lay claim to the same file.
    RawFile moved = std::move(file);
    EXPECT_FALSE(file.IsOpen());  // NOLINT(bugprone-use-after-move): a moved-from file is closed
    EXPECT_TRUE(moved.IsOpen());
    moved.Close();
    EXPECT_EQ(moved.ReadAt(0, chunk.data(), 1), -1);
}

TEST_F(FileServices, WrittenTextReadsBackByteForByte) {
    // E8 on its own is not valid UTF-8. Names are converted, but contents have to pass through
    // untouched.
    const std::string text = "00001250 ANNA         Level 3\n\xE8\n";
    ASSERT_TRUE(WriteTextFile("scores.txt", text));
    EXPECT_EQ(scratch.ReadFile("run/scores.txt"), text);  // "\n" stays one byte
    std::string back;
    ASSERT_TRUE(ReadTextFile("scores.txt", back));
    EXPECT_EQ(back, text);
}

TEST_F(FileServices, WritingReplacesTheWholeFileAndLeavesNoTemporary) {
    // Much longer than the new text, so writing over it without cutting it off would leave a tail
    // of x.
    scratch.WriteFile("run/sub/scores.txt", std::string(5000, 'x'));
    ASSERT_TRUE(WriteTextFile("sub\\scores.txt", "short\n"));
    EXPECT_EQ(scratch.ReadFile("run/sub/scores.txt"), "short\n");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.At("run/sub"))) {
        EXPECT_EQ(entry.path().filename(), "scores.txt");
        ++entries;
    }
    // The count also catches an empty folder, in which the loop would have checked nothing.
    EXPECT_EQ(entries, 1);
}

TEST_F(FileServices, WritingKeepsTheFilePermissions) {
    scratch.WriteFile("run/scores.txt", "old\n");
    // 0640 is neither 0600 nor 0644, the modes a fresh file usually gets, so a new file put in the
    // old one's place is noticed unless the mode is carried over.
    ASSERT_EQ(::chmod(scratch.At("run/scores.txt").c_str(), 0640), 0);
    ASSERT_TRUE(WriteTextFile("scores.txt", "new\n"));
    struct stat st {};
    ASSERT_EQ(::stat(scratch.At("run/scores.txt").c_str(), &st), 0);
    // st_mode holds the file type as well, so it is masked down to the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Only the named file itself, no temporaries, in a folder.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // directory_iterator promises no order; sorting lets callers compare with a fixed list.
    // Subfolders are listed too.
    std::sort(names.begin(), names.end());
    return names;
}

// A table kept in a synced folder through a link: the link stays, the file it leads to is
// replaced, and its temporary is made beside that file.
struct LinkCase {
    const char* name;
    std::function<void(const ScratchFolder& scratch)> make;  // run/scores.txt leading to run/synced/real.txt
};
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkedWrites : public FileServices, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedWrites, ReplaceTheFileTheLinkLeadsTo) {
    // Made here because one case creates only the link, and the write needs a folder in which to
    // make the target.
    scratch.MakeFolder("run/synced");
    GetParam().make(scratch);
    const std::filesystem::path link = scratch.At("run/scores.txt");
    const std::filesystem::path leadsTo = std::filesystem::read_symlink(link);
    // Has to be asked before the write, after which the file exists in every case. Where it is
    // missing there is no mode to keep.
    const bool existed = scratch.Exists("run/synced/real.txt");
    if (existed) {
        ASSERT_EQ(::chmod(scratch.At("run/synced/real.txt").c_str(), 0640), 0);
    }

    ASSERT_TRUE(WriteTextFile("scores.txt", "new\n"));
    // is_symlink looks at the name itself and does not follow it. Renaming a new file onto the
    // link would put a regular file here and leave the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), leadsTo);
    EXPECT_EQ(scratch.ReadFile("run/synced/real.txt"), "new\n");
    if (existed) {
        struct stat st {};
        ASSERT_EQ(::stat(scratch.At("run/synced/real.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
    for (const char* folder : {"run", "run/synced"}) {
        for (const std::string& name : Entries(scratch.At(folder)))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }

    // And again: the link is still followed.
    ASSERT_TRUE(WriteTextFile("scores.txt", "newer\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(scratch.ReadFile("run/synced/real.txt"), "newer\n");
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedWrites,
    ::testing::Values(LinkCase{"relative",
                               [](const ScratchFolder& s) {
                                   s.WriteFile("run/synced/real.txt", "old\n");
                                   std::filesystem::create_symlink("synced/real.txt", s.At("run/scores.txt"));
                               }},
                      LinkCase{"absolute",
                               [](const ScratchFolder& s) {
                                   s.WriteFile("run/synced/real.txt", "old\n");
                                   std::filesystem::create_symlink(s.At("run/synced/real.txt"), s.At("run/scores.txt"));
                               }},
                      LinkCase{"chainOfTwo",
                               [](const ScratchFolder& s) {
                                   s.WriteFile("run/synced/real.txt", "old\n");
                                   // A relative link counts from the folder it lies in. This one
                                   // means run/synced/real.txt; taken from the working folder it
                                   // would wrongly lead to run/real.txt.
                                   std::filesystem::create_symlink("real.txt", s.At("run/synced/middle.txt"));
                                   std::filesystem::create_symlink("synced/middle.txt", s.At("run/scores.txt"));
                               }},
                      LinkCase{"toAFileNotMadeYet",
                               [](const ScratchFolder& s) {
                                   // The target does not exist but its folder does, so the write
                                   // has to create the file there and not replace the link.
                                   std::filesystem::create_symlink("synced/real.txt", s.At("run/scores.txt"));
                               }}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(FileServices, ALinkThatLeadsNowhereIsNeitherFollowedNorReplaced) {
    // Here the target's folder is missing as well, so there is nowhere to create the file.
    std::filesystem::create_symlink("gone/real.txt", scratch.At("run/lost.txt"));
    EXPECT_FALSE(WriteTextFile("lost.txt", "x\n"));
    EXPECT_EQ(std::filesystem::read_symlink(scratch.At("run/lost.txt")), "gone/real.txt");
    // A link may name something that does not exist yet, which allows the loop to be built one
    // link at a time. Following it never reaches a file, so the write has to give up by itself.
    std::filesystem::create_symlink("loop-b", scratch.At("run/loop-a"));
    std::filesystem::create_symlink("loop-a", scratch.At("run/loop-b"));
    EXPECT_FALSE(WriteTextFile("loop-a", "x\n"));
    EXPECT_EQ(std::filesystem::read_symlink(scratch.At("run/loop-a")), "loop-b");
    EXPECT_EQ(std::filesystem::read_symlink(scratch.At("run/loop-b")), "loop-a");
}

// A process id that is certainly not running: a child that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or be printed twice.
    if (child == 0) ::_exit(0);
    // Until it is waited for, an ended child keeps its id and still answers to signal 0.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(FileServices, WritingRemovesTheTemporariesOfEndedWritesOnly) {
    const std::string ended = std::to_string(EndedProcess());
    // Signal 0 sends nothing and only asks whether the process exists. The check stops the test if
    // the id has already been given out again.
    ASSERT_NE(::kill(std::stoi(ended), 0), 0);
    const std::string self = std::to_string(::getpid());
    scratch.WriteFile("run/scores.txt", "old\n");
    // A temporary is named after its file, followed by ".tmp-", the process id, a dash and a
    // number. Both of these fit, and their process is gone.
    const std::vector<std::string> stale = {"scores.txt.tmp-" + ended + "-0", "scores.txt.tmp-" + ended + "-17"};
    // A write in progress (this process, or process 1, which always runs and may belong to
    // someone else), and names that only look alike.
    const std::vector<std::string> kept = {"scores.txt.tmp-" + self + "-0",  "scores.txt.tmp-1-0",
                                           "scores.txt.tmp-" + ended,        "scores.txt.tmp-" + ended + "-",
                                           "scores.txt.tmp-" + ended + "-x", "scores.txt.tmp--0",
                                           "other.txt.tmp-" + ended + "-0",  "scores.txt.bak"};
    for (const std::string& name : stale) scratch.WriteFile("run/" + name, "half");
    // The look-alikes each break one part of the pattern: no number, an empty one, a letter in its
    // place, no process id, or another file's name.
    for (const std::string& name : kept) scratch.WriteFile("run/" + name, "keep");

    ASSERT_TRUE(WriteTextFile("scores.txt", "new\n"));
    EXPECT_EQ(scratch.ReadFile("run/scores.txt"), "new\n");
    for (const std::string& name : stale) EXPECT_FALSE(scratch.Exists("run/" + name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(scratch.ReadFile("run/" + name), "keep") << name;
}

TEST_F(FileServices, WritingThroughALinkRemovesEndedTemporariesOnBothSides) {
    const std::string ended = std::to_string(EndedProcess());
    scratch.WriteFile("run/synced/real.txt", "old\n");
    std::filesystem::create_symlink("synced/real.txt", scratch.At("run/scores.txt"));
    // Left by a write into the link's target, and by an older game that wrote beside the link.
    scratch.WriteFile("run/synced/real.txt.tmp-" + ended + "-0", "half");
    // This one is named after the link and the other after the target, so cleaning up has to look
    // in both folders, each under its own name.
    scratch.WriteFile("run/scores.txt.tmp-" + ended + "-0", "half");
    ASSERT_TRUE(WriteTextFile("scores.txt", "new\n"));
    EXPECT_EQ(Entries(scratch.At("run/synced")), std::vector<std::string>{"real.txt"});
    EXPECT_EQ(Entries(scratch.At("run")), (std::vector<std::string>{"scores.txt", "synced"}));
}

TEST_F(FileServices, WritingFailsWithoutTouchingAnything) {
    EXPECT_FALSE(WriteTextFile("missing\\scores.txt", "x\n"));
    EXPECT_FALSE(scratch.Exists("run/missing"));
    scratch.WriteFile("run/taken/keep.txt", "keep");
    // A folder stands where the file should go. It must be neither replaced nor emptied.
    EXPECT_FALSE(WriteTextFile("taken", "x\n"));
    EXPECT_EQ(scratch.ReadFile("run/taken/keep.txt"), "keep");
    EXPECT_FALSE(WriteTextFile("", "x"));
    // Ends in a separator, so no file name is left to write to.
    EXPECT_FALSE(WriteTextFile("dir\\", "x"));
}

}  // namespace
