// The high-score file: its folder, its line format, its order, the ten-line cut and the cases
// where it must be left alone.
#include "assets/ScoreTable.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <sys/wait.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "FileBytes.h"
#include "TestHome.h"
#include "UnwritableFolder.h"
#include "platform/services/Files.h"

namespace {

namespace fs = std::filesystem;
using Tobbel::ScoreTable;

using TestCommon::ReadFileBytes;
using TestCommon::WriteFileBytes;

// "P7" and the like. Built by appending: GCC 12 at -O3 reports a false overlap (its bug 105329)
// in a literal put in front of a fresh string.
std::string Numbered(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

// "<score> <name padded to 12> Level <level>" as the game writes it.
std::string Line(int score, const std::string& name, int level) {
    std::ostringstream s;
    // The width holds for the next insertion only and pads without cutting: 50 becomes "00000050",
    // but a nine-digit score would come out with all nine digits. Expected lines for such scores
    // are therefore spelled out by hand in ScoreDigitsTest.
    s.width(8);
    s.fill('0');
    s << score;
    std::string padded = name;
    // Pads only. A name longer than 12 bytes stays whole and pushes the level to the right, which
    // the tables with very long lines further down rely on.
    while (padded.size() < 12) {
        padded += ' ';
    }
    return s.str() + " " + padded + " Level " + std::to_string(level);
}

// The part of a line behind the score, as AddScore takes it. For scores of up to eight digits,
// AddScore(score, Text(name, level)) must store exactly Line(score, name, level), so the two
// helpers have to pad alike.
std::string Text(const std::string& name, int level) {
    std::string padded = name;
    while (padded.size() < 12) {
        padded += ' ';
    }
    return padded + " Level " + std::to_string(level);
}

// Ends the last line too, because a table whose last line has no line end counts as unusable. An
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// A temporary home, data folder and current directory for each test.
class ScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::make_unique<TestHome>("tobbel-score");
        // A fatal failure here keeps the test body from running, so no test goes on with an empty
        // root.
        ASSERT_TRUE(home->Ok());
        root = home->Root();
        home->Folder().Enter("cwd");
    }

    void TearDown() override {
        std::error_code ignored;
        // A test may have taken the write permission from the data folder, and its contents could
        // then not be deleted. It is given back before the home is destroyed, and the error_code
        // overload keeps a failure from throwing out of TearDown.
        fs::permissions(root / "data", fs::perms::owner_all, ignored);
        home.reset();
    }

    // The real path on disk, with forward slashes. ScoreTable::ScoreFolder() names the same folder
    // with backslashes behind the data folder, so the two strings cannot be compared directly.
    fs::path ScoreFile() const { return root / "data" / "Tobbel" / "Score" / "Classifica.txt"; }

    fs::path root;
    std::unique_ptr<TestHome> home;
};

TEST_F(ScoreTableTest, FirstRunMakesTheFoldersAndTheFirstLine) {
    ScoreTable table("Tobbel");
    // Loading makes the folders but not the file: a missing file is an empty table, not a failure.
    // Only the first save creates Classifica.txt.
    EXPECT_TRUE(table.Load().empty());
    EXPECT_FALSE(table.failed);
    EXPECT_TRUE(fs::is_directory(root / "data" / "Tobbel" / "Score"));
    EXPECT_FALSE(fs::exists(ScoreFile()));

    EXPECT_EQ(table.ScoreFolder(), (root / "data").string() + "\\Tobbel\\Score\\");

    // A fresh ScoreTable is used for each step here and in most tests below, so a result can only
    // get from one step to the next through the file.
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    std::string stored = ReadFileBytes(ScoreFile());
    EXPECT_EQ(stored, "00001250 ANNA         Level 3\n");
    // 8 digits, a space, 12 for the name, 7 for " Level " and 1 for the level make 29.
    EXPECT_EQ(stored.size(), 30u);  // 29 characters and the line end
}

TEST_F(ScoreTableTest, KeepsTheTenBestLines) {
    std::vector<std::string> ten;
    // Best first, from P10 with 1000 down to P1 with 100, so the file is already in the order a
    // save would give it.
    for (int i = 10; i >= 1; --i) {
        ten.push_back(Line(i * 100, Numbered("P", i), 1));
    }
    WriteFileBytes(ScoreFile(), Joined(ten));

    // 50 sorts into eleventh place and is cut off at once. AddScore still returns true: a result
    // too low for the table is not an error.
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(50, Text("LOW", 1)));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Joined(ten));

    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(5000, Text("HIGH", 4)));
    std::vector<std::string> expected = ten;
    // 5000 goes to the front and the lowest line, P1 with 100, falls off the end.
    expected.insert(expected.begin(), Line(5000, "HIGH", 4));
    expected.pop_back();
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Joined(expected));
    EXPECT_EQ(ScoreTable("Tobbel").Load(), expected);
}

