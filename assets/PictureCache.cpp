/*
 * Loads pictures for drawing, refuses those whose checksum is not the expected one, and keeps the
 * rest in a map that owns the bitmaps. Fetch resolves the path and answers from the map if it can,
 * else it checks, loads and stores the file. When the wanted picture is large, PackAllBut first
 * packs the other large ones held. ReleaseAll, which the destructor also runs, deletes the
 * bitmaps, so handles lent by Fetch must not be used after it.
 */
#include "assets/PictureCache.h"

#include <filesystem>
#include <system_error>

#include "assets/AssetPath.h"
#include "assets/Checksum.h"
#include "assets/TextUtil.h"
#include "platform/gdi/Gdi.h"

namespace Tobbel {

Host::HBITMAP LoadBitmapFile(const std::string& path) {
    std::u16string wide = VeskUtility::ToWide(path);
    return Host::LoadImageW(nullptr, wide.c_str(), Host::IMAGE_BITMAP, 0, 0,
                            Host::LR_LOADFROMFILE | Host::LR_CREATEDIBSECTION);
}

bool PictureVerified(const std::string& resolvedPath) {
    std::string actual = FileChecksum(resolvedPath, MaxPictureBytes);
    std::string expected = ExpectedChecksum(VeskUtility::FileNameOf(resolvedPath));
    // An unlisted name fails here, since its expected text is empty while the computed one has 32
    // digits.
    return actual == expected;
}

namespace {

// Pictures of about a quarter of the window or more: the backgrounds and full-window screens.
constexpr long long LargePixels = 1 << 17;

bool LargeBitmap(Host::HBITMAP bitmap) {
    Host::BITMAP info{};
    if (bitmap == nullptr || Host::GetObjectW(bitmap, sizeof info, &info) == 0) return false;
    return static_cast<long long>(info.bmWidth) * info.bmHeight >= LargePixels;
}

bool LargeFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(VeskUtility::ReplaceChar(path, '\\', '/'), error);
    // Size is judged before decoding: 131072 pixels at 3 bytes each make 393216 bytes. A file
    // whose size cannot be read counts as small.
    return !error && size >= 3 * static_cast<std::uintmax_t>(LargePixels);
}

}  // namespace

PictureCache::~PictureCache() { ReleaseAll(); }

void PictureCache::PackAllBut(const std::string& resolvedPath) {
    // The path need not be held yet: before a load it matches no entry, so all the large pictures
    // are packed.
    for (auto& entry : entries) {
        if (entry.first != resolvedPath && LargeBitmap(entry.second)) Host::PackBitmap(entry.second);
    }
}

PictureCache::Result PictureCache::Fetch(const std::string& path) {
    std::string resolved = VeskUtility::ResolveAssetPath(path);
    auto found = entries.find(resolved);
    // A large picture takes the place of the one on show: the other large ones are packed until
    // they are drawn again, before a new one loads.
    if (found != entries.end()) {
        if (LargeBitmap(found->second)) PackAllBut(resolved);
        return Result{true, found->second};
    }
    if (!PictureVerified(resolved)) {
        return Result{false, nullptr};
    }
    if (LargeFile(resolved)) PackAllBut(resolved);
    Host::HBITMAP bitmap = LoadBitmapFile(resolved);
    // A failure is not stored, so the next request for this path checks and loads the file again.
    if (bitmap == nullptr) return Result{false, nullptr};
    entries.emplace(resolved, bitmap);
    return Result{true, bitmap};
}

bool PictureCache::Holds(const std::string& resolvedPath) const { return entries.count(resolvedPath) != 0; }

void PictureCache::ReleaseAll() {
    for (auto& entry : entries) {
        if (entry.second != nullptr) {
            Host::DeleteObject(entry.second);
        }
    }
    entries.clear();
}

}  // namespace Tobbel
