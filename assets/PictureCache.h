// The image store: every picture is verified against its expected checksum on first request,
// loaded once and kept, keyed by its resolved path, until the store is released. Large pictures
// not on show are kept packed, in a fraction of the memory, and draw the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/HostTypes.h"

namespace Tobbel {

// A BMP file loaded at its own size as a device-independent bitmap; null when it cannot be.
Host::HBITMAP LoadBitmapFile(const std::string& path);

// No picture of the game comes near this; a larger file is damaged and is never read.
constexpr std::uint64_t MaxPictureBytes = 64ull * 1024 * 1024;

// True when the file's checksum text equals the one expected for its file name.
bool PictureVerified(const std::string& resolvedPath);

class PictureCache {
public:
    struct Result {
        bool verified = false;           // false: damaged, missing, unknown or undecodable picture
        Host::HBITMAP bitmap = nullptr;  // on loan
    };

    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Resolves the path through the asset folder rule, answers from the cache when the
    // resolved path was asked for before, and otherwise verifies and loads the file. A file
    // that passes its check but cannot be decoded is damaged all the same (forged or broken
    // past what the fold sees); neither is kept.
    Result Fetch(const std::string& path);

    bool Holds(const std::string& resolvedPath) const;
    std::size_t Size() const { return entries.size(); }

    // Deletes every non-null bitmap once and empties the cache.
    void ReleaseAll();

private:
    // Packs every large picture held but this one (Host::PackBitmap).
    void PackAllBut(const std::string& resolvedPath);

    std::map<std::string, Host::HBITMAP> entries;
};

}  // namespace Tobbel
