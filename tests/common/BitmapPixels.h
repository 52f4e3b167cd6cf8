// Every pixel of a bitmap, row by row, read through a DC of its own.
#pragma once

#include <vector>

#include "platform/gdi/Gdi.h"

namespace TestCommon {

inline std::vector<Host::COLORREF> BitmapPixels(Host::HBITMAP bitmap, int width, int height) {
    Host::HDC dc = Host::CreateCompatibleDC(nullptr);
    Host::HGDIOBJ old = Host::SelectObject(dc, bitmap);
    std::vector<Host::COLORREF> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(Host::GetPixel(dc, x, y));
    Host::SelectObject(dc, old);
    Host::DeleteDC(dc);
    return out;
}

}  // namespace TestCommon
