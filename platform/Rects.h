// The host's rectangle helpers, one set for every file. Rectangles are half open: right and
// bottom lie outside.
#pragma once

#include <algorithm>

#include "platform/HostTypes.h"

namespace Host::detail {

inline bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The part both cover; {0, 0, 0, 0} when they share none.
inline RECT Intersect(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

// The smallest rectangle holding both.
inline RECT Union(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Grows *into (valid when *has) to hold r; an empty r adds nothing.
inline void Unite(RECT* into, bool* has, const RECT& r) {
    if (IsEmpty(r)) return;
    *into = *has ? Union(*into, r) : r;
    *has = true;
}

}  // namespace Host::detail
