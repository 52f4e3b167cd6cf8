// Handles, objects and device contexts: the registry behind every GDI handle, stock objects,
// bitmaps, pens and brushes, and what a DC holds.
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/Rects.h"
#include "platform/gdi/GdiObjects.h"

namespace Host {

namespace detail {
namespace {

// Handle values come from one counter for DCs and objects and are never reused. They start
// high so that FillRect's "system colour + 1" brushes never collide with them.
std::uintptr_t nextHandle = 0x10000;

using DcMap = std::unordered_map<std::uintptr_t, std::unique_ptr<DeviceContext>>;

// Deleted DCs with their map entries, taken again by the next DCs made: a frame opens and closes
// a window DC, and the drawing code makes and deletes memory DCs all the time.
constexpr std::size_t SpareDcs = 16;

// Owns every DC and object behind a handle. DCs sit in unique_ptrs, so a DeviceContext keeps its
// address when the map rehashes. Objects are shared: the registry holds one reference and each DC
// slot that selects the object holds another.
struct GdiRegistry {
    // Room for the whole spare list is taken up front, so parking a DC in DeleteDC never has to
    // grow the vector.
    GdiRegistry() { spareDcs.reserve(SpareDcs); }
    DcMap dcs;
    std::vector<DcMap::node_type> spareDcs;
    std::unordered_map<std::uintptr_t, std::shared_ptr<GdiObject>> objects;
    std::unordered_map<int, HGDIOBJ> stock;
    WindowSurfaceResolver resolver = nullptr;
};

// Built on first call, so code that runs during static initialisation can already make handles.
GdiRegistry& Registry() {
    static GdiRegistry registry;
    return registry;
}

std::uintptr_t Key(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// Steps the shared counter before using it, so the first handle is 0x10010 and no value is given
// out twice. A stale handle therefore fails its lookup and cannot reach a newer object.
template <typename H>
H NewHandle() {
    nextHandle += 0x10;
    return reinterpret_cast<H>(nextHandle);
}

// The handle is written into the object before the map takes it over. HandleOf relies on that to
// turn a DC's slot back into a handle without searching the registry.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
    HGDIOBJ handle = NewHandle<HGDIOBJ>();
    object->handle = handle;
    Registry().objects.emplace(Key(handle), std::move(object));
    return handle;
}

HGDIOBJ Stock(int which);

// Builds the object without registering it; Stock does that and caches the handle. The stock flag
// makes DeleteObject leave the object alone, lets a bitmap sit in several DCs at once and keeps it
// out of the live counts. An unknown number gives null.
std::shared_ptr<GdiObject> MakeStock(int which) {
    auto o = std::make_shared<GdiObject>();
    o->stock = true;
    switch (which) {
        case WHITE_BRUSH:
            o->kind = ObjectKind::Brush;
            o->colour = 0xFFFFFF;
            break;
        case LTGRAY_BRUSH:
            o->kind = ObjectKind::Brush;
            o->colour = 0xC0C0C0;
            break;
        case GRAY_BRUSH:
            o->kind = ObjectKind::Brush;
            o->colour = 0x808080;
            break;
        case DKGRAY_BRUSH:
            o->kind = ObjectKind::Brush;
            o->colour = 0x404040;
            break;
        case BLACK_BRUSH:
            o->kind = ObjectKind::Brush;
            o->colour = 0x000000;
            break;
        case NULL_BRUSH:
            o->kind = ObjectKind::Brush;
            o->isNull = true;
            break;
        case WHITE_PEN:
            o->kind = ObjectKind::Pen;
            o->colour = 0xFFFFFF;
            break;
        case BLACK_PEN:
            o->kind = ObjectKind::Pen;
            o->colour = 0x000000;
            break;
        case NULL_PEN:
            o->kind = ObjectKind::Pen;
            o->isNull = true;
            break;
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            o->kind = ObjectKind::Font;
            o->logFont.lfHeight = 16;
            o->logFont.lfWeight = FW_NORMAL;
            o->logFont.lfCharSet = DEFAULT_CHARSET;
            {
                const char16_t* name = which == SYSTEM_FONT ? u"System" : u"MS Shell Dlg";
                std::u16string n(name);
                // Only the letters are copied. The terminator is already there because logFont
                // starts zeroed.
                std::copy(n.begin(), n.end(), o->logFont.lfFaceName);
            }
            break;
        case -1:  // the one-pixel monochrome bitmap a new memory DC holds
            o->kind = ObjectKind::Bitmap;
            o->surface.mono = true;
            o->surface.Resize(1, 1, 0);
            break;
        default: return nullptr;
    }
    return o;
}

// Makes each stock object on first request and returns the same handle from then on. An unknown
// number gives null and is not cached.
HGDIOBJ Stock(int which) {
    auto& stock = Registry().stock;
    auto it = stock.find(which);
    if (it != stock.end()) return it->second;
    auto o = MakeStock(which);
    if (!o) return nullptr;
    HGDIOBJ h = AddObject(std::move(o));
    stock.emplace(which, h);
    return h;
}

// The only place that changes selectedCount, so every change of a DC slot has to go through it.
// Selecting the object already held lowers and raises its count, leaving it as it was; a null
// object just empties the slot.
void Select(std::shared_ptr<GdiObject>& slot, std::shared_ptr<GdiObject> object) {
    if (slot) --slot->selectedCount;
    slot = std::move(object);
    if (slot) ++slot->selectedCount;
}

// A new DC of that kind in its initial state, registered under a new handle.
HDC AddDc(DcKind kind, HWND window = nullptr, Surface* fixedSurface = nullptr) {
    // Stock objects are never deleted: each is looked up once, not for every new DC.
    static const std::shared_ptr<GdiObject> pen = FindObject(Stock(BLACK_PEN));
    static const std::shared_ptr<GdiObject> brush = FindObject(Stock(WHITE_BRUSH));
    static const std::shared_ptr<GdiObject> font = FindObject(Stock(SYSTEM_FONT));
    static const std::shared_ptr<GdiObject> bitmap = FindObject(Stock(-1));
    GdiRegistry& registry = Registry();
    HDC handle = NewHandle<HDC>();
    DeviceContext* dc = nullptr;
    if (registry.spareDcs.empty()) {
        dc = registry.dcs.emplace(Key(handle), std::make_unique<DeviceContext>()).first->second.get();
    } else {
        // Reuses a parked map node together with its DeviceContext, which saves both allocations.
        // The key can be rewritten only while the node is outside the map, and the new handle is
        // unique, so the insert always succeeds.
        DcMap::node_type node = std::move(registry.spareDcs.back());
        registry.spareDcs.pop_back();
        node.key() = Key(handle);
        dc = node.mapped().get();
        *dc = DeviceContext{};
        // The DeviceContext itself does not move when its node goes back into the map, so dc stays
        // valid for the lines below.
        registry.dcs.insert(std::move(node));
    }
    dc->kind = kind;
    dc->window = window;
    dc->fixedSurface = fixedSurface;
    Select(dc->pen, pen);
    Select(dc->brush, brush);
    Select(dc->font, font);
    // Only memory DCs hold a bitmap. For the other kinds the slot stays null and ResolveTarget
    // finds the surface another way.
    if (kind == DcKind::Memory) Select(dc->bitmap, bitmap);
    return handle;
}

HGDIOBJ HandleOf(const std::shared_ptr<GdiObject>& object) { return object ? object->handle : nullptr; }

// Walks the whole registry on each call. Stock objects are left out, so the first use of one does
// not look like a leak.
int CountLive(ObjectKind kind) {
    int n = 0;
    for (auto& [key, value] : Registry().objects)
        if (value->kind == kind && !value->stock) ++n;
    return n;
}

// Limits each side to 32768 and the area to 2^27 pixels. 32768 x 4096 is exactly at the limit and
// passes, 32768 x 4097 does not. The product is taken in 64 bits so it cannot overflow before the
// comparison.
bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= 32768 && height <= 32768 &&
           static_cast<long long>(width) * height <= (1LL << 27);
}

}  // namespace

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object) { return AddObject(std::move(object)); }

