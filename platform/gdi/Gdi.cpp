// Device contexts, bitmaps, pens, brushes, block copies and shapes in software.
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rects.h"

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

// Everything the module knows lives here, for the whole process. The maps own their entries: a DC
// has one owner, while an object is also shared by the DCs that hold it in a slot. Nothing here
// takes a lock, so calls must come from one thread at a time.
struct GdiRegistry {
    // DeleteDC stops adding at SpareDcs entries, so after this reserve its push_back never has to
    // reallocate.
    GdiRegistry() { spareDcs.reserve(SpareDcs); }
    DcMap dcs;
    std::vector<DcMap::node_type> spareDcs;
    std::unordered_map<std::uintptr_t, std::shared_ptr<GdiObject>> objects;
    // Keyed by the GetStockObject number, plus the private number -1 for the bitmap a new memory
    // DC holds.
    std::unordered_map<int, HGDIOBJ> stock;
    std::unordered_map<int, HGDIOBJ> sysBrushes;
    std::vector<Testing::BlitRecord> blitLog;
    // Null until SetWindowSurfaceResolver is called; until then anything drawn on a window DC
    // fails in ResolveTarget.
    WindowSurfaceResolver resolver = nullptr;
};

// Built on the first call, so it does not depend on the order in which static objects of other
// files are set up.
GdiRegistry& Registry() {
    static GdiRegistry registry;
    return registry;
}

std::uintptr_t Key(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// The counter moves before it is used, so the first handle is 0x10010, the next 0x10020. DCs and
// objects draw from the same sequence, so a DC handle passed where an object is expected is not
// found, rather than naming some other object.
template <typename H>
H NewHandle() {
    nextHandle += 0x10;
    return reinterpret_cast<H>(nextHandle);
}

// The object must not be null. It learns its own handle before the map takes it over, because DC
// slots hold objects, not handles, and HandleOf needs the way back when SelectObject reports the
// previous one.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
    HGDIOBJ handle = NewHandle<HGDIOBJ>();
    object->handle = handle;
    Registry().objects.emplace(Key(handle), std::move(object));
    return handle;
}

HGDIOBJ Stock(int which);

// Builds a stock object without registering it; Stock does that. The stock flag, set for every
// kind, is what makes DeleteObject leave the object alone, CountLive skip it and SelectObject let
// a bitmap sit in several DCs at once. An unknown number gives null and sets no error.
std::shared_ptr<GdiObject> MakeStock(int which) {
    auto o = std::make_shared<GdiObject>();
    o->stock = true;
    switch (which) {
        case WHITE_BRUSH: o->kind = ObjectKind::Brush; o->colour = 0xFFFFFF; break;
        case LTGRAY_BRUSH: o->kind = ObjectKind::Brush; o->colour = 0xC0C0C0; break;
        case GRAY_BRUSH: o->kind = ObjectKind::Brush; o->colour = 0x808080; break;
        case DKGRAY_BRUSH: o->kind = ObjectKind::Brush; o->colour = 0x404040; break;
        case BLACK_BRUSH: o->kind = ObjectKind::Brush; o->colour = 0x000000; break;
        case NULL_BRUSH: o->kind = ObjectKind::Brush; o->isNull = true; break;
        case WHITE_PEN: o->kind = ObjectKind::Pen; o->colour = 0xFFFFFF; break;
        case BLACK_PEN: o->kind = ObjectKind::Pen; o->colour = 0x000000; break;
        case NULL_PEN: o->kind = ObjectKind::Pen; o->isNull = true; break;
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT:
            o->kind = ObjectKind::Font;
            o->logFont.lfHeight = 16;
            o->logFont.lfWeight = FW_NORMAL;
            o->logFont.lfCharSet = DEFAULT_CHARSET;
            {
                const char16_t* name = which == SYSTEM_FONT ? u"System" : u"MS Shell Dlg";
                std::u16string n(name);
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

// Stock objects are made on first request and keep their handle from then on, so two calls with
// the same number return equal handles. Null for a number MakeStock does not know.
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

// The one place where a DC slot changes, so that selectedCount stays equal to the number of slots
// holding the object. DeleteObject and SelectObject decide by that count; a slot assigned directly
// would leave it wrong. Passing null empties the slot. Selecting the object already there goes
// down one and up one, and the by-value parameter keeps it alive in between.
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
        // A spare is a whole map entry taken out by DeleteDC. Its key may be changed only while it
        // is outside the map. The context is then reset to its defaults, so no colour, position or
        // mode of the deleted DC shows up in the new one.
        DcMap::node_type node = std::move(registry.spareDcs.back());
        registry.spareDcs.pop_back();
        node.key() = Key(handle);
        dc = node.mapped().get();
        *dc = DeviceContext{};
        // Putting the node back does not move the DeviceContext, so dc stays valid for the lines
        // below.
        registry.dcs.insert(std::move(node));
    }
    dc->kind = kind;
    dc->window = window;
    dc->fixedSurface = fixedSurface;
    Select(dc->pen, pen);
    Select(dc->brush, brush);
    Select(dc->font, font);
    // Window and surface DCs leave the bitmap slot empty: their pixels come from elsewhere, and
    // GetCurrentObject gives null for their bitmap. The stock bitmap goes into every new memory DC
    // at the same time.
    if (kind == DcKind::Memory) Select(dc->bitmap, bitmap);
    return handle;
}

HGDIOBJ HandleOf(const std::shared_ptr<GdiObject>& object) {
    return object ? object->handle : nullptr;
}

// Walks all registered objects. A deleted object has left the map and no longer counts; one still
// selected into a DC cannot have been deleted, so it does.
int CountLive(ObjectKind kind) {
    int n = 0;
    for (auto& [key, value] : Registry().objects)
        if (value->kind == kind && !value->stock) ++n;
    return n;
}

// Each side must be 1 to 32768 and the area at most 2^27 pixels: 32768 x 4096 just passes, 32768 x
// 4097 does not. A surface spends 32 bits on a pixel even when it is monochrome, so the largest
// bitmap takes 512 MB.
bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= 32768 && height <= 32768 &&
           static_cast<long long>(width) * height <= (1LL << 27);
}

// A surface value read back as a colour.
COLORREF ReadColour(const Surface& s, std::uint32_t v) {
    // A monochrome 1 reads as white and 0 as black, whatever text and background colours the DC
    // has; those matter only in block copies.
    if (s.mono) return v ? 0xFFFFFF : 0x000000;
    return v & 0xFFFFFF;
}

// The weights add up to 100, so white gives 255 and black 0. Pure red gives 76, green 150 and blue
// 28, so of these three only green reaches the threshold of 128 in ToSurfaceValue.
std::uint32_t Luma(COLORREF c) {
    return (GetRValue(c) * 30u + GetGValue(c) * 59u + GetBValue(c) * 11u) / 100u;
}

