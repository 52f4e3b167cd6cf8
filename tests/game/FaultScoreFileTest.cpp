// A finished game whose result cannot be stored: the disk fills or the write fails at any point,
// the table's place is taken, the data folder cannot be used. The stored table stays as it was,
// nothing half-written is left, and the game goes on to the title as usual.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "UnwritableFolder.h"
#include "WorldFixture.h"
#include "forms/FormNamePlayer.h"
#include "forms/PlayerName.h"
#include "platform/services/Files.h"

namespace TobbelTest {
namespace {

using Tobbel::FormTobbel;
using Tobbel::GameState;

const std::u16string SaveFailedBox =
    u"Errore: Impossibile salvare la classifica.\nIl punteggio resta in memoria e sar\u00E0 salvato alla prossima partita.";

// "P7" and the like. Built by appending: GCC 12 at -O3 reports a false overlap (its bug 105329)
// in a literal put in front of a fresh string.
std::string Numbered(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

std::string StoredLine(int score, const std::string& name, int level) {
    std::string digits = std::to_string(score);
    digits.insert(0, 8 - digits.size(), '0');
    std::string padded = name;
    padded.resize(12, ' ');
    return digits + " " + padded + " Level " + std::to_string(level);
}

// Writes of more than limit bytes to any one file fail, as on a full disk.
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
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

class FaultScoreFileTest : public WorldFixture {
protected:
    // The last life lost to the level 1 bee, standing still, with the given score.
    FormTobbel& PlayToNameEntry(int score) {
        FormTobbel& game = StartGame();
        game.lives = 1;
        game.score = score;
        EXPECT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::NameEntry; }, 12000));
        return game;
    }

    // Types the name and confirms it; the fault is in force while the result is written.
    // What the game said on stderr meanwhile is kept in said.
    void EnterName(FormTobbel& game, const std::u16string& name, const std::function<void()>& whileWriting) {
        ASSERT_NE(game.nameForm, nullptr);
        Type(name);
        ::testing::internal::CaptureStderr();
        Host::Testing::KeyDown(Host::VK_RETURN);
        whileWriting();
        Host::Testing::KeyUp(Host::VK_RETURN);
        Host::Testing::PumpUntilIdle();
        said = ::testing::internal::GetCapturedStderr();
    }

    // The failed save was told: one line on stderr naming the place, and the game's own box.
    // With lineToo false only the box: a file size limit in force also cuts what stderr gets.
    void ExpectToldNotSaved(const fs::path& where, bool lineToo = true) {
        EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{SaveFailedBox});
        Host::Testing::ClearMessageBoxes();
        if (!lineToo) return;
        const std::string start = "Tobbel: the result could not be saved to " + where.string() + ": ";
        const std::size_t at = said.find(start);
        ASSERT_NE(at, std::string::npos) << said;
        const std::string line = said.substr(at, said.find('\n', at) - at);
        EXPECT_NE(line.find("; it is kept and the next save writes it."), std::string::npos) << line;
        EXPECT_EQ(said.find("Tobbel: the result", at + 1), std::string::npos) << said;
    }

    std::string said;

    std::vector<std::string> StoredTen() const {
        std::vector<std::string> lines;
        for (int i = 10; i >= 1; --i) lines.push_back(StoredLine(i * 1000, Numbered("P", i), i));
        return lines;
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    int EntriesBesideTheTable() const {
        const fs::path folder = ScoreFile().parent_path();
        if (!fs::is_directory(folder)) return 0;
        return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())) - 1;
    }

    // After the name: game over as usual, then the title with the lines that are stored.
    void ExpectTheGameGoesOn(FormTobbel& game, const std::vector<std::string>& shownLines) {
        EXPECT_EQ(game.gameState, GameState::GameOver);
        EXPECT_TRUE(Host::IsWindow(game.handle));
        EXPECT_TRUE(Host::IsWindowEnabled(game.handle));
        EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
        Type(u"x");
        EXPECT_EQ(game.gameState, GameState::Title);
        EXPECT_EQ(game.highScoreLines, shownLines);
        // And a new game can be played.
        Type(u"g");
        EXPECT_EQ(game.gameState, GameState::Playing);
    }
};

