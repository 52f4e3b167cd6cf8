// Feeds arbitrary high-score files, scores and names to the high-score reader and writer: the
// lines read are exactly those of the file, an unusable file is never replaced, and a new
// result leaves the ten greatest lines, best first, each ended by a line end, with every byte
// below 0x20 and 0x7F written as "?" and each line cut to MaxLineBytes.
//
// Input: four bytes of score, one byte of name length, the name, then the file's bytes.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "assets/ScoreTable.h"

namespace {

using FuzzSupport::Check;
namespace fs = std::filesystem;

const fs::path& ScoreFile() {
    static const fs::path file = FuzzSupport::ScratchFolder() / "data" / "Tobbel" / "Score" / "Classifica.txt";
    return file;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    Check(static_cast<bool>(out));
}

// What a reader of the file must find: every line that ends with a line end ("\n", or "\r\n"
// taken as one), and whether bytes are left after the last line end.
struct Expected {
    std::vector<std::string> lines;
    bool unterminated = false;
};

Expected LinesOf(const std::string& bytes) {
    Expected expected;
    std::string line;
    for (char c : bytes) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        expected.lines.push_back(line);
        line.clear();
    }
    expected.unterminated = !bytes.empty() && bytes.back() != '\n';
    return expected;
}

std::string ScoreDigits(std::int32_t score) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08d", static_cast<int>(score % 100000000));
    return digits;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("XDG_DATA_HOME", (FuzzSupport::ScratchFolder() / "data").c_str(), 1);
    setenv("HOME", (FuzzSupport::ScratchFolder() / "home").c_str(), 1);
    fs::create_directories(ScoreFile().parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    // A score is never negative: it only grows by 50 from 0.
    const std::int32_t score = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
        static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3] & 0x7F) << 24);
    std::size_t nameLength = std::min<std::size_t>(data[4] % 13, size - 5);
    std::string name(reinterpret_cast<const char*>(data + 5), nameLength);
    // The name form never lets a line end into a name.
    std::replace(name.begin(), name.end(), '\n', ' ');
    const std::string bytes(reinterpret_cast<const char*>(data + 5 + nameLength), size - 5 - nameLength);
    WriteBytes(ScoreFile(), bytes);
    const Expected expected = LinesOf(bytes);

    const Tobbel::TextLines read = Tobbel::ReadAllLines(ScoreFile().string());
    Check(!read.openFailed);
    Check(read.unterminated == expected.unterminated);
    Check(read.lines == expected.lines);

    Tobbel::ScoreTable table("Tobbel");
    Check(table.Load() == expected.lines);
    Check(table.failed == expected.unterminated);

    std::string padded = name;
    if (padded.size() < 12) padded.resize(12, ' ');
    const std::string text = padded + " Level " + std::to_string(data[4]);
    Tobbel::ScoreTable adding("Tobbel");
    const bool added = adding.AddScore(score, text);
    if (expected.unterminated) {
        // Not usable: left exactly as it was.
        Check(!added);
        Check(ReadBytes(ScoreFile()) == bytes);
        return 0;
    }
    Check(added);

    std::vector<std::string> all = expected.lines;
    const std::string newLine = ScoreDigits(score) + " " + text;
    all.push_back(newLine);
    for (std::string& line : all) {
        for (char& c : line) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        }
        // Cut so that ten lines always stay readable.
        if (line.size() > Tobbel::ScoreTable::MaxLineBytes) line.resize(Tobbel::ScoreTable::MaxLineBytes);
    }
    // std::string compares bytes as unsigned values; greatest first, ties in their order.
    std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) { return b < a; });
    if (all.size() > Tobbel::ScoreTable::MaxLines) all.resize(Tobbel::ScoreTable::MaxLines);
    std::string written;
    for (const std::string& line : all) written += line + "\n";
    Check(ReadBytes(ScoreFile()) == written);

    // Nothing is left beside the table.
    Check(std::distance(fs::directory_iterator(ScoreFile().parent_path()), fs::directory_iterator()) == 1);
    return 0;
}
