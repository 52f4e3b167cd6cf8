// A folder that exists and takes no new entries, for whoever runs the tests: made read-only
// when permissions stop this user, else (the super-user) the process's own /proc folder.
#pragma once

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <string>

namespace TestCommon {

// "" when neither works here (the super-user without a mounted /proc): the caller skips.
inline std::string MakeUnwritable(const std::string& folder) {
    ::chmod(folder.c_str(), 0500);
    if (::access(folder.c_str(), W_OK) != 0) return folder;
    ::chmod(folder.c_str(), 0700);
    constexpr long kProcMagic = 0x9fa0;
    struct statfs fs {};
    if (::statfs("/proc/self", &fs) == 0 && fs.f_type == kProcMagic) return "/proc/self";
    return {};
}

}  // namespace TestCommon