// How much of the new table reaches the disk before the write fails.
struct WriteCut {
    const char* name;
    std::function<rlim_t(std::size_t newSize)> limit;
};
void PrintTo(const WriteCut& c, std::ostream* out) { *out << c.name; }

class FaultScoreWriteCutTest : public FaultScoreFileTest, public ::testing::WithParamInterface<WriteCut> {};

TEST_P(FaultScoreWriteCutTest, AWriteThatFailsPartWayKeepsTheStoredTable) {
    const std::vector<std::string> stored = StoredTen();
    WriteScores(stored);
    const std::string before = ReadFileBytes(ScoreFile());

    FormTobbel& game = PlayToNameEntry(5500);
    std::vector<std::string> expectedNew = stored;
    expectedNew.insert(expectedNew.begin() + 5, StoredLine(5500, "ANNA", 1));
    expectedNew.pop_back();
    const std::size_t newSize = Joined(expectedNew).size();
    ASSERT_EQ(newSize, before.size() + StoredLine(5500, "ANNA", 1).size() - StoredLine(1000, "P1", 1).size());

    EnterName(game, u"anna", [&] {
        FileSizeLimit full(GetParam().limit(newSize));
        Host::Testing::PumpUntilIdle();
    });

    EXPECT_EQ(ReadFileBytes(ScoreFile()), before);
    EXPECT_EQ(EntriesBesideTheTable(), 0);
    ExpectToldNotSaved(ScoreFile(), GetParam().limit(newSize) > 1000);
    // The title shows the table with the result, which the game keeps.
    ExpectTheGameGoesOn(game, expectedNew);
}

INSTANTIATE_TEST_SUITE_P(Cuts, FaultScoreWriteCutTest,
                         ::testing::Values(WriteCut{"nothing", [](std::size_t) { return rlim_t{0}; }},
                                           WriteCut{"oneByte", [](std::size_t) { return rlim_t{1}; }},
                                           WriteCut{"insideTheFirstLine", [](std::size_t) { return rlim_t{17}; }},
                                           WriteCut{"firstLineWithoutItsEnd", [](std::size_t) { return rlim_t{29}; }},
                                           WriteCut{"exactlyOneLine", [](std::size_t) { return rlim_t{30}; }},
                                           WriteCut{"half", [](std::size_t size) { return rlim_t(size / 2); }},
                                           WriteCut{"allButTheLastLineEnd",
                                                    [](std::size_t size) { return rlim_t(size - 1); }}),
                         [](const ::testing::TestParamInfo<WriteCut>& info) { return std::string(info.param.name); });

TEST_F(FaultScoreFileTest, TheWholeTableFitsAndIsWrittenWhenTheDiskHasRoomForIt) {
    // The same limit as above, only large enough: the cut above is what made the write fail.
    const std::vector<std::string> stored = StoredTen();
    WriteScores(stored);
    FormTobbel& game = PlayToNameEntry(5500);
    std::vector<std::string> expectedNew = stored;
    expectedNew.insert(expectedNew.begin() + 5, StoredLine(5500, "ANNA", 1));
    expectedNew.pop_back();
    const std::string expected = Joined(expectedNew);
    EnterName(game, u"anna", [&] {
        FileSizeLimit exact(expected.size());
        Host::Testing::PumpUntilIdle();
    });
    EXPECT_EQ(ReadFileBytes(ScoreFile()), expected);
    EXPECT_EQ(EntriesBesideTheTable(), 0);
    ExpectTheGameGoesOn(game, expectedNew);
}

TEST_F(FaultScoreFileTest, ANameCannotPlantALineOfItsOwn) {
    // U+010A would be stored as its low byte, a line feed: "A", then a line of 99999999 points.
    FormTobbel& game = PlayToNameEntry(350);
    EnterName(game, u"a\u010a99999999", [] { Host::Testing::PumpUntilIdle(); });
    EXPECT_EQ(VeskUtility::PlayerName, "A99999999");
    EXPECT_EQ(ReadFileBytes(ScoreFile()), StoredLine(350, "A99999999", 1) + "\n");
    ExpectTheGameGoesOn(game, {StoredLine(350, "A99999999", 1)});
}