// The pointer is borrowed from the registry. It must not be kept past DeleteDC, which either frees
// the DC or parks it to come back later under a different handle.
DeviceContext* FindDc(HDC hdc) {
    auto it = Registry().dcs.find(Key(hdc));
    if (hdc == nullptr || it == Registry().dcs.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

// Returns a shared reference, so the object outlives a DeleteObject made while the caller still
// uses it. Null and unknown handles both set ERROR_INVALID_HANDLE.
std::shared_ptr<GdiObject> FindObject(HGDIOBJ object) {
    auto it = Registry().objects.find(Key(object));
    if (object == nullptr || it == Registry().objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

// Works out afresh for each operation where a DC draws. The target only borrows the surface: for a
// memory DC it is good while the bitmap stays selected. Clip is in surface coordinates, while
// callers draw in logical ones and add origin. Use the target only when this returns true.
bool ResolveTarget(DeviceContext& dc, Target* target) {
    switch (dc.kind) {
        case DcKind::Memory: {
            if (!dc.bitmap) return false;
            target->surface = &dc.bitmap->surface;
            target->origin = POINT{0, 0};
            target->clip = RECT{0, 0, target->surface->width, target->surface->height};
            // Changes to a memory bitmap are not tracked; only window and fixed surfaces collect
            // dirty areas.
            target->marksDirty = false;
            return true;
        }
        case DcKind::OnSurface: {
            if (!dc.fixedSurface) return false;
            target->surface = dc.fixedSurface;
            target->origin = POINT{0, 0};
            target->clip = RECT{0, 0, dc.fixedSurface->width, dc.fixedSurface->height};
            target->marksDirty = true;
            return true;
        }
        case DcKind::Window: {
            WindowSurface ws;
            // The window is looked up again on every operation, so a DC whose window the resolver
            // no longer knows fails here with an error.
            if (!Registry().resolver || !Registry().resolver(dc.window, &ws) || !ws.surface) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return false;
            }
            Surface& s = *ws.surface;
            // Drawing code indexes pixels as y * width + x, so a surface whose pixel store does
            // not match its stated size is refused.
            if (s.pixels.size() != static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height)) return false;
            target->surface = &s;
            target->origin = ws.origin;
            // Cutting the resolver's clip to the surface is what lets drawing code write anywhere
            // inside clip without further bounds checks.
            target->clip = Intersect(ws.clip, RECT{0, 0, s.width, s.height});
            target->marksDirty = true;
            return true;
        }
    }
    return false;
}

// Returns the previous resolver so that a caller can put it back. With null installed, window DCs
// can still be created but nothing can be drawn through them.
WindowSurfaceResolver SetWindowSurfaceResolver(WindowSurfaceResolver resolve) {
    WindowSurfaceResolver previous = Registry().resolver;
    Registry().resolver = resolve;
    return previous;
}

// The window is only stored here; it is not checked until something is drawn.
HDC CreateWindowDC(HWND window) { return AddDc(DcKind::Window, window); }

// Accepts window DCs only. A memory or surface DC passed by mistake is left alive and reported as
// an invalid handle.
bool ReleaseWindowDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Window) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return DeleteDC(hdc);
}

