// The few system calls the tests make, here on POSIX; tests/common/win32/ has the same names
// for the Windows build of the suites.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace TestCommon {

inline void SetEnvironment(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}
inline void UnsetEnvironment(const std::string& name) { ::unsetenv(name.c_str()); }

// Makes a fresh folder from a pattern ending in XXXXXX; false when it cannot.
inline bool MakeTemporaryFolder(std::string& pattern) { return ::mkdtemp(pattern.data()) != nullptr; }

// A FIFO at path; false where the system has none.
inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// Ends the whole test program after that many seconds unless cancelled with 0: a read that
// blocks for ever fails the run instead of hanging it.
inline void Watchdog(unsigned seconds) { ::alarm(seconds); }

}  // namespace TestCommon
