// The system colours and their brushes.
#include "platform/gdi/Gdi.h"

#include <unordered_map>

#include "platform/gdi/GdiObjects.h"

namespace Host {

using namespace detail;

// Supplies a fixed palette of system colours and a shared brush for each of them. Values are
// COLORREFs with red in the low byte, so 0xD77800 is a blue. An unknown index gives 0, the same as
// black, so the result alone does not reveal a bad index. GetSysColorBrush checks its index first,
// then takes the colour from here and registers a brush.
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
    // Index 25 lies within the range but names no colour in the table above, so it is refused like
    // one outside it.
    if (index < 0 || index > COLOR_MENUBAR || index == 25) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Repeated calls return the same handle. It cannot go stale here, because the stock flag makes
    // DeleteObject leave the brush registered.
    static std::unordered_map<int, HGDIOBJ> brushes;
    auto it = brushes.find(index);
    if (it != brushes.end()) return it->second;
    auto o = std::make_shared<GdiObject>();
    o->kind = ObjectKind::Brush;
    o->stock = true;  // system colour brushes live for the process, as on Windows
    o->colour = GetSysColor(index);
    HGDIOBJ h = RegisterObject(std::move(o));
    brushes.emplace(index, h);
    return h;
}

}  // namespace Host