// The DC keeps the bare pointer and takes no ownership, so the surface has to outlive it.
HDC CreateSurfaceDC(Surface* surface) {
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddDc(DcKind::OnSurface, nullptr, surface);
}

// The local reference ends with this call, so the pointer depends on the registry's one: it is
// good until the bitmap is deleted.
const Surface* BitmapSurface(HBITMAP bitmap) {
    auto o = FindObject(bitmap);
    if (!o || o->kind != ObjectKind::Bitmap) return nullptr;
    return &o->surface;
}

}  // namespace detail

using namespace detail;

// The given DC is only checked for validity and nothing is copied from it. The new DC holds the
// shared one-pixel bitmap until another is selected.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !FindDc(hdc)) return nullptr;
    return AddDc(DcKind::Memory);
}

bool DeleteDC(HDC hdc) {
    auto& dcs = Registry().dcs;
    auto it = dcs.find(Key(hdc));
    if (!hdc || it == dcs.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    DeviceContext& dc = *it->second;
    // The slots are emptied through Select before the DC is parked. AddDc resets a spare by plain
    // assignment, which would drop the references without lowering selectedCount, and DeleteObject
    // would then refuse those objects for good.
    Select(dc.bitmap, nullptr);
    Select(dc.pen, nullptr);
    Select(dc.brush, nullptr);
    Select(dc.font, nullptr);
    if (Registry().spareDcs.size() < SpareDcs) {
        // Extracting the node removes the handle from the map at once, so the parked DC can no
        // longer be found by it.
        Registry().spareDcs.push_back(dcs.extract(it));
    } else {
        dcs.erase(it);
    }
    return true;
}

HWND WindowFromDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return nullptr;
    return dc->kind == DcKind::Window ? dc->window : nullptr;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    DeviceContext* dc = nullptr;
    if (hdc && (dc = FindDc(hdc)) == nullptr) return nullptr;  // null: compatible with the screen
    // A zero side gives a one-pixel mask rather than an error. Negative sides go on to
    // CreateBitmap, which rejects them.
    if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    // A memory DC makes bitmaps as deep as the one it holds; a fresh one holds its stock
    // one-pixel mask, so what it makes is a mask too. Windows and the screen make colour.
    bool mono = dc != nullptr && dc->kind == DcKind::Memory && (!dc->bitmap || dc->bitmap->surface.mono);
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

// Makes a mask or a 32-bit colour bitmap, one surface value per pixel either way. When bits is
// given it must hold height full rows in the layout read below; its length cannot be checked here.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (!ValidSize(width, height) || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    try {
        auto o = std::make_shared<GdiObject>();
        o->kind = ObjectKind::Bitmap;
        o->surface.mono = bitsPerPixel == 1;
        o->surface.Resize(width, height, 0);
        o->surface.ClearDirty();
        if (bits) {
            const auto* b = static_cast<const unsigned char*>(bits);
            std::uint32_t* out = o->surface.pixels.DataForOverwrite();
            if (o->surface.mono) {
                // Mask rows are padded to whole 16-bit words: a width of 10 takes 2 bytes, a width
                // of 17 takes 4. The leftmost pixel is the highest bit, so x = 10 is read from
                // byte 1, shifted right by 5.
                std::size_t stride = ((static_cast<std::size_t>(width) + 15) / 16) * 2;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        out[static_cast<std::size_t>(y) * width + x] = (b[y * stride + x / 8] >> (7 - x % 8)) & 1u;
            } else {
                // Rows of 32-bit pixels need no padding, so the block is read as one run.
                for (std::size_t i = 0; i < o->surface.pixels.size(); ++i) {
                    std::uint32_t v;
                    // memcpy is used because the caller's bytes need not be aligned. A value of
                    // 0x00112233 has red 0x11 and blue 0x33, and is stored as 0x332211, with red
                    // in the low byte.
                    std::memcpy(&v, b + i * 4, 4);
                    // Rows of bits are B, G, R, reserved in memory.
                    out[i] = RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
                }
            }
        }
        return AddObject(std::move(o));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

// The kind of the object decides which slot it goes to. The handle of the object it replaces is
// returned, so that the caller can select it back before deleting its own.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return nullptr;
    auto o = FindObject(object);
    if (!o) return nullptr;
    std::shared_ptr<GdiObject>* slot = nullptr;
    switch (o->kind) {
        case ObjectKind::Bitmap:
            if (dc->kind != DcKind::Memory) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            // This has to come before the in-use test, which would otherwise refuse a bitmap
            // because this very DC holds it.
            if (dc->bitmap == o) return object;
            // Stock bitmaps are exempt since every fresh memory DC shares the same one.
            if (o->selectedCount > 0 && !o->stock) {  // already in another DC
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            slot = &dc->bitmap;
            break;
        case ObjectKind::Pen: slot = &dc->pen; break;
        case ObjectKind::Brush: slot = &dc->brush; break;
        case ObjectKind::Font: slot = &dc->font; break;
    }
    // Read before Select overwrites the slot.
    HGDIOBJ previous = HandleOf(*slot);
    Select(*slot, o);
    return previous;
}

// Removes the registry's reference, which ends the handle; the memory goes with the last shared
// reference. An object still selected in a DC is refused, so callers select the old one back
// first.
bool DeleteObject(HGDIOBJ object) {
    auto& objects = Registry().objects;
    auto it = objects.find(Key(object));
    if (!object || it == objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (it->second->stock) return true;  // stock objects stay
    if (it->second->selectedCount > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    objects.erase(it);
    return true;
}

int GetObjectW(HGDIOBJ object, int size, void* out) {
    auto o = FindObject(object);
    if (!o) return 0;
    // With a null out it returns the size needed. Otherwise it copies as much as fits and returns
    // that count, so a short buffer gets the leading bytes of the structure.
    auto give = [&](const void* data, int full) {
        if (!out) return full;
        if (size <= 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        int n = std::min(size, full);
        std::memcpy(out, data, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
        case ObjectKind::Bitmap: {
            BITMAP bm;
            bm.bmType = 0;
            bm.bmWidth = o->surface.width;
            bm.bmHeight = o->surface.height;
            bm.bmPlanes = 1;
            bm.bmBitsPixel = o->surface.mono ? 1 : 32;
            // Uses the same row padding as CreateBitmap: a width of 17 reports 4 bytes for a mask
            // and 68 for colour.
            bm.bmWidthBytes = o->surface.mono ? ((o->surface.width + 15) / 16) * 2 : o->surface.width * 4;
            return give(&bm, static_cast<int>(sizeof bm));
        }
        case ObjectKind::Font: return give(&o->logFont, static_cast<int>(sizeof(LOGFONTW)));
        case ObjectKind::Pen:
        case ObjectKind::Brush: {
            struct {
                UINT style;
                COLORREF colour;
                std::uintptr_t hatch;
            } lb{o->isNull ? 1u : 0u, o->colour, 0};
            return give(&lb, static_cast<int>(sizeof lb));
        }
    }
    return 0;
}

HGDIOBJ GetStockObject(int which) {
    // Negative numbers are kept out because Stock uses -1 internally for the memory DC's first
    // bitmap.
    if (which < 0) return nullptr;
    HGDIOBJ h = Stock(which);
    if (!h) SetLastError(ERROR_INVALID_PARAMETER);
    return h;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN: return HandleOf(dc->pen);
        case OBJ_BRUSH: return HandleOf(dc->brush);
        case OBJ_FONT: return HandleOf(dc->font);
        // Null for window and surface DCs, which hold no bitmap.
        case OBJ_BITMAP: return HandleOf(dc->bitmap);
        default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto o = std::make_shared<GdiObject>();
    o->kind = ObjectKind::Pen;
    o->isNull = style == PS_NULL;
    // A width of zero or less becomes 1, so the drawing code can count on at least one pixel.
    o->penWidth = std::max(1, width);
    o->colour = colour & 0xFFFFFF;
    return AddObject(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto o = std::make_shared<GdiObject>();
    o->kind = ObjectKind::Brush;
    o->colour = colour & 0xFFFFFF;
    return AddObject(std::move(o));
}

// Stored colours are cut to 24 bits, so an old colour returned here can never be mistaken for
// CLR_INVALID.
COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->bkColour;
    dc->bkColour = colour & 0xFFFFFF;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc ? dc->bkColour : CLR_INVALID;
}

// Neither mode has the value 0, so 0 as a result always means failure.
int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc ? dc->bkMode : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->textColour;
    dc->textColour = colour & 0xFFFFFF;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    return dc ? dc->textColour : CLR_INVALID;
}

namespace Testing {

// Parked DCs have left the map and are not counted.
int LiveDcCount() { return static_cast<int>(Registry().dcs.size()); }
int LiveBitmapCount() { return CountLive(ObjectKind::Bitmap); }
int LiveBrushCount() { return CountLive(ObjectKind::Brush); }
int LivePenCount() { return CountLive(ObjectKind::Pen); }
int LiveFontCount() { return CountLive(ObjectKind::Font); }

}  // namespace Testing

}  // namespace Host
