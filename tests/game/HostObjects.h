// What the host and the toolkit hold alive at one moment, to compare before and after.
#pragma once

#include <cstddef>
#include <ostream>

#include "platform/gdi/Gdi.h"
#include "platform/window/Testing.h"
#include "toolkit/Registry.h"

namespace TobbelTest {

// Takes a snapshot of global object counts, so two snapshots compare equal when no count has
// changed, even if one object was freed and another made.
struct HostObjects {
    int windows = 0;
    int timers = 0;
    int dcs = 0;
    int bitmaps = 0;
    int brushes = 0;
    int pens = 0;
    int fonts = 0;
    int icons = 0;
    std::size_t elements = 0;

    // Values are matched to fields by position, so keep both in the same order; a field added last
    // without a value here stays 0 in every snapshot.
    static HostObjects Now() {
        return HostObjects{
            Host::Testing::WindowsAlive(),    Host::Testing::TimersAlive(),    Host::Testing::LiveDcCount(),
            Host::Testing::LiveBitmapCount(), Host::Testing::LiveBrushCount(), Host::Testing::LivePenCount(),
            Host::Testing::LiveFontCount(),   Host::Testing::LiveIconCount(),  VeskUtility::elementRegistry.size()};
    }
    bool operator==(const HostObjects&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
inline void PrintTo(const HostObjects& o, std::ostream* out) {
    *out << "windows " << o.windows << ", timers " << o.timers << ", DCs " << o.dcs << ", bitmaps " << o.bitmaps
         << ", brushes " << o.brushes << ", pens " << o.pens << ", fonts " << o.fonts << ", icons " << o.icons
         << ", elements " << o.elements;
}

}  // namespace TobbelTest