TEST_F(ScoreTableTest, ElevenHandWrittenLinesAreAllReadButOnlyTenWrittenBack) {
    std::vector<std::string> eleven;
    for (int i = 1; i <= 11; ++i) {  // worst first: the game sorts them on writing
        eleven.push_back(Line(i * 10, Numbered("N", i), 2));
    }
    WriteFileBytes(ScoreFile(), Joined(eleven));

    ScoreTable table("Tobbel");
    // Load neither sorts nor cuts: all eleven lines come back in file order, worst first. Both
    // steps belong to saving.
    EXPECT_EQ(table.Load(), eleven);
    EXPECT_FALSE(table.failed);

    // Twelve candidates now compete for ten places. Sorted, they are 110 to 70 (N11 to N7), the
    // new 65, then 60 to 30 (N6 to N3): 5 + 1 + 4 = 10. N2 and N1 are dropped.
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(65, Text("NEW", 2)));
    std::vector<std::string> expected;
    for (int i = 11; i >= 7; --i) {
        expected.push_back(Line(i * 10, Numbered("N", i), 2));
    }
    expected.push_back(Line(65, "NEW", 2));
    for (int i = 6; i >= 3; --i) {
        expected.push_back(Line(i * 10, Numbered("N", i), 2));
    }
    EXPECT_EQ(ScoreTable("Tobbel").Load(), expected);
}

struct OrderCase {
    const char* name;
    std::string first;   // stored first
    std::string second;  // added later, must come second
};
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class ScoreOrderTest : public ScoreTableTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ScoreOrderTest, OrdersWholeLinesByDescendingBytes) {
    const OrderCase& c = GetParam();
    // Added in the wrong order, so the sort has to move them.
    ScoreTable table("Tobbel");
    // Save is called directly, without AddScore, which shows that the sorting is part of Save
    // itself.
    ASSERT_TRUE(table.Save({c.second, c.first}));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), c.first + "\n" + c.second + "\n");
    // Asked both ways round, since a comparison that said true for both orders would be no valid
    // order for a sort.
    EXPECT_TRUE(Tobbel::ScoreLineBefore(c.first, c.second));
    EXPECT_FALSE(Tobbel::ScoreLineBefore(c.second, c.first));
}

// The first differing byte decides and the larger one comes first. "Level 3" beats "Level 12"
// because '3' is above '1', and ANNAB beats ANNA because 'B' is above the padding space. Byte 0xC8
// must count as 200, above 'Z'; compared as a signed char it would be negative and sort last. The
// empty line is a prefix of every other line and so comes behind even a score of zero.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreOrderTest,
                         ::testing::Values(OrderCase{"higherScore", Line(1300, "ANNA", 1), Line(1250, "ZOE", 9)},
                                           OrderCase{"zoeBeforeAnna", Line(800, "ZOE", 2), Line(800, "ANNA", 2)},
                                           OrderCase{"longerNameFirst", Line(800, "ANNAB", 2), Line(800, "ANNA", 2)},
                                           OrderCase{"level3Before12", Line(800, "ANNA", 3), Line(800, "ANNA", 12)},
                                           OrderCase{"latin1AboveAscii", Line(800, "\xC8VA", 2), Line(800, "ZOE", 2)},
                                           OrderCase{"emptyLineLast", Line(0, "A", 1), ""}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreTableTest, EqualLinesKeepTheirOrder) {
    ScoreTable table("Tobbel");
    std::string same = Line(500, "BOB", 2);
    // The same line twice, with a better one between them: both copies must still be there after
    // the sort, since equal lines are not merged into one.
    ASSERT_TRUE(table.Save({same, Line(900, "AL", 1), same}));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Joined({Line(900, "AL", 1), same, same}));
}

struct ScoreTextCase {
    const char* name;
    std::int32_t score;
    // The eight digits expected in the file. Longer scores keep their last eight, so 123456789 is
    // stored as 23456789 and 2147483647 as 47483647.
    std::string digits;
};
void PrintTo(const ScoreTextCase& c, std::ostream* out) { *out << c.name; }

