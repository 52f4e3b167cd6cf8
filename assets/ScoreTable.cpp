#include "assets/ScoreTable.h"

#include <algorithm>
#include <utility>

#include "assets/AssetPath.h"
#include "assets/Services.h"
#include "assets/TextUtil.h"
#include "platform/services/Files.h"

namespace Tobbel {

using VeskUtility::EnsureDirectory;
using VeskUtility::PathExists;
using VeskUtility::WithTrailingSeparator;

TextLines ReadAllLines(const std::string& path) {
    TextLines result;
    std::string text;
    if (!Host::ReadTextFile(path, text)) {
        result.openFailed = true;
        result.unterminated = true;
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
    std::string base = WithTrailingSeparator(VeskUtility::LocalAppDataFolder()) + appName;
    if (!PathExists(base) && !EnsureDirectory(base)) {
        return "";
    }
    std::string sub = WithTrailingSeparator(base) + "Score";
    if (!PathExists(sub) && !EnsureDirectory(sub)) {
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
    return std::move(read.lines);
}

bool ScoreTable::Save(std::vector<std::string> lines) {
    failed = false;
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
