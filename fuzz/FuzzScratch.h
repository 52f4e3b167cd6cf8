// A scratch folder for one fuzz process, on a memory file system when there is one, so that
// the many small file writes of a run stay cheap. libFuzzer may end a process without running
// exit handlers, so each folder is named after its process and folders of processes that are
// gone are removed when the next one starts.
#pragma once

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace FuzzSupport {

inline constexpr const char* ScratchPrefix = "tobbel-fuzz-";

inline void RemoveScratchOfEndedProcesses(const std::filesystem::path& base) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(ScratchPrefix, 0) != 0) continue;
        const std::string digits = name.substr(std::string(ScratchPrefix).size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        RemoveScratchOfEndedProcesses(base);
        std::filesystem::path made = base / (ScratchPrefix + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
        if (!std::filesystem::create_directory(made, ignored)) abort();
        static const std::string keep = made.string();
        atexit([] {
            std::error_code unused;
            std::filesystem::remove_all(keep, unused);
        });
        return made;
    }();
    return folder;
}

inline void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace FuzzSupport