class ScoreDigitsTest : public ScoreTableTest, public ::testing::WithParamInterface<ScoreTextCase> {};

TEST_P(ScoreDigitsTest, StoresTheScoreInEightDigits) {
    const ScoreTextCase& c = GetParam();
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(c.score, Text("ANNA", 3)));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), c.digits + " ANNA         Level 3\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreDigitsTest,
                         ::testing::Values(ScoreTextCase{"zero", 0, "00000000"},
                                           ScoreTextCase{"eightDigits", 99999999, "99999999"},
                                           ScoreTextCase{"nineDigits", 123456789, "23456789"},
                                           ScoreTextCase{"largest", 2147483647, "47483647"}),
                         [](const ::testing::TestParamInfo<ScoreTextCase>& info) {
                             return std::string(info.param.name);
                         });

struct LineEndCase {
    const char* name;
    std::string bytes;
};
void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class ScoreLineEndTest : public ScoreTableTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(ScoreLineEndTest, ReadsBareAndWindowsLineEndsAlike) {
    WriteFileBytes(ScoreFile(), GetParam().bytes);
    ScoreTable table("Tobbel");
    // The blank line in the middle counts as a line of its own, and no '\r' may remain at the end
    // of any line. The mixed case shows that the kind of line end is decided line by line, not
    // once for the file.
    EXPECT_EQ(table.Load(), (std::vector<std::string>{Line(900, "ZOE", 4), "", Line(100, "AL", 1)}));
    EXPECT_FALSE(table.failed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreLineEndTest,
    ::testing::Values(LineEndCase{"lf", Line(900, "ZOE", 4) + "\n\n" + Line(100, "AL", 1) + "\n"},
                      LineEndCase{"crlf", Line(900, "ZOE", 4) + "\r\n\r\n" + Line(100, "AL", 1) + "\r\n"},
                      LineEndCase{"mixed", Line(900, "ZOE", 4) + "\r\n\n" + Line(100, "AL", 1) + "\r\n"}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreTableTest, ALoneCarriageReturnStaysInTheLine) {
    WriteFileBytes(ScoreFile(), "A\rB\n");
    // The '\r' is dropped only directly before a '\n'. Here a 'B' follows it, so the text stays
    // one line of three bytes.
    EXPECT_EQ(ScoreTable("Tobbel").Load(), std::vector<std::string>{"A\rB"});
}

TEST_F(ScoreTableTest, ALastLineWithoutLineEndMakesTheTableUnusable) {
    // The missing '\n' behind the AL line is the only thing wrong with these bytes; such an ending
    // is what a file cut short looks like.
    std::string bytes = Line(900, "ZOE", 4) + "\n" + Line(500, "BOB", 2) + "\n" + Line(100, "AL", 1);
    WriteFileBytes(ScoreFile(), bytes);

    ScoreTable table("Tobbel");
    // The two complete lines are still returned for showing, while the unterminated third is left
    // out and failed is set.
    EXPECT_EQ(table.Load(), (std::vector<std::string>{Line(900, "ZOE", 4), Line(500, "BOB", 2)}));
    EXPECT_TRUE(table.failed);

    ScoreTable adding("Tobbel");
    // 99999 would go to the top, but AddScore reads the stored table first and gives up when that
    // read failed. Writing would replace the file with what could be read and lose the AL line.
    EXPECT_FALSE(adding.AddScore(99999, Text("TOP", 9)));
    EXPECT_TRUE(adding.failed);
    EXPECT_EQ(ReadFileBytes(ScoreFile()), bytes);
}

TEST_F(ScoreTableTest, AStoredTableThatCannotBeReadIsNeverReplaced) {
    // The name is taken by something that cannot be read as a file.
    fs::create_directories(ScoreFile());
    // A file inside the folder proves afterwards that the folder was neither emptied nor removed
    // and made anew.
    WriteFileBytes(ScoreFile() / "keep.txt", "kept");

    ScoreTable table("Tobbel");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_TRUE(table.failed);
    EXPECT_FALSE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    EXPECT_TRUE(fs::is_directory(ScoreFile()));
    EXPECT_EQ(ReadFileBytes(ScoreFile() / "keep.txt"), "kept");
}

// Makes a write of more than limit bytes fail, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error instead, so it has to be ignored before the limit is
        // lowered.
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered. An ordinary user cannot raise a hard limit again, and
        // the destructor could then not restore the old value.
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        // The reverse of the constructor's order: the limit goes back up while the signal is still
        // ignored.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }

private:
    // What was in force before, for the destructor to put back. Both settings belong to the whole
    // process, not to this object.
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

TEST_F(ScoreTableTest, AFailedWriteKeepsTheStoredTable) {
    std::vector<std::string> ten;
    for (int i = 10; i >= 1; --i) {
        ten.push_back(Line(i * 100, Numbered("P", i), 1));
    }
    std::string bytes = Joined(ten);
    WriteFileBytes(ScoreFile(), bytes);
    {
        // Each line takes 30 bytes with its end, so 40 bytes let the first line through and stop
        // the write inside the second. The limit hits every file the process writes, so the block
        // ends it right after the save.
        FileSizeLimit limit(40);
        EXPECT_FALSE(ScoreTable("Tobbel").AddScore(5000, Text("HIGH", 4)));
    }
    EXPECT_EQ(ReadFileBytes(ScoreFile()), bytes);
    // Nothing half-written is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(ScoreFile().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(ScoreTableTest, AFolderThatCannotBeMadeLeavesTheTableUnusable) {
    // The data folder cannot take new folders: read-only, or (for a user who may write
    // anywhere) a location no one can write to.
    const std::string locked = TestCommon::MakeUnwritable((root / "data").string());
    // An empty string means no folder was found that refuses the writes. The path returned may
    // also lie outside the test's own data folder, hence XDG_DATA_HOME is pointed at it below.
    if (locked.empty()) GTEST_SKIP() << "no folder here refuses the super-user (no /proc)";
    setenv("XDG_DATA_HOME", locked.c_str(), 1);
    ScoreTable table("Tobbel");
    // An empty folder name is how ScoreTable says that it has nowhere to keep scores; Load then
    // gives no lines and sets failed.
    EXPECT_EQ(table.ScoreFolder(), "");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_TRUE(table.failed);
    EXPECT_FALSE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    EXPECT_FALSE(fs::exists(root / "data" / "Tobbel"));
}

TEST_F(ScoreTableTest, AFileInPlaceOfTheGameFolderLeavesTheTableUnusable) {
    // A plain file takes the name of the first folder to be made, so making the folders fails
    // although the data folder itself is writable.
    WriteFileBytes(root / "data" / "Tobbel", "not a folder");
    ScoreTable table("Tobbel");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_TRUE(table.failed);
    EXPECT_FALSE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    EXPECT_EQ(ReadFileBytes(root / "data" / "Tobbel"), "not a folder");
}

// A session without HOME (an installed launcher started by a service): the account's home
// from the password database holds the table.
TEST_F(ScoreTableTest, WithoutHomeTheAccountsHomeHoldsTheTable) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    // Only the account's home is made here. The folders from .local down to Score have to be
    // created by the save.
    fs::create_directories(root / "account");
    // Replaces the password database's answer, so the real home of the account running the tests
    // is not touched.
    Host::Testing::SetAccountHome((root / "account").string());
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(70, Text("NOHOME", 1)));
    EXPECT_EQ(ReadFileBytes(root / "account" / ".local" / "share" / "Tobbel" / "Score" / "Classifica.txt"),
              Line(70, "NOHOME", 1) + "\n");
    EXPECT_FALSE(fs::exists(root / "cwd" / "Tobbel"));
}

