// The block copy behind BitBlt and StretchBlt: raster operations, mirroring, stretching,
// colour and mono conversion, and the kept mask copies.
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <vector>

#include "platform/Rects.h"
#include "platform/gdi/GdiObjects.h"

namespace Host {

namespace detail {
namespace {

// Window copies, kept for the tests.
std::vector<Testing::BlitRecord>& BlitRecords() {
    static std::vector<Testing::BlitRecord> records;
    return records;
}

std::uint32_t ApplyRop(DWORD rop, std::uint32_t d, std::uint32_t s, std::uint32_t p, std::uint32_t mask) {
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

bool KnownRop(DWORD rop) {
    switch (rop) {
        case SRCCOPY:
        case SRCAND:
        case SRCPAINT:
        case SRCINVERT:
        case NOTSRCCOPY:
        case DSTINVERT:
        case PATCOPY:
        case BLACKNESS:
        case WHITENESS: return true;
        default: return false;
    }
}

bool UsesSource(DWORD rop) { return rop != DSTINVERT && rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS; }

// A block copy worked out before any pixel moves: both ends resolved, the sizes made positive,
// the written area clipped.
struct CopyJob {
    DeviceContext* dest = nullptr;
    DeviceContext* source = nullptr;  // null for an operation that reads no source
    Target to;
    Target from;
    DWORD rop = SRCCOPY;
    int x = 0, y = 0, width = 0, height = 0;  // destination, logical
    int sx = 0, sy = 0, sw = 0, sh = 0;       // source, logical
    bool flipX = false;
    bool flipY = false;
    RECT destArea{};            // the destination rectangle on its surface
    RECT area{};                // the part of it that is written
    std::uint32_t mask = 0;     // all bits of a destination value
    std::uint32_t pattern = 0;  // PATCOPY: the brush as a destination value
};

enum class Prepared { Failed, NothingToDraw, Ready };

// Negative sizes mirror, as on Windows.
void Unmirror(CopyJob& job) {
    job.flipX = (job.width < 0) != (job.sw < 0);
    job.flipY = (job.height < 0) != (job.sh < 0);
    if (job.width < 0) {
        job.x += job.width + 1;
        job.width = -job.width;
    }
    if (job.height < 0) {
        job.y += job.height + 1;
        job.height = -job.height;
    }
    if (job.sw < 0) {
        job.sx += job.sw + 1;
        job.sw = -job.sw;
    }
    if (job.sh < 0) {
        job.sy += job.sh + 1;
        job.sh = -job.sh;
    }
}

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
    if (job.width == 0 || job.height == 0 || (job.source && (job.sw == 0 || job.sh == 0)))
        return Prepared::NothingToDraw;

    if (!ResolveTarget(*job.dest, &job.to)) return Prepared::Failed;
    if (job.source && !ResolveTarget(*job.source, &job.from)) return Prepared::Failed;
    // Kept for the tests; on a real display it would grow for as long as the game runs.
    if (job.dest->kind == DcKind::Window && (CurrentDisplay() == nullptr || CurrentDisplay()->KeepsBlitLog()))
        BlitRecords().push_back(Testing::BlitRecord{job.width, job.height});

    const POINT origin = job.to.origin;
    job.destArea =
        RECT{job.x + origin.x, job.y + origin.y, job.x + origin.x + job.width, job.y + origin.y + job.height};
    job.area = Intersect(job.destArea, job.to.clip);
    if (IsEmpty(job.area)) return Prepared::NothingToDraw;

    const Surface& ds = *job.to.surface;
    job.mask = ds.mono ? 1u : 0xFFFFFFu;
    if (job.rop == PATCOPY) {
        const auto& brush = job.dest->brush;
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
    const RECT destArea = job.destArea;
    const RECT clip = job.from.clip;
    const POINT origin = job.from.origin;
    const int width = job.width, height = job.height, sw = job.sw, sh = job.sh, sx = job.sx, sy = job.sy;
    const bool flipX = job.flipX, flipY = job.flipY;
    cols.assign(static_cast<std::size_t>(area.right - area.left), -1);
    rows.assign(static_cast<std::size_t>(area.bottom - area.top), -1);
    if (!job.source) return;
    auto map = [](int i, int destLen, int srcLen, bool flip) {
        if (flip) i = destLen - 1 - i;
        if (destLen == srcLen) return i;
        return static_cast<int>((static_cast<long long>(2 * i + 1) * srcLen) / (2LL * destLen));
    };
    for (int cx = area.left; cx < area.right; ++cx) {
        const int column = sx + map(cx - destArea.left, width, sw, flipX) + origin.x;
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
    COLORREF sourceBk = 0;  // colour -> mono: equal to it gives 1
    COLORREF destText = 0;  // mono -> colour: 0 gives it
    COLORREF destBk = 0;    // mono -> colour: 1 gives it
};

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
    if (map.size() != static_cast<std::size_t>(size)) return false;
    for (std::size_t i = 0; i < map.size(); ++i)
        if (map[i] != static_cast<int>(i)) return false;
    return true;
}

bool IsWholeColourToMono(const CopyJob& job, const std::vector<int>& cols, const std::vector<int>& rows) {
    if (!job.source || job.rop != SRCCOPY) return false;
    const Surface& from = *job.from.surface;
    const Surface& to = *job.to.surface;
    return !from.mono && to.mono && &from != &to && from.width == to.width && from.height == to.height &&
           IsIdentity(cols, to.width) && IsIdentity(rows, to.height);
}

bool ShareKeptMonoCopy(CopyJob& job, std::uint32_t background) {
    Surface& from = *job.from.surface;
    Surface& to = *job.to.surface;
    if (!from.hasMonoCopy || from.monoCopyVersion != from.pixels.Version() || from.monoCopyBackground != background ||
        from.monoCopy.size() != to.pixels.size())
        return false;
    to.pixels.ShareFrom(from.monoCopy);
    return true;
}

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
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const std::uint32_t s0 = convert(source[i]), s1 = convert(source[i + 1]);
        const std::uint32_t s2 = convert(source[i + 2]), s3 = convert(source[i + 3]);
        dest[i] = op(dest[i], s0);
        dest[i + 1] = op(dest[i + 1], s1);
        dest[i + 2] = op(dest[i + 2], s2);
        dest[i + 3] = op(dest[i + 3], s3);
    }
    for (; i < count; ++i) dest[i] = op(dest[i], convert(source[i]));
}

// Calls run(convert, op) with the conversion and the operation of the job, so that each pair
// gets its own inlined loop.
template <typename Run>
void Dispatch(const CopyJob& job, bool plain, const Converter& conv, Run& run) {
    const DWORD rop = job.rop;
    const std::uint32_t pattern = job.pattern;
    const std::uint32_t mask = job.mask;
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
    if (!job.source || plain) {
        withOp([](std::uint32_t v) { return v & 0xFFFFFFu; });
    } else if (conv.sourceMono && conv.destMono) {
        withOp([](std::uint32_t v) { return v ? 1u : 0u; });
    } else if (conv.sourceMono) {
        std::uint32_t one = conv.destBk & 0xFFFFFF, zero = conv.destText & 0xFFFFFF;
        withOp([one, zero](std::uint32_t v) { return v ? one : zero; });
    } else {
        const std::uint32_t background = conv.sourceBk & 0xFFFFFF;
        withOp([background](std::uint32_t v) { return (v & 0xFFFFFFu) == background ? 1u : 0u; });
    }
}

// The per-operation loops, through the stretch map.
void CopyPixels(const CopyJob& job, const std::vector<int>& cols, const std::vector<int>& rows, const Converter& conv) {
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
    bool contiguous = needSource && !job.flipX && job.sw == job.width;
    if (contiguous) {
        while (first < last && cols[static_cast<std::size_t>(first - area.left)] < 0) ++first;
        while (last > first && cols[static_cast<std::size_t>(last - 1 - area.left)] < 0) --last;
    }
    // A copy that replaces every pixel of the destination need not keep its old values.
    bool overwritesAll =
        rop == SRCCOPY && area.left == 0 && area.top == 0 && area.right == to.width && area.bottom == to.height;
    for (std::size_t i = 0; overwritesAll && i < cols.size(); ++i) overwritesAll = cols[i] >= 0;
    for (std::size_t i = 0; overwritesAll && i < rows.size(); ++i) overwritesAll = rows[i] >= 0;
    std::uint32_t* destPixels = overwritesAll ? to.pixels.DataForOverwrite() : to.pixels.data();
    auto run = [&](auto convert, auto op) {
        for (int cy = area.top; cy < area.bottom; ++cy) {
            int sourceRow = needSource ? rows[static_cast<std::size_t>(cy - area.top)] : 0;
            if (sourceRow < 0) continue;
            std::uint32_t* destLine = destPixels + static_cast<std::size_t>(cy) * to.width;
            const std::uint32_t* sourceLine =
                needSource ? src + static_cast<std::size_t>(sourceRow) * from->width : nullptr;
            if (contiguous) {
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
                destLine[cx] = op(destLine[cx], value);
            }
        }
    };
    Dispatch(job, plain, conv, run);
}

// A copy at the source's own size, not mirrored: source pixel (cx + dx, cy + dy) for each
// destination pixel (cx, cy) of written, which lies inside both surfaces. Inlined into Blit:
// as a call of its own, in this file, GCC placed its loops so that they ran 10 to 15 % slower
// (bench_gdi's BM_Copy800x640 and BM_MaskedFrame48x64).
[[gnu::always_inline]] inline void CopyPixelsStraight(const CopyJob& job, const RECT& written, int dx, int dy,
                                                      const Converter& conv) {
    const Surface* from = job.from.surface;
    Surface& to = *job.to.surface;
    PixelStore copy;
    const std::uint32_t* src = from->pixels.data();
    if (from == &to) {  // overlapping copy inside one surface: read from a snapshot
        copy = from->pixels;
        src = copy.data();
    }
    const bool plain = !from->mono && !to.mono;
    const bool overwritesAll = job.rop == SRCCOPY && written.left == 0 && written.top == 0 &&
                               written.right == to.width && written.bottom == to.height;
    // A plain copy into a new bitmap larger than what it copies (a window-sized snapshot of
    // the client area, a sprite's area at the edge): zeros go only where the copy does not.
    const bool zerosAround = !overwritesAll && job.rop == SRCCOPY && from != &to && to.pixels.ZerosPending();
    std::uint32_t* destPixels = overwritesAll || zerosAround ? to.pixels.DataForOverwrite() : to.pixels.data();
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
    const int dx = job.sx + job.from.origin.x - job.destArea.left;
    const int dy = job.sy + job.from.origin.y - job.destArea.top;
    const RECT clip = job.from.clip;
    const RECT written = Intersect(job.area, RECT{clip.left - dx, clip.top - dy, clip.right - dx, clip.bottom - dy});
    if (IsEmpty(written)) return;
    const Converter conv = ConverterFor(job);
    const std::uint32_t background = conv.sourceBk & 0xFFFFFF;
    const Surface& from = *job.from.surface;
    const Surface& to = *job.to.surface;
    const bool wholeToMono = job.rop == SRCCOPY && !from.mono && to.mono && &from != &to && from.width == to.width &&
                             from.height == to.height && dx == 0 && dy == 0 && written.left == 0 && written.top == 0 &&
                             written.right == to.width && written.bottom == to.height;
    if (wholeToMono && ShareKeptMonoCopy(job, background)) return;
    CopyPixelsStraight(job, written, dx, dy, conv);
    if (wholeToMono) KeepMonoCopy(job, background);
}

bool Blit(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy, int sw, int sh,
          DWORD rop, bool stretch) {
    CopyJob job;
    job.rop = rop;
    job.x = x;
    job.y = y;
    job.width = width;
    job.height = height;
    job.sx = sx;
    job.sy = sy;
    job.sw = stretch ? sw : width;
    job.sh = stretch ? sh : height;
    switch (Prepare(destHandle, sourceHandle, job)) {
        case Prepared::Failed: return false;
        case Prepared::NothingToDraw: return true;
        case Prepared::Ready: break;
    }
    if (job.source && job.sw == job.width && job.sh == job.height && !job.flipX && !job.flipY) {
        StraightBlit(job);
        if (job.to.marksDirty) job.to.surface->MarkDirty(job.area);
        return true;
    }
    // Scratch kept between copies: the game makes thousands of small ones a second.
    static std::vector<int> cols;
    static std::vector<int> rows;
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

}  // namespace detail

using namespace detail;

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
    return Blit(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop, false);
}

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop) {
    return Blit(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop, true);
}

namespace Testing {

const std::vector<BlitRecord>& BlitLog() { return BlitRecords(); }
void ResetBlitLog() { BlitRecords().clear(); }

}  // namespace Testing

}  // namespace Host
