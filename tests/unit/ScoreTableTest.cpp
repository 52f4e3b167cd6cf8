// The high-score file: its folder, its line format, its order, the ten-line cut and the cases
// where it must be left alone.
#include "assets/ScoreTable.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "FileBytes.h"
#include "TestHome.h"
#include "UnwritableFolder.h"

namespace {

namespace fs = std::filesystem;
using Tobbel::ScoreTable;

using TestCommon::ReadFileBytes;
using TestCommon::WriteFileBytes;

// "<score> <name padded to 12> Level <level>" as the game writes it.
std::string Line(int score, const std::string& name, int level) {
    std::ostringstream s;
    s.width(8);
    s.fill('0');
    s << score;
    std::string padded = name;
    while (padded.size() < 12) {
        padded += ' ';
    }
    return s.str() + " " + padded + " Level " + std::to_string(level);
}

std::string Text(const std::string& name, int level) {
    std::string padded = name;
    while (padded.size() < 12) {
        padded += ' ';
    }
    return padded + " Level " + std::to_string(level);
}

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
        ASSERT_TRUE(home->Ok());
        root = home->Root();
        home->Folder().Enter("cwd");
    }

    void TearDown() override {
        std::error_code ignored;
        fs::permissions(root / "data", fs::perms::owner_all, ignored);
        home.reset();
    }

    fs::path ScoreFile() const { return root / "data" / "Tobbel" / "Score" / "Classifica.txt"; }

    fs::path root;
    std::unique_ptr<TestHome> home;
};

TEST_F(ScoreTableTest, FirstRunMakesTheFoldersAndTheFirstLine) {
    ScoreTable table("Tobbel");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_FALSE(table.failed);
    EXPECT_TRUE(fs::is_directory(root / "data" / "Tobbel" / "Score"));
    EXPECT_FALSE(fs::exists(ScoreFile()));

    EXPECT_EQ(table.ScoreFolder(), (root / "data").string() + "\\Tobbel\\Score\\");

    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    std::string stored = ReadFileBytes(ScoreFile());
    EXPECT_EQ(stored, "00001250 ANNA         Level 3\n");
    EXPECT_EQ(stored.size(), 30u);  // 29 characters and the line end
}

TEST_F(ScoreTableTest, KeepsTheTenBestLines) {
    std::vector<std::string> ten;
    for (int i = 10; i >= 1; --i) {
        ten.push_back(Line(i * 100, "P" + std::to_string(i), 1));
    }
    WriteFileBytes(ScoreFile(), Joined(ten));

    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(50, Text("LOW", 1)));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Joined(ten));

    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(5000, Text("HIGH", 4)));
    std::vector<std::string> expected = ten;
    expected.insert(expected.begin(), Line(5000, "HIGH", 4));
    expected.pop_back();
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Joined(expected));
    EXPECT_EQ(ScoreTable("Tobbel").Load(), expected);
}

TEST_F(ScoreTableTest, ElevenHandWrittenLinesAreAllReadButOnlyTenWrittenBack) {
    std::vector<std::string> eleven;
    for (int i = 1; i <= 11; ++i) {  // worst first: the game sorts them on writing
        eleven.push_back(Line(i * 10, "N" + std::to_string(i), 2));
    }
    WriteFileBytes(ScoreFile(), Joined(eleven));

    ScoreTable table("Tobbel");
    EXPECT_EQ(table.Load(), eleven);
    EXPECT_FALSE(table.failed);

    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(65, Text("NEW", 2)));
    std::vector<std::string> expected;
    for (int i = 11; i >= 7; --i) {
        expected.push_back(Line(i * 10, "N" + std::to_string(i), 2));
    }
    expected.push_back(Line(65, "NEW", 2));
    for (int i = 6; i >= 3; --i) {
        expected.push_back(Line(i * 10, "N" + std::to_string(i), 2));
    }
    EXPECT_EQ(ScoreTable("Tobbel").Load(), expected);
}

struct OrderCase {
    const char* name;
    std::string first;   // stored first
    std::string second;  // added later, must come second
};