// Combines destination d, source s and brush value p. The mask cuts an inverted value back to the
// bits a surface value may use: on a monochrome surface ~1 is 0xFFFFFFFE, which is not zero and
// would still read as white, while ~1 & 1 gives the wanted 0.
std::uint32_t ApplyRop(DWORD rop, std::uint32_t d, std::uint32_t s, std::uint32_t p,
                       std::uint32_t mask) {
    switch (rop) {
        case SRCCOPY: return s;
        case SRCAND: return d & s;
        case SRCPAINT: return d | s;
        case SRCINVERT: return d ^ s;
        case NOTSRCCOPY: return ~s & mask;
        case DSTINVERT: return ~d & mask;
        case PATCOPY: return p;
        case BLACKNESS: return 0;
        case WHITENESS: return mask;
        default: return d;
    }
}

// The operations Prepare lets through. Keep it in step with ApplyRop: a code accepted here but
// without a case there would report success and leave the destination as it was.
bool KnownRop(DWORD rop) {
    switch (rop) {
        case SRCCOPY: case SRCAND: case SRCPAINT: case SRCINVERT: case NOTSRCCOPY:
        case DSTINVERT: case PATCOPY: case BLACKNESS: case WHITENESS: return true;
        default: return false;
    }
}

// For the four operations that read no source, Prepare does not look at the source handle, so
// callers may pass null for it.
bool UsesSource(DWORD rop) {
    return rop != DSTINVERT && rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS;
}

// A block copy worked out before any pixel moves: both ends resolved, the sizes made positive,
// the written area clipped.
struct CopyJob {
    // Borrowed from the registry and valid only while the DC is not deleted; a job lives no longer
    // than one Blit call. Both pointers are the same when a DC is copied onto itself.
    DeviceContext* dest = nullptr;
    DeviceContext* source = nullptr;  // null for an operation that reads no source
    Target to;
    Target from;
    DWORD rop = SRCCOPY;
    int x = 0, y = 0, width = 0, height = 0;  // destination, logical
    int sx = 0, sy = 0, sw = 0, sh = 0;       // source, logical
    // Set when exactly one of the two ends had a negative size, that is when the picture really is
    // mirrored.
    bool flipX = false;
    bool flipY = false;
    RECT destArea{};  // the destination rectangle on its surface
    RECT area{};      // the part of it that is written
    std::uint32_t mask = 0;     // all bits of a destination value
    std::uint32_t pattern = 0;  // PATCOPY: the brush as a destination value
};

// Failed makes Blit return false. NothingToDraw is a success that touches no pixel, such as a zero
// size, a fully clipped destination or a null brush.
enum class Prepared { Failed, NothingToDraw, Ready };

// Negative sizes mirror, as on Windows.
void Unmirror(CopyJob& job) {
    // The signs have to be compared before the lines below make the sizes positive. Two negative
    // sizes cancel out, since both ends then run backwards.
    job.flipX = (job.width < 0) != (job.sw < 0);
    job.flipY = (job.height < 0) != (job.sh < 0);
    // A negative size runs from the given pixel towards lower coordinates and includes it: x = 10
    // with width -4 covers 7 to 10, so x becomes 10 - 4 + 1 = 7 and width 4. The other three lines
    // do the same for their axis and end.
    if (job.width < 0) { job.x += job.width + 1; job.width = -job.width; }
    if (job.height < 0) { job.y += job.height + 1; job.height = -job.height; }
    if (job.sw < 0) { job.sx += job.sw + 1; job.sw = -job.sw; }
    if (job.sh < 0) { job.sy += job.sh + 1; job.sh = -job.sh; }
}

// Fills in the rest of a job whose rop, positions and sizes Blit has set. Handles and the
// operation are checked before the sizes, so a bad handle fails even for an empty copy. The
// clipped area, mask and pattern are complete only when Ready comes back.
Prepared Prepare(HDC destHandle, HDC sourceHandle, CopyJob& job) {
    job.dest = FindDc(destHandle);
    if (!job.dest) return Prepared::Failed;
    if (!KnownRop(job.rop)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return Prepared::Failed;
    }
    if (UsesSource(job.rop)) {
        job.source = FindDc(sourceHandle);
        if (!job.source) return Prepared::Failed;
    }
    Unmirror(job);
    // The source size counts only if there is a source to read. This also keeps zero lengths away
    // from the division in MapSource.
    if (job.width == 0 || job.height == 0 || (job.source && (job.sw == 0 || job.sh == 0)))
        return Prepared::NothingToDraw;

    if (!ResolveTarget(*job.dest, &job.to)) return Prepared::Failed;
    if (job.source && !ResolveTarget(*job.source, &job.from)) return Prepared::Failed;
    // Kept for the tests; on a real display it would grow for as long as the game runs.
    if (job.dest->kind == DcKind::Window && (CurrentDisplay() == nullptr || CurrentDisplay()->KeepsBlitLog()))
        Registry().blitLog.push_back(Testing::BlitRecord{job.width, job.height});

    // Turns logical coordinates into surface ones: x = 5 and width = 10 in a window whose origin
    // is at 20 give columns 25 up to, but not including, 35.
    const POINT origin = job.to.origin;
    job.destArea = RECT{job.x + origin.x, job.y + origin.y, job.x + origin.x + job.width, job.y + origin.y + job.height};
    // destArea stays unclipped beside the clipped area, because the position of a pixel within the
    // full rectangle decides which source pixel it gets.
    job.area = Intersect(job.destArea, job.to.clip);
    if (IsEmpty(job.area)) return Prepared::NothingToDraw;

    const Surface& ds = *job.to.surface;
    job.mask = ds.mono ? 1u : 0xFFFFFFu;
    if (job.rop == PATCOPY) {
        const auto& brush = job.dest->brush;
        // A null brush paints nothing, which counts as success. Any other brush is one solid
        // colour, converted once here and not for every pixel.
        if (!brush || brush->isNull) return Prepared::NothingToDraw;
        job.pattern = ToSurfaceValue(ds, brush->colour);
    }
    return Prepared::Ready;
}

// The stretch map: source column and row of each written destination column and row, or -1
// where that falls outside the source.
void MapSource(const CopyJob& job, std::vector<int>& cols, std::vector<int>& rows) {
    // Locals, not the job's fields: the stores into the maps could otherwise alias them.
    const RECT area = job.area;
    // MapSource measures positions from here and not from the clipped area, so clipping a copy
    // does not shift what is seen. With destArea.left = -2 and area.left = 0, the first visible
    // column is number 2 of the copy.
    const RECT destArea = job.destArea;
    const RECT clip = job.from.clip;
    const POINT origin = job.from.origin;
    const int width = job.width, height = job.height, sw = job.sw, sh = job.sh, sx = job.sx, sy = job.sy;
    const bool flipX = job.flipX, flipY = job.flipY;
    // Entry 0 belongs to area.left, not to surface column 0; the rows are relative to area.top in
    // the same way.
    cols.assign(static_cast<std::size_t>(area.right - area.left), -1);
    rows.assign(static_cast<std::size_t>(area.bottom - area.top), -1);
    if (!job.source) return;
    // Samples at pixel centres, in whole numbers. Two source pixels stretched to four give 0, 0,
    // 1, 1; four shrunk to two give 1 and 3. The result stays below srcLen, because 2 * i + 1 is
    // less than 2 * destLen. The product is formed in 64 bits so that long sides do not overflow.
    auto map = [](int i, int destLen, int srcLen, bool flip) {
        // Mirrors the destination position first, so that flipped and unflipped copies share the
        // same rounding: of four pixels, number 0 takes what number 3 would have had.
        if (flip) i = destLen - 1 - i;
        if (destLen == srcLen) return i;
        return static_cast<int>((static_cast<long long>(2 * i + 1) * srcLen) / (2LL * destLen));
    };
    for (int cx = area.left; cx < area.right; ++cx) {
        const int column = sx + map(cx - destArea.left, width, sw, flipX) + origin.x;
        // A column outside the source's clip keeps its -1, and CopyPixels leaves that destination
        // pixel as it is.
        if (column >= clip.left && column < clip.right) cols[static_cast<std::size_t>(cx - area.left)] = column;
    }
    for (int cy = area.top; cy < area.bottom; ++cy) {
        const int row = sy + map(cy - destArea.top, height, sh, flipY) + origin.y;
        if (row >= clip.top && row < clip.bottom) rows[static_cast<std::size_t>(cy - area.top)] = row;
    }
}

