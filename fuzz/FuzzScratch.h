// A scratch folder for one fuzz process, on a memory file system when there is one, so that
// the many small file writes of a run stay cheap; removed at exit.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace FuzzSupport {

inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/tobbel-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) abort();
        std::filesystem::path made = pattern;
        static const std::string keep = made.string();
        atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(keep, ignored);
        });
        return made;
    }();
    return folder;
}

inline void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace FuzzSupport
