// The little file access the assets need below the host: reading a picture's raw bytes for its
// checksum and making the settings folder. One implementation per system, chosen by the build
// (posix/, win32/); it depends on nothing else, so the asset generator links it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Host {

// A regular file opened for reading raw bytes, closed with the object. The name is opened
// without waiting, so a FIFO with no writer never blocks; anything but a regular file (a
// folder, FIFO, device or socket) is refused.
class RegularFileReader {
public:
    explicit RegularFileReader(const std::string& path);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool IsOpen() const { return file != None; }
    // Up to size bytes at offset: the count read (0 at the end), or -1 on failure.
    std::int64_t ReadAt(std::uint64_t offset, unsigned char* buffer, std::size_t size);
    // The file's size when it was opened (0 when it is not open).
    std::uint64_t Size() const { return size; }

private:
    static constexpr std::intptr_t None = -1;
    std::intptr_t file = None;
    std::uint64_t size = 0;
};

// Makes the folder and its missing parents (each one made for the user alone); true when the
// path is a folder at the end.
bool MakeFolders(const std::string& path);

}  // namespace Host
