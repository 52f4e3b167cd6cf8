// Basic types of the host window system: handles, geometry, messages.
// Handles are opaque pointers that the host never dereferences: each one is a key into the
// host's own tables, never reused, so a stale handle is always recognised and refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Host {

struct HWND__;
struct HDC__;
struct HGDIOBJ__;
struct HMENU__;
struct HICON__;
struct HINSTANCE__;

using HWND = HWND__*;
using HDC = HDC__*;
using HGDIOBJ = HGDIOBJ__*;  // bitmaps, brushes, pens and fonts share one handle space
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HFONT = HGDIOBJ;
using HMENU = HMENU__*;
using HICON = HICON__*;
using HCURSOR = HICON;
using HINSTANCE = HINSTANCE__*;

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR
using WCHAR = char16_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Our text is UTF-16 in char16_t; on Windows the records' text pointers are wchar_t, the same
// units, and the Win32 side of the host converts the pointer. Here it is the same type.
constexpr const WCHAR* ToWCHAR(const char16_t* text) { return text; }
constexpr WCHAR* ToWCHAR(char16_t* text) { return text; }

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(lo) & 0xFFFF) |
                               ((static_cast<std::uint32_t>(hi) & 0xFFFF) << 16));
}
// Signed coordinates packed in an lParam.
constexpr int GET_X_LPARAM(LPARAM v) { return static_cast<std::int16_t>(v & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }

// Show commands, shared by ShowWindow and ShellExecuteW.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;

// Last-error code of the one thread, set by failing calls.
DWORD GetLastError();
void SetLastError(DWORD code);

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_BAD_FORMAT = 11;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_RESOURCE_NOT_FOUND = 1813;

namespace detail {

struct PackedPixels;

// Pixel memory that copies share until one of them writes. Zeros asked for by Reset are
// written when the pixels are first used, so a writer that replaces every pixel skips them (and
// the copy of shared pixels). Every writable access counts as a change (Version).
class PixelStore {
public:
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const std::uint32_t* data() const {
        if (zeroPending || (packed && !buffer)) Settle();
        return buffer.get();
    }
    std::uint32_t* data() {
        MakeOwn(true);
        return buffer.get();
    }
    // Writable pixels whose present values the caller overwrites without reading.
    std::uint32_t* DataForOverwrite() {
        MakeOwn(false);
        return buffer.get();
    }
    const std::uint32_t& operator[](std::size_t i) const { return data()[i]; }
    std::uint32_t& operator[](std::size_t i) { return data()[i]; }
    const std::uint32_t* begin() const { return data(); }
    const std::uint32_t* end() const { return data() + count; }
    std::uint32_t* begin() { return data(); }
    std::uint32_t* end() { return data() + count; }

    // n pixels of the fill value; memory is taken at once (std::bad_alloc when there is none).
    void Reset(std::size_t n, std::uint32_t fill);
    // Takes the other store's pixels without copying them.
    void ShareFrom(const PixelStore& other);
    // n pixels: the first ones kept, any new ones zeros, in the same memory made larger or
    // smaller. False, and nothing changes, where the pixels are shared, packed or still
    // pending zeros (std::bad_alloc when there is no memory; the pixels are then kept).
    bool Regrow(std::size_t n);
    std::uint64_t Version() const { return version; }
    // All pixels are zeros not yet written.
    bool ZerosPending() const { return zeroPending; }

    // Keeps pixels of at most 65536 colours as 16-bit indices into a table of those colours,
    // compressed when that makes them smaller (at most half the memory, a tenth or less for the
    // game's pictures), until the next access unpacks them: for a picture nobody draws from for
    // a while. False, and nothing changes, for more colours or pixels another store shares.
    // Unpacked pixels keep their packed form until written, so packing them again is free.
    bool Pack();
    bool Packed() const { return packed != nullptr && !buffer; }

private:
    void WritePendingZeros() const;
    void Settle() const;
    void Unpack() const;
    void MakeOwn(bool keep);

    mutable std::shared_ptr<std::uint32_t[]> buffer;
    mutable std::shared_ptr<const PackedPixels> packed;
    std::size_t count = 0;
    mutable bool zeroPending = false;
    std::uint64_t version = 0;
};

// A 32-bit pixel surface (0x00BBGGRR) or, when mono, one value 0 or 1 per pixel in the same
// store. Window framebuffers and bitmaps are both surfaces.
struct Surface {
    int width = 0;
    int height = 0;
    bool mono = false;
    PixelStore pixels;
    // The last one-bit copy of this surface made by a whole-surface copy to monochrome (a
    // sprite's mask), while the surface has not changed since: the next such copy shares it.
    mutable PixelStore monoCopy;
    mutable std::uint64_t monoCopyVersion = 0;
    mutable std::uint32_t monoCopyBackground = 0;
    mutable bool hasMonoCopy = false;
    // The areas written since the presenter last looked: their union, and the same areas as a
    // few rectangles (near ones merged), so that sprites far apart are sent on their own.
    bool hasDirty = false;
    RECT dirty{};
    std::vector<RECT> dirtyParts;
    static constexpr std::size_t MaxDirtyParts = 16;

    void Resize(int w, int h, std::uint32_t fill = 0);
    void MarkDirty(const RECT& r);
    void MarkAllDirty() { MarkDirty(RECT{0, 0, width, height}); }
    void ClearDirty() {
        hasDirty = false;
        dirtyParts.clear();
    }
};

}  // namespace detail

}  // namespace Host
