/*
 * Opens regular files for reading at given offsets and creates the missing folders of a path.
 * ReadAt answers -1 while file is None.
 */
#include "platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Host {

RegularFileReader::RegularFileReader(const std::string& path) {
    // O_NONBLOCK keeps a FIFO from blocking the open until a writer comes; the S_ISREG check then
    // turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    file = fd;
    size = static_cast<std::uint64_t>(st.st_size);
}

RegularFileReader::~RegularFileReader() {
    if (file != None) ::close(static_cast<int>(file));
}

std::int64_t RegularFileReader::ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t size) {
    if (file == None) return -1;
    for (;;) {
        const ssize_t n = ::pread(static_cast<int>(file), buffer, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

bool MakeFolders(const std::string& path) {
    struct stat st {};
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? path : path.substr(0, slash);
        // EEXIST is accepted because another process may create the folder between stat and mkdir;
        // the last check still demands a folder.
        if (::stat(part.c_str(), &st) != 0 && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace Host
