// Feeds arbitrary files to the BMP loader the image store uses (LoadImageW from a file, the
// picture's own size) and checks that a picture either loads whole or is refused cleanly,
// and that nothing it makes outlives it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "platform/gdi/Gdi.h"
#include "platform/services/Clock.h"
#include "platform/services/Files.h"
#include "platform/window/Testing.h"
#include "platform/window/Window.h"

namespace {

using FuzzSupport::Check;
using namespace Host;

std::u16string PicturePath() {
    static const std::u16string path = Utf8ToUtf16((FuzzSupport::ScratchFolder() / "picture.bmp").string());
    return path;
}

void WritePicture(const std::uint8_t* data, std::size_t size) {
    std::ofstream out(Utf16ToUtf8(PicturePath()), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(static_cast<bool>(out));
}

std::uint32_t Le(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// The colour of (x, y) in a plain 24-bit bottom-up picture, read straight from the file; false
// for every other kind of file.
bool PlainPixel(const std::uint8_t* data, std::size_t size, int x, int y, COLORREF* colour) {
    if (size < 54 || data[0] != 'B' || data[1] != 'M' || Le(data + 14, 4) != 40) return false;
    const std::int32_t w = static_cast<std::int32_t>(Le(data + 18, 4));
    const std::int32_t h = static_cast<std::int32_t>(Le(data + 22, 4));
    if (Le(data + 26, 2) != 1 || Le(data + 28, 2) != 24 || Le(data + 30, 4) != 0) return false;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || x >= w || y >= h) return false;
    const std::size_t offset = Le(data + 10, 4);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    if (offset < 54 || offset > size || (size - offset) / stride < static_cast<std::size_t>(h)) return false;
    const std::uint8_t* p =
        data + offset + static_cast<std::size_t>(h - 1 - y) * stride + 3 * static_cast<std::size_t>(x);
    *colour = RGB(p[2], p[1], p[0]);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Testing::UseVirtualDisplay();
    Check(InitDisplay());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WritePicture(data, size);
    const int bitmapsBefore = Testing::LiveBitmapCount();
    const int dcsBefore = Testing::LiveDcCount();

    SetLastError(0);
    HBITMAP picture =
        LoadImageW(nullptr, PicturePath().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (picture == nullptr) {
        // The file is there, so a refusal can only be about its content.
        Check(GetLastError() == ERROR_BAD_FORMAT);
        Check(Testing::LiveBitmapCount() == bitmapsBefore);
        return 0;
    }
    Check(Testing::LiveBitmapCount() == bitmapsBefore + 1);

    BITMAP info;
    Check(GetObjectW(picture, sizeof info, &info) == static_cast<int>(sizeof info));
    Check(info.bmWidth > 0 && info.bmHeight > 0);
    Check(static_cast<long long>(info.bmWidth) * info.bmHeight <= (1LL << 25));

    // Every pixel inside reads as a plain colour, every pixel outside as invalid.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    const int w = info.bmWidth;
    const int h = info.bmHeight;
    const int xs[] = {0, w / 2, w - 1};
    const int ys[] = {0, h / 2, h - 1};
    for (int y : ys)
        for (int x : xs) {
            const COLORREF shown = GetPixel(dc, x, y);
            Check((shown & 0xFF000000u) == 0);
            // Exact colours: pure black stays pure black, which transparency relies on.
            COLORREF stored = 0;
            if (PlainPixel(data, size, x, y, &stored)) Check(shown == stored);
        }
    Check(GetPixel(dc, w, 0) == CLR_INVALID);
    Check(GetPixel(dc, 0, h) == CLR_INVALID);
    Check(GetPixel(dc, -1, 0) == CLR_INVALID);

    // A copy of the picture into another bitmap reads back the same pixels.
    HDC copyDc = CreateCompatibleDC(nullptr);
    const int cw = w < 8 ? w : 8;
    const int ch = h < 8 ? h : 8;
    HBITMAP copy = CreateCompatibleBitmap(dc, cw, ch);
    HGDIOBJ oldCopy = SelectObject(copyDc, copy);
    Check(BitBlt(copyDc, 0, 0, cw, ch, dc, w - cw, h - ch, SRCCOPY));
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) Check(GetPixel(copyDc, x, y) == GetPixel(dc, w - cw + x, h - ch + y));

    SelectObject(copyDc, oldCopy);
    Check(DeleteObject(copy));
    DeleteDC(copyDc);
    SelectObject(dc, old);
    DeleteDC(dc);
    Check(DeleteObject(picture));
    // Released exactly once: a second release is refused.
    Check(!DeleteObject(picture));
    Check(Testing::LiveBitmapCount() == bitmapsBefore);
    Check(Testing::LiveDcCount() == dcsBefore);
    return 0;
}
