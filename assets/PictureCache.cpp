#include "assets/PictureCache.h"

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
    std::string actual = FileChecksum(resolvedPath);
    std::string expected = ExpectedChecksum(VeskUtility::FileNameOf(resolvedPath));
    return actual == expected;
}

PictureCache::~PictureCache() { ReleaseAll(); }

PictureCache::Result PictureCache::Fetch(const std::string& path) {
    std::string resolved = VeskUtility::ResolveAssetPath(path);
    auto found = entries.find(resolved);
    if (found != entries.end()) {
        return Result{true, found->second};
    }
    if (!PictureVerified(resolved)) {
        return Result{false, nullptr};
    }
    Host::HBITMAP bitmap = LoadBitmapFile(resolved);
    entries.emplace(resolved, bitmap);
    return Result{true, bitmap};
}

bool PictureCache::Holds(const std::string& resolvedPath) const {
    return entries.count(resolvedPath) != 0;
}

void PictureCache::ReleaseAll() {
    for (auto& entry : entries) {
        if (entry.second != nullptr) {
            Host::DeleteObject(entry.second);
        }
    }
    entries.clear();
}

}  // namespace Tobbel