// How a source pixel becomes a destination pixel: colour to mono, mono to colour.
struct Converter {
    bool sourceMono = false;
    bool destMono = false;
    COLORREF sourceBk = 0;   // colour -> mono: equal to it gives 1
    COLORREF destText = 0;   // mono -> colour: 0 gives it
    COLORREF destBk = 0;     // mono -> colour: 1 gives it
};

// The colours come from different DCs. Going from colour to mono, the source DC's background
// decides which pixels become 1; going from mono to colour, the destination DC's text and
// background colours are painted. Without a source the defaults are returned, and Dispatch then
// ignores them.
Converter ConverterFor(const CopyJob& job) {
    Converter conv;
    if (!job.source) return conv;
    conv.sourceMono = job.from.surface->mono;
    conv.destMono = job.to.surface->mono;
    conv.sourceBk = job.source->bkColour;
    conv.destText = job.dest->textColour;
    conv.destBk = job.dest->bkColour;
    return conv;
}

// The mask cache. A whole colour surface copied to a monochrome one of its size, as a sprite's
// mask is made: while the source is unchanged, its last such copy is shared instead of made
// again.
bool IsIdentity(const std::vector<int>& map, int size) {
    // The length must match before the entries are compared, as a clipped map can begin 0, 1, 2
    // and still end early. An entry of -1 fails as well.
    if (map.size() != static_cast<std::size_t>(size)) return false;
    for (std::size_t i = 0; i < map.size(); ++i)
        if (map[i] != static_cast<int>(i)) return false;
    return true;
}

// The test for the mapped path, where the sizes differ or the copy is mirrored. Only the finished
// maps tell whether every pixel lands in its own place: a mirrored copy one pixel wide still maps
// 0 to 0 and passes. A surface copied onto itself is ruled out.
bool IsWholeColourToMono(const CopyJob& job, const std::vector<int>& cols, const std::vector<int>& rows) {
    if (!job.source || job.rop != SRCCOPY) return false;
    const Surface& from = *job.from.surface;
    const Surface& to = *job.to.surface;
    return !from.mono && to.mono && &from != &to && from.width == to.width && from.height == to.height &&
           IsIdentity(cols, to.width) && IsIdentity(rows, to.height);
}

// The kept copy fits only if the source pixels have the version it was made from and the
// background is the same, since that colour chose which pixels became 1. On false nothing has been
// changed, and the caller makes the copy itself.
bool ShareKeptMonoCopy(CopyJob& job, std::uint32_t background) {
    Surface& from = *job.from.surface;
    Surface& to = *job.to.surface;
    if (!from.hasMonoCopy || from.monoCopyVersion != from.pixels.Version() || from.monoCopyBackground != background ||
        from.monoCopy.size() != to.pixels.size())
        return false;
    to.pixels.ShareFrom(from.monoCopy);
    return true;
}

// Call it only after the destination has been completely written, because it takes the
// destination's pixels as the result. A source keeps one such copy, so masks made in turn with two
// background colours replace each other and are made anew each time.
void KeepMonoCopy(CopyJob& job, std::uint32_t background) {
    Surface& from = *job.from.surface;
    from.monoCopy.ShareFrom(job.to.surface->pixels);
    from.monoCopyVersion = from.pixels.Version();
    from.monoCopyBackground = background;
    from.hasMonoCopy = true;
}

// One row of a copy between two different surfaces, four pixels a step so that the compiler
// can do them at once.
template <typename Convert, typename Op>
void CopyRow(std::uint32_t* __restrict dest, const std::uint32_t* __restrict source, int count, Convert convert,
             Op op) {
    // __restrict promises that the two rows do not overlap. Both callers keep that promise by
    // reading from a snapshot when source and destination are one surface.
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t s0 = convert(source[i]), s1 = convert(source[i + 1]);
        const std::uint32_t s2 = convert(source[i + 2]), s3 = convert(source[i + 3]);
        dest[i] = op(dest[i], s0);
        dest[i + 1] = op(dest[i + 1], s1);
        dest[i + 2] = op(dest[i + 2], s2);
        dest[i + 3] = op(dest[i + 3], s3);
    }
    // The rest after the steps of four: of 10 pixels, 8 are done above and 2 here. A count of zero
    // runs neither loop.
    for (; i < count; ++i) dest[i] = op(dest[i], convert(source[i]));
}

// Calls run(convert, op) with the conversion and the operation of the job, so that each pair
// gets its own inlined loop.
template <typename Run>
void Dispatch(const CopyJob& job, bool plain, const Converter& conv, Run& run) {
    const DWORD rop = job.rop;
    const std::uint32_t pattern = job.pattern;
    const std::uint32_t mask = job.mask;
    // Picks the operation once per copy, outside the pixel loops. The three written out here must
    // give what ApplyRop gives for them; all others go through ApplyRop for each pixel.
    auto withOp = [&](auto convert) {
        switch (rop) {
            case SRCCOPY: run(convert, [](std::uint32_t, std::uint32_t v) { return v; }); break;
            case SRCAND: run(convert, [](std::uint32_t dv, std::uint32_t v) { return dv & v; }); break;
            case SRCPAINT: run(convert, [](std::uint32_t dv, std::uint32_t v) { return dv | v; }); break;
            default:
                run(convert, [&](std::uint32_t dv, std::uint32_t v) { return ApplyRop(rop, dv, v, pattern, mask); });
                break;
        }
    };
    // Colour to colour only drops the top byte. An operation without a source lands here too, just
    // to have some conversion to pass: its loop never calls it.
    if (!job.source || plain) {
        withOp([](std::uint32_t v) { return v & 0xFFFFFFu; });
    } else if (conv.sourceMono && conv.destMono) {
        // Reduces any non-zero value to 1, so that a following AND or XOR works on a single bit.
        withOp([](std::uint32_t v) { return v ? 1u : 0u; });
    } else if (conv.sourceMono) {
        // A 1 becomes the destination's background colour and a 0 its text colour. With white
        // background and black text a mask thus appears as black on white.
        std::uint32_t one = conv.destBk & 0xFFFFFF, zero = conv.destText & 0xFFFFFF;
        withOp([one, zero](std::uint32_t v) { return v ? one : zero; });
    } else {
        // An exact comparison, not a brightness test: with a white background, pure white gives 1
        // and even 0xFEFEFE gives 0. This differs from ToSurfaceValue, which drawing in a colour
        // uses.
        const std::uint32_t background = conv.sourceBk & 0xFFFFFF;
        withOp([background](std::uint32_t v) { return (v & 0xFFFFFFu) == background ? 1u : 0u; });
    }
}