// The lines a piece of stderr holds.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A last piece without a line end counts as a line too, and empty text gives an empty list, so
    // the size of the result is the number of messages.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// No data folder at all: no scores are kept, nothing is written where the game runs (for an
// installed game, its own data folder), and it is said once.
TEST_F(ScoreTableTest, WithoutAnyDataFolderNoScoresAreKeptAndItIsSaidOnce) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    // An empty string stands for an account without a home, which closes the last of the three
    // ways to a data folder.
    Host::Testing::SetAccountHome("");
    ::testing::internal::CaptureStderr();
    ScoreTable table("Tobbel");
    EXPECT_EQ(table.ScoreFolder(), "");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_TRUE(table.failed);
    EXPECT_FALSE(ScoreTable("Tobbel").AddScore(70, Text("NOHOME", 1)));
    // The third object to run into the missing folder. The message must still come only once, so
    // it cannot be counted per ScoreTable object.
    ScoreTable("Tobbel").Load();
    const std::vector<std::string> said = LinesOf(::testing::internal::GetCapturedStderr());
    // Fatal on purpose, as said[0] is read next.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(
        said[0],
        "Tobbel: no usable data folder (from XDG_DATA_HOME, HOME or the account's home): the high scores are not kept.");
    EXPECT_FALSE(fs::exists(root / "cwd" / "Tobbel"));
    EXPECT_FALSE(fs::exists(root / "data" / "Tobbel"));
}

