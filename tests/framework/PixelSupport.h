// Small bitmaps and memory surfaces for the framework tests.
#pragma once

#include <memory>

#include "platform/gdi/Gdi.h"
#include "toolkit/Drawing.h"

namespace FrameworkTest {

// A colour bitmap of the given size, every pixel colour(x, y).
template <typename ColourAt>
Host::HBITMAP MakeBitmap(int width, int height, ColourAt colour) {
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    Host::HBITMAP bitmap = Host::CreateBitmap(width, height, 1, 32, nullptr);
    Host::HGDIOBJ old = Host::SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Host::SetPixel(dc, x, y, colour(x, y));
    }
    Host::SelectObject(dc, old);
    Host::DeleteDC(dc);
    return bitmap;
}

inline Host::HBITMAP MakeSolidBitmap(int width, int height, Host::COLORREF colour) {
    return MakeBitmap(width, height, [colour](int, int) { return colour; });
}

inline Host::COLORREF BitmapPixel(Host::HBITMAP bitmap, int x, int y) {
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    Host::HGDIOBJ old = Host::SelectObject(dc, bitmap);
    const Host::COLORREF colour = Host::GetPixel(dc, x, y);
    Host::SelectObject(dc, old);
    Host::DeleteDC(dc);
    return colour;
}

inline Host::SIZE BitmapSize(Host::HBITMAP bitmap) {
    Host::BITMAP info;
    if (Host::GetObjectW(bitmap, sizeof info, &info) == 0) return Host::SIZE{};
    return Host::SIZE{info.bmWidth, info.bmHeight};
}

// A Drawing that owns a memory DC holding a width x height bitmap painted with colour(x, y).
template <typename ColourAt>
std::unique_ptr<VeskUtility::Drawing> MakeSurface(int width, int height, ColourAt colour) {
    auto surface = std::make_unique<VeskUtility::Drawing>(nullptr);
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    Host::HBITMAP bitmap = Host::CreateBitmap(width, height, 1, 32, nullptr);
    Host::HGDIOBJ old = Host::SelectObject(dc, bitmap);
    Host::DeleteObject(old);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Host::SetPixel(dc, x, y, colour(x, y));
    }
    surface->AttachDc(dc);
    return surface;
}

}  // namespace FrameworkTest