// The per-operation loops, through the stretch map.
void CopyPixels(const CopyJob& job, const std::vector<int>& cols, const std::vector<int>& rows,
                const Converter& conv) {
    // Handles what StraightBlit does not: stretched and mirrored copies, and operations that read
    // no source. The maps from MapSource must belong to this same job, as they are indexed
    // relative to its area.
    const RECT area = job.area;
    const bool needSource = job.source != nullptr;
    const Surface* from = needSource ? job.from.surface : nullptr;
    Surface& to = *job.to.surface;
    const DWORD rop = job.rop;
    PixelStore copy;
    const std::uint32_t* src = nullptr;
    if (needSource) {
        src = from->pixels.data();
        if (from == &to) {  // overlapping copy inside one surface: read from a snapshot
            copy = from->pixels;
            src = copy.data();
        }
    }
    bool plain = needSource && !from->mono && !to.mono;
    // A copy at the source's own width reads one contiguous run of source columns.
    int first = area.left, last = area.right;
    // Heights do not matter here, and the copy may even be flipped vertically, since each row
    // looks up its own source row. Without stretching the columns rise one by one, so entries of
    // -1 can stand only at the two ends, where the loops below trim them: with sx = -3 and nothing
    // clipped at the destination, first moves on by 3.
    bool contiguous = needSource && !job.flipX && job.sw == job.width;
    if (contiguous) {
        while (first < last && cols[static_cast<std::size_t>(first - area.left)] < 0) ++first;
        while (last > first && cols[static_cast<std::size_t>(last - 1 - area.left)] < 0) --last;
    }
    // A copy that replaces every pixel of the destination need not keep its old values.
    bool overwritesAll = rop == SRCCOPY && area.left == 0 && area.top == 0 && area.right == to.width &&
                         area.bottom == to.height;
    // One entry of -1 in either map means that some destination pixel keeps its old value, so the
    // old contents are needed after all.
    for (std::size_t i = 0; overwritesAll && i < cols.size(); ++i) overwritesAll = cols[i] >= 0;
    for (std::size_t i = 0; overwritesAll && i < rows.size(); ++i) overwritesAll = rows[i] >= 0;
    std::uint32_t* destPixels = overwritesAll ? to.pixels.DataForOverwrite() : to.pixels.data();
    auto run = [&](auto convert, auto op) {
        for (int cy = area.top; cy < area.bottom; ++cy) {
            // Without a source the rows hold only -1, which would skip everything; 0 lets each row
            // through.
            int sourceRow = needSource ? rows[static_cast<std::size_t>(cy - area.top)] : 0;
            if (sourceRow < 0) continue;
            std::uint32_t* destLine = destPixels + static_cast<std::size_t>(cy) * to.width;
            const std::uint32_t* sourceLine =
                needSource ? src + static_cast<std::size_t>(sourceRow) * from->width : nullptr;
            if (contiguous) {
                // No column has a source, and the columns are the same for every row, so the whole
                // copy is finished.
                if (first >= last) return;
                const std::uint32_t* sourceRun = sourceLine + cols[static_cast<std::size_t>(first - area.left)];
                CopyRow(destLine + first, sourceRun, last - first, convert, op);
                continue;
            }
            const int* col = cols.data() - area.left;
            for (int cx = area.left; cx < area.right; ++cx) {
                std::uint32_t value = 0;
                if (needSource) {
                    int sourceColumn = col[cx];
                    if (sourceColumn < 0) continue;
                    value = convert(sourceLine[sourceColumn]);
                }
                // Source-free operations get 0 as the source value, which they ignore.
                destLine[cx] = op(destLine[cx], value);
            }
        }
    };
    Dispatch(job, plain, conv, run);
}

// A copy at the source's own size, not mirrored: source pixel (cx + dx, cy + dy) for each
// destination pixel (cx, cy) of written, which lies inside both surfaces.
void CopyPixelsStraight(const CopyJob& job, const RECT& written, int dx, int dy, const Converter& conv) {
    const Surface* from = job.from.surface;
    Surface& to = *job.to.surface;
    PixelStore copy;
    const std::uint32_t* src = from->pixels.data();
    if (from == &to) {  // overlapping copy inside one surface: read from a snapshot
        copy = from->pixels;
        src = copy.data();
    }
    const bool plain = !from->mono && !to.mono;
    // The maps need no checking here, unlike in CopyPixels: written is already cut to the source,
    // so each of its pixels does get a value.
    const bool overwritesAll = job.rop == SRCCOPY && written.left == 0 && written.top == 0 &&
                               written.right == to.width && written.bottom == to.height;
    // A plain copy into a new bitmap larger than what it copies (a window-sized snapshot of
    // the client area, a sprite's area at the edge): zeros go only where the copy does not.
    const bool zerosAround = !overwritesAll && job.rop == SRCCOPY && from != &to && to.pixels.ZerosPending();
    std::uint32_t* destPixels =
        overwritesAll || zerosAround ? to.pixels.DataForOverwrite() : to.pixels.data();
    // DataForOverwrite was used although the copy does not cover everything, so the border must be
    // cleared by hand. For a 10 x 10 bitmap with columns 3 to 6 of rows 2 to 7 written, rows 0, 1,
    // 8 and 9 are cleared whole, and in the rows between columns 0 to 2 and 7 to 9.
    if (zerosAround) {
        const auto width = static_cast<std::size_t>(to.width);
        std::fill_n(destPixels, static_cast<std::size_t>(written.top) * width, 0u);
        for (int cy = written.top; cy < written.bottom; ++cy) {
            std::uint32_t* line = destPixels + static_cast<std::size_t>(cy) * width;
            std::fill(line, line + written.left, 0u);
            std::fill(line + written.right, line + width, 0u);
        }
        std::fill(destPixels + static_cast<std::size_t>(written.bottom) * width,
                  destPixels + static_cast<std::size_t>(to.height) * width, 0u);
    }
    const int count = written.right - written.left;
    auto run = [&](auto convert, auto op) {
        for (int cy = written.top; cy < written.bottom; ++cy) {
            std::uint32_t* destLine = destPixels + static_cast<std::size_t>(cy) * to.width + written.left;
            const std::uint32_t* sourceLine =
                src + static_cast<std::size_t>(cy + dy) * from->width + (written.left + dx);
            CopyRow(destLine, sourceLine, count, convert, op);
        }
    };
    Dispatch(job, plain, conv, run);
}