class ScoreOrderTest : public ScoreTableTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ScoreOrderTest, OrdersWholeLinesByDescendingBytes) {
    const OrderCase& c = GetParam();
    // Added in the wrong order, so the sort has to move them.
    ScoreTable table("Tobbel");
    ASSERT_TRUE(table.Save({c.second, c.first}));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), c.first + "\n" + c.second + "\n");
    EXPECT_TRUE(Tobbel::ScoreLineBefore(c.first, c.second));
    EXPECT_FALSE(Tobbel::ScoreLineBefore(c.second, c.first));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreOrderTest,
    ::testing::Values(
        OrderCase{"higherScore", Line(1300, "ANNA", 1), Line(1250, "ZOE", 9)},
        OrderCase{"zoeBeforeAnna", Line(800, "ZOE", 2), Line(800, "ANNA", 2)},
        OrderCase{"longerNameFirst", Line(800, "ANNAB", 2), Line(800, "ANNA", 2)},
        OrderCase{"level3Before12", Line(800, "ANNA", 3), Line(800, "ANNA", 12)},
        OrderCase{"latin1AboveAscii", Line(800, "\xC8VA", 2), Line(800, "ZOE", 2)},
        OrderCase{"emptyLineLast", Line(0, "A", 1), ""}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreTableTest, EqualLinesKeepTheirOrder) {
    ScoreTable table("Tobbel");
    std::string same = Line(500, "BOB", 2);
    ASSERT_TRUE(table.Save({same, Line(900, "AL", 1), same}));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Joined({Line(900, "AL", 1), same, same}));
}

struct ScoreTextCase {
    const char* name;
    std::int32_t score;
    std::string digits;
};

class ScoreDigitsTest : public ScoreTableTest, public ::testing::WithParamInterface<ScoreTextCase> {};

