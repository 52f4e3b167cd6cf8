/*
 * Keeps the high-score file: finds or makes its folder, reads the lines, merges new ones in and
 * writes the best back. AddLines is the full path for a new score, and its order matters:
 * ScoreFolder, then the folder lock, Load, MergedScoreLines, and Save last. The steps report
 * through the shared members failed, problemPath and problem, so a caller reads them right after
 * the call. A table that Load could not read whole sets failed, and AddLines then stops before
 * Save would replace the file.
 */
#include "assets/ScoreTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "assets/AssetPath.h"
#include "assets/Services.h"
#include "assets/TextUtil.h"
#include "platform/services/Files.h"

namespace Tobbel {

using VeskUtility::EnsureDirectory;
using VeskUtility::PathExists;
using VeskUtility::WithTrailingSeparator;

namespace {

// Tells a problem of the table on stderr, each one once a run: the title screen reads the
// table every time it is shown.
void TellOnce(const std::string& message) {
    static std::set<std::string> told;
    // insert reports false in second when the same text was told before. The whole message is the
    // key, so another path or reason is told separately.
    if (!told.insert(message).second) return;
    const std::string line = "Tobbel: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// A path as the player finds it: absolute, in the file system's own form.
std::string Shown(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(Host::FileSystemPath(path), error);
    // When the path cannot be made absolute, it is shown in the file system's form as given, so a
    // message still names the file.
    return error ? Host::FileSystemPath(path) : absolute.lexically_normal().string();
}

std::string WhyUnreadable(const std::string& path, std::uint32_t error) {
    const Host::DWORD attributes = Host::GetFileAttributesA(path.c_str());
    // A folder is recognised by its attributes before the error code is looked at, so it gets its
    // own wording whatever code the read gave.
    if (attributes != Host::INVALID_FILE_ATTRIBUTES && (attributes & Host::FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "is a folder";
    }
    switch (error) {
        case Host::ERROR_FILE_TOO_LARGE: return "is larger than 64 KiB, more than a table of ten scores can be";
        case Host::ERROR_BAD_FILE_TYPE: return "is not a regular file";
        case Host::ERROR_ACCESS_DENIED: return "cannot be read (access denied)";
        default: return "cannot be read (error " + std::to_string(error) + ")";
    }
}

std::string WhyNotWritten(std::uint32_t error) {
    switch (error) {
        case Host::ERROR_ACCESS_DENIED: return "permission denied or read-only";
        case Host::ERROR_DISK_FULL: return "the disk is full";
        case Host::ERROR_PATH_NOT_FOUND:
        case Host::ERROR_FILE_NOT_FOUND: return "a folder on its way is missing or no folder";
        case Host::ERROR_ALREADY_EXISTS: return "a file stands where the folder belongs";
        case Host::ERROR_LOCK_VIOLATION: return "another game kept the table locked";
        case Host::ERROR_WRITE_FAULT: return "the disk reported a write error";
        default: return "error " + std::to_string(error);
    }
}

// A byte that would end the line, or make it something else than a line of text, is never
// written: a name must not plant a line of its own.
std::string Printable(std::string line) {
    for (char& ch : line) {
        // As a signed char, a byte from 0x80 up would be negative and fall below 0x20; the cast
        // lets the bytes of UTF-8 letters through unchanged.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) ch = '?';
    }
    return line;
}

}  // namespace

TextLines ReadAllLines(const std::string& path) {
    TextLines result;
    std::string text;
    if (!Host::ReadTextFile(path, text, MaxTableBytes)) {
        result.openFailed = true;
        result.unterminated = true;
        // Taken at once, because later host calls, such as the attribute query in WhyUnreadable,
        // may replace the last error.
        result.error = Host::GetLastError();
        return result;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // "A\nB\nC" gives A and B and sets unterminated; C is not returned. An empty text gives no
        // lines and is not unterminated.
        if (end == std::string::npos) {
            result.unterminated = true;
            break;
        }
        result.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // The last line gets its line end too, since ReadAllLines would otherwise drop it and Load
        // would mark the table as failed.
        text += '\n';
    }
    return Host::WriteTextFile(path, text);
}

// Comparing text ranks the scores because they stand first, in a fixed width: "00000900 A" goes
// before "00000850 B". Lines with the same score are ordered by the text after it, the greater
// bytes first.
bool ScoreLineBefore(const std::string& a, const std::string& b) {
    // a goes first when b compares less than a.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

ScoreTable::ScoreTable(std::string name) : appName(std::move(name)) {}

std::string ScoreTable::ScoreFolder() {
    const std::string data = VeskUtility::LocalAppDataFolder();
    // Without a data folder of the player's there is nowhere to keep them: the current
    // directory of an installed game is its own data folder, which is never written.
    if (data.empty()) {
        TellOnce(
            "no usable data folder (from XDG_DATA_HOME, HOME or the account's home): the high scores are not kept.");
        nowhere = true;
        return "";
    }
    std::string base = WithTrailingSeparator(data) + appName;
    // EnsureDirectory makes one level only, so the application folder has to exist before the
    // Score folder is made in it.
    if (!PathExists(base) && !EnsureDirectory(base)) {
        TellOnce("the folder " + Shown(base) + " cannot be made: the high scores cannot be kept.");
        problemPath = Shown(base);
        problem = "the folder cannot be made (" + WhyNotWritten(Host::GetLastError()) + ")";
        return "";
    }
    std::string sub = WithTrailingSeparator(base) + "Score";
    if (!PathExists(sub) && !EnsureDirectory(sub)) {
        TellOnce("the folder " + Shown(sub) + " cannot be made: the high scores cannot be kept.");
        problemPath = Shown(sub);
        problem = "the folder cannot be made (" + WhyNotWritten(Host::GetLastError()) + ")";
        return "";
    }
    return WithTrailingSeparator(sub);
}

std::vector<std::string> ScoreTable::Load() {
    failed = false;
    std::string folder = ScoreFolder();
    if (folder.empty()) {
        failed = true;
        return {};
    }
    std::string path = folder + FileName;
    // A missing file is an empty table, not a failure: failed stays false and the first score can
    // be written.
    if (!PathExists(path)) {
        return {};
    }
    TextLines read = ReadAllLines(path);
    // A file that is there but cannot be read must not be replaced by a table of one line.
    if (read.openFailed || read.unterminated) {
        failed = true;
    }
    if (read.openFailed) {
        TellOnce("the high-score file " + Shown(path) + " " + WhyUnreadable(path, read.error) +
                 ": no scores are shown and it is never overwritten.");
        problemPath = Shown(path);
        problem = "it " + WhyUnreadable(path, read.error) + ", and is left alone";
    } else if (read.unterminated) {
        // The complete lines before the unfinished one are still returned and can be shown; failed
        // only keeps AddLines from writing over the file.
        problemPath = Shown(path);
        problem = "its last line has no line end (edited by hand?); it is not written until one is added";
    }
    // A member of a local object is not moved by a plain return, so std::move spares copying the
    // lines.
    return std::move(read.lines);
}

std::vector<std::string> ScoreTable::TableOf(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        // Bytes are replaced and lines cut before the sort, so the order is that of the lines as
        // written.
        line = Printable(std::move(line));
        // The limit is 65536 / 10 - 1 = 6552 bytes; ten such lines, each with the "\n"
        // WriteAllLines adds, come to 65530.
        if (line.size() > MaxLineBytes) line.resize(MaxLineBytes);
    }
    std::stable_sort(lines.begin(), lines.end(), ScoreLineBefore);
    // The sort has put the best first, so shortening the list drops the lowest lines.
    if (lines.size() > MaxLines) {
        lines.resize(MaxLines);
    }
    return lines;
}

// Replaces the whole table without reading the stored one or taking the lock; AddLines does both
// before it calls this.
bool ScoreTable::Save(std::vector<std::string> lines) {
    failed = false;
    lines = TableOf(std::move(lines));
    std::string folder = ScoreFolder();
    if (folder.empty()) {
        failed = true;
        return false;
    }
    if (!WriteAllLines(folder + FileName, lines)) {
        problemPath = Shown(folder + FileName);
        problem = WhyNotWritten(Host::GetLastError());
        failed = true;
        return false;
    }
    return true;
}

std::string ScoreTable::ScoreLine(std::int32_t score, const std::string& text) {
    std::string digits = VeskUtility::IntToPaddedText(score, 8);
    // Keeps the width at eight so that text order still works on the line: 123456789 has nine
    // digits and becomes "23456789".
    if (digits.size() > 8) {
        digits = digits.substr(digits.size() - 8);
    }
    return digits + " " + text;
}

bool ScoreTable::AddScore(std::int32_t score, const std::string& text) {
    return AddLines({ScoreLine(score, text)}, {});
}

bool ScoreTable::AddLines(const std::vector<std::string>& added, const std::vector<std::string>& kept,
                          std::vector<std::string>* meant) {
    // Hands the caller the table even when the save fails, so that it can be passed back as kept
    // next time. Without the folder or the lock the stored lines are not known, and it holds just
    // the kept and added ones.
    auto keep = [&](std::vector<std::string> lines) {
        if (meant != nullptr) *meant = TableOf(std::move(lines));
    };
    auto withAdded = [&](std::vector<std::string> lines) {
        lines.insert(lines.end(), added.begin(), added.end());
        return lines;
    };
    failed = false;
    // Load and Save reset failed but not these texts, so a reason from an earlier call would
    // otherwise outlive a save that succeeds.
    problem.clear();
    nowhere = false;
    problemPath.clear();
    const std::string folder = ScoreFolder();
    if (folder.empty()) {
        failed = true;
        keep(withAdded(kept));
        return false;
    }
    // Declared in the scope of the whole function, because it must cover both the read and the
    // write: a line another game saved between them would be overwritten.
    Host::FolderLock lock;
    if (!lock.Lock(folder + FileName, lockWaitMs)) {
        failed = true;
        problemPath = Shown(folder + FileName);
        problem = WhyNotWritten(Host::GetLastError());
        keep(withAdded(kept));
        return false;
    }
    // Load runs inside this expression and sets failed, which is why the test comes only after the
    // merge. The new lines are added after merging, so one equal to a stored line is kept as a
    // second entry.
    std::vector<std::string> lines = withAdded(MergedScoreLines(Load(), kept));
    keep(lines);
    if (failed) {
        return false;
    }
    Save(std::move(lines));
    return !failed;
}

// Stored A, A, B with kept A, C gives A, A, B, C: the kept A pairs with a stored one and only C is
// added. Stored A with kept A, A gives A, A. The result is unsorted until TableOf.
std::vector<std::string> MergedScoreLines(std::vector<std::string> stored, const std::vector<std::string>& kept) {
    std::vector<std::string> unmatched = stored;
    for (const std::string& line : kept) {
        const auto found = std::find(unmatched.begin(), unmatched.end(), line);
        if (found != unmatched.end()) {
            // Only one copy is taken out for each match, so a second equal kept line needs a
            // second stored one or is appended.
            unmatched.erase(found);
        } else {
            stored.push_back(line);
        }
    }
    return stored;
}

}  // namespace Tobbel