// A copy at the source's own size, not mirrored, as nearly all are: the source pixel of each
// destination pixel is at one offset, so the written part is one rectangle and needs no map.
void StraightBlit(CopyJob& job) {
    // The offset from a destination pixel to its source pixel, both in surface coordinates: source
    // column 30 copied to column 100 gives dx = -70.
    const int dx = job.sx + job.from.origin.x - job.destArea.left;
    const int dy = job.sy + job.from.origin.y - job.destArea.top;
    const RECT clip = job.from.clip;
    // Moves the source's clip into destination coordinates and cuts with it. With dx = -70 a
    // source 50 pixels wide covers destination columns 70 up to 120, so nothing beyond reads past
    // its edge.
    const RECT written = Intersect(job.area, RECT{clip.left - dx, clip.top - dy, clip.right - dx, clip.bottom - dy});
    if (IsEmpty(written)) return;
    const Converter conv = ConverterFor(job);
    const std::uint32_t background = conv.sourceBk & 0xFFFFFF;
    const Surface& from = *job.from.surface;
    const Surface& to = *job.to.surface;
    // The same condition as IsWholeColourToMono, worked out from the offsets and the rectangle
    // instead of from maps. Keep the two alike, since both decide what goes into the same cache.
    const bool wholeToMono = job.rop == SRCCOPY && !from.mono && to.mono && &from != &to &&
                             from.width == to.width && from.height == to.height && dx == 0 && dy == 0 &&
                             written.left == 0 && written.top == 0 && written.right == to.width &&
                             written.bottom == to.height;
    if (wholeToMono && ShareKeptMonoCopy(job, background)) return;
    CopyPixelsStraight(job, written, dx, dy, conv);
    // Comes last because the destination's finished pixels are what is kept.
    if (wholeToMono) KeepMonoCopy(job, background);
}

// The common path of BitBlt and StretchBlt: prepare, then take the straight or the mapped copy,
// then mark what changed. Returns true when there was nothing to draw.
bool Blit(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
          int sw, int sh, DWORD rop, bool stretch) {
    CopyJob job;
    job.rop = rop;
    job.x = x;
    job.y = y;
    job.width = width;
    job.height = height;
    job.sx = sx;
    job.sy = sy;
    // BitBlt's source takes the destination's size, sign included. A width of -4 therefore makes
    // both ends negative, Unmirror cancels the two, and BitBlt never mirrors.
    job.sw = stretch ? sw : width;
    job.sh = stretch ? sh : height;
    switch (Prepare(destHandle, sourceHandle, job)) {
        case Prepared::Failed: return false;
        case Prepared::NothingToDraw: return true;
        case Prepared::Ready: break;
    }
    // Operations without a source go the mapped way even though they need no map, because the
    // straight path reads the source's surface.
    if (job.source && job.sw == job.width && job.sh == job.height && !job.flipX && !job.flipY) {
        StraightBlit(job);
        // Marks the whole clipped destination, including pixels that had no source and kept their
        // value.
        if (job.to.marksDirty) job.to.surface->MarkDirty(job.area);
        return true;
    }
    // Scratch kept between copies: the game makes thousands of small ones a second.
    static std::vector<int> cols;
    static std::vector<int> rows;
    // Refills both vectors from scratch, so nothing is carried over from the previous copy except
    // their capacity.
    MapSource(job, cols, rows);
    const Converter conv = ConverterFor(job);
    const std::uint32_t background = conv.sourceBk & 0xFFFFFF;
    const bool wholeToMono = IsWholeColourToMono(job, cols, rows);
    if (!(wholeToMono && ShareKeptMonoCopy(job, background))) {
        CopyPixels(job, cols, rows, conv);
        if (wholeToMono) KeepMonoCopy(job, background);
    }
    if (job.to.marksDirty) job.to.surface->MarkDirty(job.area);
    return true;
}

}  // namespace

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object) { return AddObject(std::move(object)); }

