// BMP pictures loaded from files into bitmaps, and icons drawn with alpha.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/services/TextConversion.h"

namespace Host {

namespace detail {
namespace {

struct Icon {
    int width = 0;
    int height = 0;
    bool shared = false;  // handed out by LoadIconW: lives as long as the program
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, top row first
};

std::uintptr_t nextIcon = 0x7000000;

std::unordered_map<std::uintptr_t, Icon>& Icons() {
    static std::unordered_map<std::uintptr_t, Icon> icons;
    return icons;
}

Icon* FindIcon(HICON icon) {
    auto it = Icons().find(reinterpret_cast<std::uintptr_t>(icon));
    if (!icon || it == Icons().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &it->second;
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // At its own size in one read: no growing buffer that holds the file twice over.
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return false;
    bytes->resize(static_cast<std::size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes->data()), size));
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
    if (i->shared) return true;
    Icons().erase(reinterpret_cast<std::uintptr_t>(icon));
    return true;
}

bool DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT /*step*/,
                HBRUSH flickerFreeBrush, UINT flags) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    Icon* i = FindIcon(icon);
    if (!i) return false;
    if (width == 0) width = (flags & DI_DEFAULTSIZE) ? 32 : i->width;
    if (height == 0) height = (flags & DI_DEFAULTSIZE) ? 32 : i->height;
    if (width <= 0 || height <= 0) return true;
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    if (flickerFreeBrush) {
        RECT box{x, y, x + width, y + height};
        if (!FillRect(hdc, &box, flickerFreeBrush)) return false;
    }
    bool useAlpha = (flags & DI_MASK) != 0;
    bool useImage = (flags & DI_IMAGE) != 0;
    if (!useImage && !useAlpha) return true;
    Surface& s = *t.surface;
    RECT area{x + t.origin.x, y + t.origin.y, x + t.origin.x + width, y + t.origin.y + height};
    RECT r{std::max(area.left, t.clip.left), std::max(area.top, t.clip.top),
           std::min(area.right, t.clip.right), std::min(area.bottom, t.clip.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return true;
    for (int sy = r.top; sy < r.bottom; ++sy) {
        int iy = static_cast<int>((static_cast<long long>(sy - area.top) * 2 + 1) * i->height / (2LL * height));
        std::uint32_t* row = s.pixels.data() + static_cast<std::size_t>(sy) * s.width;
        for (int sx = r.left; sx < r.right; ++sx) {
            int ix = static_cast<int>((static_cast<long long>(sx - area.left) * 2 + 1) * i->width / (2LL * width));
            std::uint32_t p = i->argb[static_cast<std::size_t>(iy) * i->width + ix];
            std::uint32_t a = useAlpha ? (p >> 24) : 255;
            if (!useImage) {  // the mask alone: black where the icon covers
                if (a >= 128) row[sx] = 0;
                continue;
            }
            if (a == 0) continue;
            COLORREF c = RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
            if (s.mono) {
                if (a >= 128) row[sx] = ToSurfaceValue(s, c);
                continue;
            }
            std::uint32_t d = row[sx];
            auto mix = [a](std::uint32_t src, std::uint32_t dst) { return (src * a + dst * (255 - a) + 127) / 255; };
            row[sx] = mix(GetRValue(c), d & 0xFF) | (mix(GetGValue(c), (d >> 8) & 0xFF) << 8) |
                      (mix(GetBValue(c), (d >> 16) & 0xFF) << 16);
        }
    }
    if (t.marksDirty) s.MarkDirty(r);
    return true;
}

HBITMAP LoadImageW(HINSTANCE /*instance*/, const WCHAR* name, UINT type, int width, int height,
                   UINT flags) {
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
    std::vector<unsigned char> bytes;
    if (path.empty() || !ReadWholeFile(path, &bytes)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    int w = 0, h = 0;
    bool hasAlpha = false;
    std::vector<std::uint32_t> argb;
    if (!DecodeBmp(bytes.data(), bytes.size(), &w, &h, &argb, &hasAlpha)) {
        SetLastError(ERROR_BAD_FORMAT);
        return nullptr;
    }
    std::vector<unsigned char>().swap(bytes);  // the file, the decoded and the bitmap never all at once
    int outW = width > 0 ? width : w;
    int outH = height > 0 ? height : h;
    HBITMAP bitmap = CreateBitmap(outW, outH, 1, 32, nullptr);
    if (!bitmap) return nullptr;
    auto object = FindObject(bitmap);
    std::uint32_t* out = object->surface.pixels.DataForOverwrite();
    // ARGB to the 0x00BBGGRR of COLORREF: red and blue change places.
    auto convert = [](std::uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); };
    if (outW == w && outH == h) {
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        for (std::size_t i = 0; i < count; ++i) out[i] = convert(argb[i]);
        return bitmap;
    }
    for (int y = 0; y < outH; ++y) {
        int iy = outH == h ? y : static_cast<int>((2LL * y + 1) * h / (2LL * outH));
        for (int x = 0; x < outW; ++x) {
            int ix = outW == w ? x : static_cast<int>((2LL * x + 1) * w / (2LL * outW));
            out[static_cast<std::size_t>(y) * outW + x] = convert(argb[static_cast<std::size_t>(iy) * w + ix]);
        }
    }
    return bitmap;
}

namespace Testing {
int LiveIconCount() { return static_cast<int>(Icons().size()); }
}  // namespace Testing

}  // namespace Host