// A save that fails keeps the table and the result in memory: the title shows them, and the
// next game's save, once the disk has room, writes both results.
TEST_F(FaultScoreFileTest, TheNextSaveThatGetsThroughWritesTheResultAFailedSaveKept) {
    const std::vector<std::string> stored = StoredTen();
    WriteScores(stored);
    FormTobbel& game = PlayToNameEntry(5500);
    EnterName(game, u"anna", [&] {
        FileSizeLimit full(0);
        Host::Testing::PumpUntilIdle();
    });
    ExpectToldNotSaved(ScoreFile(), false);
    std::vector<std::string> expected = stored;
    expected.insert(expected.begin() + 5, StoredLine(5500, "ANNA", 1));
    expected.pop_back();
    ExpectTheGameGoesOn(game, expected);  // and a new game is on

    game.lives = 1;
    game.score = 7500;
    ASSERT_TRUE(AdvanceUntil([&] { return game.gameState == GameState::NameEntry; }, 12000));
    EnterName(game, u"bo", [] { Host::Testing::PumpUntilIdle(); });
    EXPECT_TRUE(Host::Testing::MessageBoxes().empty());
    EXPECT_EQ(said, "");
    expected.insert(expected.begin() + 3, StoredLine(7500, "BO", 1));
    expected.pop_back();
    EXPECT_EQ(ReadFileBytes(ScoreFile()), Joined(expected));
    EXPECT_TRUE(game.unsavedScores.empty());
}

