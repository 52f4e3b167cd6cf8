// Opening the display, cursors and icons.
#include <cmath>
#include <map>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/services/Resources.h"
#include "platform/window/WindowState.h"

namespace Host {

namespace detail {

namespace {

struct CursorObject {
    CursorShape shape;
};
// The order matters: CursorHandle takes an index into this table and LoadCursorW uses those
// indexes as numbers. A handle is the address of its element, so it stays valid for the whole run
// and needs no freeing.
CursorObject cursorObjects[] = {{CursorShape::Arrow}, {CursorShape::IBeam}, {CursorShape::Wait},
                                {CursorShape::Cross}, {CursorShape::No},    {CursorShape::Hand}};

HCURSOR CursorHandle(int index) { return reinterpret_cast<HCURSOR>(&cursorObjects[index]); }

void PutLE(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

CursorShape CursorShapeOf(HCURSOR cursor) {
    // Addresses are compared and the handle is never read through, so a foreign or null handle
    // simply gives the arrow.
    for (auto& c : cursorObjects) {
        if (reinterpret_cast<HCURSOR>(&c) == cursor) return c.shape;
    }
    return CursorShape::Arrow;
}

// The standard icons, drawn here: a blue window for the application, a red disc with a white
// cross for errors. A 32-bit BMP with alpha, bottom row first.
HICON CreateApplicationIcon(bool error) {
    const int size = 32;
    // Zero is fully transparent, so pixels that no branch below paints stay see-through.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size * size), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint32_t& p = argb[static_cast<std::size_t>(y * size + x)];
            if (error) {
                // Distances are taken from the pixel's centre, which makes the disc symmetric:
                // columns 15 and 16 lie at -0.5 and 0.5.
                double dx = x + 0.5 - 16.0;
                double dy = y + 0.5 - 16.0;
                double r = std::sqrt(dx * dx + dy * dy);
                if (r <= 15.0) {
                    p = 0xFFD03030;
                    // a and b are the distances to the two diagonals. A limit of 2 on both sides
                    // makes each arm about four pixels wide, and the limit of 10 on r ends the
                    // arms inside the disc of radius 15.
                    double a = std::abs(dx - dy) / std::sqrt(2.0);
                    double b = std::abs(dx + dy) / std::sqrt(2.0);
                    if (r <= 10.0 && (a <= 2.0 || b <= 2.0)) p = 0xFFFFFFFF;
                }
            } else if (x >= 2 && x < 30 && y >= 4 && y < 28) {
                bool frame = x == 2 || x == 29 || y == 4 || y == 27;
                p = frame ? 0xFF20407F : (y < 10 ? 0xFF3070D0 : 0xFFF0F0F0);
            }
        }
    }
    std::vector<unsigned char> bmp;
    // 32 * 32 * 4 is 4096 bytes, so the file size written below is 4150 and the pixels start at
    // offset 54. Rows of 32-bit pixels need no padding.
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(size * size * 4);
    bmp.push_back('B');
    bmp.push_back('M');
    PutLE(bmp, 14 + 40 + pixelBytes, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 14 + 40, 4);
    PutLE(bmp, 40, 4);
    PutLE(bmp, static_cast<std::uint32_t>(size), 4);
    // A positive height declares the bottom row as the first, so the pixel loop below must run
    // from the last row up.
    PutLE(bmp, static_cast<std::uint32_t>(size), 4);
    PutLE(bmp, 1, 2);
    PutLE(bmp, 32, 2);
    PutLE(bmp, 0, 4);
    PutLE(bmp, pixelBytes, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) PutLE(bmp, argb[static_cast<std::size_t>(y * size + x)], 4);
    }
    return CreateIconFromBmp(bmp.data(), bmp.size());
}

}  // namespace detail

using namespace detail;

bool InitDisplay() {
    if (CurrentDisplay() != nullptr) return true;
    if (!OpenDisplay()) return false;
    RegisterSurfaceResolver();
    if (GetControlsStart().installMessageBox != nullptr) GetControlsStart().installMessageBox();
    return true;
}

const char* DisplayName() {
    Display* d = CurrentDisplay();
    return d != nullptr ? d->Name() : "";
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    switch (RESOURCE_ID(name)) {
        case 32512: return CursorHandle(0);
        case 32513: return CursorHandle(1);
        case 32514: return CursorHandle(2);
        case 32515: return CursorHandle(3);
        // This id gives the same handle as 32512, so the two cursors compare equal.
        case 32646: return CursorHandle(0);
        case 32648: return CursorHandle(4);
        case 32649: return CursorHandle(5);
        default: SetLastError(ERROR_RESOURCE_NOT_FOUND); return nullptr;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    WindowSystem& sys = System();
    HCURSOR old = sys.cursor;
    sys.cursor = cursor;
    // No cursor: the pointer is not drawn over the program's windows until another is set.
    const bool hide = cursor == nullptr;
    // The second test covers a null cursor set while the stored one is already null but the
    // pointer is not yet marked hidden. Without a display the choice is still stored.
    if ((old != cursor || hide != sys.cursorHidden) && CurrentDisplay() != nullptr) {
        CurrentDisplay()->SetCursor(hide ? CursorShape::Hidden : CursorShapeOf(cursor));
    }
    sys.cursorHidden = hide;
    return old;
}

HCURSOR GetCursor() { return System().cursor; }

namespace {

// Icons from LoadIconW are shared, one per resource, as on Windows: loading the same icon for
// every window of a class costs nothing and nobody has to free it.
HICON SharedIcon(int key, HICON (*make)(int)) {
    static std::map<int, HICON> icons;
    auto it = icons.find(key);
    // IconPixels without outputs serves as a test that the cached handle still names an icon; if
    // it fails, the icon is made again and the entry replaced.
    if (it != icons.end() && IconPixels(it->second, nullptr, nullptr, nullptr)) return it->second;
    HICON icon = make(key);
    // A failure is not cached, so the next call tries again.
    if (icon == nullptr) return nullptr;
    MarkIconShared(icon);
    icons[key] = icon;
    return icon;
}

HICON MakeResourceIcon(int id) {
    const ResourceEntry* r = FindResource(id, ResourceType::Icon);
    return r != nullptr ? CreateIconFromBmp(r->data, r->size) : nullptr;
}

HICON MakeStandardIcon(int id) { return CreateApplicationIcon(id == 32513); }

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return nullptr;
    }
    int id = RESOURCE_ID(name);
    const bool standard = id == 32512 || id == 32513;
    // With a null instance the standard ids skip the program's resources. With an instance, a
    // resource of the same id wins, and the standard icon is used when there is none.
    if (instance != nullptr || !standard) {
        if (FindResource(id, ResourceType::Icon) != nullptr) {
            if (HICON icon = SharedIcon(id, MakeResourceIcon)) return icon;
            // A resource that exists but cannot be turned into an icon is an error; the standard
            // icon does not stand in for it.
            SetLastError(ERROR_RESOURCE_NOT_FOUND);
            return nullptr;
        }
    }
    // Standard icons are keyed apart from the program's own resources.
    if (standard) return SharedIcon(-id, [](int key) { return MakeStandardIcon(-key); });
    SetLastError(ERROR_RESOURCE_NOT_FOUND);
    return nullptr;
}

}  // namespace Host
