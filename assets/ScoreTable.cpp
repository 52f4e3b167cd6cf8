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
    if (!told.insert(message).second) return;
    const std::string line = "Tobbel: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// A path as the player finds it: absolute, in the file system's own form.
std::string Shown(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(Host::FileSystemPath(path), error);
    return error ? Host::FileSystemPath(path) : absolute.lexically_normal().string();
}

std::string WhyUnreadable(const std::string& path, std::uint32_t error) {
    const Host::DWORD attributes = Host::GetFileAttributesA(path.c_str());
    if (attributes != Host::INVALID_FILE_ATTRIBUTES && (attributes & Host::FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "is a folder";
    }
    switch (error) {
        case Host::ERROR_FILE_TOO_LARGE:
            return "is larger than 64 KiB, more than a table of ten scores can be";
        case Host::ERROR_BAD_FILE_TYPE:
            return "is not a regular file";
        case Host::ERROR_ACCESS_DENIED:
            return "cannot be read (access denied)";
        default:
            return "cannot be read (error " + std::to_string(error) + ")";
    }
}

// A byte that would end the line, or make it something else than a line of text, is never
// written: a name must not plant a line of its own.
std::string Printable(std::string line) {
    for (char& ch : line) {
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
        result.error = Host::GetLastError();
        return result;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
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
        text += '\n';
    }
    return Host::WriteTextFile(path, text);
}

bool ScoreLineBefore(const std::string& a, const std::string& b) {
    // a goes first when b compares less than a.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                        [](char x, char y) {
                                            return static_cast<unsigned char>(x) <
                                                   static_cast<unsigned char>(y);
                                        });
}

ScoreTable::ScoreTable(std::string name) : appName(std::move(name)) {}

std::string ScoreTable::ScoreFolder() {
    const std::string data = VeskUtility::LocalAppDataFolder();
    // Without a data folder of the player's there is nowhere to keep them: the current
    // directory of an installed game is its own data folder, which is never written.
    if (data.empty()) {
        TellOnce("no usable data folder (from XDG_DATA_HOME, HOME or the account's home): the high scores are not kept.");
        return "";
    }
    std::string base = WithTrailingSeparator(data) + appName;
    if (!PathExists(base) && !EnsureDirectory(base)) {
        TellOnce("the folder " + Shown(base) + " cannot be made: the high scores cannot be kept.");
        return "";
    }
    std::string sub = WithTrailingSeparator(base) + "Score";
    if (!PathExists(sub) && !EnsureDirectory(sub)) {
        TellOnce("the folder " + Shown(sub) + " cannot be made: the high scores cannot be kept.");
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
    }
    return std::move(read.lines);
}

bool ScoreTable::Save(std::vector<std::string> lines) {
    failed = false;
    for (std::string& line : lines) line = Printable(std::move(line));
    std::stable_sort(lines.begin(), lines.end(), ScoreLineBefore);
    if (lines.size() > MaxLines) {
        lines.resize(MaxLines);
    }
    std::string folder = ScoreFolder();
    if (folder.empty()) {
        failed = true;
        return false;
    }
    if (!WriteAllLines(folder + FileName, lines)) {
        failed = true;
        return false;
    }
    return true;
}

bool ScoreTable::AddScore(std::int32_t score, const std::string& text) {
    std::vector<std::string> lines = Load();
    if (failed) {
        return false;
    }
    std::string digits = VeskUtility::IntToPaddedText(score, 8);
    if (digits.size() > 8) {
        digits = digits.substr(digits.size() - 8);
    }
    lines.push_back(digits + " " + text);
    Save(std::move(lines));
    return !failed;
}

}  // namespace Tobbel