// Another game holds the table's lock for longer than a save waits: the save is told like
// any other that fails, and the game goes on.
TEST_F(FaultScoreFileTest, ATableLockedByAnotherGameIsToldAndTheResultKept) {
    WriteScores({StoredLine(900, "ZOE", 4)});
    FormTobbel& game = PlayToNameEntry(300);
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        Host::FolderLock lock;
        if (!lock.Lock(ScoreFile().string(), 1000) || write(held[1], "h", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char h;
    ASSERT_EQ(read(held[0], &h, 1), 1);
    EnterName(game, u"bo", [] { Host::Testing::PumpUntilIdle(); });
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_NE(said.find("another game kept the table locked"), std::string::npos) << said;
    ExpectToldNotSaved(ScoreFile());
    EXPECT_EQ(ReadFileBytes(ScoreFile()), StoredLine(900, "ZOE", 4) + "\n");
    ExpectTheGameGoesOn(game, {StoredLine(900, "ZOE", 4), StoredLine(300, "BO", 1)});
}

// Something other than a table stands where the table or its folder belong.
struct TakenPlace {
    const char* name;
    std::function<void(const fs::path& scoreFile)> take;
    std::function<bool(const fs::path& scoreFile)> unchanged;
    std::function<fs::path(const fs::path& scoreFile)> told;  // the place the failed save names
};
void PrintTo(const TakenPlace& c, std::ostream* out) { *out << c.name; }

class FaultScorePlaceTest : public FaultScoreFileTest, public ::testing::WithParamInterface<TakenPlace> {};

TEST_P(FaultScorePlaceTest, ATakenPlaceShowsNoLinesAndIsLeftAlone) {
    GetParam().take(ScoreFile());
    FormTobbel& game = PlayToNameEntry(800);
    EXPECT_TRUE(game.highScoreLines.empty());
    EnterName(game, u"bo", [] { Host::Testing::PumpUntilIdle(); });
    EXPECT_TRUE(GetParam().unchanged(ScoreFile()));
    ExpectToldNotSaved(GetParam().told(ScoreFile()));
    ExpectTheGameGoesOn(game, {StoredLine(800, "BO", 1)});
}

INSTANTIATE_TEST_SUITE_P(
    Places, FaultScorePlaceTest,
    ::testing::Values(
        TakenPlace{"folderInPlaceOfTheTable",
                   [](const fs::path& file) {
                       fs::create_directories(file);
                       WriteFileBytes(file / "keep", "kept");
                   },
                   [](const fs::path& file) { return ReadFileBytes(file / "keep") == "kept"; },
                   [](const fs::path& file) { return file; }},
        TakenPlace{"fileInPlaceOfTheScoreFolder",
                   [](const fs::path& file) { WriteFileBytes(file.parent_path(), "not a folder"); },
                   [](const fs::path& file) { return ReadFileBytes(file.parent_path()) == "not a folder"; },
                   [](const fs::path& file) { return file; }},
        TakenPlace{"fileInPlaceOfTheGameFolder",
                   [](const fs::path& file) { WriteFileBytes(file.parent_path().parent_path(), "mine"); },
                   [](const fs::path& file) { return ReadFileBytes(file.parent_path().parent_path()) == "mine"; },
                   [](const fs::path& file) { return file.parent_path(); }},
        TakenPlace{
            "scoreFolderLinkedToNothing",
            [](const fs::path& file) {
                fs::create_directories(file.parent_path().parent_path());
                fs::create_symlink(file.parent_path().parent_path() / "gone", file.parent_path());
            },
            [](const fs::path& file) { return fs::is_symlink(file.parent_path()) && !fs::exists(file.parent_path()); },
            [](const fs::path& file) { return file.parent_path(); }},
        TakenPlace{"scoreFolderLinkedToItself",
                   [](const fs::path& file) {
                       fs::create_directories(file.parent_path().parent_path());
                       fs::create_symlink("Score", file.parent_path());
                   },
                   [](const fs::path& file) { return fs::read_symlink(file.parent_path()) == "Score"; },
                   [](const fs::path& file) { return file.parent_path(); }},
        TakenPlace{"lastLineWithoutLineEnd",
                   [](const fs::path& file) { WriteFileBytes(file, "00000100 A            Level 1"); },
                   [](const fs::path& file) { return ReadFileBytes(file) == "00000100 A            Level 1"; },
                   [](const fs::path& file) { return file; }}),
    [](const ::testing::TestParamInfo<TakenPlace>& info) { return std::string(info.param.name); });

// A data folder the game cannot use. One that exists but takes no folders: no lines on the
// title screen and nothing written anywhere. One that cannot even be made (it would lie below a
// plain file) counts as no data folder at all: no scores are kept, and a table under the current
// directory (for an installed game, its own data folder) is neither read nor written.
struct UnusableDataFolder {
    const char* name;
    bool inCurrentFolder;  // false: the folder exists and takes nothing
};
void PrintTo(const UnusableDataFolder& c, std::ostream* out) { *out << c.name; }

class FaultDataFolderTest : public FaultScoreFileTest, public ::testing::WithParamInterface<UnusableDataFolder> {};

TEST_P(FaultDataFolderTest, TheGameIsPlayedToItsEndAndNothingGoesIntoTheDataFolder) {
    std::string folder;
    if (GetParam().inCurrentFolder) {
        WriteFileBytes(root / "plain", "a file, not a folder");
        folder = (root / "plain" / "data").string();
    } else {
        fs::create_directories(root / "locked");
        folder = TestCommon::MakeUnwritable((root / "locked").string());
        if (folder.empty()) GTEST_SKIP() << "no folder here refuses the super-user (no /proc)";
    }
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const fs::path fallback = root / "run" / "Tobbel" / "Score" / "Classifica.txt";
    if (GetParam().inCurrentFolder) WriteFileBytes(fallback, StoredLine(900, "OLD", 2) + "\n");

    FormTobbel& game = PlayToNameEntry(300);
    EnterName(game, u"zoe", [] { Host::Testing::PumpUntilIdle(); });
    EXPECT_EQ(VeskUtility::PlayerName, "ZOE");
    std::error_code ignored;
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Tobbel", ignored));
    EXPECT_TRUE(fs::is_empty(root / "data"));
    if (GetParam().inCurrentFolder) {
        EXPECT_EQ(ReadFileBytes(fallback), StoredLine(900, "OLD", 2) + "\n");
        EXPECT_TRUE(game.highScoreLines.empty());
        ExpectTheGameGoesOn(game, {});
    } else {
        EXPECT_TRUE(game.highScoreLines.empty());
        EXPECT_TRUE(fs::is_empty(root / "run"));
        ExpectToldNotSaved(fs::path(folder) / "Tobbel");
        ExpectTheGameGoesOn(game, {StoredLine(300, "ZOE", 1)});
    }
    fs::permissions(root / "locked", fs::perms::owner_all, ignored);
}

INSTANTIATE_TEST_SUITE_P(Folders, FaultDataFolderTest,
                         ::testing::Values(UnusableDataFolder{"readOnly", false},
                                           UnusableDataFolder{"cannotBeMade", true}),
                         [](const ::testing::TestParamInfo<UnusableDataFolder>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace TobbelTest