// The pointer is borrowed and good until DeleteDC. After that the same DeviceContext can serve a
// new handle, so look the handle up again instead of storing the pointer. A null or unknown handle
// sets ERROR_INVALID_HANDLE.
DeviceContext* FindDc(HDC hdc) {
    auto it = Registry().dcs.find(Key(hdc));
    if (hdc == nullptr || it == Registry().dcs.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

// The result shares ownership, so the object stays alive while the caller holds it, even if
// DeleteObject removes it from the registry meanwhile.
std::shared_ptr<GdiObject> FindObject(HGDIOBJ object) {
    auto it = Registry().objects.find(Key(object));
    if (object == nullptr || it == Registry().objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

// Says where a DC draws at this moment: surface, offset, clip and whether changes must be marked.
// Callers ask again for every drawing call, because another bitmap may have been selected or the
// window may resolve differently. The clip is never larger than the surface, and the pixel loops
// rely on that instead of testing the surface's bounds.
bool ResolveTarget(DeviceContext& dc, Target* target) {
    switch (dc.kind) {
        case DcKind::Memory: {
            if (!dc.bitmap) return false;
            target->surface = &dc.bitmap->surface;
            target->origin = POINT{0, 0};
            target->clip = RECT{0, 0, target->surface->width, target->surface->height};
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
            // The window is looked up at drawing time, so a DC for a window that has since gone
            // still exists but fails here.
            if (!Registry().resolver || !Registry().resolver(dc.window, &ws) || !ws.surface) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return false;
            }
            Surface& s = *ws.surface;
            // Pixels are addressed as y * width + x, so a store whose length does not match the
            // stated size is refused before anyone indexes it.
            if (s.pixels.size() != static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height))
                return false;
            target->surface = &s;
            target->origin = ws.origin;
            // The supplied clip is cut to the surface, which keeps the promise above even when
            // part of the window lies outside it.
            target->clip = Intersect(ws.clip, RECT{0, 0, s.width, s.height});
            target->marksDirty = true;
            return true;
        }
    }
    return false;
}

// A colour on a monochrome surface becomes 1 from brightness 128 upwards: 0xC0C0C0 gives 1,
// 0x404040 gives 0, and 0x808080, exactly 128, gives 1. On a colour surface only the top byte is
// dropped.
std::uint32_t ToSurfaceValue(const Surface& surface, COLORREF colour) {
    if (surface.mono) return Luma(colour) >= 128 ? 1u : 0u;
    return colour & 0xFFFFFF;
}

// For code that writes pixels itself, such as SetPixel and DrawFocusRect; FillArea and
// BlendCoverage mark their own area. The rectangle is in logical coordinates, so do not add the
// origin beforehand.
void Touch(Target& target, RECT logical) {
    if (!target.marksDirty) return;
    RECT r{logical.left + target.origin.x, logical.top + target.origin.y,
           logical.right + target.origin.x, logical.bottom + target.origin.y};
    r = Intersect(r, target.clip);
    if (!IsEmpty(r)) target.surface->MarkDirty(r);
}

// Takes logical coordinates, with right and bottom excluded, and does the offset, clipping and
// marking itself, so the shape functions can pass rectangles that stick out of the surface.
void FillArea(Target& target, RECT area, COLORREF colour) {
    RECT r{area.left + target.origin.x, area.top + target.origin.y, area.right + target.origin.x,
           area.bottom + target.origin.y};
    r = Intersect(r, target.clip);
    if (IsEmpty(r)) return;
    Surface& s = *target.surface;
    std::uint32_t v = ToSurfaceValue(s, colour);
    // When every pixel is replaced, the old values need not be kept.
    const bool whole = r.left == 0 && r.top == 0 && r.right == s.width && r.bottom == s.height;
    std::uint32_t* pixels = whole ? s.pixels.DataForOverwrite() : s.pixels.data();
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * s.width;
        std::fill(row + r.left, row + r.right, v);
    }
    if (target.marksDirty) s.MarkDirty(r);
}

// Paints one colour through a map of coverage values, 0 for none to 255 for full. The map must
// hold at least width * height bytes, row after row without padding. The optional clip is logical,
// like x and y, and is applied on top of the target's own.
void BlendCoverage(Target& target, int x, int y, int width, int height,
                   const std::vector<std::uint8_t>& coverage, COLORREF colour, const RECT* clip) {
    RECT area{x, y, x + width, y + height};
    if (clip) area = Intersect(area, *clip);
    RECT r{area.left + target.origin.x, area.top + target.origin.y, area.right + target.origin.x,
           area.bottom + target.origin.y};
    r = Intersect(r, target.clip);
    if (IsEmpty(r)) return;
    Surface& s = *target.surface;
    std::uint32_t cr = GetRValue(colour), cg = GetGValue(colour), cb = GetBValue(colour);
    std::uint32_t monoValue = ToSurfaceValue(s, colour);
    for (int sy = r.top; sy < r.bottom; ++sy) {
        // Takes the origin and y off again to find the row of the map. A map cut off at the top by
        // 3 pixels thus begins with its row 3 and not with row 0.
        int gy = sy - target.origin.y - y;
        std::uint32_t* row = s.pixels.data() + static_cast<std::size_t>(sy) * s.width;
        const std::uint8_t* cov = coverage.data() + static_cast<std::size_t>(gy) * width;
        for (int sx = r.left; sx < r.right; ++sx) {
            std::uint32_t a = cov[sx - target.origin.x - x];
            if (a == 0) continue;
            std::uint32_t& p = row[sx];
            if (s.mono) {
                // One bit cannot be mixed, so at least half coverage sets the pixel and anything
                // less leaves it.
                if (a >= 128) p = monoValue;
                continue;
            }
            // The formula below would give the same for 255; this only saves the work.
            if (a == 255) {
                p = colour & 0xFFFFFF;
                continue;
            }
            std::uint32_t pr = p & 0xFF, pg = (p >> 8) & 0xFF, pb = (p >> 16) & 0xFF;
            // Adding 127 rounds to the nearest value instead of down. White over black at coverage
            // 128 gives (255 * 128 + 127) / 255 = 128. Red is in the low byte, as in a COLORREF.
            pr = (cr * a + pr * (255 - a) + 127) / 255;
            pg = (cg * a + pg * (255 - a) + 127) / 255;
            pb = (cb * a + pb * (255 - a) + 127) / 255;
            p = pr | (pg << 8) | (pb << 16);
        }
    }
    if (target.marksDirty) s.MarkDirty(r);
}

// Returns the previous resolver so that a caller can put it back afterwards.
WindowSurfaceResolver SetWindowSurfaceResolver(WindowSurfaceResolver resolve) {
    WindowSurfaceResolver previous = Registry().resolver;
    Registry().resolver = resolve;
    return previous;
}

// The window is not checked here; one that cannot be resolved shows up as a failure of the first
// drawing call.
HDC CreateWindowDC(HWND window) { return AddDc(DcKind::Window, window); }

// Accepts window DCs only; DeleteDC itself would take any kind.
bool ReleaseWindowDC(HDC hdc) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Window) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return DeleteDC(hdc);
}

// The DC keeps the bare pointer, so the surface must outlive it. Unlike a memory DC, drawing on it
// marks the surface dirty.
HDC CreateSurfaceDC(Surface* surface) {
    if (!surface) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return AddDc(DcKind::OnSurface, nullptr, surface);
}

// The pointer leads into the bitmap object but does not keep it alive: do not use it after the
// bitmap has been deleted.
const Surface* BitmapSurface(HBITMAP bitmap) {
    auto o = FindObject(bitmap);
    if (!o || o->kind != ObjectKind::Bitmap) return nullptr;
    return &o->surface;
}

}  // namespace detail

using namespace detail;