TEST_F(ScoreTableTest, AUsableDataFolderIsNotMentioned) {
    ::testing::internal::CaptureStderr();
    ScoreTable("Tobbel").Load();
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(70, Text("ANNA", 1)));
    // Neither loading nor saving may print anything when the folder works.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Something that is no table of the game's stands at the table's name: nothing of it is read
// into memory, the game neither blocks nor aborts, no line is shown, the thing is never
// replaced, and one line on stderr says why.
struct OddTable {
    const char* name;
    // Puts the odd thing at the table's path. The parent folder already exists when it is called.
    std::function<void(const fs::path& file)> make;
    // The middle part of the expected message, between the file's path and the closing sentence.
    const char* why;
};
void PrintTo(const OddTable& c, std::ostream* out) { *out << c.name; }

class OddTableTest : public ScoreTableTest, public ::testing::WithParamInterface<OddTable> {};

TEST_P(OddTableTest, IsUnreadableAndNeverOverwritten) {
    fs::create_directories(ScoreFile().parent_path());
    GetParam().make(ScoreFile());
    // Looks at the name itself without following a link. The link to /dev/zero is thus recorded as
    // a link, and replacing it by a regular file would show as a change of type.
    const fs::file_status before = fs::symlink_status(ScoreFile());
    // Only a regular file has a size to compare, and asking for the size of a fifo, socket or
    // folder would throw. Those kinds count as 0 before and after, and the type check covers them.
    const auto size = [&] { return fs::is_regular_file(ScoreFile()) ? fs::file_size(ScoreFile()) : 0; };
    const std::uintmax_t sizeBefore = size();
    // Opening a fifo that has no writer can wait for ever, and /dev/zero never comes to an end.
    alarm(20);  // a read that blocks ends the test instead of the whole run

    ::testing::internal::CaptureStderr();
    ScoreTable table("Tobbel");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_TRUE(table.failed);
    ScoreTable adding("Tobbel");
    EXPECT_FALSE(adding.AddScore(1250, Text("ANNA", 3)));
    EXPECT_TRUE(adding.failed);
    // A load, an add and another load, each on its own object, meet the same obstacle; the single
    // line expected below covers all three.
    ScoreTable("Tobbel").Load();
    const std::vector<std::string> said = LinesOf(::testing::internal::GetCapturedStderr());
    // Cancels the pending alarm, which would otherwise go off in a later test.
    alarm(0);

    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "Tobbel: the high-score file " + ScoreFile().string() + " " + GetParam().why +
                           ": no scores are shown and it is never overwritten.");
    EXPECT_EQ(fs::symlink_status(ScoreFile()).type(), before.type());
    EXPECT_EQ(size(), sizeBefore);
    // The odd thing is the only entry, so the refused save left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(ScoreFile().parent_path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddTableTest,
    ::testing::Values(OddTable{"fifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
                               "is not a regular file"},
                      OddTable{"linkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
                               "is not a regular file"},
                      OddTable{"sparseFiveGigabytes",
                               [](const fs::path& file) {
                                   // Starts with a valid line, so only the size can be the reason
                                   // for the refusal.
                                   WriteFileBytes(file, Line(900, "ZOE", 4) + "\n");
                                   // Grows the file to 5 GiB without writing data, so it takes
                                   // hardly any room on file systems with sparse files. The ull
                                   // matters, since 5 << 30 does not fit an int.
                                   fs::resize_file(file, 5ull << 30);
                               },
                               "is larger than 64 KiB, more than a table of ten scores can be"},
                      OddTable{"oneByteOverTheLimit",
                               [](const fs::path& file) { WriteFileBytes(file, std::string(64 * 1024, '\n') + "\n"); },
                               "is larger than 64 KiB, more than a table of ten scores can be"},
                      OddTable{"folder", [](const fs::path& file) { fs::create_directories(file); }, "is a folder"},
                      OddTable{"socket",
                               [](const fs::path& file) {
                                   const int s = socket(AF_UNIX, SOCK_STREAM, 0);
                                   sockaddr_un address{};
                                   address.sun_family = AF_UNIX;
                                   // The path must be strictly shorter than sun_path, a small
                                   // fixed array, to leave room for the terminating zero. copy()
                                   // writes none; it comes from the zeroed address.
                                   ASSERT_LT(file.string().size(), sizeof address.sun_path);
                                   file.string().copy(address.sun_path, file.string().size());
                                   ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                                   // Closing the socket does not remove the name that bind made,
                                   // so a socket file stays behind at the table's path.
                                   close(s);
                               },
                               "is not a regular file"}),
    [](const ::testing::TestParamInfo<OddTable>& info) { return std::string(info.param.name); });

