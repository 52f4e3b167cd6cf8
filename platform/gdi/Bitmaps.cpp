// BMP pictures loaded from files into bitmaps, and icons drawn with alpha.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/services/TextConversion.h"

namespace Host {

namespace detail {
namespace {

// Keeps icons as decoded ARGB pixels in a table keyed by handle value, draws them scaled and
// blended onto a device context's surface, and loads BMP files into bitmaps. Icon calls go through
// one lookup, which sets the last error when a handle is unknown, so callers just return failure.
// Icons marked shared stay in the table when destroyed. Loading a bitmap does not touch the icon
// table: the file is decoded into the new bitmap itself, or into a buffer that is then resampled.
struct Icon {
    int width = 0;
    int height = 0;
    bool shared = false;              // handed out by LoadIconW: lives as long as the program
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, top row first
};

// Raised by 0x10 before each use, so the first handle is 0x7000010 and a destroyed icon's value is
// not handed out again.
std::uintptr_t nextIcon = 0x7000000;

std::unordered_map<std::uintptr_t, Icon>& Icons() {
    static std::unordered_map<std::uintptr_t, Icon> icons;
    return icons;
}

// The pointer refers into the table: it survives later insertions, but not the erasure of its
// icon.
Icon* FindIcon(HICON icon) {
    auto it = Icons().find(reinterpret_cast<std::uintptr_t>(icon));
    if (!icon || it == Icons().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
}

}  // namespace

HICON CreateIconFromBmp(const unsigned char* data, std::size_t size) {
    Icon icon;
    bool hasAlpha = false;
    if (!DecodeBmp(data, size, &icon.width, &icon.height, &icon.argb, &hasAlpha)) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    nextIcon += 0x10;
    Icons().emplace(nextIcon, std::move(icon));
    return reinterpret_cast<HICON>(nextIcon);
}

void MarkIconShared(HICON icon) {
    if (Icon* i = FindIcon(icon)) i->shared = true;
}

// Each output may be null when the caller does not want it. The pixels are copied, so they outlive
// the icon.
bool IconPixels(HICON icon, int* width, int* height, std::vector<std::uint32_t>* argb) {
    Icon* i = FindIcon(icon);
    if (!i) return false;
    if (width) *width = i->width;
    if (height) *height = i->height;
    if (argb) *argb = i->argb;
    return true;
}

}  // namespace detail

using namespace detail;

bool DestroyIcon(HICON icon) {
    Icon* i = FindIcon(icon);
    if (!i) return false;
    // Destroying a shared icon reports success but keeps it, since other holders may have the same
    // handle.
    if (i->shared) return true;
    Icons().erase(reinterpret_cast<std::uintptr_t>(icon));
    return true;
}

bool DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT /*step*/, HBRUSH flickerFreeBrush,
                UINT flags) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    Icon* i = FindIcon(icon);
    if (!i) return false;
    // A zero size means 32 with DI_DEFAULTSIZE, otherwise the icon's own size. Each dimension is
    // settled separately.
    if (width == 0) width = (flags & DI_DEFAULTSIZE) ? 32 : i->width;
    if (height == 0) height = (flags & DI_DEFAULTSIZE) ? 32 : i->height;
    if (width <= 0 || height <= 0) return true;
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    // The background goes down first so that the icon blends over it. The box stays in the
    // caller's coordinates, because FillRect gets the device context and not the surface.
    if (flickerFreeBrush) {
        RECT box{x, y, x + width, y + height};
        if (!FillRect(hdc, &box, flickerFreeBrush)) return false;
    }
    bool useAlpha = (flags & DI_MASK) != 0;
    bool useImage = (flags & DI_IMAGE) != 0;
    if (!useImage && !useAlpha) return true;
    Surface& s = *t.surface;
    // The unclipped rectangle on the surface. Scaling is measured from it, so clipping an edge
    // hides pixels without shifting the rest.
    RECT area{x + t.origin.x, y + t.origin.y, x + t.origin.x + width, y + t.origin.y + height};
    RECT r{std::max(area.left, t.clip.left), std::max(area.top, t.clip.top), std::min(area.right, t.clip.right),
           std::min(area.bottom, t.clip.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return true;
    for (int sy = r.top; sy < r.bottom; ++sy) {
        // Samples at the centre of the destination row: a 16-row icon drawn 32 high takes row 11 *
        // 16 / 64 = 2 for row 5. The result stays below the icon's height, and the 64-bit product
        // avoids overflow.
        int iy = static_cast<int>((static_cast<long long>(sy - area.top) * 2 + 1) * i->height / (2LL * height));
        std::uint32_t* row = s.pixels.data() + static_cast<std::size_t>(sy) * s.width;
        for (int sx = r.left; sx < r.right; ++sx) {
            int ix = static_cast<int>((static_cast<long long>(sx - area.left) * 2 + 1) * i->width / (2LL * width));
            std::uint32_t p = i->argb[static_cast<std::size_t>(iy) * i->width + ix];
            // Without DI_MASK the alpha is ignored and each pixel counts as opaque.
            std::uint32_t a = useAlpha ? (p >> 24) : 255;
            if (!useImage) {  // the mask alone: black where the icon covers
                if (a >= 128) row[sx] = 0;
                continue;
            }
            if (a == 0) continue;
            // The icon holds red in bits 16 to 23, while a COLORREF holds it in the low byte, so
            // the channels are swapped here.
            COLORREF c = RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
            // One bit cannot hold a blend, so pixels at least half opaque are written and the
            // others leave the surface as it was.
            if (s.mono) {
                if (a >= 128) row[sx] = ToSurfaceValue(s, c);
                continue;
            }
            std::uint32_t d = row[sx];
            // Adding 127 rounds to nearest: source 200 over 100 at alpha 128 gives 38427 / 255 =
            // 150. Alpha 255 returns the source exactly.
            auto mix = [a](std::uint32_t src, std::uint32_t dst) { return (src * a + dst * (255 - a) + 127) / 255; };
            row[sx] = mix(GetRValue(c), d & 0xFF) | (mix(GetGValue(c), (d >> 8) & 0xFF) << 8) |
                      (mix(GetBValue(c), (d >> 16) & 0xFF) << 16);
        }
    }
    if (t.marksDirty) s.MarkDirty(r);
    return true;
}

HBITMAP LoadImageW(HINSTANCE /*instance*/, const WCHAR* name, UINT type, int width, int height, UINT flags) {
    if (!name || type != IMAGE_BITMAP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!(flags & LR_LOADFROMFILE)) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    std::string path = Utf16ToUtf8(std::u16string(name));
    std::replace(path.begin(), path.end(), '\\', '/');
    // Without waiting and only a regular file: a FIFO put in the picture's place must not hold
    // the game.
    std::FILE* opened = nullptr;
    if (!path.empty()) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        struct stat st {};
        // The check is made on the open descriptor, not the path, so it holds for the very file
        // that is read. Once fdopen succeeds the stream owns the descriptor; otherwise it is
        // closed below.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) opened = ::fdopen(fd, "rb");
        if (opened == nullptr && fd >= 0) ::close(fd);
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(opened, std::fclose);
    if (!file) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // The picture is decoded straight into the bitmap's pixels; a bitmap of another size is
    // resampled from the picture at its own size.
    const bool ownSize = width <= 0 && height <= 0;
    HBITMAP bitmap = nullptr;
    bool noRoom = false;
    std::vector<std::uint32_t> picture;
    int w = 0, h = 0;
    // Passed to the decoder, which calls it with the picture's size to get the memory to fill. It
    // also records that size for the resampling below.
    auto pixelsFor = [&](int pictureWidth, int pictureHeight) -> std::uint32_t* {
        w = pictureWidth;
        h = pictureHeight;
        if (!ownSize) {
            picture.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            return picture.data();
        }
        bitmap = CreateBitmap(w, h, 1, 32, nullptr);
        noRoom = bitmap == nullptr;
        if (noRoom) return nullptr;
        return FindObject(bitmap)->surface.pixels.DataForOverwrite();
    };
    if (!Pictures().DecodeBmpFile(file.get(), pixelsFor)) {
        // Decoding can fail after the bitmap was made, so it is deleted here and not leaked.
        if (bitmap) DeleteObject(bitmap);
        // A bitmap that could not be made keeps the reason CreateBitmap gave.
        if (!noRoom) SetLastError(std::ferror(file.get()) ? ERROR_FILE_NOT_FOUND : ERROR_BAD_FORMAT);
        return nullptr;
    }
    if (ownSize) return bitmap;
    // A dimension not given keeps the picture's own, without preserving proportions: a 64x48
    // picture asked for at width 32 and height 0 becomes 32x48.
    const int outW = width > 0 ? width : w;
    const int outH = height > 0 ? height : h;
    bitmap = CreateBitmap(outW, outH, 1, 32, nullptr);
    if (!bitmap) return nullptr;
    std::uint32_t* out = FindObject(bitmap)->surface.pixels.DataForOverwrite();
    for (int y = 0; y < outH; ++y) {
        int iy = outH == h ? y : static_cast<int>((2LL * y + 1) * h / (2LL * outH));
        for (int x = 0; x < outW; ++x) {
            // Centre sampling as in DrawIconEx: four columns reduced to two take columns 1 and 3.
            int ix = outW == w ? x : static_cast<int>((2LL * x + 1) * w / (2LL * outW));
            out[static_cast<std::size_t>(y) * outW + x] = picture[static_cast<std::size_t>(iy) * w + ix];
        }
    }
    return bitmap;
}

// Refuses monochrome bitmaps and those still selected into a device context, whose pixels may yet
// be drawn on.
bool PackBitmap(HBITMAP bitmap) {
    std::shared_ptr<GdiObject> object = FindObject(bitmap);
    if (!object || object->kind != ObjectKind::Bitmap || object->surface.mono || object->selectedCount > 0)
        return false;
    return object->surface.pixels.Pack();
}

namespace Testing {
// Counts shared icons too, as they stay in the table.
int LiveIconCount() { return static_cast<int>(Icons().size()); }
}  // namespace Testing

}  // namespace Host