// The given DC is only checked; none of its state is copied. The new one holds the one-pixel
// monochrome bitmap, so almost everything drawn is clipped away until a real bitmap is selected.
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
    // The slots are emptied first so that the selection counts drop and the objects can be deleted
    // afterwards. A spare must not hold on to objects either.
    Select(dc.bitmap, nullptr);
    Select(dc.pen, nullptr);
    Select(dc.brush, nullptr);
    Select(dc.font, nullptr);
    // The extracted entry is no longer in the map, so its handle stops being found and LiveDcCount
    // goes down, although the memory is kept for AddDc. Beyond the limit it is freed.
    if (Registry().spareDcs.size() < SpareDcs) {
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
    // A zero side gives a one-pixel monochrome bitmap and not a failure. Negative sizes go on to
    // CreateBitmap, which refuses them.
    if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    // A memory DC makes bitmaps as deep as the one it holds; a fresh one holds its stock
    // one-pixel mask, so what it makes is a mask too. Windows and the screen make colour.
    bool mono = dc != nullptr && dc->kind == DcKind::Memory && (!dc->bitmap || dc->bitmap->surface.mono);
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

// Only one plane with 1 or 32 bits per pixel is accepted. If bits is given, it must hold height
// full rows in the layout read below; the data is converted to one value per pixel and not
// referred to afterwards.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (!ValidSize(width, height) || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A size that passes the check can still need hundreds of megabytes, so running out of memory
    // becomes an error code and a null handle.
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
                // Monochrome rows are padded to 16 bits: 17 pixels take ((17 + 15) / 16) * 2 = 4
                // bytes. Within a byte the leftmost pixel is the highest bit, so x = 9 is read
                // from byte 1, bit 6.
                std::size_t stride = ((static_cast<std::size_t>(width) + 15) / 16) * 2;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        out[static_cast<std::size_t>(y) * width + x] =
                            (b[y * stride + x / 8] >> (7 - x % 8)) & 1u;
            } else {
                for (std::size_t i = 0; i < o->surface.pixels.size(); ++i) {
                    std::uint32_t v;
                    // memcpy, because the caller's bits need not be aligned for 32-bit reads. The
                    // bytes 10 20 30 00 in hex are read as 0x00302010 and stored as 0x102030, with
                    // red and blue exchanged to COLORREF order.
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

// The object's kind chooses the slot, and the handle of what was there is returned for the caller
// to select again later. Null means failure with nothing changed.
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
            // Must come before the test below: the bitmap's own selection here makes its count
            // non-zero, and selecting it again would be refused.
            if (dc->bitmap == o) return object;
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

bool DeleteObject(HGDIOBJ object) {
    auto& objects = Registry().objects;
    auto it = objects.find(Key(object));
    if (!object || it == objects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (it->second->stock) return true;  // stock objects stay
    // An object still in a DC is not deleted; the caller has to select another in its place or
    // delete the DC first.
    if (it->second->selectedCount > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    objects.erase(it);
    return true;
}

// Returns the number of bytes written. With a null out it returns the size needed; a buffer that
// is too small gets the first size bytes.
int GetObjectW(HGDIOBJ object, int size, void* out) {
    auto o = FindObject(object);
    if (!o) return 0;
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
            // The width of a row as CreateBitmap expects it in its bits, not as the surface stores
            // it: 17 pixels give 4 bytes in monochrome and 68 in colour.
            bm.bmWidthBytes = o->surface.mono ? ((o->surface.width + 15) / 16) * 2 : o->surface.width * 4;
            return give(&bm, static_cast<int>(sizeof bm));
        }
        case ObjectKind::Font: return give(&o->logFont, static_cast<int>(sizeof(LOGFONTW)));
        case ObjectKind::Pen:
        case ObjectKind::Brush: {
            struct { UINT style; COLORREF colour; std::uintptr_t hatch; } lb{
                o->isNull ? 1u : 0u, o->colour, 0};
            return give(&lb, static_cast<int>(sizeof lb));
        }
    }
    return 0;
}

HGDIOBJ GetStockObject(int which) {
    // Keeps the private number -1 out of reach. The bitmap behind it is still seen by callers, as
    // the previous object when a first bitmap is selected into a memory DC.
    if (which < 0) return nullptr;
    HGDIOBJ h = Stock(which);
    if (!h) SetLastError(ERROR_INVALID_PARAMETER);
    return h;
}

// An empty slot gives null without an error, for example the bitmap of a window DC; an unknown
// type sets one.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN: return HandleOf(dc->pen);
        case OBJ_BRUSH: return HandleOf(dc->brush);
        case OBJ_FONT: return HandleOf(dc->font);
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
    // Widths of zero and below draw as one pixel, so the shape code can count on at least 1.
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

// The values are COLORREFs with blue in the highest byte: 0xD77800 is blue 0xD7, green 0x78 and no
// red. An unknown index gives 0, which cannot be told from black.
DWORD GetSysColor(int index) {
    // A plain light-grey desktop look.
    switch (index) {
        case COLOR_SCROLLBAR: return 0xC8C8C8;
        case COLOR_BACKGROUND: return 0x806040;
        case COLOR_ACTIVECAPTION: return 0xD1B499;
        case COLOR_INACTIVECAPTION: return 0xDBCDBF;
        case COLOR_MENU: return 0xF0F0F0;
        case COLOR_WINDOW: return 0xFFFFFF;
        case COLOR_WINDOWFRAME: return 0x646464;
        case COLOR_MENUTEXT: return 0x000000;
        case COLOR_WINDOWTEXT: return 0x000000;
        case COLOR_CAPTIONTEXT: return 0x000000;
        case COLOR_ACTIVEBORDER: return 0xB4B4B4;
        case COLOR_INACTIVEBORDER: return 0xFCF7F4;
        case COLOR_APPWORKSPACE: return 0xABABAB;
        case COLOR_HIGHLIGHT: return 0xD77800;
        case COLOR_HIGHLIGHTTEXT: return 0xFFFFFF;
        case COLOR_BTNFACE: return 0xF0F0F0;
        case COLOR_BTNSHADOW: return 0xA0A0A0;
        case COLOR_GRAYTEXT: return 0x6D6D6D;
        case COLOR_BTNTEXT: return 0x000000;
        case COLOR_INACTIVECAPTIONTEXT: return 0x000000;
        case COLOR_BTNHIGHLIGHT: return 0xFFFFFF;
        case COLOR_3DDKSHADOW: return 0x696969;
        case COLOR_3DLIGHT: return 0xE3E3E3;
        case COLOR_INFOTEXT: return 0x000000;
        case COLOR_INFOBK: return 0xE1FFFF;
        case COLOR_HOTLIGHT: return 0xCC6600;
        case COLOR_GRADIENTACTIVECAPTION: return 0xEAD1B9;
        case COLOR_GRADIENTINACTIVECAPTION: return 0xF2E4D7;
        case COLOR_MENUHILIGHT: return 0xFF9933;
        case COLOR_MENUBAR: return 0xF0F0F0;
        default: return 0;
    }
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index > COLOR_MENUBAR || index == 25) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // One brush per index, made on first use; later calls return the same handle. Being marked as
    // stock, it survives DeleteObject, which still reports success.
    auto& brushes = Registry().sysBrushes;
    auto it = brushes.find(index);
    if (it != brushes.end()) return it->second;
    auto o = std::make_shared<GdiObject>();
    o->kind = ObjectKind::Brush;
    o->stock = true;  // system colour brushes live for the process, as on Windows
    o->colour = GetSysColor(index);
    HGDIOBJ h = AddObject(std::move(o));
    brushes.emplace(index, h);
    return h;
}

// Besides being stored for drawing, this colour steers copies between colour and monochrome: as
// source it selects the pixels that become 1, as destination it is painted for them.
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

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return 0;
    // A wrong mode is refused and the old one kept; 0 as the result always means failure here.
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

// In a copy from monochrome to colour, this colour is painted where the source holds 0.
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

COLORREF GetPixel(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    Target t;
    if (!ResolveTarget(*dc, &t)) return CLR_INVALID;
    int sx = x + t.origin.x, sy = y + t.origin.y;
    // The window's clip applies to reading as well: a pixel outside it gives CLR_INVALID even if
    // the surface has one there.
    if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom)
        return CLR_INVALID;
    const Surface& s = *t.surface;
    return ReadColour(s, s.pixels[static_cast<std::size_t>(sy) * s.width + sx]);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    Target t;
    if (!ResolveTarget(*dc, &t)) return CLR_INVALID;
    int sx = x + t.origin.x, sy = y + t.origin.y;
    if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom)
        return CLR_INVALID;
    Surface& s = *t.surface;
    std::uint32_t v = ToSurfaceValue(s, colour);
    s.pixels[static_cast<std::size_t>(sy) * s.width + sx] = v;
    Touch(t, RECT{x, y, x + 1, y + 1});
    // Returns the colour actually stored, which can differ from the one asked for: 0xC0C0C0 on a
    // monochrome bitmap comes back as white.
    return ReadColour(s, v);
}