TEST_P(ScoreDigitsTest, StoresTheScoreInEightDigits) {
    const ScoreTextCase& c = GetParam();
    ASSERT_TRUE(ScoreTable("Tobbel").AddScore(c.score, Text("ANNA", 3)));
    EXPECT_EQ(ReadFileBytes(ScoreFile()), c.digits + " ANNA         Level 3\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreDigitsTest,
    ::testing::Values(ScoreTextCase{"zero", 0, "00000000"},
                      ScoreTextCase{"eightDigits", 99999999, "99999999"},
                      ScoreTextCase{"nineDigits", 123456789, "23456789"},
                      ScoreTextCase{"largest", 2147483647, "47483647"}),
    [](const ::testing::TestParamInfo<ScoreTextCase>& info) { return std::string(info.param.name); });

struct LineEndCase {
    const char* name;
    std::string bytes;
};

class ScoreLineEndTest : public ScoreTableTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(ScoreLineEndTest, ReadsBareAndWindowsLineEndsAlike) {
    WriteFileBytes(ScoreFile(), GetParam().bytes);
    ScoreTable table("Tobbel");
    EXPECT_EQ(table.Load(), (std::vector<std::string>{Line(900, "ZOE", 4), "", Line(100, "AL", 1)}));
    EXPECT_FALSE(table.failed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreLineEndTest,
    ::testing::Values(
        LineEndCase{"lf", Line(900, "ZOE", 4) + "\n\n" + Line(100, "AL", 1) + "\n"},
        LineEndCase{"crlf", Line(900, "ZOE", 4) + "\r\n\r\n" + Line(100, "AL", 1) + "\r\n"},
        LineEndCase{"mixed", Line(900, "ZOE", 4) + "\r\n\n" + Line(100, "AL", 1) + "\r\n"}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreTableTest, ALoneCarriageReturnStaysInTheLine) {
    WriteFileBytes(ScoreFile(), "A\rB\n");
    EXPECT_EQ(ScoreTable("Tobbel").Load(), std::vector<std::string>{"A\rB"});
}

TEST_F(ScoreTableTest, ALastLineWithoutLineEndMakesTheTableUnusable) {
    std::string bytes = Line(900, "ZOE", 4) + "\n" + Line(500, "BOB", 2) + "\n" + Line(100, "AL", 1);
    WriteFileBytes(ScoreFile(), bytes);

    ScoreTable table("Tobbel");
    EXPECT_EQ(table.Load(), (std::vector<std::string>{Line(900, "ZOE", 4), Line(500, "BOB", 2)}));
    EXPECT_TRUE(table.failed);

    ScoreTable adding("Tobbel");
    EXPECT_FALSE(adding.AddScore(99999, Text("TOP", 9)));
    EXPECT_TRUE(adding.failed);
    EXPECT_EQ(ReadFileBytes(ScoreFile()), bytes);
}

TEST_F(ScoreTableTest, AStoredTableThatCannotBeReadIsNeverReplaced) {
    // The name is taken by something that cannot be read as a file.
    fs::create_directories(ScoreFile());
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
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

TEST_F(ScoreTableTest, AFailedWriteKeepsTheStoredTable) {
    std::vector<std::string> ten;
    for (int i = 10; i >= 1; --i) {
        ten.push_back(Line(i * 100, "P" + std::to_string(i), 1));
    }
    std::string bytes = Joined(ten);
    WriteFileBytes(ScoreFile(), bytes);
    {
        FileSizeLimit limit(40);
        EXPECT_FALSE(ScoreTable("Tobbel").AddScore(5000, Text("HIGH", 4)));
    }
    EXPECT_EQ(ReadFileBytes(ScoreFile()), bytes);
    // Nothing half-written is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(ScoreFile().parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST_F(ScoreTableTest, AFolderThatCannotBeMadeLeavesTheTableUnusable) {
    // The data folder cannot take new folders: read-only, or (for a user who may write
    // anywhere) a location no one can write to.
    const std::string locked = TestCommon::MakeUnwritable((root / "data").string());
    if (locked.empty()) GTEST_SKIP() << "no folder here refuses the super-user (no /proc)";
    setenv("XDG_DATA_HOME", locked.c_str(), 1);
    ScoreTable table("Tobbel");
    EXPECT_EQ(table.ScoreFolder(), "");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_TRUE(table.failed);
    EXPECT_FALSE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    EXPECT_FALSE(fs::exists(root / "data" / "Tobbel"));
}

TEST_F(ScoreTableTest, AFileInPlaceOfTheGameFolderLeavesTheTableUnusable) {
    WriteFileBytes(root / "data" / "Tobbel", "not a folder");
    ScoreTable table("Tobbel");
    EXPECT_TRUE(table.Load().empty());
    EXPECT_TRUE(table.failed);
    EXPECT_FALSE(ScoreTable("Tobbel").AddScore(1250, Text("ANNA", 3)));
    EXPECT_EQ(ReadFileBytes(root / "data" / "Tobbel"), "not a folder");
}

TEST_F(ScoreTableTest, WithoutAnyDataFolderTheTableLivesUnderTheCurrentDirectory) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    ScoreTable table("Tobbel");
    EXPECT_EQ(table.ScoreFolder(), "Tobbel\\Score\\");
    ASSERT_TRUE(table.AddScore(70, Text("NOHOME", 1)));
    EXPECT_EQ(ReadFileBytes(root / "cwd" / "Tobbel" / "Score" / "Classifica.txt"),
              Line(70, "NOHOME", 1) + "\n");
    EXPECT_FALSE(fs::exists(root / "data" / "Tobbel"));
}

TEST_F(ScoreTableTest, ReadAllLinesReportsAFileThatCannotBeOpened) {
    Tobbel::TextLines read = Tobbel::ReadAllLines((root / "missing.txt").string());
    EXPECT_TRUE(read.openFailed);
    EXPECT_TRUE(read.unterminated);
    EXPECT_TRUE(read.lines.empty());
}

TEST_F(ScoreTableTest, WriteAllLinesEndsEveryLineAndEmptyTableIsEmptyFile) {
    std::string path = (root / "cwd" / "lines.txt").string();
    ASSERT_TRUE(Tobbel::WriteAllLines(path, {"a", "", "b"}));
    EXPECT_EQ(ReadFileBytes(path), "a\n\nb\n");
    ASSERT_TRUE(Tobbel::WriteAllLines(path, {}));
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_FALSE(Tobbel::WriteAllLines((root / "nowhere" / "lines.txt").string(), {"a"}));
}

}  // namespace