TEST_F(ScoreTableTest, AHandWrittenTableOfExactlyTheLimitIsRead) {
    // 2048 lines of 31 characters and a line end: 64 KiB.
    std::vector<std::string> lines;
    for (int i = 0; i < 2048; ++i) {
        std::string name = "P";
        name += std::to_string(i);  // GCC 12 misreads "P" + std::to_string(i) at -O3 (-Wrestrict)
        lines.push_back(Line(100000 - i, name, 10));
    }
    // A line with level 10 has 30 characters, so this adds one trailing space to each. With the
    // line end that makes 32 bytes, and 2048 * 32 = 65536. The space must also survive loading, as
    // the lines are compared whole.
    for (std::string& line : lines) line.resize(31, ' ');
    ASSERT_EQ(Joined(lines).size(), 64u * 1024u);
    WriteFileBytes(ScoreFile(), Joined(lines));
    ScoreTable table("Tobbel");
    EXPECT_EQ(table.Load(), lines);
    EXPECT_FALSE(table.failed);
}

TEST_F(ScoreTableTest, NoControlByteIsEverWrittenIntoALine) {
    // A line end inside a name would plant a line of its own: 99999999 at the top for ever.
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(350, Text(std::string("A\n99999999"), 1)));
    // The '\n' is replaced by one '?', not removed, so the name keeps its ten characters and the
    // padding stays right.
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Line(350, "A?99999999", 1) + "\n");

    struct Case {
        std::string in;
        std::string written;
    };
    // The edges of the replaced range: 0x1F and 0x7F become '?', while the space (0x20) and '~'
    // (0x7E) stay, as do all tried bytes from 0x80 up. The length given with "N\0L" carries the
    // zero byte into the string. The literal with \x7F is split because the 'E' would otherwise be
    // read as a further hex digit.
    const std::vector<Case> cases = {
        {std::string("N\0L", 3), "N?L"},
        {"C\rR", "C?R"},
        {"V\vT", "V?T"},
        {"U\x1FS", "U?S"},
        {"D\x7F"
         "E",
         "D?E"},
        {"\t", "?"},
        {"\xC8\xA0\xFF\x80", "\xC8\xA0\xFF\x80"},
        {" ~", " ~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Save puts the given list in place of the whole file, so each round leaves only its own
        // line.
        ASSERT_TRUE(ScoreTable("Tobbel").Save({c.in}));
        EXPECT_EQ(ReadFileBytes(ScoreFile()), c.written + "\n");
    }
}

TEST_F(ScoreTableTest, ALinkedTableStaysALinkAndItsTargetTakesTheScores) {
    const fs::path synced = root / "synced" / "Classifica.txt";
    WriteFileBytes(synced, Line(900, "ZOE", 4) + "\n");
    fs::create_directories(ScoreFile().parent_path());
    // The link has to be followed before the new table is moved into place; a rename onto the
    // link's own name would replace the link by a regular file and leave the target with the old
    // scores.
    fs::create_symlink(synced, ScoreFile());
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    EXPECT_TRUE(fs::is_symlink(ScoreFile()));
    EXPECT_EQ(fs::read_symlink(ScoreFile()), synced);
    EXPECT_EQ(ReadFileBytes(synced), Line(1250, "ANNA", 3) + "\n" + Line(900, "ZOE", 4) + "\n");
}

