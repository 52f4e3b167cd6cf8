// The image store: every picture is verified against its expected checksum on first request,
// loaded once and kept, keyed by its resolved path, until the store is released. Large pictures
// not on show are kept packed, in a fraction of the memory, and draw the same.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/HostTypes.h"

namespace Tobbel {

// A BMP file loaded at its own size as a device-independent bitmap; null when it cannot be.
Host::HBITMAP LoadBitmapFile(const std::string& path);

// True when the file's checksum text equals the one expected for its file name.
bool PictureVerified(const std::string& resolvedPath);

class PictureCache {
public:
    struct Result {
        bool verified = false;           // false: damaged, missing or unknown picture
        Host::HBITMAP bitmap = nullptr;  // on loan; null also for a verified file that failed to load
    };

    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Resolves the path through the asset folder rule, answers from the cache when the
    // resolved path was asked for before, and otherwise verifies and loads the file. A loaded
    // result is kept even when it is null; a picture that fails verification is not.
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