// Draws the outline with the current pen and the inside with the current brush. The right and
// bottom edges are excluded, and corners may be given in either order. A null pen or brush leaves
// out its part.
bool Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    bool pen = dc->pen && !dc->pen->isNull;
    bool brush = dc->brush && !dc->brush->isNull;
    if (!pen) {
        // Without a pen the filled area is one pixel smaller each way.
        if (brush) FillArea(t, RECT{left, top, right - 1, bottom - 1}, dc->brush->colour);
        return true;
    }
    int w = dc->pen->penWidth;
    int inset = w / 2;  // a wide pen is centred on the outline
    // With a pen of 3 and columns 10 to 20, outer runs from 9 to 21 and inner from 12 to 18. The
    // left band covers 9, 10 and 11 around column 10, the right one 18, 19 and 20 around the last
    // column, 19.
    RECT outer{left - (w - 1) / 2, top - (w - 1) / 2, right + inset, bottom + inset};
    if (w == 1) outer = RECT{left, top, right, bottom};
    RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    if (brush && inner.left < inner.right && inner.top < inner.bottom)
        FillArea(t, inner, dc->brush->colour);
    COLORREF c = dc->pen->colour;
    // The bands meet in the middle and leave no inside: a rectangle 4 wide under a pen of 3 has an
    // outer width of 6 and an inner one of 0. The pen then fills it all.
    if (inner.left >= inner.right || inner.top >= inner.bottom) {
        FillArea(t, outer, c);
        return true;
    }
    // The top and bottom bands run the full width and take the corners; the side bands fill only
    // the height between them, so no pixel is painted twice.
    FillArea(t, RECT{outer.left, outer.top, outer.right, inner.top}, c);
    FillArea(t, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, c);
    FillArea(t, RECT{outer.left, inner.top, inner.left, inner.bottom}, c);
    FillArea(t, RECT{inner.right, inner.top, outer.right, inner.bottom}, c);
    return true;
}

namespace {

// A small value is no handle but a system colour index plus one, as in Win32: COLOR_WINDOW + 1
// gives the brush for COLOR_WINDOW. The added one keeps index 0 apart from a null handle, which
// fails in FindObject.
std::shared_ptr<GdiObject> BrushFor(HBRUSH brush) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= static_cast<std::uintptr_t>(COLOR_MENUBAR) + 1)
        return FindObject(GetSysColorBrush(static_cast<int>(value) - 1));
    auto o = FindObject(brush);
    if (o && o->kind != ObjectKind::Brush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return o;
}

}  // namespace

// Uses the brush passed in, not the one selected in the DC. A null brush returns success without
// painting.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    auto b = BrushFor(brush);
    if (!b) return 0;
    Target t;
    if (!ResolveTarget(*dc, &t)) return 0;
    // Edges given the wrong way round fill as on Win32: from the smaller edge plus one up to
    // and including the larger one.
    RECT r = *rect;
    // With left 10 and right 5 this gives 6 up to 11, so pixels 6 to 10 are filled.
    if (r.right < r.left) r = RECT{r.right + 1, r.top, r.left + 1, r.bottom};
    if (r.bottom < r.top) r = RECT{r.left, r.bottom + 1, r.right, r.top + 1};
    if (!b->isNull) FillArea(t, r, b->colour);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    auto b = BrushFor(brush);
    if (!b) return 0;
    Target t;
    if (!ResolveTarget(*dc, &t)) return 0;
    const RECT& r = *rect;
    // Unlike FillRect, reversed edges draw nothing here, and still count as success.
    if (b->isNull || r.left >= r.right || r.top >= r.bottom) return 1;
    // Four strips one pixel wide, all inside the rectangle. They overlap at the corners, which
    // changes nothing because each writes the same colour.
    FillArea(t, RECT{r.left, r.top, r.right, r.top + 1}, b->colour);
    FillArea(t, RECT{r.left, r.bottom - 1, r.right, r.bottom}, b->colour);
    FillArea(t, RECT{r.left, r.top, r.left + 1, r.bottom}, b->colour);
    FillArea(t, RECT{r.right - 1, r.top, r.right, r.bottom}, b->colour);
    return 1;
}

bool DrawFocusRect(HDC hdc, const RECT* rect) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc || !rect) return false;
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    const RECT& r = *rect;
    if (r.left >= r.right || r.top >= r.bottom) return true;
    Surface& s = *t.surface;
    // Keeps inverted values within the surface's bits, so that inverting a second time gives back
    // the original exactly.
    std::uint32_t mask = s.mono ? 1u : 0xFFFFFFu;
    // Dotted outline drawn by inverting every other pixel; drawing it twice removes it.
    auto invert = [&](int x, int y) {
        int sx = x + t.origin.x, sy = y + t.origin.y;
        if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom) return;
        std::uint32_t& p = s.pixels[static_cast<std::size_t>(sy) * s.width + sx];
        p = (~p) & mask;
    };
    for (int x = r.left; x < r.right; x += 2) {
        invert(x, r.top);
        // In a rectangle one row high, top and bottom are the same row; inverting it twice would
        // erase the line. The sides have the same check for a width of one.
        if (r.bottom - 1 != r.top) invert(x, r.bottom - 1);
    }
    // The first and last rows were done above, corners included, so the sides begin one row in.
    // They follow the same every-other-pixel rhythm, counted from the top.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        if (((y - r.top) & 1) != 0) continue;
        invert(r.left, y);
        if (r.right - 1 != r.left) invert(r.right - 1, y);
    }
    Touch(t, r);
    return true;
}

// Draws nothing: it only sets where the next LineTo starts, in logical coordinates, and hands back
// the old position if asked.
bool MoveToEx(HDC hdc, int x, int y, POINT* previous) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return true;
}

bool LineTo(HDC hdc, int x, int y) {
    DeviceContext* dc = FindDc(hdc);
    if (!dc) return false;
    POINT from = dc->position;
    // The position moves before anything can fail, so a line that could not be drawn or has a null
    // pen still sets the start of the next one.
    dc->position = POINT{x, y};
    Target t;
    if (!ResolveTarget(*dc, &t)) return false;
    if (!dc->pen || dc->pen->isNull) return true;
    COLORREF c = dc->pen->colour;
    int w = dc->pen->penWidth;
    // Bresenham, end point excluded.
    int x0 = from.x, y0 = from.y;
    int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    int stepX = x0 < x ? 1 : -1, stepY = y0 < y ? 1 : -1;
    // dy is kept negative, so one error value serves all directions. From (0,0) to (3,1) it starts
    // at 3 - 1 = 2 and the loop paints (0,0), (1,0) and (2,1), then stops at the end point. A line
    // of no length paints nothing.
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        int o = (w - 1) / 2;
        // Each step paints a square as wide as the pen: for 3, one pixel to either side of the
        // point. FillArea clips it, so a line may leave the surface and come back.
        FillArea(t, RECT{x0 - o, y0 - o, x0 - o + w, y0 - o + w}, c);
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += stepX; }
        if (e2 <= dx) { err += dx; y0 += stepY; }
    }
    return true;
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    // The source size passed here is ignored, as the last argument turns stretching off.
    return Blit(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop, false);
}

// Negative sizes at one end mirror the picture. When sizes differ, each destination pixel takes a
// single source pixel; nothing is averaged.
bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    return Blit(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                rop, true);
}

namespace Testing {

// Spare DCs waiting for reuse are outside the map and not counted.
int LiveDcCount() { return static_cast<int>(Registry().dcs.size()); }
int LiveBitmapCount() { return CountLive(ObjectKind::Bitmap); }
int LiveBrushCount() { return CountLive(ObjectKind::Brush); }
int LivePenCount() { return CountLive(ObjectKind::Pen); }
int LiveFontCount() { return CountLive(ObjectKind::Font); }
// A reference to the live log and not a copy: later window copies add to it and ResetBlitLog
// empties it.
const std::vector<BlitRecord>& BlitLog() { return Registry().blitLog; }
void ResetBlitLog() { Registry().blitLog.clear(); }

}  // namespace Testing

}  // namespace Host