TEST_F(ScoreTableTest, TheNextSaveRemovesWhatAKilledWriteLeftBehind) {
    // The temporary of a game killed between making it and renaming it.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    // Once the child has been waited for, its process id belongs to no running process, which
    // marks a temporary carrying that id as abandoned.
    waitpid(child, nullptr, 0);
    WriteFileBytes(ScoreFile(), Line(900, "ZOE", 4) + "\n");
    // The name has to match the one the writer gives its temporaries: the target's path, ".tmp-",
    // the process id and a number.
    const fs::path leftover = ScoreFile().string() + ".tmp-" + std::to_string(child) + "-0";
    WriteFileBytes(leftover, Line(900, "ZOE", 4) + "\n" + Line(5, "HALF", 1));
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(std::distance(fs::directory_iterator(ScoreFile().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(ScoreTableTest, ReadAllLinesReportsAFileThatCannotBeOpened) {
    Tobbel::TextLines read = Tobbel::ReadAllLines((root / "missing.txt").string());
    EXPECT_TRUE(read.openFailed);
    // A file that could not be opened counts as unterminated as well, so a caller that checks only
    // this flag still treats the read as failed.
    EXPECT_TRUE(read.unterminated);
    EXPECT_TRUE(read.lines.empty());
}

TEST_F(ScoreTableTest, WriteAllLinesEndsEveryLineAndEmptyTableIsEmptyFile) {
    std::string path = (root / "cwd" / "lines.txt").string();
    ASSERT_TRUE(Tobbel::WriteAllLines(path, {"a", "", "b"}));
    EXPECT_EQ(ReadFileBytes(path), "a\n\nb\n");
    // An empty list empties the existing file; the three earlier lines must be gone.
    ASSERT_TRUE(Tobbel::WriteAllLines(path, {}));
    EXPECT_EQ(ReadFileBytes(path), "");
    // WriteAllLines does not create missing folders; that is left to its caller.
    EXPECT_FALSE(Tobbel::WriteAllLines((root / "nowhere" / "lines.txt").string(), {"a"}));
}

}  // namespace

// Two games saving at the same moment into one data folder: each adds five results, started
// together; every result of both must be in the table afterwards.
TEST_F(ScoreTableTest, TwoGamesSavingTogetherKeepEveryResult) {
    constexpr int Rounds = 25;
    constexpr int Each = 5;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        fs::remove(ScoreFile());
        // The starting signal: each child blocks on reading one byte until the parent writes two.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t savers[2];
        for (int who = 0; who < 2; ++who) {
            savers[who] = fork();
            ASSERT_GE(savers[who], 0);
            if (savers[who] == 0) {
                // Were this end kept open in the children, a read would never see the end of the
                // pipe. Closed here, a parent that goes away makes read return 0 and the child
                // leaves with 3.
                close(start[1]);
                char go;
                if (read(start[0], &go, 1) != 1) _exit(3);
                bool all = true;
                for (int i = 0; i < Each; ++i) {
                    // AddScore stands left of the &&, so a failure does not skip the remaining
                    // results. Scores run from 1000 to 1004 for A0 to A4 and from 1100 to 1104 for
                    // B0 to B4.
                    all = ScoreTable("Tobbel").AddScore(1000 + who * 100 + i, Text(Numbered(who ? "B" : "A", i), 1)) &&
                          all;
                }
                // _exit keeps the child from running the test program's own exit handlers and from
                // flushing output buffers copied by fork.
                _exit(all ? 0 : 1);
            }
        }
        close(start[0]);
        ASSERT_EQ(write(start[1], "gg", 2), 2);  // both at once
        close(start[1]);
        for (pid_t saver : savers) {
            int status = 0;
            ASSERT_EQ(waitpid(saver, &status, 0), saver);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ScoreTable table("Tobbel");
        const std::vector<std::string> lines = table.Load();
        // Two times five is exactly the ten lines a table holds, so the cut takes nothing and a
        // missing line can only be one that the other game overwrote.
        ASSERT_EQ(lines.size(), 2u * Each);
        for (int who = 0; who < 2; ++who) {
            for (int i = 0; i < Each; ++i) {
                const std::string line = Line(1000 + who * 100 + i, Numbered(who ? "B" : "A", i), 1);
                EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
            }
        }
    }
}

// The lock is waited for a bounded time, and the lock of a game that died is gone with it.
TEST_F(ScoreTableTest, AHeldLockIsWaitedForABoundedTimeAndADeadHolderBlocksNothing) {
    WriteFileBytes(ScoreFile(), Line(900, "ZOE", 4) + "\n");
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        Host::FolderLock lock;
        if (!lock.Lock(ScoreFile().string(), 1000)) _exit(1);
        // Sent only once the lock is held, so the parent's read below cannot return too early.
        if (write(held[1], "h", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char h;
    ASSERT_EQ(read(held[0], &h, 1), 1);
    ScoreTable waiting("Tobbel");
    // Shorter than the holder will ever keep the lock, since the holder sleeps until it is killed.
    // The save has to give up and leave the file as it was.
    waiting.lockWaitMs = 100;
    EXPECT_FALSE(waiting.AddScore(1250, Text("ANNA", 3)));
    EXPECT_TRUE(waiting.failed);
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Line(900, "ZOE", 4) + "\n");

    // SIGKILL gives the holder no chance to run a destructor, so the lock has to go with the
    // process. Waiting for the child makes sure that it has ended before the next attempt.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ScoreTable after("Tobbel");
    // With no time to wait, the save works only if the lock is free at the first try.
    after.lockWaitMs = 0;
    EXPECT_TRUE(after.AddScore(1250, Text("ANNA", 3)));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Line(1250, "ANNA", 3) + "\n" + Line(900, "ZOE", 4) + "\n");
}

// A hand-made table just under the size limit, one of its lines very long: the game's own
// save never makes it one it refuses to read, however long the lines it keeps.
TEST_F(ScoreTableTest, TheGamesOwnSaveNeverWritesATableTooLargeToRead) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    // The rest of the line takes 17 bytes and its end 1 more, so the file comes to 82 bytes under
    // the limit and is still accepted.
    const std::string longName(Tobbel::MaxTableBytes - 100, 'W');
    std::vector<std::string> tenLong;
    for (int i = 0; i < 10; ++i) tenLong.push_back(Line(100 + i, Numbered("L", i), 1) + std::string(7000, 'x'));
    const std::vector<Case> cases = {
        {"oneLongLineNearTheLimit", {Line(99999, longName, 9)}},
        {"tenLongLines", tenLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Joined(c.lines);
        // Ten lines of 7029 bytes and their ends make 70300, more than the 65536 allowed. The text
        // is cut to one byte below the limit and a line end added, so it has exactly the allowed
        // size and shortens only the tenth line.
        if (text.size() > Tobbel::MaxTableBytes) text.resize(Tobbel::MaxTableBytes - 1), text += '\n';
        WriteFileBytes(ScoreFile(), text);
        // Makes sure the prepared table is one the game accepts; otherwise the save below would
        // fail for another reason.
        ASSERT_FALSE(ScoreTable("Tobbel").Load().empty());
        ASSERT_TRUE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
        EXPECT_LE(fs::file_size(ScoreFile()), Tobbel::MaxTableBytes);
        ScoreTable again("Tobbel");
        const std::vector<std::string> read = again.Load();
        EXPECT_FALSE(again.failed);
        // The new result must come through whole, whatever happens to the long lines to make room.
        EXPECT_NE(std::find(read.begin(), read.end(), Line(1250, "ANNA", 3)), read.end());
        for (const std::string& line : read) EXPECT_LE(line.size(), ScoreTable::MaxLineBytes);
        // And it can be saved to again.
        EXPECT_TRUE(ScoreTable("Tobbel").AddScore(1300, Text("BO", 3)));
    }
}

// What a failed save kept is merged into the table read again: each line as often as the list
// that has it more often, so neither a line of the file nor a kept one is lost or doubled.
TEST(MergedScoreLines, KeepsEachLineAsOftenAsEitherListHasIt) {
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        std::vector<std::string> kept;
        std::vector<std::string> merged;
    };
    // The stored lines keep their order and the missing kept ones follow, unsorted: "b", "a" with
    // "c", "b", "a" gives "b", "a", "c". For twins the larger count wins, not the sum: one "a"
    // stored and two kept give two, not three.
    const std::vector<Case> cases = {
        {"nothingKept", {"b", "a"}, {}, {"b", "a"}},
        {"sameTable", {"b", "a"}, {"b", "a"}, {"b", "a"}},
        {"keptResultAdded", {"b", "a"}, {"c", "b", "a"}, {"b", "a", "c"}},
        {"tableGoneSinceKeptWhole", {}, {"b", "a"}, {"b", "a"}},
        {"anotherGamesLineStays", {"d", "b"}, {"b", "a"}, {"d", "b", "a"}},
        {"twinLines", {"a"}, {"a", "a"}, {"a", "a"}},
        {"twinsInTheFile", {"a", "a"}, {"a"}, {"a", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tobbel::MergedScoreLines(c.stored, c.kept), c.merged);
    }
}
