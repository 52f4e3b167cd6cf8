// A temporary folder for one test: made fresh, removed with everything in it afterwards, and
// the current directory put back if the test moved into it.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "FileBytes.h"
#include "SystemCalls.h"

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "tobbel-test") : previous(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (TestCommon::MakeTemporaryFolder(pattern)) root = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Ok() const { return !root.empty(); }
    const std::string& Path() const { return root; }
    std::string At(const std::string& relative) const { return root + "/" + relative; }

    // Makes a folder (and its parents) below the root.
    void MakeFolder(const std::string& relative) const { std::filesystem::create_directories(At(relative)); }

    // Writes bytes exactly as given into a file below the root, making its folder.
    void WriteFile(const std::string& relative, const std::string& bytes) const {
        TestCommon::WriteFileBytes(At(relative), bytes);
    }

    std::string ReadFile(const std::string& relative) const { return TestCommon::ReadFileBytes(At(relative)); }

    bool Exists(const std::string& relative) const {
        std::error_code ignored;
        return std::filesystem::exists(At(relative), ignored);
    }

    // Makes the folder and makes it the current directory.
    void Enter(const std::string& relative) const {
        MakeFolder(relative);
        std::filesystem::current_path(At(relative));
    }

private:
    std::filesystem::path previous;
    std::string root;
};
