// The high-score file: "Classifica.txt" in <local data>\<appName>\Score\, at most ten text
// lines (score in eight digits, name, level), best first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tobbel {

// What ReadAllLines found.
struct TextLines {
    std::vector<std::string> lines;
    bool openFailed = false;    // the file could not be opened or read
    bool unterminated = false;  // reading stopped at a last line without a line end
    std::uint32_t error = 0;    // with openFailed: the host's reason (too large, not a file...)
};

// The lines of a text file without their line ends ("\n", or "\r\n" read as one). A last line
// without a line end is not kept. Only a regular file of at most MaxTableBytes is read: a
// larger one, or a FIFO, device or folder in its place, fails to open.
constexpr std::size_t MaxTableBytes = 64 * 1024;
TextLines ReadAllLines(const std::string& path);

// Writes every line followed by a line end, replacing the file. The new content goes to a
// temporary file in the same folder that takes the old one's place only once it is complete
// on disk, so a failed write leaves the stored lines as they were.
bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines);

// Descending byte order of whole lines, unsigned bytes, a line's beginning before the line.
bool ScoreLineBefore(const std::string& a, const std::string& b);

// The lines of both lists, each as often as the list that has it more often: a table read
// again merged with the lines a failed save meant to write, so neither loses one.
std::vector<std::string> MergedScoreLines(std::vector<std::string> stored, const std::vector<std::string>& kept);

class ScoreTable {
public:
    static constexpr const char* FileName = "Classifica.txt";
    static constexpr std::size_t MaxLines = 10;
    // A longer line is cut when written, so that ten of them with their line ends always
    // stay within the size the table is read at.
    static constexpr std::size_t MaxLineBytes = MaxTableBytes / MaxLines - 1;

    explicit ScoreTable(std::string appName);

    // The table's folder with its closing backslash, making it when missing; "" when it
    // cannot be made or there is no data folder (then no scores are kept: never anywhere
    // else, such as the current directory). Told once on stderr.
    std::string ScoreFolder();

    // The lines in file order. Sets failed when the folder cannot be made, the file exists but
    // cannot be read (one line on stderr says why), or its last line has no line end.
    std::vector<std::string> Load();

    // Sorts the lines best first, keeps ten and writes them; false when nothing was written.
    // A byte below 0x20 or 0x7F would end or garble a line: it is written as "?"; a line is
    // cut to MaxLineBytes.
    bool Save(std::vector<std::string> lines);

    // Adds "<score in eight digits> <text>"; false when the table is unusable or could not be
    // written, in which case the file is left as it was. The table's folder is locked from the
    // read to the write, so a game saving at the same moment waits (at most lockWaitMs) and
    // its line is kept too.
    bool AddScore(std::int32_t score, const std::string& text);

    // Adds the lines to the table read again, together with the kept lines of an earlier save
    // that failed (MergedScoreLines), under the lock as AddScore. *meant receives the table
    // this save was to write (best first, at most ten), written or not.
    bool AddLines(const std::vector<std::string>& added, const std::vector<std::string>& kept,
                  std::vector<std::string>* meant = nullptr);

    // The line a score and its text make: the score in its last eight digits, a space, text.
    static std::string ScoreLine(std::int32_t score, const std::string& text);
    // The lines as Save writes them: printable, cut, sorted best first, at most ten.
    static std::vector<std::string> TableOf(std::vector<std::string> lines);

    std::string appName;
    bool failed = false;
    int lockWaitMs = 5000;
    // After a failure: the file or folder concerned and why, for the player.
    std::string problemPath;
    std::string problem;
    // No data folder of the player's at all: scores are not kept, which was said once.
    bool nowhere = false;
};

}  // namespace Tobbel
