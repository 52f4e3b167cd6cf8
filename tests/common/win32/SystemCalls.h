// The few system calls the tests make, here on Windows (see tests/common/posix/).
#pragma once

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <thread>

namespace TestCommon {

// Environment changes go straight to the C runtime, a scratch folder is found by trying random
// names, and a blocked test is ended by a detached thread that a later Watchdog call makes stale.
inline void SetEnvironment(const std::string& name, const std::string& value) {
    ::_putenv_s(name.c_str(), value.c_str());
}
// An empty value removes the variable.
inline void UnsetEnvironment(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

inline bool MakeTemporaryFolder(std::string& pattern) {
    const std::size_t at = pattern.rfind("XXXXXX");
    if (at == std::string::npos) return false;
    std::random_device random;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = 0; i < 6; ++i) pattern[at + i] = letters[random() % 36];
        std::error_code error;
        // False also means the name was already taken, so only a folder made by this very call is
        // accepted; pattern then holds its final name.
        if (std::filesystem::create_directory(pattern, error)) return true;
    }
    return false;
}

// Windows file systems hold no FIFOs.
inline bool MakeFifo(const std::string&) { return false; }

inline void Watchdog(unsigned seconds) {
    static std::mutex lock;
    static std::condition_variable changed;
    static unsigned generation = 0;
    std::unique_lock<std::mutex> held(lock);
    // Numbers each call so that older threads stand down: after Watchdog(5) and Watchdog(0), mine
    // is 1 and generation is 2, so the first thread's predicate holds and it returns without
    // ending the program.
    const unsigned mine = ++generation;
    if (seconds == 0) {
        changed.notify_all();
        return;
    }
    std::thread([seconds, mine] {
        std::unique_lock<std::mutex> waiting(lock);
        if (!changed.wait_for(waiting, std::chrono::seconds(seconds), [mine] { return generation != mine; })) {
            std::fputs("watchdog: the test blocked\n", stderr);
            std::_Exit(3);
        }
    }).detach();
}

}  // namespace TestCommon
